#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <tumbrix/endpoints.h>

#include "sources/engine_page.h"
#include "sources/match_memo.h"
#include "sources/program_values.h"
#include "sources/reading_worker.h"
#include "sources/search_end.h"
#include "sources/search_state.h"
#include "sources/source_definitions.h"
#include "support/fake_controls.h"

namespace tumbrix {
namespace {

class EnginePage : public ::testing::Test {
  protected:
    void SetUp() override { prepare_process_values(); }
    testing::FakeControls controls;
};

TEST_F(EnginePage, HitCountTexts) {
    struct Case {
        int source;
        Text page;
        int32_t hits;
    };
    const Case cases[] = {
        {2, "<span>找到相关结果约1,230,000个</span>", 1230000},
        {3, "找到相关结果1,230个", 1230},
        {5, "找到相关结果约7个", 7},
        {4, "<div>获得约 1,230 条结果<nobr>", 1230},
        {7, "获得 24 条结果", 24},
        {6, "共找到相关资料<span class=\"c3\">1,230</span>项</td>", 1230},
        // Each source reads only its own engine's wording.
        {6, "找到相关结果约1,230个", 0},
        {2, "获得约 1,230 条结果", 0},
        {2, "找到相关结果约个", 0},
        {2, "", 0},
        {1, "找到相关结果约1,230个", 0},  // no engine source
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        search_state().current_source = c.source;
        store_browser_page(c.page);
        EXPECT_EQ(read_hit_count(), c.hits);
    }
}

TEST_F(EnginePage, OnlyTheNothingFoundWordingCountsAsNoResults) {
    struct Case {
        Text page;
        bool has_results;
    };
    const Case cases[] = {
        {"<p>找不到和您的查询 \"x\" 相符的网页。</p>", false},
        {"", true},
        {"找不到和您的", true},                   // no "查询" after it
        {"找不到 和您的查询", true},              // not directly
        {"找不到网页<p>找不到和您的查询", true},  // the first "找不到" decides
        {"找到相关结果约1,230个", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        store_browser_page(c.page);
        EXPECT_EQ(page_has_results(), c.has_results);
    }
}

TEST_F(EnginePage, HttpPageLosesCachedCopyLinksAndIsSplitAtTheHotlineMarker) {
    const Text cache = endpoints::kCachePrefix;
    store_http_page("<a href=\"" + cache + ".com/c?1\">a</a>咨询热线：<a href=\"" +
                    text_upper(cache) + ".com/c?2\">b</a>咨询热线：tail");
    const Text& page = engine_page_state().page_text.get();
    EXPECT_EQ(page, "<a href=\".com/c?1\">a</a>咨询热线：<a href=\".com/c?2\">b</a>咨询热线：tail");
    EXPECT_EQ(shared_page_state().page_segments.get(),
              (TextList{"<a href=\".com/c?1\">a</a>", "<a href=\".com/c?2\">b</a>", "tail"}));

    struct Case {
        Bytes body;
        TextList segments;
    };
    const Case cases[] = {
        {"no marker", {"no marker"}},
        {"咨询热线：results", {"", "results"}},
        {Bytes("head\0咨询热线：hidden", 20), {"head"}},  // the text ends at a zero byte
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        store_http_page(c.body);
        EXPECT_EQ(shared_page_state().page_segments.get(), c.segments);
    }
}

// The preparation finds the cached copies and the marker by a byte search; it
// must give what the character walk of the text operations gives, on pages of
// random pieces: whole and upper-case prefixes, markers whole, cut short or
// after a lone lead byte, a prefix inside a marker (cut, it joins the marker),
// two-byte characters, lone lead bytes and now and then a zero byte.
TEST_F(EnginePage, PreparationGivesWhatTheCharacterWalkGives) {
    const Text cache = endpoints::kCachePrefix;
    const Text marker = "咨询热线：";
    const std::vector<Text> pieces = {cache,
                                      text_upper(cache),
                                      cache.substr(0, cache.size() / 2),
                                      marker,
                                      marker.substr(0, 5),
                                      marker.substr(1),
                                      "\xD6" + marker,
                                      "咨询" + cache + "热线：",
                                      "中文",
                                      "\xD6",
                                      "<a href=\"",
                                      Text(1, '\0')};
    const SourceDefinition& source = *source_definition(2);
    ASSERT_FALSE(source.page_removals.empty());
    search_state().current_source = 2;
    std::mt19937 rng(1212);
    for (int i = 0; i < 2000; ++i) {
        Bytes body;
        for (size_t n = rng() % 16; n > 0; --n) body += pieces[rng() % pieces.size()];
        SCOPED_TRACE(body);
        Text text = bytes_to_text(body);
        for (const TextRemoval& r : source.page_removals)
            text = text_replace(text, r.text, "", 1, -1, r.exact);
        store_http_page(body);
        ASSERT_EQ(engine_page_state().page_text.get(), text);
        ASSERT_EQ(shared_page_state().page_segments.get(), text_split(text, source.separator));
    }
}

TEST_F(EnginePage, BrowserPageIsKeptWholeAndLeavesTheSegmentsAlone) {
    shared_page_state().page_segments = TextList{"bt", "page"};
    const Text markup = Text("<a href=\"") + endpoints::kCachePrefix + ".com\">咨询热线：</a>";
    store_browser_page(markup);
    EXPECT_EQ(engine_page_state().page_text.get(), markup);
    EXPECT_EQ(shared_page_state().page_segments.get(), (TextList{"bt", "page"}));
}

TEST_F(EnginePage, FinishShowsTheStatusAndTheIdleLook) {
    search_state().engine_running = true;
    search_state().bt_running = true;
    search_state().engine_offset = 40;
    controls.texts[Control::按钮1] = "停止搜索";
    controls.disabled[Control::搜索框] = true;
    controls.shown[Control::图片框1] = true;
    finish_engine_search("状态：已经搜索完毕！");
    EXPECT_EQ(controls.status, "状态：已经搜索完毕！");
    EXPECT_EQ(controls.texts[Control::按钮1], "开始搜索");
    EXPECT_FALSE(search_state().engine_running);
    EXPECT_TRUE(search_state().bt_running);
    EXPECT_EQ(search_state().engine_offset, 40);  // a search that ends keeps its counter
    EXPECT_TRUE(controls.enabled(Control::搜索框));
    EXPECT_FALSE(controls.visible(Control::图片框1));
}

TEST(MatchMemo, SearchesAgainWhenThePageTakesANewValue) {
    clear_match_memo();
    regex compiler;
    Identified<Text> page = Text("<b>1</b><b>2</b>");
    ASSERT_EQ(remembered_search_all(compiler, "<b>(.*?)</b>", page.view()).size(), 2u);
    page = Text("<i>1</b><b>2</b>");  // same length, and likely the same storage
    EXPECT_EQ(remembered_search_all(compiler, "<b>(.*?)</b>", page.view()).size(), 1u);
    EXPECT_EQ(remembered_search_all(compiler, "<i>(.*?)</b>", page.view()).size(), 1u);

    // A page moved away leaves an empty value behind, never the old matches.
    Identified<Text> moved = std::move(page);
    EXPECT_EQ(remembered_search_all(compiler, "<i>(.*?)</b>", moved.view()).size(), 1u);
    EXPECT_TRUE(remembered_search_all(compiler, "<i>(.*?)</b>", page.view()).empty());
    // A text without an identity is searched every time.
    EXPECT_EQ(remembered_search_all(compiler, "<b>(.*?)</b>", {"<b>1</b>", 0}).size(), 1u);
    EXPECT_TRUE(remembered_search_all(compiler, "<b>(.*?)</b>", {"<i>1</b>", 0}).empty());
}

TEST(MatchMemo, APatternThatDoesNotCompileMatchesNothing) {
    clear_match_memo();
    regex compiler;
    const Identified<Text> page = Text("(a)(b)");
    ASSERT_EQ(remembered_search_all(compiler, "\\((.)\\)", page.view()).size(), 2u);
    // The compiler keeps its last good expression; the memo must not use it.
    EXPECT_TRUE(remembered_search_all(compiler, "((.)", page.view()).empty());
}

// A page is read on the window's thread only when its reading is bounded well
// below a frame: every source Tumbrix ships reads an ordinary page there; a
// large page or a pattern outside the linear shape goes to a worker, so the
// window stays live however long the budgets let the patterns run.
TEST(ReadingPlace, OnlyABoundedReadingStaysOnTheCallingThread) {
    const Text page(8 * 1024, 'x');
    const Text large(256 * 1024, 'x');
    const PageTexts small{{page, 1}, {Text(), 2}, {page, 1}};
    for (const SourceDefinition& source : builtin_source_definitions()) {
        SCOPED_TRACE(source.name);
        EXPECT_TRUE(reads_at_once(source, small));
        EXPECT_FALSE(reads_at_once(source, {{large, 1}, {Text(), 2}, {large, 1}}));
        EXPECT_FALSE(reads_at_once(source, {{page, 1}, {large, 2}, {page, 1}}));
    }
    struct Case {
        const char* pattern;
        bool at_once;
    };
    const Case cases[] = {
        {"target=\"_blank\">(.*?)</a></h3>", true},
        {"", true},  // a step switched off searches nothing
        {"target=\"_blank\">(.*?)</a></h[23]>", false},
        {"(a|b)+c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SourceDefinition source = builtin_source_definitions()[1];
        source.size.pattern = c.pattern;
        EXPECT_EQ(reads_at_once(source, small), c.at_once);
        source = builtin_source_definitions()[1];
        source.hits_pattern = c.pattern;
        EXPECT_EQ(reads_at_once(source, small), c.at_once);
    }
}

}  // namespace
}  // namespace tumbrix
