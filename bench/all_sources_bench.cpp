// The search of every source at once against each source's own search, side
// by side in one run on the simulated web, pages answered after 20 ms:
//   all seven sources at once / the slowest single source's own search
//                                                        goal: at most 1.3
//   the GUI thread's longest gap between frames while all seven run
//                                                        goal: at most 50 ms
// Each source finds 50 results: five pages, and the portal a sixth, empty
// one that ends its search. A source's own search is the one-source search of
// the window (115网盘, 纳米盘, rayfile, 新浪爱问 and 千脑: the sources over
// HTTP); the seven of the all-sources search, run by the window's 全部来源
// button, are those five and two sources added the way a user's
// sources.toml adds them.
// Run it as
// `chrt -f 10 all_sources_bench` on a shared machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/flat_toolbar.h"
#include "app/main_window.h"
#include "app/message_box_testing.h"
#include "controls/controls.h"
#include "platform/event_wait.h"
#include "platform/http_process_testing.h"
#include "side_by_side.h"
#include "sources/program_values.h"
#include "sources/search_state.h"
#include "sources/source_definitions.h"
#include "tools/simweb/server.h"
#include "tumbrix/endpoints.h"

namespace {

using namespace tumbrix;
using Clock = std::chrono::steady_clock;

constexpr const char* kKeyword = "demo hits50";
constexpr int kRowsPerSource = 50;
constexpr int kPageDelayMs = 20;
// Button of 工具条2 of each engine source over HTTP that ends by itself.
constexpr int kOwnSearchButtons[] = {1, 2, 4, 3, 5};  // 115网盘, 纳米盘, rayfile, 新浪爱问, 千脑
constexpr int kPortalButton = 5;

MainWindow* g_window = nullptr;
double g_ratio = -1;
double g_longest_gap_ms = -1;

// One source's own search through the window, from the click to the idle
// look. The portal's search that ran out keeps the running look until the
// next click, which a user gives to stop it.
bool own_search(int button) {
    g_window->findChild<FlatToolbar*>(QString::fromUtf16(u"工具条2"))->button(button)->click();
    set_control_text(Control::搜索框, kKeyword);
    auto* start = g_window->findChild<QPushButton*>(QString::fromUtf16(u"按钮1"));
    start->click();
    if (button == kPortalButton && control_text(Control::按钮1) != "开始搜索") start->click();
    QCoreApplication::sendPostedEvents();
    return list_row_count() == kRowsPerSource && control_text(Control::按钮1) == "开始搜索";
}

// The seven sources: the HTTP ones whose buttons the window shows (讯6, read
// through the browser, switched off) and two added the way a user's
// sources.toml adds them, copies of 115 and 纳米盘 whose rows are listed once.
SourceDefinitions with_seven_sources() {
    SourceDefinitions all = source_definitions();
    for (SourceDefinition& d : all)
        if (d.name == "xun6") d.enabled = false;
    for (const char* copy : {"115", "namipan"}) {
        for (const SourceDefinition& d : source_definitions()) {
            if (d.name != copy) continue;
            SourceDefinition added = d;
            added.name = std::string("mine_") + copy;
            added.caption = added.name;
            added.id = kFirstAddedSourceId + static_cast<int32_t>(all.size());
            all.push_back(added);
        }
    }
    return all;
}

// All seven at once through the window's 全部来源, from the click to the idle
// look, the GUI thread's frames timed the while; false when rows are missing.
bool all_sources(double& longest_gap_ms) {
    auto* sources = g_window->findChild<FlatToolbar*>(QString::fromUtf16(u"工具条2"));
    auto* start = g_window->findChild<QPushButton*>(QString::fromUtf16(u"按钮1"));
    sources->button(sources->button_count() - 1)->click();
    set_control_text(Control::搜索框, kKeyword);
    auto last = Clock::now();
    double longest = 0;
    QTimer frame;
    QObject::connect(&frame, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    frame.start(16);
    start->click();
    while (start->text() != QStringLiteral(u"开始搜索"))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    frame.stop();
    longest_gap_ms = std::max(longest_gap_ms, longest);
    return list_row_count() == kRowsPerSource * 5;  // the two copies' rows are listed once
}

void BM_SideBySide(benchmark::State& state) {
    bool ok = true;
    double gap = 0;
    // all sources, then each own search
    const int kinds = 1 + static_cast<int>(std::size(kOwnSearchButtons));
    const std::vector<double> median =
        bench::median_seconds_in_turns(state, kinds, 2, [&](int kind) {
            ok = (kind == 0 ? all_sources(gap) : own_search(kOwnSearchButtons[kind - 1])) && ok;
        });
    if (!ok) {
        state.SkipWithError("a search did not list all its rows");
        return;
    }
    const double slowest = *std::max_element(median.begin() + 1, median.end());
    g_ratio = median[0] / slowest;
    g_longest_gap_ms = gap;
    state.counters["all_ms"] = median[0] * 1000;
    state.counters["slowest_own_ms"] = slowest * 1000;
    for (size_t i = 1; i < median.size(); ++i)
        state.counters["own_" + std::to_string(i) + "_ms"] = median[i] * 1000;
    state.counters["ratio"] = g_ratio;
    state.counters["longest_frame_gap_ms"] = gap;
}
BENCHMARK(BM_SideBySide)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    simweb::Server web(simweb::sites_of_this_build());
    const int port = web.start(0);
    if (port <= 0) {
        std::fprintf(stderr, "all_sources_bench: the simulated web cannot listen\n");
        return 1;
    }
    web.set_page_delay(std::chrono::milliseconds(kPageDelayMs));
    for (const char* base : {endpoints::kBaiduBase, endpoints::kSinaBase, endpoints::kPortalBase})
        http::test_hooks::route_to_loopback(QUrl(QString::fromLatin1(base)).host().toStdString(),
                                            port);

    prepare_process_values();
    set_source_definitions(with_seven_sources());
    int code = 0;
    {
        auto window = std::make_unique<MainWindow>([] {});
        window->show();
        g_window = window.get();
        // 新浪爱问's hint on every choice of its button.
        set_message_responder([](const auto&) { return 0; });
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        if (g_ratio >= 0) {
            std::printf(
                "all seven sources at once / the slowest single source's own search, pages "
                "answered after %d ms: %.3f (goal <= 1.3)\n",
                kPageDelayMs, g_ratio);
            std::printf(
                "  longest gap between the GUI thread's 16 ms frames meanwhile: %.1f ms "
                "(goal: no stall over 50 ms)\n",
                g_longest_gap_ms);
        } else {
            std::printf("no ratio: the side-by-side run did not complete\n");
            code = 1;
        }
        benchmark::Shutdown();
        g_window = nullptr;
    }
    release_process_values();
    http::test_hooks::clear_routes();
    web.stop();
    return code;
}
