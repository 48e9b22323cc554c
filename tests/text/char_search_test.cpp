// The byte-search cut and split against the character walk of text_replace and
// text_split, which they must equal on every input. Plain "..." literals are
// GBK bytes in this build.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/char_search.h"
#include "text/text.h"

namespace tumbrix {
namespace {

struct Find {
    std::string text;
    bool ignore_case;
};

// The texts a page is cut or split at: the hotline marker, a cached-copy
// prefix either way, a lone lead byte, a pair that straddles two characters,
// one ending in a lead byte, letters only (no exact byte to search for), an
// ASCII byte that is also a trail byte.
const std::vector<Find>& finds() {
    static const std::vector<Find> all = {
        {"咨询热线：", false},
        {"http://cache.baidu", true},
        {"http://cache.baidu", false},
        {"\xD6", false},
        {"\xD0\xCE", false},
        {"a\xD6", true},
        {"aB", true},
        {"@", false},
        {"\xB0\xA1\xB0", false},
    };
    return all;
}

void expect_same_as_the_walk(const std::string& page, const Find& f) {
    const Text cut = text_replace(page, f.text, "", 1, -1, !f.ignore_case);
    const TextList pieces = text_split(page, f.text);
    EXPECT_EQ(text_cut_all(page, f.text, f.ignore_case), cut);
    EXPECT_EQ(text_split_at(page, f.text), pieces);
    // Written over what an earlier, longer page left.
    Text reused = "an earlier page, longer than most of these";
    text_cut_all_into(reused, page, f.text, f.ignore_case);
    EXPECT_EQ(reused, cut);
    TextList reused_pieces(6, "an earlier piece");
    text_split_at_into(reused_pieces, page, f.text);
    EXPECT_EQ(reused_pieces, pieces);
}

TEST(CharSearch, SameAnswersAsTheWalkOnChosenPages) {
    const std::vector<std::string> pages = {
        "",
        "no match here",
        "x咨询热线：y咨询热线：z",
        "咨询热线：",
        "咨询热线：咨询热线：",
        "a\xD6咨询热线：b",  // the marker's first byte is the trail of \xD6\xD7
        "\xD6咨询热线：",    // the same, at the start
        "中文咨询热线：",    // after whole characters
        "ab咨询热线",        // cut short at the end
        "x\xD6",             // a lone lead byte ends the text
        "\xD6",
        "a\xD6\xD6",
        "中文",
        "\x81@@\x81",  // "@" as a trail byte, then as a character
        "<a href=\"HTTP://Cache.Baidu.com\">\xB0http://cache.baidu</a>",
        "http://cache.baiduhttp://cache.baidu",
        "httphttp://cache.baidu\xD6",
        "AbaBab",
        std::string("head\0咨询热线：hidden", 22),
        "\xB0\xA1\xB0\xA1\xB0\xA1\xB0",
        "\xA1\xB0\xA1\xB0\xA1\xB0",
    };
    for (const Find& f : finds())
        for (const std::string& page : pages) {
            SCOPED_TRACE(f.text + " in " + page);
            expect_same_as_the_walk(page, f);
        }
}

// Pages of random pieces: the found text whole, cut short at either end, in
// another case, after a lone lead byte; single lead bytes, ASCII and trail-
// range bytes, whole two-byte characters, now and then a zero byte.
std::string random_page(std::mt19937& rng, const std::string& find) {
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    std::string page;
    // Mostly short pages; one in four long enough to be searched in blocks.
    const size_t pieces = pick(4) == 0 ? pick(400) : pick(24);
    for (size_t i = 0; i < pieces; ++i) {
        switch (pick(12)) {
            case 0:
            case 1:
                page += find;
                break;
            case 2:
                page += find.substr(0, pick(find.size() + 1));
                break;
            case 3:
                page += find.substr(pick(find.size() + 1));
                break;
            case 4:
                page += text_upper(find);
                break;
            case 5:
                page += static_cast<char>(0x81 + pick(0x7E));  // a lead byte
                break;
            case 6:
                page += static_cast<char>(0x81 + pick(0x7E));
                page += find;
                break;
            case 7:
                page += static_cast<char>(0x40 + pick(0x40));  // ASCII, also a trail byte
                break;
            case 8:
                page += "中文";
                break;
            case 9:
                page += "\xD0\xCE";
                break;
            case 10:
                page += pick(8) == 0 ? std::string(1, '\0') : std::string("a");
                break;
            default:
                page += static_cast<char>(pick(256));
                break;
        }
    }
    return page;
}

TEST(CharSearch, SameAnswersAsTheWalkOnRandomPages) {
    std::mt19937 rng(20261212);
    for (const Find& f : finds())
        for (int i = 0; i < 3000; ++i) {
            const std::string page = random_page(rng, f.text);
            SCOPED_TRACE(f.text + " in " + page);
            expect_same_as_the_walk(page, f);
            if (::testing::Test::HasFailure()) return;
        }
}

}  // namespace
}  // namespace tumbrix
