// The all-sources search on the simulated web: every source pages as its own
// search would, all at once, each with its own outcome; a stop ends them all.
// Also `tumbrix-sources search`, its JSON lines and its exit status.
#include <gtest/gtest.h>

#include <tumbrix/endpoints.h>

#include <QCoreApplication>
#include <QWebEngineView>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/browser_box.h"
#include "platform/codepage.h"
#include "platform/http_process_testing.h"
#include "sources/all_sources_search.h"
#include "sources/definitions_file.h"
#include "tests/e2e/simulated_web.h"
#include "tools/sources/search_lines.h"
#include "tools/sources/sources_tool.h"
#include "web/browser_page.h"
#include "web/timed_web_request.h"
#include "web/worker_threads.h"

namespace tumbrix {
namespace {

using namespace std::chrono_literals;

struct Listed {
    size_t source;
    FoundRow row;
    std::vector<size_t> sources;
};

// Keeps what the sink is told.
class Recorder : public AllSourcesSink {
  public:
    void row_listed(size_t index, size_t source, const FoundRow& row) override {
        std::lock_guard lock(mutex);
        EXPECT_EQ(index, rows.size());
        rows.push_back({source, row, {source}});
    }
    void row_also_from(size_t index, const FoundRow&, const std::vector<size_t>& sources) override {
        std::lock_guard lock(mutex);
        ASSERT_LT(index, rows.size());
        rows[index].sources = sources;
    }
    void source_changed(const SourceReport& report) override {
        std::lock_guard lock(mutex);
        reports[report.source] = report;
    }
    void search_ended() override { ended = true; }

    std::mutex mutex;
    std::vector<Listed> rows;
    std::map<size_t, SourceReport> reports;
    std::atomic<bool> ended{false};
};

const SourceDefinition& builtin(const char* name) {
    for (const SourceDefinition& d : builtin_source_definitions())
        if (d.name == name) return d;
    throw std::runtime_error("no such source");
}

// A source of the user's: 115's route and patterns under another name.
SourceDefinition copy_of_115(const char* name, Text route = {}) {
    SourceDefinition d = builtin("115");
    d.name = name;
    d.id = 9;
    if (!route.empty()) d.route = route;
    return d;
}

// Runs the search to its end, handling this thread's events (the browser
// sources read their pages here), each browser source in a box of its own.
class SearchRun {
  public:
    SearchRun(SourceDefinitions sources, const Text& keyword) {
        for (size_t i = 0; i < sources.size(); ++i)
            if (reads_through_browser(sources[i])) boxes[i].reset(create_browser_box(nullptr));
        AllSourcesOptions options;
        options.fetch_limit = 20s;
        options.browser_read = [this](size_t source, const Text& url, RequestStop& stop) {
            return read_browser_page_from_thread(boxes.at(source).get(), url, stop, 20s);
        };
        search = std::make_unique<AllSourcesSearch>(std::move(sources), keyword, recorder, options);
    }

    // Handles this thread's events until `until` holds or `limit` passes.
    static void wait(std::chrono::milliseconds limit, const std::function<bool()>& until) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!until() && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(1ms);
        }
    }
    void run_to_end() {
        search->start();
        wait(60s, [this] { return recorder.ended.load(); });
        ASSERT_TRUE(recorder.ended);
    }

    std::vector<FoundRow> rows_of(size_t source) {
        std::vector<FoundRow> rows;
        for (const Listed& l : recorder.rows)
            if (l.source == source) rows.push_back(l.row);
        return rows;
    }

    Recorder recorder;
    std::map<size_t, std::unique_ptr<QWebEngineView>> boxes;
    std::unique_ptr<AllSourcesSearch> search;
};

simweb::Source simweb_source(const SourceDefinition& d) {
    return static_cast<simweb::Source>(d.id);
}

// The rows the simulated web serves the source, page after page, to the end.
std::vector<FoundRow> served_rows(const SourceDefinition& d, const Text& keyword) {
    std::vector<FoundRow> rows;
    for (int32_t first = 0;; first += 10) {
        const simweb::ServedPage page =
            simweb::results_page({simweb_source(d), keyword, first}, testing::served_sites());
        for (const simweb::ServedRow& r : page.rows) rows.push_back({r.title, r.size, r.link});
        if (page.rows.size() < 10 || (page.hits > 0 && first + 10 >= page.hits)) break;
    }
    return rows;
}

TEST(AllSourcesSearch, ListsEverySourcesRowsWithEachSourcesPagesInItsOwnOrder) {
    const SourceDefinitions sources = all_search_sources(builtin_source_definitions());
    ASSERT_EQ(sources.size(), 6u);  // Hotfile's button is hidden, BT is a mode
    testing::simulated_web().clear_log();
    SearchRun run(sources, "demo hits24");
    run.run_to_end();

    for (size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(sources[i].name);
        EXPECT_EQ(run.rows_of(i), served_rows(sources[i], "demo hits24"));
        EXPECT_EQ(run.recorder.reports[i].outcome, SourceOutcome::done);
        EXPECT_EQ(run.recorder.reports[i].rows, 24);
        // Its pages in its own order: 0, 10, 20 and no further.
        std::vector<int32_t> firsts;
        for (const testing::LoggedSearch& s : testing::logged_searches())
            if (s.query.source == simweb_source(sources[i])) firsts.push_back(s.query.first);
        EXPECT_EQ(firsts, (std::vector<int32_t>{0, 10, 20}));
    }
    EXPECT_FALSE(run.search->running());
}

SourceDefinitions http_sources() {
    SourceDefinitions http;
    for (const SourceDefinition& d : all_search_sources(builtin_source_definitions()))
        if (!reads_through_browser(d)) http.push_back(d);
    return http;
}

TEST(AllSourcesSearch, TheSourcesRequestsOverlapInTime) {
    const SourceDefinitions sources = http_sources();
    ASSERT_EQ(sources.size(), 5u);
    testing::DelayedWeb web(800ms);
    SearchRun run(sources, "demo hits5");
    run.search->start();
    // Every source's first page is asked for before any is answered.
    run.wait(5s, [&web] { return web.arrived >= 5; });
    EXPECT_EQ(web.arrived, 5);
    EXPECT_EQ(web.answered, 0);
    run.wait(30s, [&run] { return run.recorder.ended.load(); });
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(run.recorder.reports[i].outcome, SourceOutcome::done) << sources[i].name;
}

// A source of the user's own without a nothing-found test: a page on which
// nothing matches at all is taken for one without results.
SourceDefinition untested_portal() {
    SourceDefinition d = builtin("qiannao");
    d.name = "untested";
    d.id = 10;
    d.nothing_found_pattern.clear();
    d.nothing_found_group.clear();
    return d;
}

TEST(AllSourcesSearch, EachSourceTellsItsOwnOutcome) {
    const SourceDefinitions sources = {
        builtin("qiannao"), builtin("115"), builtin("sina"),
        // Nothing listens on port 1.
        copy_of_115("unreachable", "http://127.0.0.1:1/s?wd={keyword}&pn={offset}"),
        untested_portal()};
    struct Case {
        const char* keyword;
        std::vector<SourceOutcome> outcomes;
    };
    const Case cases[] = {
        {"demo hits13",
         {SourceOutcome::done, SourceOutcome::done, SourceOutcome::done,
          SourceOutcome::connection_failed, SourceOutcome::done}},
        {"nothing",
         {SourceOutcome::nothing_found, SourceOutcome::nothing_found, SourceOutcome::nothing_found,
          SourceOutcome::connection_failed, SourceOutcome::nothing_found}},
        // The portal's results fill its second page exactly; the third, an
        // empty list, is where they ran out.
        {"demo hits20",
         {SourceOutcome::done, SourceOutcome::done, SourceOutcome::done,
          SourceOutcome::connection_failed, SourceOutcome::done}},
        // Baidu's redesigned page: 115 no longer reads its titles.
        {"demo newmarkup",
         {SourceOutcome::done, SourceOutcome::markup_changed, SourceOutcome::done,
          SourceOutcome::connection_failed, SourceOutcome::done}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        SearchRun run(sources, c.keyword);
        run.run_to_end();
        for (size_t i = 0; i < sources.size(); ++i)
            EXPECT_EQ(run.recorder.reports[i].outcome, c.outcomes[i]) << sources[i].name;
        // The failing source asked three times, each page once.
        EXPECT_EQ(run.recorder.reports[3].pages, 3);
        EXPECT_EQ(run.rows_of(3).size(), 0u);
    }
}

TEST(AllSourcesSearch, ALinkTwoSourcesGiveIsListedOnceNamingBoth) {
    const SourceDefinitions sources = {builtin("115"), copy_of_115("mine")};
    SearchRun run(sources, "demo hits12");
    run.run_to_end();
    ASSERT_EQ(run.recorder.rows.size(), 12u);
    for (const Listed& l : run.recorder.rows) {
        std::vector<size_t> both = l.sources;
        std::sort(both.begin(), both.end());
        EXPECT_EQ(both, (std::vector<size_t>{0, 1}));
    }
    // Each source still counts the rows it gave and ends as its own search.
    EXPECT_EQ(run.recorder.reports[0].rows, 12);
    EXPECT_EQ(run.recorder.reports[1].rows, 12);
    EXPECT_EQ(run.recorder.reports[1].outcome, SourceOutcome::done);
}

TEST(AllSourcesSearch, AStopStopsEverySourceAtOnceAndLeavesNoThread) {
    const SourceDefinitions sources = http_sources();
    testing::DelayedWeb web(10s);
    {
        SearchRun run(sources, "demo hits50");
        run.search->start();
        run.wait(5s, [&web] { return web.arrived >= 5; });
        ASSERT_EQ(web.arrived, 5);
        const auto before = std::chrono::steady_clock::now();
        run.search->stop();
        EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
        EXPECT_TRUE(run.recorder.ended);
        EXPECT_FALSE(run.search->running());
        for (size_t i = 0; i < sources.size(); ++i)
            EXPECT_EQ(run.recorder.reports[i].outcome, SourceOutcome::stopped) << sources[i].name;
        EXPECT_TRUE(run.recorder.rows.empty());
    }
    // The abandoned HTTP exchanges end by themselves, long before the pages.
    EXPECT_TRUE(end_request_workers(5s));
}

// A sink that stops the search from inside a call (its first row) is not
// left waiting for its own thread: every source stops, and the owner's stop
// then waits for them all.
TEST(AllSourcesSearch, ASinkMayStopTheSearchFromInsideACall) {
    class StopAtFirstRow : public Recorder {
      public:
        void row_listed(size_t index, size_t source, const FoundRow& row) override {
            Recorder::row_listed(index, source, row);
            if (search) search->stop();
        }
        AllSourcesSearch* search = nullptr;
    } sink;
    const SourceDefinitions sources = http_sources();
    testing::DelayedWeb web(20ms);
    AllSourcesOptions options;
    options.fetch_limit = 20s;
    AllSourcesSearch search(sources, "demo hits50", sink, options);
    sink.search = &search;
    search.start();
    SearchRun::wait(20s, [&sink] { return sink.ended.load(); });
    ASSERT_TRUE(sink.ended);
    search.stop();
    EXPECT_FALSE(search.running());
    EXPECT_LE(sink.rows.size(), 10u * sources.size());  // no page after the stop is read
}

// A source a user's file adds is searched with the others and checked and
// shown like them; a built-in source switched off stays out.
TEST(AllSourcesSearch, AddedSourcesSearchAndSwitchedOffOnesStayOut) {
    SourceDefinition mine = copy_of_115("mine");
    mine.caption = "mine";
    const DefinitionsRead read =
        read_definitions(write_definitions({mine}) + "[xun6]\nenabled = false\n", "sources.toml",
                         builtin_source_definitions());
    ASSERT_TRUE(read.problems.empty());
    const SourceDefinitions sources = all_search_sources(read.definitions);
    std::vector<std::string> names;
    for (const SourceDefinition& d : sources) names.push_back(d.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"qiannao", "115", "namipan", "rayfile", "sina", "mine"}));

    SearchRun run(sources, "demo hits12");
    run.run_to_end();
    EXPECT_EQ(run.recorder.reports[5].outcome, SourceOutcome::done);
    EXPECT_EQ(run.recorder.reports[5].rows, 12);
    // 115 and mine give the same twelve links, in whichever order they arrive:
    // each is listed once, naming both.
    size_t shared = 0;
    for (const Listed& l : run.recorder.rows) {
        if (l.source != 1 && l.source != 5) continue;
        ++shared;
        std::vector<size_t> from = l.sources;
        std::sort(from.begin(), from.end());
        EXPECT_EQ(from, (std::vector<size_t>{1, 5})) << l.row.link;
    }
    EXPECT_EQ(shared, 12u);

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(source_check::run_sources_tool({"check", "mine"}, read.definitions, out, err, 20s),
              0);
    EXPECT_TRUE(out.str().starts_with("mine: works | ")) << out.str();
    std::ostringstream shown;
    EXPECT_EQ(source_check::run_sources_tool({"show", "mine"}, read.definitions, shown, err), 0);
    EXPECT_NE(shown.str().find("[mine]\nkind = \"engine\"\nname = 'mine'\n"), std::string::npos)
        << shown.str();
}

// ---- tumbrix-sources search ----

struct ToolRun {
    int status;
    std::vector<std::string> lines;
    std::string err;
};

ToolRun run_tool(const std::vector<std::string>& args,
                 const SourceDefinitions& definitions = builtin_source_definitions()) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = source_check::run_sources_tool(args, definitions, out, err, 20s);
    ToolRun r{status, {}, err.str()};
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

std::string utf8(const Text& gbk) {
    return codepage::gbk_to_utf8(gbk);
}

TEST(SourcesSearchCommand, PrintsARowPerLineThenEachSourcesOutcome) {
    const ToolRun r = run_tool({"search", "demo hits3", "115", "qiannao"});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 8u);
    std::vector<std::string> expected;
    for (const char* name : {"115", "qiannao"})
        for (const FoundRow& row : served_rows(builtin(name), "demo hits3"))
            expected.push_back("{\"source\":\"" + std::string(name) + "\",\"title\":\"" +
                               utf8(row.title) + "\",\"size\":\"" + utf8(row.size) +
                               "\",\"link\":\"" + utf8(row.link) + "\"}");
    // Rows as they arrive: each source's in its order, the two interleaved.
    std::vector<std::string> rows(r.lines.begin(), r.lines.begin() + 6);
    std::sort(rows.begin(), rows.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    // The outcomes last, in the order the sources were named.
    EXPECT_EQ(r.lines[6], "{\"source\":\"115\",\"outcome\":\"done\",\"rows\":3,\"pages\":1}");
    EXPECT_EQ(r.lines[7], "{\"source\":\"qiannao\",\"outcome\":\"done\",\"rows\":3,\"pages\":1}");
}

TEST(SourcesSearchCommand, ExitsWithOneWhenASourceDidNotEndNormally) {
    const ToolRun drifted = run_tool({"search", "demo newmarkup", "115", "sina"});
    EXPECT_EQ(drifted.status, 1);
    ASSERT_FALSE(drifted.lines.empty());
    EXPECT_EQ(std::count(drifted.lines.begin(), drifted.lines.end(),
                         "{\"source\":\"115\",\"outcome\":\"markup changed\",\"rows\":0,"
                         "\"pages\":1}"),
              1);

    const ToolRun nothing = run_tool({"search", "nothing", "115", "sina"});
    EXPECT_EQ(nothing.status, 0);
    ASSERT_EQ(nothing.lines.size(), 2u);
    EXPECT_NE(nothing.lines[0].find("\"outcome\":\"nothing found\""), std::string::npos);
}

TEST(SourcesSearchCommand, RefusesWhatItCannotSearch) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"search"},
                                                 {"search", "k", "bt"},
                                                 {"search", "k", "nosuch"},
                                                 {"search", "--fast", "k"}}) {
        EXPECT_EQ(run_tool(args).status, 2) << args.back();
    }
}

TEST(SourcesSearchCommand, EscapesWhatJsonCannotHoldAsItIs) {
    EXPECT_EQ(source_check::json_string("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\u000a\\u0001\"");
}

}  // namespace
}  // namespace tumbrix
