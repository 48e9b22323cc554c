// A whole five-page engine search through the real window against the
// simulated web, from the click on 开始搜索 to the idle look, next to a bare
// libcurl client fetching the same five pages one after another. The two take
// turns in one run; the ratio of their median times is printed at the end:
//   whole search / bare fetches, pages answered after 20 ms   goal: at most 1.05
//   the same with pages answered at once                     goal: at most 2
// Real search engines take 100 ms and more to answer; 20 ms stands for a fast
// one. With no delay at all a loopback page costs a quarter of a millisecond,
// and the fixed costs of a search (a thread and a wake-up per page, the
// extraction, painting the rows) outweigh it several times over.
// The window is offscreen; 115网盘 is the source (Baidu over HTTP), routed to
// the simulated web with the HTTP layer's test hook. A request hands its
// exchange to a thread and back, so on a machine busy with other work each
// hand-over waits for the scheduler: run it as `chrt -f 10 whole_search_bench`
// on a shared machine.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/flat_toolbar.h"
#include "app/main_window.h"
#include "app/program_values.h"
#include "app/repaint_coalescer.h"
#include "app/repaint_coalescer_testing.h"
#include "controls/controls.h"
#include "platform/http_process_testing.h"
#include "side_by_side.h"
#include "sources/search_state.h"
#include "tools/simweb/server.h"
#include "tumbrix/endpoints.h"

namespace {

using namespace tumbrix;

// Fifty hits: five full pages, and the search ends when the list holds them.
constexpr const char* kKeyword = "demo hits50";
constexpr int kRows = 50;

simweb::Server* g_web = nullptr;
MainWindow* g_window = nullptr;
constexpr int kPageDelayMs = 20;
std::map<int64_t, double> g_ratios;  // by page delay in ms

using bench::bare_curl_fetch;

// One whole search as the user runs it, until its last look is on the screen:
// the search loop runs inside the click, then the window handles what the
// click left for it and paints. The window paints at most once a display
// frame; a search this short ends inside one, and the frame is ended at once,
// so that every search pays for the paint of its rows and its idle look.
// False when it did not list every hit or did not end in the idle look.
bool whole_search() {
    set_control_text(Control::搜索框, kKeyword);
    g_window->findChild<QPushButton*>(QString::fromUtf16(u"按钮1"))->click();
    QCoreApplication::sendPostedEvents();
    flush(*g_window->findChild<RepaintCoalescer*>());
    return list_row_count() == kRows && control_text(Control::按钮1) == "开始搜索" &&
           !search_state().engine_running;
}

// The page addresses the search asked for, on the simulated web itself.
std::vector<std::string> pages_of_one_search() {
    g_web->clear_log();
    whole_search();
    std::vector<std::string> urls;
    for (const simweb::LoggedRequest& r : g_web->request_log())
        urls.push_back(g_web->base() + r.target);
    return urls;
}

// Each on its own, with pages answered at once.
void BM_WholeSearch(benchmark::State& state) {
    for (auto _ : state) {
        if (!whole_search()) state.SkipWithError("the search did not list its 50 rows");
    }
}
BENCHMARK(BM_WholeSearch)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareFetches(benchmark::State& state) {
    const std::vector<std::string> urls = pages_of_one_search();
    if (urls.size() != 5) state.SkipWithError("the search did not ask for five pages");
    for (auto _ : state) {
        for (const std::string& url : urls) benchmark::DoNotOptimize(bare_curl_fetch(url));
    }
}
BENCHMARK(BM_BareFetches)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The two take turns in short blocks (bench::median_seconds_in_turns), so that
// a load that comes and goes on the machine falls on both alike.
void BM_SideBySide(benchmark::State& state) {
    const auto delay = std::chrono::milliseconds(state.range(0));
    g_web->set_page_delay({});
    const std::vector<std::string> urls = pages_of_one_search();
    if (urls.size() != 5) {
        state.SkipWithError("the search did not ask for five pages");
        return;
    }
    g_web->set_page_delay(delay);
    bool ok = true;
    // whole search, bare fetches
    const std::vector<double> median = bench::median_seconds_in_turns(state, 2, 3, [&](int kind) {
        if (kind == 0) {
            ok = whole_search() && ok;
        } else {
            for (const std::string& url : urls) benchmark::DoNotOptimize(bare_curl_fetch(url));
        }
    });
    g_web->set_page_delay({});
    if (!ok) {
        state.SkipWithError("a search did not list its 50 rows");
        return;
    }
    const double search = median[0];
    const double bare = median[1];
    g_ratios[delay.count()] = search / bare;
    state.counters["search_ms"] = search * 1000;
    state.counters["bare_ms"] = bare * 1000;
    state.counters["ratio"] = search / bare;
}
BENCHMARK(BM_SideBySide)
    ->Arg(kPageDelayMs)
    ->Arg(0)
    ->Iterations(12)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium refuses its sandbox as root; the window's browser boxes need it.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);

    simweb::Server web(simweb::sites_of_this_build());
    const int port = web.start(0);
    if (port <= 0) {
        std::fprintf(stderr, "whole_search_bench: the simulated web cannot listen\n");
        return 1;
    }
    g_web = &web;
    http::test_hooks::route_to_loopback(
        QUrl(QString::fromLatin1(endpoints::kBaiduBase)).host().toStdString(), port);

    prepare_process_values();
    int code = 0;
    {
        auto window = std::make_unique<MainWindow>([] {});
        window->show();
        g_window = window.get();
        window->findChild<FlatToolbar*>(QString::fromUtf16(u"工具条2"))
            ->button(1)
            ->click();  // 115网盘

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        if (g_ratios.count(kPageDelayMs)) {
            std::printf(
                "whole five-page search / bare libcurl fetches of its pages, pages "
                "answered after %d ms: %.3f (goal <= 1.05)\n",
                kPageDelayMs, g_ratios[kPageDelayMs]);
        } else {
            std::printf("no ratio: the side-by-side run did not complete\n");
            code = 1;
        }
        if (g_ratios.count(0)) {
            std::printf("  the same with pages answered at once: %.3f (goal <= 2)\n", g_ratios[0]);
        }
        benchmark::Shutdown();
        g_window = nullptr;
    }
    release_process_values();
    http::test_hooks::clear_routes();
    web.stop();
    curl_global_cleanup();
    return code;
}
