/*
 * Tests the regex wrapper over GBK text. create compiles a pattern, and a failed create keeps the
 * previous one. search finds the first match from a 1-based start, search_all and find_all list
 * matches that never overlap, and submatch_text cuts a group out of the searched text. The tests
 * also check that "." crosses line breaks while ^ and $ anchor at lines, and that a two-byte
 * character whose trail byte is a metacharacter stays literal. Searches over patterns outside the
 * literal shape stop within a budget and report that they gave up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "text/pattern.h"

namespace tumbrix {
namespace {

TEST(Pattern, FirstMatchAndGroups) {
    regex re;
    ASSERT_TRUE(re.create("找到相关结果(.*?)个"));
    const Text page = "<p>找到相关结果约1,230个</p>找到相关结果9个";
    const SearchResult r = re.search(page);
    ASSERT_TRUE(r.matched());
    EXPECT_EQ(r.submatch_text(page, 1), "约1,230");
    // The offset counts bytes from 0: the first match begins right after "<p>", and search stops
    // there without reaching the second match.
    EXPECT_EQ(r.group(0).offset, 3u);
}

TEST(Pattern, DotSpansLineBreaksAndAnchorsMatchAtLines) {
    regex re;
    ASSERT_TRUE(re.create("<div>(.*?)</div>"));
    const Text page = "<div>one\r\ntwo</div>";
    EXPECT_EQ(re.search(page).submatch_text(page, 1), "one\r\ntwo");

    ASSERT_TRUE(re.create("^b(.*?)$"));
    const Text lines = "a\nbcd\ne";
    // "^b" can match only at the start of the second line, and "$" ends the group before the next
    // "\n".
    EXPECT_EQ(re.search(lines).submatch_text(lines, 1), "cd");
}

TEST(Pattern, LazyGroupTakesShortest) {
    regex re;
    ASSERT_TRUE(re.create("target=\"_blank\">(.*?)</a></h3>"));
    const Text page = "<h3><a target=\"_blank\">one</a></h3><h3><a target=\"_blank\">two</a></h3>";
    const auto all = re.search_all(page);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].submatch_text(page, 1), "one");
    EXPECT_EQ(all[1].submatch_text(page, 1), "two");
}

TEST(Pattern, SearchAllNeverOverlapsAndEndsOnEmptyMatches) {
    regex re;
    ASSERT_TRUE(re.create("aa"));
    // Matches do not overlap: in "aaaaa" they sit at bytes 0 and 2, and the last "a" is left over.
    EXPECT_EQ(re.search_all("aaaaa").size(), 2u);

    ASSERT_TRUE(re.create("x*"));
    const auto all = re.search_all("abc");  // matches the empty text everywhere
    // "x*" matches the empty text at bytes 0, 1 and 2, and possibly at the end, so either 3 or 4
    // matches are accepted; the loop must still step past each empty match and end.
    EXPECT_GE(all.size(), 3u);
    EXPECT_LE(all.size(), 4u);

    // An empty text gives no matches even for a pattern that matches the empty text.
    EXPECT_TRUE(re.search_all("").empty());
}

TEST(Pattern, SearchFromStartPosition) {
    regex re;
    ASSERT_TRUE(re.create("b(.)"));
    const Text t = "b1b2b3";
    // The start is 1-based. From 1 the whole text is searched and "b1" is found; from 2 the first
    // "b" is skipped and "b2" is found. A start of 7 is one past the last of the 6 bytes and 100
    // is far beyond; both give no match.
    EXPECT_EQ(re.search(t, 1).submatch_text(t, 1), "1");
    EXPECT_EQ(re.search(t, 2).submatch_text(t, 1), "2");
    EXPECT_FALSE(re.search(t, 7).matched());
    EXPECT_FALSE(re.search(t, 100).matched());
}

TEST(Pattern, NonParticipatingGroupAndNoMatchGiveEmptyText) {
    regex re;
    ASSERT_TRUE(re.create("a(x)?b"));
    const Text t = "ab";
    const SearchResult r = re.search(t);
    ASSERT_TRUE(r.matched());
    EXPECT_EQ(r.submatch_text(t, 1), "");
    // Asking for group 5 when the pattern has only two groups gives empty text, and so does any
    // group of a search that found nothing.
    EXPECT_EQ(r.submatch_text(t, 5), "");
    EXPECT_EQ(re.search("zzz").submatch_text("zzz", 0), "");
}

TEST(Pattern, FailingCreateKeepsPreviousExpression) {
    regex re;
    ASSERT_TRUE(re.create("k(.)"));
    EXPECT_FALSE(re.create("(unclosed"));
    // After the failed create, both pattern() and search still use "k(.)".
    EXPECT_EQ(re.pattern(), "k(.)");
    EXPECT_EQ(re.search("ok!").submatch_text("ok!", 1), "!");
}

TEST(Pattern, NoExpressionMatchesNothing) {
    regex re;
    EXPECT_FALSE(re.search("abc").matched());
    EXPECT_TRUE(re.search_all("abc").empty());
}

TEST(Pattern, TwoByteCharacterMatchesAsItsTwoBytes) {
    // 乗 is 81 5C: its trail byte is a backslash and must not escape the next byte.
    regex re;
    ASSERT_TRUE(re.create("乗(.*?)个"));
    const Text t = "x乗abc个";
    // If the trail backslash escaped the "(" after it, the group would become literal text and
    // "abc" would not be captured.
    EXPECT_EQ(re.search(t).submatch_text(t, 1), "abc");

    // 亅 is 81 7C: its trail byte is a bar and must not split the pattern in two.
    ASSERT_TRUE(re.create("亅(.*?)个"));
    const Text bar = "x亅abc个";
    EXPECT_EQ(re.search(bar).submatch_text(bar, 1), "abc");

    // A real escaped bar after two-byte characters still matches a literal "|" and does not start
    // an alternative.
    ASSERT_TRUE(re.create("咨询热线：(.*?)\\|"));
    const Text u = "咨询热线：123|";
    EXPECT_EQ(re.search(u).submatch_text(u, 1), "123");
}

TEST(Pattern, PathologicalSearchIsNoMatch) {
    regex re;
    ASSERT_TRUE(re.create("(a*)*b"));
    const Text t(40, 'a');
    // The text has no "b", so there is no match; the nested repeats still have to end in a result.
    EXPECT_FALSE(re.search(t).matched());
    EXPECT_TRUE(re.search_all(t).empty());
}

// Appends whole copies of piece until the result reaches at least bytes, so the result can be
// longer by up to one piece less a byte.
Text repeated(std::string_view piece, size_t bytes) {
    Text out;
    while (out.size() < bytes) out += piece;
    return out;
}

// The "[23]" class keeps this pattern out of the literal shape, so it runs on the general engine
// with its budget.
constexpr const char* kReadmeExample = "target=\"_blank\">(.*?)</a></h[23]>";

// Patterns outside the linear shape over hostile pages: a search spends a
// fixed budget at most, then says it gave up, where it used to run for
// seconds or minutes and then report no match.
TEST(Pattern, ASearchThatSpendsItsBudgetGivesUpAndSaysSo) {
    Text words;
    // Builds "word0|word1|...|word599", an alternation of 600 words.
    for (int i = 0; i < 600; ++i) words += (i ? "|word" : "word") + std::to_string(i);
    struct Case {
        const char* what;
        Text pattern;
        Text page;
    };
    const Case cases[] = {
        {"the README's example over 4 MiB of its opening", kReadmeExample,
         repeated("target=\"_blank\">", 4u << 20)},
        {"with an alternation of 600 words, 1 MiB", Text(kReadmeExample) + "(?:" + words + ")",
         repeated("target=\"_blank\">", 1u << 20)},
        {"nested repeats", "(x+x+)+y(.*?)", repeated("x", 1u << 20)},
        {"alternation under a repeat", "(a|aa)*c(.*?)", repeated("a", 1u << 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        regex re;
        ASSERT_TRUE(re.create(c.pattern));
        const Matches all = re.find_all(c.page);
        // gave_up separates a search that stopped on its budget from one that simply found
        // nothing; both find_all and search must report it, with no results.
        EXPECT_TRUE(all.gave_up);
        EXPECT_TRUE(all.results.empty());
        const SearchResult first = re.search(c.page);
        EXPECT_TRUE(first.gave_up());
        EXPECT_FALSE(first.matched());
    }
    // Every match costs work too: a pattern that matches at every byte of a
    // large page gives up rather than list millions of matches.
    regex every_byte;
    ASSERT_TRUE(every_byte.create("(.)"));
    EXPECT_TRUE(every_byte.find_all(repeated("a", 4u << 20)).gave_up);
    // search stops at the first match, so its budget is not spent; find_all would have to list
    // about four million one-byte matches.
    EXPECT_FALSE(every_byte.search(repeated("a", 4u << 20)).gave_up());
}

TEST(Pattern, AnOrdinaryPageIsSearchedWhole) {
    Text page;
    // Ten blocks of about 200 KiB of filler, each followed by one row, make a page of roughly 2
    // MiB that the budget must cover in full.
    for (int row = 0; row < 10; ++row)
        page += repeated("<div>text around the results</div>\n", 200u << 10) +
                "<h3><a href=\"x\" target=\"_blank\">row " + std::to_string(row) + "</a></h3>";
    regex re;
    ASSERT_TRUE(re.create(kReadmeExample));
    const Matches all = re.find_all(page);
    EXPECT_FALSE(all.gave_up);
    ASSERT_EQ(all.results.size(), 10u);
    EXPECT_EQ(all.results[9].submatch_text(page, 1), "row 9");
    EXPECT_FALSE(re.search(page).gave_up());
}

// matches_empty_text tells whether the pattern can match zero bytes: "a|" can through its empty
// alternative, "^" through the anchor alone, and the README example cannot because it needs its
// literal bytes.
TEST(Pattern, PatternsThatMatchTheEmptyText) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},        {"(.*?)", true},         {"x*", true},
        {"a|", true},      {"(x)?(.*?)", true},     {"^", true},
        {"x", false},      {"a(.*?)b", false},      {"a+", false},
        {"(.*?)x", false}, {kReadmeExample, false},
    };
    for (const auto& [pattern, empty] : cases) {
        SCOPED_TRACE(pattern);
        regex re;
        ASSERT_TRUE(re.create(pattern));
        EXPECT_EQ(re.matches_empty_text(), empty);
    }
}

}  // namespace
}  // namespace tumbrix
