// A whole five-page engine search through the real window against the
// simulated web, from the click on 开始搜索 to the idle look painted, next to
// - the plain Qt program doing the same job (bench/plain_qt_list.h): the same
//   five fetches, each by libcurl on a thread of its own while the GUI thread
//   waits in an event loop, the rows cut with Boost.Regex by the same
//   patterns, decoded from GBK and appended, and the same 16 ms repaint
//   policy (Tumbrix's RepaintCoalescer on its window), each search paying
//   for the paint of its rows, its busy picture and its idle look;
// - a bare libcurl client fetching the same five pages, which paints nothing.
// The three take turns in one run; the ratios of their median times are
// printed at the end:
//   whole search / plain Qt program, pages answered at once   goal: at most 1.05
//   whole search / bare fetches, pages answered after 20 ms   goal: at most 1.05
// Real search engines take 100 ms and more to answer; 20 ms stands for a fast
// one. With no delay at all a loopback page costs a quarter of a millisecond,
// and the fixed costs of a search (a hand-over to a thread and a wake-up per
// page, the extraction, painting the rows) outweigh it several times over:
// bare libcurl pays none of them, the plain Qt program pays them as Tumbrix
// does, starting a thread for each page where Tumbrix hands the page to one
// that an earlier request left waiting.
// The window is offscreen; 115网盘 is the source (Baidu over HTTP), routed to
// the simulated web with the HTTP layer's test hook. A request hands its
// exchange to a thread and back, so on a machine busy with other work each
// hand-over waits for the scheduler: run it as `chrt -f 10 whole_search_bench`
// on a shared machine.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QEventLoop>
#include <boost/regex.hpp>
#include <thread>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/flat_toolbar.h"
#include "app/main_window.h"
#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/repaint_coalescer.h"
#include "app/repaint_coalescer_testing.h"
#include "controls/controls.h"
#include "plain_qt_list.h"
#include "platform/http_process_testing.h"
#include "side_by_side.h"
#include "sources/program_values.h"
#include "sources/search_state.h"
#include "tools/simweb/server.h"
#include "tumbrix/endpoints.h"
#include "window_environment.h"

namespace {

using namespace tumbrix;

// Fifty hits: five full pages, and the search ends when the list holds them.
constexpr const char* kKeyword = "demo hits50";
constexpr int kRows = 50;

simweb::Server* g_web = nullptr;
MainWindow* g_window = nullptr;
constexpr int kPageDelayMs = 20;
std::map<int64_t, double> g_ratios;        // whole search / bare, by page delay in ms
std::map<int64_t, double> g_plain_ratios;  // whole search / plain Qt, by page delay in ms

using bench::bare_curl_fetch;

double thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

// The plain Qt program's search of 115网盘: the pages Tumbrix's search asked
// for, cut with 115's patterns.
class PlainSearch {
  public:
    PlainSearch()
        : title_(gbk(u"target=\"_blank\">(.*?)</a></h3>")),
          link_(gbk(u"href=\"") + endpoints::kLink115 + "(.*?)\" target=\"_blank\">"),
          size_(gbk(u"文件大小：(.*?) 提取码")),
          title_suffix_(gbk(u"- 115网络U盘-我的网盘|免费网络硬盘")) {
        // The busy picture, where and while Tumbrix's window shows its own:
        // a label with the first frame over the list (a search this short
        // ends before an animation's next frame).
        busy_.setParent(&window_);
        busy_.setGeometry(264, 208, 96, 96);
        busy_.setScaledContents(true);
        busy_.setPixmap(pictures::busy_frames().front());
        busy_.hide();
        new RepaintCoalescer(&window_);
        window_.show();
    }

    // One search, until its last look is painted; false when it did not
    // list every row.
    bool run(const std::vector<std::string>& urls) {
        window_.search_box.setText(QString::fromLatin1(kKeyword));  // as Tumbrix's side types it
        window_.button.setText(QStringLiteral(u"停止搜索"));
        window_.search_box.setEnabled(false);
        busy_.show();
        window_.status.setText(QStringLiteral(u"状态："));
        window_.clear();
        for (const std::string& url : urls) cut_rows(fetch(url));
        window_.button.setText(QStringLiteral(u"开始搜索"));
        window_.search_box.setEnabled(true);
        busy_.hide();
        window_.status.setText(QStringLiteral(u"状态：已经搜索完毕！"));
        window_.count.setText(QStringLiteral(u"共 %1 条").arg(window_.model.rowCount()));
        QCoreApplication::sendPostedEvents();
        flush(*window_.findChild<RepaintCoalescer*>());
        return window_.model.rowCount() == kRows;
    }

    QString cell(int row, int column) const { return window_.model.item(row, column)->text(); }

  private:
    static std::string gbk(const char16_t* text) { return to_text(QString::fromUtf16(text)); }
    static void remove_all(std::string& text, const std::string& what) {
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
            text.erase(at, what.size());
    }
    // libcurl on a thread of its own while the GUI thread's events run.
    static std::string fetch(const std::string& url) {
        std::string body;
        QEventLoop wait;
        std::thread worker([&] {
            body = bench::bare_curl_fetch(url);
            QMetaObject::invokeMethod(&wait, "quit", Qt::QueuedConnection);
        });
        wait.exec();
        worker.join();
        return body;
    }
    static std::vector<std::string> groups(const std::string& page, const boost::regex& pattern) {
        std::vector<std::string> found;
        for (boost::sregex_iterator it(page.begin(), page.end(), pattern), end;
             it != end && found.size() < 10; ++it)
            found.push_back((*it)[1].str());
        return found;
    }
    void cut_rows(std::string page) {
        remove_all(page, endpoints::kCachePrefix);
        std::vector<std::string> titles = groups(page, title_);
        const std::vector<std::string> links = groups(page, link_);
        std::vector<std::string> sizes = groups(page, size_);
        const size_t rows = std::min({titles.size(), links.size(), sizes.size()});
        for (size_t i = 0; i < rows; ++i) {
            for (const char* tag : {"<em>", "</em>"}) {
                remove_all(titles[i], tag);
                remove_all(sizes[i], tag);
            }
            remove_all(titles[i], title_suffix_);
            remove_all(sizes[i], " |");
            window_.append_row(titles[i], sizes[i], endpoints::kLink115 + links[i]);
        }
    }

    bench::PlainQtList window_;
    QLabel busy_;
    boost::regex title_, link_, size_;
    std::string title_suffix_;
};
PlainSearch* g_plain = nullptr;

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

void BM_PlainQtSearch(benchmark::State& state) {
    const std::vector<std::string> urls = pages_of_one_search();
    for (auto _ : state) {
        if (!g_plain->run(urls)) state.SkipWithError("the plain search did not list its 50 rows");
    }
}
BENCHMARK(BM_PlainQtSearch)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The three take turns in short blocks (bench::median_seconds_in_turns), so
// that a load that comes and goes on the machine falls on each alike.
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
    // whole search, bare fetches, plain Qt program; with each one's GUI-thread
    // CPU time, steadier than the wall time on a busy machine
    double cpu[3] = {0, 0, 0};
    int runs[3] = {0, 0, 0};
    const std::vector<double> median = bench::median_seconds_in_turns(state, 3, 3, [&](int kind) {
        const double cpu_before = thread_cpu_seconds();
        struct Charge {
            double& cpu;
            int& runs;
            double before;
            ~Charge() {
                cpu += thread_cpu_seconds() - before;
                ++runs;
            }
        } charge{cpu[kind], runs[kind], cpu_before};
        if (kind == 0) {
            ok = whole_search() && ok;
        } else if (kind == 1) {
            for (const std::string& url : urls) benchmark::DoNotOptimize(bare_curl_fetch(url));
        } else {
            ok = g_plain->run(urls) && ok;
        }
    });
    g_web->set_page_delay({});
    if (!ok) {
        state.SkipWithError("a search did not list its 50 rows");
        return;
    }
    const double search = median[0];
    const double bare = median[1];
    const double plain = median[2];
    g_ratios[delay.count()] = search / bare;
    g_plain_ratios[delay.count()] = search / plain;
    state.counters["search_ms"] = search * 1000;
    state.counters["plain_qt_ms"] = plain * 1000;
    state.counters["bare_ms"] = bare * 1000;
    state.counters["ratio_plain"] = search / plain;
    state.counters["search_cpu_ms"] = cpu[0] * 1000 / std::max(runs[0], 1);
    state.counters["plain_qt_cpu_ms"] = cpu[2] * 1000 / std::max(runs[2], 1);
    state.counters["ratio_bare"] = search / bare;
}
// A search with pages answered at once takes a few milliseconds, so that
// figure takes ten times the turns: its ratio is a few percent either way.
BENCHMARK(BM_SideBySide)
    ->Arg(kPageDelayMs)
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideBySide)->Arg(0)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::prepare_window_environment();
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
        PlainSearch plain;
        g_plain = &plain;

        // The plain program lists the rows Tumbrix lists, cell for cell.
        const std::vector<std::string> urls = pages_of_one_search();
        plain.run(urls);
        int equal = 0;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < 3; ++column)
                equal += to_qstring(list_cell_text(row, column)) == plain.cell(row, column);
        }
        std::printf("the plain Qt program's rows equal Tumbrix's: %d of %d cells\n", equal,
                    kRows * 3);

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        if (g_plain_ratios.count(0)) {
            std::printf(
                "whole five-page search / the plain Qt program doing the same search, pages "
                "answered at once: %.3f (goal <= 1.05)\n",
                g_plain_ratios[0]);
        }
        if (g_plain_ratios.count(kPageDelayMs)) {
            std::printf("  the same with pages answered after %d ms: %.3f\n", kPageDelayMs,
                        g_plain_ratios[kPageDelayMs]);
        }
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
            std::printf(
                "  the same with pages answered at once: %.3f (bare libcurl paints nothing)\n",
                g_ratios[0]);
        }
        benchmark::Shutdown();
        g_plain = nullptr;
        g_window = nullptr;
    }
    release_process_values();
    http::test_hooks::clear_routes();
    web.stop();
    curl_global_cleanup();
    return code;
}
