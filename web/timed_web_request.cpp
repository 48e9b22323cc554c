#include "web/timed_web_request.h"

#include <chrono>
#include <memory>

#include "platform/event_wait.h"
#include "web/request_channel.h"
#include "web/worker_threads.h"

namespace tumbrix {
namespace {

constexpr int32_t kDefaultTimeoutSeconds = 90;

// Sleeps until the worker finishes, an event arrives for the calling thread or
// `limit` passes, then handles every pending event. An event starts the next
// sleep with the full limit again; the other two end the wait, as does a
// shutdown request. When both the worker and the limit are done, the limit
// counts. Works on the GUI thread (waits may nest inside event handlers) and on
// any other thread, with or without a Qt application.
EventWait::End wait_for_worker(RequestChannel& channel, std::chrono::milliseconds limit) {
    EventWait wait(limit, EventWait::Limit::quiet);
    wait.finish_when([&channel] { return channel.finished(); });
    channel.set_waker(wait.waker());
    const EventWait::End end = wait.run();
    channel.clear_waker();
    return end;
}

std::shared_ptr<RequestChannel> request_record(const Text& url, const RequestOptions& options) {
    auto channel = std::make_shared<RequestChannel>();
    channel->write_text(kRequestMarker);
    channel->write_text(url);
    for (const auto* field : {&options.method, &options.proxy, &options.user_name,
                              &options.password, &options.extra_headers, &options.post_data}) {
        channel->write_text(field->value_or(Text()));
    }
    return channel;
}

// The body of a finished worker's answer; empty unless the answer is whole.
Bytes answer_body(RequestChannel& channel, Text* headers) {
    channel.rewind();
    const Text marker = channel.read_text().value_or(Text());
    const Text head = channel.read_text().value_or(Text());
    Bytes body = channel.take_bytes().value_or(Bytes());
    if (headers) *headers = head;
    if (marker != kAnswerMarker) body.clear();
    return body;
}

}  // namespace

void RequestStop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

bool RequestStop::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

void RequestStop::wake() {
    // Taking the lock orders the wake after a waiter's test of `done`.
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

bool RequestStop::wait(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return stopped_ || done(); });
    return !stopped_ && done();
}

Bytes stoppable_web_request(const Text& url, RequestStop& stop, std::chrono::milliseconds limit,
                            Text* response_headers) {
    if (stop.stopped()) return {};
    const std::shared_ptr<RequestChannel> channel = request_record(url, {});
    if (!start_request_worker(channel)) return {};
    channel->set_waker([&stop] { stop.wake(); });
    const bool finished = stop.wait([&channel] { return channel->finished(); }, limit);
    channel->clear_waker();
    if (!finished) {
        channel->abandon();
        return {};
    }
    return answer_body(*channel, response_headers);
}

Bytes timed_web_request(const Text& url, const RequestOptions& options) {
    const std::shared_ptr<RequestChannel> channel = request_record(url, options);

    int32_t seconds = options.timeout_seconds.value_or(0);
    if (seconds <= 0) seconds = kDefaultTimeoutSeconds;
    const auto limit = std::chrono::milliseconds(static_cast<int64_t>(seconds) * 1000);

    // A worker that cannot be started leaves nothing to wait for: empty bytes.
    const bool started = start_request_worker(channel);
    const EventWait::End end =
        started ? wait_for_worker(*channel, limit) : EventWait::End::shutdown;

    Text headers;
    Bytes body;
    if (end == EventWait::End::finished || channel->finished()) {
        // The worker has finished: the channel is the caller's alone.
        body = answer_body(*channel, &headers);
    } else {
        // Given up on: the worker abandons its exchange and frees what it holds;
        // nothing it writes from now on is read.
        channel->abandon();
    }
    if (end != EventWait::End::finished) body.clear();
    if (options.response_headers) *options.response_headers = headers;
    return body;
}

}  // namespace tumbrix
