// How much of a core the GUI thread uses while the browser page reader waits
// for a slow page. The wait must sleep in the event loop: the goal is under 2%.
//
// Run offscreen: source tools/env.sh; QT_QPA_PLATFORM=offscreen
//   build/bench/browser_wait_bench
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <time.h>

#include <QApplication>
#include <QWebEngineView>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/browser_box.h"
#include "web/browser_page.h"

namespace {

using namespace std::chrono_literals;

// Each slow page arrives after this long; the trickle stops sending pieces once it has passed.
constexpr auto kPageTime = 2s;

// Counts only the calling thread's CPU time, so the server thread and other threads don't count
// toward the GUI thread's share.
double thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Serves pages that take kPageTime to arrive: all at the end ("/late") or a
// piece every 100 ms ("/trickle").
class SlowServer {
  public:
    SlowServer() {
        server_.Get("/late", [this](const httplib::Request&, httplib::Response& response) {
            pause(kPageTime);
            response.set_content("<html><body>late</body></html>", "text/html");
        });
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            // httplib calls the provider again after each write: it sleeps 100 ms and writes one
            // piece each time, about 20 pieces over the 2 s, then closes the page.
            response.set_chunked_content_provider(
                "text/html", [this, end = std::chrono::steady_clock::now() + kPageTime](
                                 size_t, httplib::DataSink& sink) {
                    // Closing also ends the page, so a response still being sent doesn't hold up
                    // the destructor's join.
                    if (closing_ || std::chrono::steady_clock::now() >= end) {
                        sink.write("</body></html>", 14);
                        sink.done();
                        return true;
                    }
                    pause(100ms);
                    return sink.write("<p>piece</p>", 12);
                });
        });
        // The system picks a free loopback port; listening runs on its own thread so the GUI
        // thread stays free for the event loop.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~SlowServer() {
        // Set before stop() so a handler inside pause() returns within 10 ms instead of waiting
        // out its page time.
        closing_ = true;
        server_.stop();
        thread_.join();
    }
    std::string url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    void pause(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (!closing_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
    }

    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> closing_{false};
    std::thread thread_;
};

SlowServer* g_server = nullptr;

void BM_GuiThreadWhileReaderWaits(benchmark::State& state, const char* path) {
    std::unique_ptr<QWebEngineView> box(tumbrix::create_browser_box(nullptr));
    const std::string url = g_server->url(path);
    // Read once outside the timed loop so the renderer start-up isn't counted.
    tumbrix::read_browser_page(box.get(), url);  // warm up: renderer process started
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpu_start = thread_cpu_seconds();
        const auto wall_start = std::chrono::steady_clock::now();
        const tumbrix::Text page = tumbrix::read_browser_page(box.get(), url);
        cpu += thread_cpu_seconds() - cpu_start;
        wall +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
        if (page.empty()) state.SkipWithError("the slow page was not read");
    }
    // The share of wall time the GUI thread spent on a core: 0.03 s of CPU over 6 s of reads gives
    // 0.5%, under the 2% goal.
    state.counters["gui_cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
}
BENCHMARK_CAPTURE(BM_GuiThreadWhileReaderWaits, late_page, "/late")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GuiThreadWhileReaderWaits, trickling_page, "/trickle")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Must be set before the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt sees only the program name; the benchmark flags were already handled. qt_argc must
    // outlive app, which keeps a reference to it.
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    {
        // Scoped so the server stops and joins its thread before benchmark::Shutdown.
        SlowServer server;
        g_server = &server;
        benchmark::RunSpecifiedBenchmarks();
        g_server = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
