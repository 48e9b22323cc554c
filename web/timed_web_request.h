#pragma once
// Fetches one URL over HTTP on a worker thread of its own while the calling
// thread keeps handling its events, bounded by a time limit per wait.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "text/text.h"

namespace tumbrix {

// Optional parameters: each carries a given-or-absent state besides its value.
struct RequestOptions {
    std::optional<Text> method;  // empty or absent: GET
    std::optional<Text> proxy;   // absent or blank: direct
    std::optional<Text> user_name;
    std::optional<Text> password;
    std::optional<Text> extra_headers;  // header lines, each ending in CR LF
    std::optional<Text> post_data;
    std::optional<int32_t> timeout_seconds;  // absent, 0 or below: 90
    Text* response_headers = nullptr;        // written only when given
};

// The response body, or empty bytes when the request failed or a wait passed
// its limit. The limit bounds each single wait: every event handled on the
// calling thread starts a new one. On its own the worker gives up after 300 s
// in all, 30 s without a connection, or a body over 64 MiB. Ends at once with
// empty bytes once shutdown is requested. Addresses may be http:// or https://.
Bytes timed_web_request(const Text& url, const RequestOptions& options = {});

// The stop shared by the requests of one piece of work on threads of its own
// (the all-sources search): once stopped, every request waiting on it ends at
// once with empty bytes and abandons its exchange, and every later one returns
// empty bytes without asking.
class RequestStop {
  public:
    void stop();
    bool stopped() const;
    // Sleeps until `done` holds (tested after every wake), the stop comes or
    // `limit` passes; true when `done` holds. Others wake it with wake().
    bool wait(const std::function<bool()>& done, std::chrono::milliseconds limit);
    void wake();

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopped_ = false;
};

// Fetches `url` (GET) on a worker while the calling thread sleeps: for threads
// that handle no events. Empty bytes when the request failed, took longer
// than `limit` in all, or `stop` came first. `response_headers`, when given,
// receives the answer's header lines once the exchange has finished.
Bytes stoppable_web_request(const Text& url, RequestStop& stop, std::chrono::milliseconds limit,
                            Text* response_headers = nullptr);

}  // namespace tumbrix
