// The search of every source at once through the real window, on the
// simulated web: "全部来源" lists every source's rows with a column naming
// their sources, a link two sources give once, and a line per source telling
// its outcome; a stop, or closing the window, ends every source at once. A
// source a user's definitions add gets a button that searches it alone.
#include <QLabel>
#include <algorithm>
#include <map>

#include "app/all_sources_view.h"
#include "app/source_buttons.h"
#include "e2e_fixture.h"
#include "sources/source_definitions.h"
#include "sources/source_search.h"
#include "web/worker_threads.h"

namespace tumbrix::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kAllSourcesButton = 9;  // after the designed seven and the two added
constexpr int kMineButton = 7;

const SourceDefinition& builtin(const char* name) {
    for (const SourceDefinition& d : builtin_source_definitions())
        if (d.name == name) return d;
    throw std::runtime_error("no such source");
}

// The built-in sources and two of a user's: 115's pages under another name,
// and one whose host answers nothing (nothing listens on port 1).
SourceDefinitions with_added_sources() {
    SourceDefinitions all = builtin_source_definitions();
    SourceDefinition mine = builtin("115");
    mine.id = kFirstAddedSourceId;
    mine.name = "mine";
    mine.caption = "我的来源";
    all.push_back(mine);
    SourceDefinition broken = mine;
    broken.id = kFirstAddedSourceId + 1;
    broken.name = "broken";
    broken.caption = "坏来源";
    broken.route = "http://127.0.0.1:1/s?wd={keyword}&pn={offset}";
    all.push_back(broken);
    return all;
}

// The rows the simulated web serves a source for the keyword, to the end.
std::vector<simweb::ServedRow> served(const SourceDefinition& d, const Text& keyword) {
    if (d.name == "broken") return {};
    // Baidu's redesigned page: its sources read no row of it.
    const bool baidu =
        d.name == "115" || d.name == "mine" || d.name == "namipan" || d.name == "rayfile";
    if (baidu && simweb::asks_new_markup(keyword)) return {};
    const int32_t id = d.name == "mine" ? builtin("115").id : d.id;
    return whole_search(static_cast<simweb::Source>(id), keyword).rows;
}

class AllSourcesWindow : public EndToEnd {
  protected:
    void SetUp() override {
        EndToEnd::SetUp();
        set_source_definitions(with_added_sources());
        open_window([] {});
    }

    // Picks the button, types the keyword and presses Enter in the search
    // box; the search runs on its own threads, so Enter returns at once.
    void start_with_enter(int button, const Text& keyword) {
        click_source(button);
        type_keyword(keyword);
        QTest::keyClick(search_box(), Qt::Key_Return);
    }
    bool wait_for_the_end(int limit_ms = 60'000) {
        return wait_until([this] { return start_button()->text() == QStringLiteral(u"开始搜索"); },
                          limit_ms);
    }

    Text line_of(const char* source) const {
        const QString name = QStringLiteral(u"来源结果.") + QString::fromLatin1(source);
        QLabel* line = window->findChild<QLabel*>(name);
        EXPECT_NE(line, nullptr) << source;
        return line ? to_text(line->text()) : Text();
    }
    QWidget* panel() const { return find<QWidget>(u"来源结果"); }

    struct Listed {
        simweb::ServedRow row;
        Text sources;
        int at;
    };
    // The listed rows by link, in a layout with the sources' column.
    std::map<Text, Listed> listed_by_link() const {
        std::map<Text, Listed> rows;
        for (int r = 0; r < list_row_count(); ++r) {
            const Text link = list_cell_text(r, 3);
            EXPECT_TRUE(rows.count(link) == 0) << "listed twice: " << link;
            rows[link] = {
                {list_cell_text(r, 0), list_cell_text(r, 1), link}, list_cell_text(r, 2), r};
        }
        return rows;
    }
};

TEST_F(AllSourcesWindow, ListsEverySourcesRowsNamingTheirSourcesAndTellsEachOutcome) {
    struct Case {
        const char* keyword;
        // The lines of the sources that list nothing, by source name; a
        // source that lists rows says so with their number.
        std::map<std::string, Text> lines;
    };
    const Case cases[] = {
        {"nothing",
         {{"115", "115网盘：没有找到"},
          {"sina", "新浪爱问：没有找到"},
          {"mine", "我的来源：没有找到"},
          {"broken", "坏来源：连接失败"}}},
        // Baidu's redesigned page: 115's titles no longer read.
        {"demo newmarkup",
         {{"115", "115网盘：页面格式可能已变"},
          {"mine", "我的来源：页面格式可能已变"},
          {"broken", "坏来源：连接失败"}}},
        {"demo hits12", {{"broken", "坏来源：连接失败"}}},
    };
    const SourceDefinitions searched = all_search_sources(source_definitions());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        start_with_enter(kAllSourcesButton, c.keyword);
        expect_running_look();
        EXPECT_EQ(column_titles(), (std::vector<Text>{"资源文件名称", "文件大小", "来源", "地址"}));
        EXPECT_TRUE(panel()->isVisible());
        ASSERT_TRUE(wait_for_the_end());
        wait_in_event_loop(50);  // the count is written once the loop is idle
        expect_idle_look();

        // Every source's rows, each listed once; a link 115 and mine both
        // give names both, in the order they gave it.
        const std::map<Text, Listed> listed = listed_by_link();
        size_t expected_rows = 0;
        for (const SourceDefinition& d : searched) {
            SCOPED_TRACE(d.name);
            const QString caption = source_caption(d);
            int last_at = -1;
            for (const simweb::ServedRow& row : served(d, c.keyword)) {
                const auto at = listed.find(row.link);
                ASSERT_NE(at, listed.end()) << row.link;
                EXPECT_EQ(at->second.row, row);
                if (d.name == "115" || d.name == "mine") {
                    EXPECT_TRUE(at->second.sources == "115网盘、我的来源" ||
                                at->second.sources == "我的来源、115网盘")
                        << at->second.sources;
                } else {
                    EXPECT_EQ(at->second.sources, to_text(caption));
                    ++expected_rows;
                }
                EXPECT_GT(at->second.at, last_at);  // in the source's own order
                last_at = at->second.at;
            }
        }
        expected_rows += served(builtin("115"), c.keyword).size();
        EXPECT_EQ(listed.size(), expected_rows);
        for (const SourceDefinition& d : searched) {
            const size_t rows = served(d, c.keyword).size();
            if (rows == 0) continue;
            EXPECT_EQ(line_of(d.name.c_str()),
                      to_text(source_caption(d)) + "：完毕 · " + std::to_string(rows) + " 条");
        }
        for (const auto& [name, line] : c.lines) EXPECT_EQ(line_of(name.c_str()), line) << name;
        // The count part counts them.
        EXPECT_EQ(to_text(find<QLabel>(u"状态条1.行数")->text()),
                  listed.empty() ? Text() : "共 " + std::to_string(listed.size()) + " 条");
        EXPECT_EQ(status(),
                  listed.empty() ? "状态：没有搜索到相关的信息！！" : "状态：已经搜索完毕！");
    }

    // A double-click opens the link, not the sources' names.
    ASSERT_GT(list_row_count(), 0);
    QTest::mouseClick(results()->viewport(), Qt::LeftButton, {},
                      results()->visualRect(results()->model()->index(0, 0)).center());
    opened.clear();
    on_results_double_clicked();
    EXPECT_EQ(opened, std::vector<Text>{list_cell_text(list_selected_row(), 3)});

    // A one-source search takes the list back: the sources' column and the
    // lines go.
    set_page_pass(SearchKind::engine, [] { search_state().engine_running = false; });
    click_source(1);
    click_start();
    EXPECT_EQ(column_titles(), (std::vector<Text>{"资源文件名称", "文件大小", "地址"}));
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(AllSourcesWindow, TheModeSwitchTakesTheListAndTheSearchEndsByItself) {
    start_with_enter(kAllSourcesButton, "demo hits12");
    click_mode(1);
    EXPECT_EQ(column_titles(), (std::vector<Text>{"资源文件名称", "地址"}));
    EXPECT_FALSE(panel()->isVisible());
    ASSERT_TRUE(wait_for_the_end());
    EXPECT_EQ(list_row_count(), 0);  // its rows no longer come to the list
    click_mode(0);
    EXPECT_EQ(column_titles(), (std::vector<Text>{"资源文件名称", "文件大小", "地址"}));
}

// An added source's button searches that source alone, in the columns of a
// one-source search, and tells its outcome.
TEST_F(AllSourcesWindow, AnAddedSourcesButtonSearchesItAlone) {
    EXPECT_EQ(to_text(source_bar()->button(kMineButton)->text()), "我的来源");
    start_with_enter(kMineButton, "demo hits12");
    EXPECT_EQ(column_titles(), (std::vector<Text>{"资源文件名称", "文件大小", "地址"}));
    ASSERT_TRUE(wait_for_the_end());
    expect_idle_look();
    EXPECT_EQ(listed_rows(route_of(simweb::Source::s115)),
              whole_search(simweb::Source::s115, "demo hits12").rows);
    EXPECT_EQ(line_of("mine"), "我的来源：完毕 · 12 条");
    EXPECT_EQ(status(), "状态：已经搜索完毕！");
    std::vector<simweb::Source> asked;
    for (const LoggedSearch& s : logged_searches()) asked.push_back(s.query.source);
    EXPECT_EQ(asked, std::vector<simweb::Source>(2, simweb::Source::s115));  // pages 0 and 10
}

// A stop (a click on "停止搜索", or Escape) and closing the window end every
// source at once while each waits for its first page: none lists a row or
// asks for another page afterwards, and no thread of the search is left.
// Every source is on a simulated web of the test's own (讯6, read through the
// browser, is switched off).
TEST_F(AllSourcesWindow, AStopOrClosingTheWindowEndsEverySourceAtOnce) {
    enum class End { click, escape, close };
    for (const End end : {End::click, End::escape, End::close}) {
        SCOPED_TRACE(static_cast<int>(end));
        SourceDefinitions definitions = with_added_sources();
        for (SourceDefinition& d : definitions) d.enabled = d.name != "xun6";
        set_source_definitions(definitions);
        open_window([] {});
        DelayedWeb web(3s);
        start_with_enter(kAllSourcesButton, "demo hits50");
        ASSERT_TRUE(wait_until([&web] { return web.arrived >= 6; }));
        auto* view = window->findChild<AllSourcesView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->running());

        const auto before = std::chrono::steady_clock::now();
        if (end == End::close) {
            window->close();
            window.reset();
        } else if (end == End::click) {
            click_start();
        } else {
            QTest::keyClick(search_box(), Qt::Key_Escape);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
        if (window) {
            EXPECT_FALSE(view->running());
            expect_idle_look();
            EXPECT_EQ(status(), "状态：");
            wait_in_event_loop(50);
            for (const SourceDefinition& d : all_search_sources(source_definitions())) {
                if (d.name == "broken") continue;  // its failures came at once
                EXPECT_EQ(line_of(d.name.c_str()), to_text(source_caption(d)) + "：已停止 · 0 条");
            }
        }
        // The pages held back come after the stop: no row is listed, no
        // source asks for a second page.
        wait_in_event_loop(3500);
        if (window) {
            EXPECT_EQ(list_row_count(), 0);
        }
        EXPECT_EQ(web.arrived, 6);
        EXPECT_TRUE(end_request_workers(5s));
    }
}

}  // namespace
}  // namespace tumbrix::testing
