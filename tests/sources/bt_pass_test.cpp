/*
 * Drives BT-mode search passes through testing::PassDriver, feeding one fixture page per pass.
 * Results, status text and message boxes land in RecordingControls, whose log also notes whether
 * bt_running was set at each look change. SetUp puts the shared search_state() into mode 2 and
 * starts one BT search. Each test then calls run with a list of pages and gets back how many
 * passes ran before the search ended. The tests fix when a search ends: by reaching the hit count
 * (with a message box), by a short link count, by a missing count, or by three empty fetches in a
 * row. They also fix the order of the look changes against the running flag.
 */
#include <gtest/gtest.h>
#include <tumbrix/endpoints.h>

#include <string>
#include <vector>

#include "sources/bt_state.h"
#include "sources/bt_steps.h"
#include "sources/pass_driver.h"
#include "sources/program_values.h"
#include "sources/search_state.h"
#include "support/fake_controls.h"

namespace tumbrix {
namespace {

using testing::read_fixture;
using testing::replaced;

// The link form the fixtures carry for result id; rows are compared against it.
Text bt_link(int id) {
    return std::string(endpoints::kLinkBt) + ".invalid/torrent/" + std::to_string(id) + ".html";
}

// Titles in the order the ten_results fixture lists them, as they appear in the first list column.
const std::vector<Text> kTenTitles = {
    "ubuntu 10.04 desktop i386 光盘镜像",
    "Ubuntu 10.04 server amd64",
    "ubuntu 9.10 netbook remix",
    "Kubuntu 10.04 ubuntu KDE 版",
    "ubuntu 官方中文文档合集",
    "Xubuntu 10.04 alternate",
    "ubuntu 8.04 LTS 种子",
    "Edubuntu 10.04 DVD",
    "ubuntu 壁纸 1920x1200",
    "Lubuntu 10.04 i386",
};

// Records the look changes, message boxes and status texts in call order,
// each with "+" or "-" for whether bt_running was set at that moment.
class RecordingControls : public testing::FakeControls {
  public:
    std::vector<std::string> log;

    void status_set_text(int part, const Text& text) override {
        note("status " + text);
        FakeControls::status_set_text(part, text);
    }
    void set_text(Control control, const Text& text) override {
        if (control == Control::按钮1) note("caption " + text);
        FakeControls::set_text(control, text);
    }
    void set_visible(Control control, bool visible) override {
        if (control == Control::图片框1) note(visible ? "picture shown" : "picture hidden");
        FakeControls::set_visible(control, visible);
    }
    void set_enabled(Control control, bool enabled) override {
        if (control == Control::搜索框) note(enabled ? "box enabled" : "box disabled");
        FakeControls::set_enabled(control, enabled);
    }
    int show_message(const Text& text, int buttons, const Text& title) override {
        note("message " + text);
        return FakeControls::show_message(text, buttons, title);
    }

  private:
    void note(const std::string& what) {
        // Reads the shared flag at the moment of the call, so the log shows whether each change
        // came before or after the search cleared it.
        log.push_back((search_state().bt_running ? "+ " : "- ") + what);
    }
};

class BtSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        // Puts the process-wide values in place before each search starts.
        prepare_process_values();
        search_state().search_mode = 2;
        controls.columns = {"资源文件名称", "地址"};
        controls.texts[Control::搜索框] = "ubuntu";
        controls.messages.clear();
        controls.list_clear();
        controls.status = "状态：";
        // A fresh driver, then start, so every test begins a new BT search. The log is cleared
        // afterwards, so start's own look changes are not recorded.
        driver = {};
        driver.start(SearchKind::bt);
        controls.log.clear();
    }

    // Returns how many of the given pages were consumed before the search stopped running.
    int run(const std::vector<Bytes>& pages) { return driver.run(SearchKind::bt, pages); }
    bool running() const { return search_state().bt_running; }
    void expect_idle_look() {
        EXPECT_EQ(controls.texts[Control::按钮1], "开始搜索");
        EXPECT_TRUE(controls.enabled(Control::搜索框));
        EXPECT_FALSE(controls.visible(Control::图片框1));
    }

    RecordingControls controls;
    testing::PassDriver driver;
    const Bytes ten_results = read_fixture("bt/ten_results.html");
};

TEST_F(BtSearch, TenResultsGiveTenRowsAndTheNextPassAsksForTheNextPage) {
    // Two passes over a count of 1234 leave the search running, with twenty rows and unchanged
    // status.
    EXPECT_EQ(run({ten_results, ten_results}), 2);

    ASSERT_EQ(controls.rows.size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls.rows[i][0], kTenTitles[i % 10]);  // "<em>" gone in any case
        EXPECT_EQ(controls.rows[i][1], bt_link(1001 + static_cast<int>(i % 10)));
    }
    // The count text keeps only digits: the fixture's "约1,234" becomes "1234".
    EXPECT_EQ(bt_page_state().bt_count_text, "1234");
    EXPECT_EQ(bt_page_state().bt_hit_count, 1234);
    ASSERT_EQ(driver.urls.size(), 2u);
    EXPECT_NE(driver.urls[0].find("&pn=0&"), Text::npos) << driver.urls[0];
    EXPECT_NE(driver.urls[1].find("&pn=10&"), Text::npos) << driver.urls[1];
    EXPECT_TRUE(running());
    EXPECT_EQ(controls.status, "状态：");
    EXPECT_TRUE(controls.messages.empty());
}

TEST_F(BtSearch, ReachingTheHitCountShowsTheMessageAndStillWritesTheLastLink) {
    struct AtTheBox {
        size_t rows = 0;
        Text last_link = "unset";
        bool picture_visible = false;
        bool box_enabled = true;
    } seen;
    // Snapshots the list and look while the box is open, to show what was already done before it.
    controls.responder = [&](const testing::FakeControls::Message&) {
        seen = {controls.rows.size(), controls.rows.empty() ? "no row" : controls.rows.back()[1],
                controls.visible(Control::图片框1), controls.enabled(Control::搜索框)};
        return 0;
    };

    EXPECT_EQ(run({read_fixture("bt/seven_results.html"), ten_results}), 1);

    ASSERT_EQ(controls.messages.size(), 1u);
    EXPECT_EQ(controls.messages[0].text, "搜索完毕！");
    EXPECT_EQ(controls.messages[0].buttons, 0);
    EXPECT_EQ(controls.messages[0].title, "信息：");
    EXPECT_EQ(seen.rows, 7u);
    // The seventh row's link is still empty while the box is up; it is written after the box
    // closes.
    EXPECT_EQ(seen.last_link, "");
    EXPECT_TRUE(seen.picture_visible);
    EXPECT_FALSE(seen.box_enabled);
    // Flag and caption before the box, the rest of the look after it; no status.
    EXPECT_EQ(controls.log, (std::vector<std::string>{"- caption 开始搜索", "- message 搜索完毕！",
                                                      "- picture hidden", "- box enabled"}));

    ASSERT_EQ(controls.rows.size(), 7u);
    EXPECT_EQ(controls.rows[6][0], kTenTitles[6]);
    EXPECT_EQ(controls.rows[6][1], bt_link(1007));
    EXPECT_FALSE(running());
    expect_idle_look();
    EXPECT_EQ(controls.status, "状态：");
}

// A search started while the message box is open may store a page of its own:
// the link step after the box reads that page, not what it found in the old.
TEST_F(BtSearch, TheLinkStepAfterTheMessageBoxReadsAPageStoredMeanwhile) {
    const Bytes seven = read_fixture("bt/seven_results.html");
    // Links moved further into the page, and link 7 another.
    const Bytes other =
        replaced(replaced(seven, "torrent/1001", "torrent/100001"), "torrent/1007", "torrent/3007");
    // Stores a new page while the box is open, as a search started meanwhile would.
    controls.responder = [&](const testing::FakeControls::Message&) {
        store_bt_page(other);
        return 0;
    };

    EXPECT_EQ(run({seven, ten_results}), 1);

    ASSERT_EQ(controls.messages.size(), 1u);
    ASSERT_EQ(controls.rows.size(), 7u);
    // Rows written before the box keep the old page's links; only row 7, written after it, takes
    // 3007 from the stored page.
    EXPECT_EQ(controls.rows[5][1], bt_link(1006));
    EXPECT_EQ(controls.rows[6][1], bt_link(3007));
}

TEST_F(BtSearch, IterationsAfterTheHitCountStillAppendRows) {
    // The count drops to 15, so the first page of ten does not yet end the search, but the second
    // does.
    const Bytes fifteen_hits = replaced(ten_results, "约1,234", "15");
    EXPECT_EQ(run({fifteen_hits, fifteen_hits, ten_results}), 2);

    ASSERT_EQ(controls.rows.size(), 20u);
    // The whole second page is appended even though twenty rows pass the count of fifteen.
    EXPECT_EQ(controls.rows[19][1], bt_link(1010));
    EXPECT_EQ(controls.messages.size(), 1u);
    EXPECT_FALSE(running());
    expect_idle_look();
}

// The third page of 25 holds five titles and five links: its rows are listed
// whole, and the list reaching the hit count ends the search with the message.
TEST_F(BtSearch, ALastPageOfFiveIsListedWholeAndReachesTheHitCount) {
    EXPECT_EQ(run({ten_results, ten_results, read_fixture("bt/last_page_of_25.html"), ten_results}),
              3);

    // Ten, ten and five rows make 25, exactly the count, so the message ends the search and the
    // status stays unchanged.
    ASSERT_EQ(controls.rows.size(), 25u);
    EXPECT_EQ(controls.rows[19][0], kTenTitles[9]);
    EXPECT_EQ(controls.rows[19][1], bt_link(1010));
    for (size_t r = 20; r < 25; ++r) {
        EXPECT_NE(controls.rows[r][0], "") << r;
        EXPECT_NE(controls.rows[r][1], "") << r;
    }
    EXPECT_EQ(controls.messages.size(), 1u);
    EXPECT_EQ(controls.status, "状态：");
    EXPECT_FALSE(running());
    expect_idle_look();
}

// The same page when the count promised more: listed, then the ending by link
// count, without the message.
TEST_F(BtSearch, ALastPageShortOfTheHitCountEndsByLinkCount) {
    // With a count of 28, the 25 rows fall short, so this page ends the search by its short link
    // count with a status text and no message.
    const Bytes last =
        replaced(read_fixture("bt/last_page_of_25.html"), "找到相关结果25个", "找到相关结果28个");
    EXPECT_EQ(run({ten_results, ten_results, last, ten_results}), 3);
    EXPECT_EQ(controls.rows.size(), 25u);
    EXPECT_TRUE(controls.messages.empty());
    EXPECT_EQ(controls.status, "状态：已经搜索完毕！");
    EXPECT_FALSE(running());
    expect_idle_look();
}

TEST_F(BtSearch, TenTitlesAndNineLinksRepeatTheEndInEveryIteration) {
    // One link no longer matches the BT link form, leaving ten titles and nine links.
    const Bytes nine_links = replaced(ten_results, bt_link(1005) + "\" target=\"_blank\">",
                                      "http://mirror.invalid/1005.html\" target=\"_blank\">");
    EXPECT_EQ(run({nine_links, ten_results}), 1);

    ASSERT_EQ(controls.rows.size(), 10u);
    EXPECT_EQ(controls.column(0), kTenTitles);
    // No link is written into any row when titles and links do not pair up.
    EXPECT_EQ(controls.column(1), std::vector<Text>(10, ""));
    EXPECT_EQ(controls.status, "状态：已经搜索完毕！");
    EXPECT_FALSE(running());
    expect_idle_look();

    // The ending runs once for each of the ten titles. Only the first time does it find bt_running
    // set; the later rounds repeat the same look changes with the flag already cleared.
    std::vector<std::string> expected = {"+ status 状态：已经搜索完毕！", "+ caption 开始搜索",
                                         "- picture hidden", "- box enabled"};
    for (int i = 1; i < 10; ++i)
        expected.insert(expected.end(), {"- status 状态：已经搜索完毕！", "- caption 开始搜索",
                                         "- picture hidden", "- box enabled"});
    EXPECT_EQ(controls.log, expected);
}

TEST_F(BtSearch, ALinkIsWrittenOnlyIntoTheRowOfItsOwnTitle) {
    // The next page's results, one of whose titles lost its closing
    // "</a></h3>": nine titles, still ten links.
    const Bytes next_page = replaced(ten_results, ".invalid/torrent/10", ".invalid/torrent/20");
    // The lost closing tag drops this title from the second page's title list.
    const Bytes nine_titles = replaced(next_page, "ubuntu</em> 官方中文文档合集</a></h3>",
                                       "ubuntu</em> 官方中文文档合集</a>");
    EXPECT_EQ(run({ten_results, nine_titles}), 2);

    // The second page adds no rows, and its links, now 20xx, leave the first page's rows as they
    // were.
    ASSERT_EQ(controls.rows.size(), 10u);
    EXPECT_EQ(controls.rows[9][1], bt_link(1010));
    EXPECT_TRUE(running());
    EXPECT_EQ(controls.status, "状态：");
}

TEST_F(BtSearch, AHitCountWithoutSegment2SearchesNothing) {
    // Exactly ten results in the whole page: the two adverts lose their titles.
    Bytes no_marker = replaced(ten_results, "咨询热线：", "");
    no_marker = replaced(no_marker, "光盘免费送</a></h3>", "光盘免费送</a>");
    no_marker = replaced(no_marker, "种子大全</a></h3>", "种子大全</a>");
    const struct {
        const char* name;
        Bytes page;
    } cases[] = {
        {"no marker at all", no_marker},
        {"one marker with nothing after it", no_marker + "咨询热线："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-running SetUp resets the driver and the list so each case starts its own search.
        SetUp();
        EXPECT_EQ(run({ten_results, c.page, ten_results}), 2);
        ASSERT_EQ(controls.rows.size(), 10u);
        // The first page's rows stay as written; the second page adds nothing and ends the search
        // with the status text.
        EXPECT_EQ(controls.rows[9][1], bt_link(1010));
        EXPECT_EQ(controls.status, "状态：已经搜索完毕！");
        EXPECT_FALSE(running());
        expect_idle_look();
    }
}

// A page that arrived without a count ends the search at once; empty fetches
// are pages that did not arrive and only count towards three in a row.
TEST_F(BtSearch, APageWithoutACountEndsTheSearchAndEmptyFetchesCountToThree) {
    const Bytes no_count = read_fixture("bt/no_count.html");
    const Bytes empty;
    const struct {
        const char* name;
        std::vector<Bytes> pages;
        int passes;
        size_t rows;
        Text status;
    } cases[] = {
        {"first page without a count",
         {no_count, ten_results},
         1,
         0,
         "状态：没有搜索到相关的信息！！"},
        {"later page without a count",
         {ten_results, no_count, ten_results},
         2,
         10,
         "状态：已经搜索完毕！"},
        {"empty fetches, then a page without a count",
         {empty, empty, no_count, ten_results},
         3,
         0,
         "状态：已经搜索完毕！"},
        {"three empty fetches",
         {empty, empty, empty, no_count},
         3,
         0,
         "状态：连接失败，搜索已停止！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(run(c.pages), c.passes);
        EXPECT_EQ(controls.rows.size(), c.rows);
        EXPECT_FALSE(running());
        EXPECT_EQ(controls.status, c.status);
        EXPECT_TRUE(controls.messages.empty());
        expect_idle_look();
    }
}

// A search stopped while its page was awaited keeps the stop's status, also
// when that page has no count.
TEST_F(BtSearch, APageWithoutACountAwaitedByAStoppedSearchKeepsTheStopsStatus) {
    // Stops the search during the fetch, so the page arrives for a search that is no longer
    // running and its ending does not replace the stop's status.
    driver.while_fetching = [this] { driver.stop(SearchKind::bt); };
    EXPECT_EQ(run({read_fixture("bt/no_count.html"), ten_results}), 1);
    EXPECT_FALSE(running());
    EXPECT_EQ(controls.status, "状态：");
}

TEST_F(BtSearch, AThirdEmptyFetchAwaitedByAStoppedSearchKeepsTheStopsStatus) {
    const Bytes empty;
    // Two empty fetches, one short of the three that would end the search.
    run({empty, empty});
    driver.while_fetching = [this] { driver.stop(SearchKind::bt); };
    // The third empty fetch arrives after the stop and leaves the status the stop left.
    EXPECT_EQ(run({empty, ten_results}), 1);
    EXPECT_FALSE(running());
    EXPECT_EQ(controls.status, "状态：");
}

TEST_F(BtSearch, EmptyFetchesOfAnEarlierSearchDoNotCount) {
    const Bytes empty;
    EXPECT_EQ(run({empty, empty}), 2);
    // Starting a new search resets the empty-fetch count, so four empties across two searches
    // never reach three in a row.
    driver.start(SearchKind::bt);
    EXPECT_EQ(run({empty, empty}), 2);
    EXPECT_TRUE(running());
}

}  // namespace
}  // namespace tumbrix
