// The threads the request workers run on. A request has a thread to itself
// while it runs, and its caller never waits for that thread: a worker the
// caller gave up on ends its request by itself once its exchange notices the
// abandonment. A thread whose request has ended waits a few seconds for the
// next one before it ends, so that the pages of a search, which follow each
// other closely, do not each pay for starting a thread.
//
// What stays is the program's end: a thread still inside libcurl when static
// objects are destroyed could touch freed state. So every running request is
// counted here, and after main returns each one is told to abandon, the idle
// threads are told to end, and all are waited for briefly. The process-wide
// HTTP state is never released, so a thread that outlives even that wait
// touches nothing freed before the process is gone.
#include "web/worker_threads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/http_process.h"
#include "web/request_worker.h"

namespace tumbrix {
namespace {

// How long a thread without a request waits for the next.
constexpr auto kIdleLimit = std::chrono::seconds(5);

struct Threads {
    std::mutex mutex;
    std::condition_variable handed_over;   // a request for an idle thread, or the end
    std::condition_variable ended;         // a request or a thread ended
    std::vector<RequestChannel*> running;  // the channels of the running requests
    std::deque<std::shared_ptr<RequestChannel>> waiting;  // handed over, not yet taken
    size_t idle = 0;
    size_t threads = 0;
    bool ending = false;
};

// Never destroyed: threads may leave it while the process ends.
Threads& threads() {
    static Threads* instance = new Threads;
    return *instance;
}

// A thread's life: its first request, then each one handed over to it while
// it waits, until none comes in time or the program ends.
void serve(std::shared_ptr<RequestChannel> channel) {
    Threads& t = threads();
    for (;;) {
        request_worker(channel);
        RequestChannel* const key = channel.get();
        std::unique_lock lock(t.mutex);
        // Counted until here, so no other channel can take its address while it is.
        std::erase(t.running, key);
        t.ended.notify_all();
        lock.unlock();
        channel.reset();  // the last holder frees it, outside the lock
        lock.lock();
        ++t.idle;
        t.handed_over.wait_for(lock, kIdleLimit, [&t] { return !t.waiting.empty() || t.ending; });
        --t.idle;
        if (t.waiting.empty()) {
            --t.threads;
            t.ended.notify_all();
            return;
        }
        channel = std::move(t.waiting.front());
        t.waiting.pop_front();
    }
}

struct EndAtExit {
    ~EndAtExit() { end_request_workers(std::chrono::seconds(2)); }
};

}  // namespace

bool start_request_worker(std::shared_ptr<RequestChannel> channel) {
    // The HTTP layer first, so that the exit wait below runs before the TLS
    // library tears itself down at exit.
    http::initialize();
    static EndAtExit end_at_exit;

    Threads& t = threads();
    RequestChannel* const key = channel.get();
    {
        std::lock_guard lock(t.mutex);
        t.running.push_back(key);
        if (t.idle > t.waiting.size()) {
            t.waiting.push_back(std::move(channel));
            t.handed_over.notify_one();
            return true;
        }
        ++t.threads;
    }
    try {
        std::thread(serve, std::move(channel)).detach();
    } catch (const std::system_error&) {
        std::lock_guard lock(t.mutex);
        std::erase(t.running, key);
        --t.threads;
        t.ended.notify_all();
        return false;
    }
    return true;
}

bool end_request_workers(std::chrono::milliseconds limit) {
    Threads& t = threads();
    std::unique_lock lock(t.mutex);
    for (RequestChannel* channel : t.running) channel->abandon();
    t.ending = true;
    t.handed_over.notify_all();
    const bool none_left =
        t.ended.wait_for(lock, limit, [&t] { return t.running.empty() && t.threads == 0; });
    t.ending = false;  // threads started from now on wait for requests again
    return none_left;
}

}  // namespace tumbrix
