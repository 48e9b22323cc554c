// The linear-time matcher against Boost.Regex, the engine whose results it
// must give: random patterns of the shape over random texts of a small
// alphabet, where matches, near-misses and overlaps are common.
#include "text/literal_pattern.h"

#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <random>
#include <tuple>

namespace tumbrix {
namespace {

// Each group as (took part, offset, length).
using Groups = std::vector<std::tuple<bool, size_t, size_t>>;

// Turns a result of the linear matcher into the same tuple list the Boost side produces, so the
// two compare with one equality; a result with no match becomes an empty list, which is also what
// boost_search returns when Boost finds nothing.
Groups groups_of(const SearchResult& r) {
    Groups out;
    if (!r.matched()) return out;
    for (size_t g = 0; g < r.group_count(); ++g) {
        out.emplace_back(r.group(g).matched, r.group(g).offset, r.group(g).length);
    }
    return out;
}

// Offsets are measured from base, the start of the whole text, and not from where the search
// began, so a search from a later position still reports positions in the full text.
Groups groups_of(const boost::match_results<const char*>& m, const char* base) {
    Groups out;
    for (size_t g = 0; g < m.size(); ++g) {
        out.emplace_back(m[g].matched, static_cast<size_t>(m[g].first - base),
                         static_cast<size_t>(m[g].second - m[g].first));
    }
    return out;
}

// Boost's iterator walks the successive matches over the whole text, giving the list that
// search_all must equal match by match.
std::vector<Groups> boost_all(const boost::regex& re, std::string_view text) {
    std::vector<Groups> out;
    const char* base = text.data();
    boost::cregex_iterator it(base, base + text.size(), re);
    for (; it != boost::cregex_iterator(); ++it) out.push_back(groups_of(*it, base));
    return out;
}

// match_prev_avail tells Boost that bytes exist before the start position, so it treats from as a
// point inside the text rather than as the text's beginning.
Groups boost_search(const boost::regex& re, std::string_view text, size_t from) {
    boost::match_results<const char*> m;
    auto flags = boost::match_default;
    if (from > 0) flags |= boost::match_prev_avail;
    if (!boost::regex_search(text.data() + from, text.data() + text.size(), m, re, flags)) {
        return {};
    }
    return groups_of(m, text.data());
}

// Pieces of the shape: bytes Boost reads as literals (an escaped "[" as the
// protected trail byte of a two-byte character), "." and lazy groups.
const char* const kPatternPieces[] = {"a", "b", "ab", "\n", "\xC7", "\\[", ".", "(.*?)"};
// The text bytes overlap the pattern pieces, including "[" and the byte before it, so random texts
// often hold whole matches, partial ones and overlapping ones.
const char kTextBytes[] = {'a', 'b', '\n', '\0', '\xC7', '['};

TEST(LiteralPattern, GivesBoostsResultsOnRandomPatternsAndTexts) {
    // A fixed seed draws the same 20000 patterns and texts on every run, so the pattern and text
    // that SCOPED_TRACE prints for a failure can be replayed.
    std::mt19937 random(20261212);
    int compared = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string pattern;
        // random() % 6 gives 0 to 5, so each pattern has one to six pieces.
        const int pieces = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < pieces; ++i) pattern += kPatternPieces[random() % 8];
        const auto literal = LiteralPattern::parse(pattern);
        if (!literal) continue;  // only groups: left to Boost
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += kTextBytes[random() % sizeof kTextBytes];
        SCOPED_TRACE(::testing::PrintToString(pattern) + " over " + ::testing::PrintToString(text));
        const boost::regex re(pattern, boost::regex::perl);

        const auto all = literal->search_all(text);
        const auto expected = boost_all(re, text);
        ASSERT_EQ(all.size(), expected.size());
        for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(groups_of(all[i]), expected[i]);

        // from ranges over 0 to text.size() inclusive, so a search that starts exactly at the end
        // of the text is also compared.
        const size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        ASSERT_EQ(groups_of(literal->search(text, from)), boost_search(re, text, from));
        ++compared;
    }
    // This proves that most rounds reached the comparisons: without it the test would still pass
    // if parse refused almost every pattern.
    EXPECT_GT(compared, 10000);
}

// parse takes only literal bytes, with escapes allowed, around single lazy "(.*?)" groups. It
// refuses other quantifiers, alternation, anchors, classes, "\d"-style escapes, a pattern that
// could match the empty text, and a trailing backslash.
TEST(LiteralPattern, TakesOnlyLiteralTextAroundLazyGroups) {
    const struct {
        const char* pattern;
        bool taken;
    } cases[] = {
        {"找到相关结果(.*?)个", true},
        {"href=\"http://115.com/file/(.*?)\" target=\"_blank\">", true},
        {"文件大小: (.*?). 下載次數", true},
        {"a\\.b\\[", true},
        {"(.*?)", false},  // could match the empty text
        {"", false},
        {"(.*?)(.*?)", false},
        {"a(.*)b", false},
        {"a(.+?)b", false},
        {"a(.)b", false},
        {"a*b", false},
        {"a|b", false},
        {"^a(.*?)$", false},
        {"[ab]", false},
        {"a\\db", false},
        {"a\\<b", false},
        {"a(.*?)?b", false},
        {"(?:a)", false},
        {"a{2}", false},
        {"a\\", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(LiteralPattern::parse(c.pattern).has_value(), c.taken);
    }
}

TEST(LiteralPattern, OpeningLiteralsWithNoClosingOneFindNothing) {
    // The page repeats the opening 100000 times with no closing literal, so it must yield no
    // match.
    const auto literal = LiteralPattern::parse("href=\"x(.*?)\" target=\"_blank\">");
    ASSERT_TRUE(literal);
    std::string page;
    for (int i = 0; i < 100000; ++i) page += "href=\"x";
    EXPECT_TRUE(literal->search_all(page).empty());
    page += "\" target=\"_blank\">";
    const auto all = literal->search_all(page);
    ASSERT_EQ(all.size(), 1u);
    // Group 1 starts right after the first opening, which is 7 bytes, and runs lazily through
    // every later opening up to the closing literal, which is 18 bytes: hence the length is
    // page.size() - 7 - 18.
    EXPECT_EQ(all[0].group(1).offset, 7u);
    EXPECT_EQ(all[0].group(1).length, page.size() - 7 - 18);
}

}  // namespace
}  // namespace tumbrix
