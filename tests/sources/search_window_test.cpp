// BT and portal searches through the real window, from a click on 按钮1 to
// the end of the search, against a loopback server that stands in for Baidu
// and the portal under their own host names.
#include <tumbrix/endpoints.h>

#include <QLabel>
#include <QTimer>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/message_box_testing.h"
#include "app/search_control_testing.h"
#include "platform/http_process_testing.h"
#include "sources/bt_pass.h"
#include "sources/engine_pass.h"
#include "sources/pass_driver.h"
#include "sources/pass_runner.h"
#include "sources/portal_pass.h"
#include "sources/source_definitions.h"
#include "sources/source_definitions_testing.h"
#include "support/engine_fixtures.h"
#include "support/loopback_server.h"
#include "window_fixture.h"

namespace tumbrix::testing {
namespace {

// The host of a base address such as "http://www.baidu.com".
std::string host_of(const std::string& base) {
    std::string host = base.substr(base.find("://") + 3);
    return host.substr(0, host.find_first_of(":/"));
}

Text bt_link(int id) {
    return std::string(endpoints::kLinkBt) + ".invalid/torrent/" + std::to_string(id) + ".html";
}

// Serves one page per page counter value ("pn" for Baidu, "p" for the portal)
// and an empty body for any other; records the values asked for.
class ResultPages {
  public:
    ResultPages() {
        server_.routes().Get("/s", [this](const httplib::Request& request,
                                          httplib::Response& response) {
            const bool baidu = request.has_param("wd");
            const std::string offset = request.get_param_value(baidu ? "pn" : "p");
            std::lock_guard lock(mutex_);
            asked_.push_back(offset.empty() ? -1 : std::stoi(offset));
            const auto page = pages_.find(asked_.back());
            response.set_content(page == pages_.end() ? std::string() : page->second,
                                 baidu ? "text/html; charset=gb2312" : "text/html; charset=utf-8");
        });
        const int port = server_.port();
        http::test_hooks::route_to_loopback(host_of(endpoints::kBaiduBase), port);
        http::test_hooks::route_to_loopback(host_of(endpoints::kPortalBase), port);
    }
    ~ResultPages() { http::test_hooks::clear_routes(); }

    // The pages served at page counter 0, 10, 20, ... in this order, from now
    // on; the pages asked for are counted afresh.
    void serve(const std::vector<Bytes>& pages) {
        std::lock_guard lock(mutex_);
        pages_.clear();
        asked_.clear();
        for (size_t i = 0; i < pages.size(); ++i) pages_[static_cast<int>(10 * i)] = pages[i];
    }
    std::vector<int> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

  private:
    std::mutex mutex_;
    std::map<int, Bytes> pages_;
    std::vector<int> asked_;
    LoopbackServer server_;  // last: it stops before what its handler uses goes
};

// The pages a search is served, and the status and the line below the rows
// it ends with.
struct HintCase {
    const char* name;
    std::vector<Bytes> pages;
    Text status;
    Text hint;
};

class SearchWindow : public WindowTest {
  protected:
    SearchWindow(SearchKind kind, std::function<void()> pass)
        : kind_(kind), pass_(std::move(pass)) {}

    void SetUp() override {
        WindowTest::SetUp();
        set_control_text(Control::搜索框, "ubuntu");
    }

    // Clicks 按钮1 and returns when the search loop has ended. With
    // `stop_after` the user clicks 按钮1 again after that many passes.
    // The pass stays set after the search returns (a later click runs it
    // again), so it holds nothing of this call's frame.
    void search(int stop_after = 0) {
        passes_ = 0;
        set_page_pass(kind_, [this, stop_after] {
            pass_();
            ++passes_;
            const bool stop = passes_ == stop_after || passes_ >= kMaxPasses;
            if (stop && running_flag(kind_)) click_start();
        });
        click_start();
    }

    // One case of a table: a fresh window and web, these pages, one search.
    void search_afresh(const std::vector<Bytes>& pages) {
        TearDown();
        SetUp();
        server.serve(pages);
        search();
    }

    Text status() const { return to_text(find<QLabel>(u"状态条1.0")->text()); }
    // The line below the rows; empty while it is closed.
    Text warning_line() const {
        const auto* line = find<QLabel>(u"超级列表框1.警告");
        return line->isVisible() ? to_text(line->text()) : Text();
    }
    std::vector<Text> column(int c) const {
        std::vector<Text> texts;
        for (int row = 0; row < list_row_count(); ++row) texts.push_back(list_cell_text(row, c));
        return texts;
    }

    // Each case searched afresh.
    void expect_hints(std::span<const HintCase> cases) {
        for (const HintCase& c : cases) {
            SCOPED_TRACE(c.name);
            search_afresh(c.pages);
            EXPECT_EQ(status(), c.status);
            EXPECT_EQ(warning_line(), c.hint);
        }
    }

    ResultPages server;

  private:
    static constexpr int kMaxPasses = 30;  // no test may search forever
    SearchKind kind_;
    std::function<void()> pass_;
    int passes_ = 0;  // the passes of the newest search()
};

class BtWindow : public SearchWindow {
  protected:
    BtWindow() : SearchWindow(SearchKind::bt, bt_pass) {}
    void SetUp() override {
        SearchWindow::SetUp();
        click_mode(1);
    }
    const Bytes ten_results = read_fixture("bt/ten_results.html");
};

TEST_F(BtWindow, TenResultsGiveTenRowsAndTheNextPassAsksForTheNextPage) {
    server.serve({ten_results, ten_results});
    search(2);

    EXPECT_EQ(server.asked(), (std::vector<int>{0, 10}));
    ASSERT_EQ(list_row_count(), 20);
    EXPECT_EQ(list_cell_text(0, 0), "ubuntu 10.04 desktop i386 光盘镜像");
    EXPECT_EQ(list_cell_text(1, 0), "Ubuntu 10.04 server amd64");  // upper-case EM gone
    EXPECT_EQ(list_cell_text(19, 1), bt_link(1010));
    EXPECT_EQ(status(), "状态：");  // stopped by the click
    EXPECT_TRUE(messages.empty());
}

TEST_F(BtWindow, SevenHitsEndWithTheMessageAndTheSeventhLinkFollowsIt) {
    server.serve({read_fixture("bt/seven_results.html")});
    Text link_at_the_box = "unset";
    set_message_responder([&](const MessageRequest& request) {
        messages.push_back(request);
        link_at_the_box = list_cell_text(6, 1);
        // The caption changes before the box, the rest of the look after it.
        EXPECT_EQ(to_text(start_button()->text()), "开始搜索");
        EXPECT_FALSE(search_box()->isEnabled());
        EXPECT_TRUE(find<BusyPicture>(u"图片框1")->isVisible());
        return 0;
    });
    search();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "搜索完毕！");
    EXPECT_EQ(messages[0].buttons, 0);
    EXPECT_EQ(link_at_the_box, "");
    ASSERT_EQ(list_row_count(), 7);
    EXPECT_EQ(list_cell_text(6, 1), bt_link(1007));
    EXPECT_EQ(server.asked(), std::vector<int>{0});
    expect_idle_look();
    EXPECT_EQ(status(), "状态：");
}

// The third page of a search of 25 holds five results: they are listed, and
// the list reaching the hit count ends the search with its message.
TEST_F(BtWindow, ALastPageOfFiveIsListedAndReachesTheHitCount) {
    server.serve({ten_results, ten_results, read_fixture("bt/last_page_of_25.html")});
    search();

    ASSERT_EQ(list_row_count(), 25);
    EXPECT_EQ(list_cell_text(19, 1), bt_link(1010));
    EXPECT_NE(list_cell_text(24, 0), "");
    EXPECT_NE(list_cell_text(24, 1), "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "搜索完毕！");
    EXPECT_EQ(status(), "状态：");
    expect_idle_look();
    EXPECT_EQ(server.asked(), (std::vector<int>{0, 10, 20}));
}

TEST_F(BtWindow, TenTitlesAndNineLinksGiveTitlesOnlyAndEndTheSearch) {
    server.serve({replaced(ten_results, bt_link(1005), "http://mirror.invalid/1005.html")});
    search();

    EXPECT_EQ(list_row_count(), 10);
    EXPECT_EQ(column(1), std::vector<Text>(10, ""));
    EXPECT_EQ(status(), "状态：已经搜索完毕！");
    expect_idle_look();
}

// A page that arrives without a hit count ends the search: on the first page
// nothing was found, on a later one the results have run out. No page follows.
TEST_F(BtWindow, APageWithoutACountEndsTheSearch) {
    const Bytes no_count = read_fixture("bt/no_count.html");
    struct Case {
        const char* name;
        std::vector<Bytes> pages;
        std::vector<int> asked;
        int rows;
        Text status;
    };
    const Case cases[] = {
        {"first page", {no_count, ten_results}, {0}, 0, "状态：没有搜索到相关的信息！！"},
        {"second page", {ten_results, no_count, ten_results}, {0, 10}, 10, "状态：已经搜索完毕！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search_afresh(c.pages);
        EXPECT_EQ(server.asked(), c.asked);
        EXPECT_EQ(list_row_count(), c.rows);
        EXPECT_EQ(status(), c.status);
        EXPECT_TRUE(messages.empty());
        expect_idle_look();
    }
}

// Empty answers are pages that did not arrive, not pages without a count:
// three in a row stop the search.
TEST_F(BtWindow, ThreeEmptyAnswersInARowStopTheSearch) {
    server.serve({ten_results});
    search();
    EXPECT_EQ(server.asked(), (std::vector<int>{0, 10, 20, 30}));
    EXPECT_EQ(list_row_count(), 10);
    EXPECT_EQ(status(), "状态：连接失败，搜索已停止！");
    expect_idle_look();
}

// A page that is not the nothing-found page, yet whose steps fall short, is
// named below the rows once the search has ended; the described status stays
// as the search leaves it. A page without results, and a search that runs
// out, leave the line closed.
TEST_F(BtWindow, ADriftedPageIsNamedBesideTheStatus) {
    const HintCase cases[] = {
        // Results, but the hit count's markup has gone.
        {"no count",
         {read_fixture("bt/no_count.html")},
         "状态：没有搜索到相关的信息！！",
         "种子搜索：页面格式可能已变"},
        {"nothing found",
         {engine_fixture("source2_none.html")},
         "状态：没有搜索到相关的信息！！",
         ""},
        {"last page", {read_fixture("bt/last_page_of_25.html")}, "状态：已经搜索完毕！", ""},
    };
    expect_hints(cases);
}

class PortalWindow : public SearchWindow {
  protected:
    PortalWindow() : SearchWindow(SearchKind::portal, portal_pass) {}
    void SetUp() override {
        SearchWindow::SetUp();
        click_source(5);  // "千脑"
    }
    const Bytes ten_results = read_fixture("portal/ten_results.html");
};

TEST_F(PortalWindow, TenCompleteRowsThenAnEmptyPageEndTheSearchVisibly) {
    server.serve({ten_results, read_fixture("portal/twelve_results.html"),
                  read_fixture("portal/no_results.html")});
    search();

    EXPECT_EQ(server.asked(), (std::vector<int>{0, 10, 20}));
    ASSERT_EQ(list_row_count(), 20);
    EXPECT_EQ(list_cell_text(1, 0), "Ubuntu 服务器版 amd64");
    EXPECT_EQ(list_cell_text(1, 1), "<b>4.3 GB</b> ");
    EXPECT_EQ(list_cell_text(2, 0), "");
    EXPECT_EQ(list_cell_text(3, 0), "第一行第二行\n第三行\r");
    EXPECT_EQ(list_cell_text(19, 2), "http://tazhao.invalid/down/10");
    EXPECT_EQ(status(), "状态：已经搜索完毕！");
    expect_idle_look();
}

// The page cut after its first `n` results, closed as the portal closes it.
Bytes first_results(const Bytes& page, int n) {
    size_t end = 0;
    for (int i = 0; i < n; ++i) end = page.find("</li>", end) + 5;
    return page.substr(0, end) + "\n</ul></body></html>\n";
}

// A last page of three results: they are listed whole and the search ends.
TEST_F(PortalWindow, AShortLastPageIsListedAndEndsTheSearch) {
    server.serve({ten_results, first_results(ten_results, 3), ten_results});
    search();

    EXPECT_EQ(server.asked(), (std::vector<int>{0, 10}));
    ASSERT_EQ(list_row_count(), 13);
    EXPECT_EQ(column(0)[11], "Ubuntu 服务器版 amd64");
    EXPECT_EQ(column(1)[11], "<b>4.3 GB</b> ");
    EXPECT_EQ(column(2)[12], "http://tazhao.invalid/down/3");
    EXPECT_EQ(status(), "状态：已经搜索完毕！");
    expect_idle_look();
}

TEST_F(PortalWindow, ElevenLinksLeaveTheLinksEmptyAndEndTheSearch) {
    server.serve({read_fixture("portal/eleven_links.html"), ten_results});
    search();

    EXPECT_EQ(server.asked(), std::vector<int>{0});
    EXPECT_EQ(list_row_count(), 10);
    EXPECT_EQ(list_cell_text(9, 1), "512 MB ");
    EXPECT_EQ(column(2), std::vector<Text>(10, ""));
    EXPECT_EQ(status(), "状态：已经搜索完毕！");
    expect_idle_look();
}

TEST_F(PortalWindow, ADriftedPageIsNamedBesideTheStatusUntilTheListIsCleared) {
    const Bytes renamed = replaced(ten_results, "class=\"introtext\"", "class=\"intro\"");
    const Bytes none = read_fixture("portal/no_results.html");
    const Bytes empty_list =
        ten_results.substr(0, ten_results.find("<li")) + "</ul></body></html>\n";
    const HintCase cases[] = {
        {"descriptions renamed",
         {ten_results, renamed},
         "状态：已经搜索完毕！",
         "千脑：页面格式可能已变"},
        {"nothing found", {none}, "状态：已经搜索完毕！", ""},
        // Results that fill their last page exactly: the portal answers the
        // next page with an empty list.
        {"empty page after a full one", {ten_results, empty_list}, "状态：已经搜索完毕！", ""},
        {"short last page",
         {ten_results, first_results(ten_results, 3)},
         "状态：已经搜索完毕！",
         ""},
    };
    expect_hints(cases);

    // The hint stays through the click that ends the run-out search, and goes
    // with the next search, or with the list a mode button clears.
    server.serve({renamed});
    search();
    ASSERT_EQ(warning_line(), "千脑：页面格式可能已变");
    click_start();
    EXPECT_EQ(warning_line(), "千脑：页面格式可能已变");
    server.serve({ten_results, first_results(ten_results, 3)});
    search();
    EXPECT_EQ(warning_line(), "");
    server.serve({renamed});
    search();
    click_start();
    click_mode(0);
    EXPECT_EQ(warning_line(), "");
}

TEST_F(PortalWindow, ThreeEmptyAnswersInARowStopTheSearch) {
    server.serve({});
    search();

    EXPECT_EQ(server.asked(), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(list_row_count(), 0);
    EXPECT_EQ(status(), "状态：连接失败，搜索已停止！");
    expect_idle_look();
}

// The README's own example over a hostile page: 4 MiB of the title's opening
// text after a hit count. The window answers while the page is read, the
// search ends within the patterns' budget, and a line below the rows says, beside
// the status, which pattern gave up.
class EngineWindow : public SearchWindow {
  protected:
    EngineWindow() : SearchWindow(SearchKind::engine, engine_pass) {}
    void SetUp() override {
        SearchWindow::SetUp();
        SourceDefinitions definitions = builtin_source_definitions();
        definitions[1].title.pattern = "target=\"_blank\">(.*?)</a></h[23]>";
        set_source_definitions(definitions);
        click_source(1);  // 115网盘
    }
    void TearDown() override {
        reset_source_definitions();
        SearchWindow::TearDown();
    }
};

TEST_F(EngineWindow, APatternThatGivesUpEndsTheSearchAndIsNamedBesideTheStatus) {
    Text hostile = "百度为您找到相关结果约100个";
    while (hostile.size() < (4u << 20)) hostile += "target=\"_blank\">";
    server.serve({hostile});
    // The timer ticks on the window's thread; a page read there would hold
    // every tick back until it was done.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(1);
    int ticks_when_read = -1;
    int passes = 0;
    set_page_pass(SearchKind::engine, [&] {
        if (++passes > 3) return click_start();  // the search did not end
        const bool fetched = fetch_engine_page();
        const int before = ticks;
        run_kept_page(SearchKind::engine, !fetched);
        ticks_when_read = ticks - before;
    });
    click_start();

    EXPECT_EQ(passes, 1);
    EXPECT_GT(ticks_when_read, 0) << "no event was handled while the page was read";
    EXPECT_EQ(list_row_count(), 0);
    // The page is not the nothing-found page, yet its titles fell short: the
    // hint stands beside the pattern on the same line.
    EXPECT_EQ(warning_line(), "115网盘：页面格式可能已变　·　pattern gave up: 115.title");
    EXPECT_NE(status(), "状态：");
    expect_idle_look();

    // A new search starts without the note.
    server.serve({});
    set_page_pass(SearchKind::engine, [] { engine_pass(); });
    click_start();
    EXPECT_EQ(warning_line(), "");
}

class EngineHintWindow : public SearchWindow {
  protected:
    EngineHintWindow() : SearchWindow(SearchKind::engine, engine_pass) {}
    void SetUp() override {
        SearchWindow::SetUp();
        click_source(1);  // 115网盘
    }
};

TEST_F(EngineHintWindow, ADriftedPageIsNamedBesideTheStatus) {
    const Bytes full = engine_fixture("source2_full.html");
    const HintCase cases[] = {
        // Titles in <h2>: the page lists no row.
        {"titles in h2",
         {replaced(full, "</h3>", "</h2>")},
         "状态：连接失败，搜索已停止！",
         "115网盘：页面格式可能已变"},
        {"nothing found",
         {engine_fixture("source2_none.html")},
         "状态：没有搜索到相关的信息！！",
         ""},
        {"three results", {engine_fixture("source2_three.html")}, "状态：已经搜索完毕！", ""},
    };
    expect_hints(cases);
}

}  // namespace
}  // namespace tumbrix::testing
