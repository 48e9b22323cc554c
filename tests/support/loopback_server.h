#pragma once
// An HTTP server on 127.0.0.1, on a port the system chooses, serving on a
// thread of its own for one test. It runs once constructed; routes may be
// added at any time before the requests that need them. The server is
// httplib::Server, or httplib::SSLServer made from a certificate and its key.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace tumbrix::testing {

template <class Server>
class BasicLoopbackServer {
  public:
    template <class... Args>
    explicit BasicLoopbackServer(Args&&... server_args)
        : server_(std::forward<Args>(server_args)...) {
        // A browser keeps its connections open; the server lets them go soon,
        // so that it can stop.
        server_.set_keep_alive_timeout(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no port on 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs would be lost, and join() hang.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BasicLoopbackServer() {
        closing_ = true;
        server_.stop();
        thread_.join();
    }
    BasicLoopbackServer(const BasicLoopbackServer&) = delete;
    BasicLoopbackServer& operator=(const BasicLoopbackServer&) = delete;

    Server& routes() { return server_; }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Handlers that hold a request open give up once this is set.
    bool closing() const { return closing_; }

    // Sleeps up to `time` on a handler thread, less when the server closes.
    void pause(std::chrono::milliseconds time) const {
        const auto end = std::chrono::steady_clock::now() + time;
        while (!closing_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

  private:
    Server server_;
    int port_ = 0;
    std::atomic<bool> closing_{false};
    std::thread thread_;
};

using LoopbackServer = BasicLoopbackServer<httplib::Server>;

}  // namespace tumbrix::testing
