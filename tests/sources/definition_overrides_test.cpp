// A user's definition of one source changes that source's rows and no other's.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fresh_values.h"
#include "sources/bt_state.h"
#include "sources/catalogue.h"
#include "sources/definitions_file.h"
#include "sources/engine_page.h"
#include "sources/engine_rows.h"
#include "sources/portal_state.h"
#include "sources/search_state.h"
#include "sources/source_definitions.h"
#include "sources/source_definitions_testing.h"
#include "support/engine_fixtures.h"
#include "support/fake_controls.h"
#include "tests/sources/pass_driver.h"

namespace tumbrix {
namespace {

using Rows = std::vector<std::vector<Text>>;

// The rows one pass lists for a full first page of `source`.
Rows listed_rows(int32_t source) {
    testing::FakeControls controls;
    // Fresh values on every call, so the offsets and rows of an earlier pass do not leak into this
    // one.
    testing::fresh_search_values();
    controls.texts[Control::搜索框] = "ubuntu";
    testing::PassDriver driver;
    // Source 1 goes through a portal pass and kBtSourceId through a BT pass, each fed one fixture
    // page. Every other id is read as an engine page.
    if (source == 1) {
        search_state().search_mode = 1;
        search_state().current_source = 1;
        driver.start(SearchKind::portal);
        driver.run(SearchKind::portal, {testing::read_fixture("portal/ten_results.html")});
    } else if (source == kBtSourceId) {
        search_state().search_mode = 2;
        // Column headers the BT pass fills its rows under.
        controls.columns = {"资源文件名称", "地址"};
        driver.start(SearchKind::bt);
        driver.run(SearchKind::bt, {testing::read_fixture("bt/ten_results.html")});
    } else {
        search_state().search_mode = 1;
        search_state().current_source = source;
        // Sets the state that a started engine search would have, before the stored page is read.
        search_state().engine_running = true;
        const Bytes page =
            testing::engine_fixture("source" + std::to_string(source) + "_full.html");
        // Browser sources have their page stored as text; the others have it stored as the raw
        // bytes an HTTP fetch returns.
        if (is_browser_source(source))
            store_browser_page(bytes_to_text(page));
        else
            store_http_page(page);
        read_engine_page();
    }
    // The rows are taken from the fake controls that the pass filled.
    return controls.rows;
}

// Copies the bytes of a UTF-8 literal into a std::string unchanged.
std::string utf8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

class DefinitionOverrides : public ::testing::Test {
  protected:
    // Puts the built-in definitions back even when a test stops early on a failed ASSERT, so later
    // tests start from them.
    void TearDown() override { reset_source_definitions(); }
};

TEST_F(DefinitionOverrides, OnePatternChangesOnlyThatSourcesRows) {
    std::map<int32_t, Rows> builtin;
    // A baseline for each source under the built-in definitions. Each must list ten rows, so that
    // a change in rows can show.
    for (int32_t id = 1; id <= kBtSourceId; ++id) {
        builtin[id] = listed_rows(id);
        ASSERT_EQ(builtin[id].size(), 10u) << "source " << id;
    }
    struct Case {
        int32_t source;
        std::u8string_view file;
    };
    // Each case overrides one field of one source: a size, title or link step.
    const Case cases[] = {
        {1, u8"[qiannao.size]\npattern = 'div>(.*?)时间：'"},
        {2, u8"[115.size]\npattern = '文件大小：(.*?)提取码'"},
        {4, u8"[xun6.title]\nremovals = []"},
        {6, u8"[sina.link]\npattern = 'href=\"/f/([0-9a-f]*)'"},
        {kBtSourceId, u8"[bt.title]\nremovals = ['</em>']"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.file));
        const DefinitionsRead read =
            read_definitions(utf8(c.file), "sources.toml", builtin_source_definitions());
        // A refused file would leave every source on its built-in definition, and the EXPECT_NE
        // below would then fail for the wrong reason.
        ASSERT_TRUE(read.problems.empty());
        set_source_definitions(read.definitions);
        for (int32_t id = 1; id <= kBtSourceId; ++id) {
            SCOPED_TRACE(id);
            if (id == c.source)
                EXPECT_NE(listed_rows(id), builtin[id]);
            else
                EXPECT_EQ(listed_rows(id), builtin[id]);
        }
        // Cleared before the next case, so the overrides do not pile up.
        reset_source_definitions();
    }
}

// The built-in 115 size pattern stops earlier; ending the group at 提取码 also captures the space
// before it. Only column 1 grows, by that one space, and the other columns stay as they were.
TEST_F(DefinitionOverrides, AWiderSizePatternTakesTheTextItNowReaches) {
    const Rows before = listed_rows(2);
    const DefinitionsRead read =
        read_definitions(utf8(u8"[115.size]\npattern = '文件大小：(.*?)提取码'"), "sources.toml",
                         builtin_source_definitions());
    set_source_definitions(read.definitions);
    const Rows after = listed_rows(2);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i][0], before[i][0]);
        EXPECT_EQ(after[i][1], before[i][1] + " ");  // the space before 提取码
        EXPECT_EQ(after[i][2], before[i][2]);
    }
}

}  // namespace
}  // namespace tumbrix
