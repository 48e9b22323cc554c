#pragma once
// A wait that keeps handling the calling thread's events: it sleeps until the
// awaited thing happens, its time limit passes, an object it depends on is
// destroyed or shutdown is requested. It never polls. Waits nest: a handler
// that runs inside one may wait again. It works on the GUI thread and on any
// other thread; in a process without a Qt application there are no events to
// handle, and it only sleeps.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace tumbrix {

class EventWait {
  public:
    enum class End { finished, limit, gone, shutdown };

    // How the limit counts.
    enum class Limit {
        // From run() on, time spent in the handlers it runs included.
        whole,
        // Only time without events: after each wake the wait handles every
        // pending event and sleeps again with the full limit. The limit passing
        // while a handler of this wait runs a wait of its own or a modal loop
        // does not end it, nor does it end it less than a limit after the
        // thread last handled a wake.
        quiet,
    };

    explicit EventWait(std::chrono::milliseconds limit, Limit kind = Limit::whole);
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // The destruction of `object` ends the wait with End::gone.
    void watch(QObject* object);
    // Ends the wait with End::finished. May come before run(), and from a
    // handler nested inside another wait: this wait then returns as soon as
    // the inner one has. Only on the waiting thread.
    void finish() { end(End::finished); }
    // Ends the wait with End::finished once `done` holds. It is tested before
    // each sleep and after each wake, after shutdown and the limit: when both
    // `done` and the limit hold, the limit counts. Another thread that makes it
    // hold calls waker() so the wait looks again.
    void finish_when(std::function<bool()> done) { done_ = std::move(done); }
    // Wakes the wait from any thread, at any time; a wake before run() or after
    // it returned does nothing.
    std::function<void()> waker() const;
    // Connection context for the signals that finish this wait: their
    // connections go with it.
    QObject* context();

    End run();

  private:
    struct Sleep;
    struct Timer;

    void end(End how);
    // The end once the wait has one.
    std::optional<End> settled() const;
    void limit_timer_fired();
    End run_without_events();

    std::chrono::milliseconds limit_;
    Limit kind_;
    std::unique_ptr<Timer> timer_;
    std::optional<End> end_;
    std::function<bool()> done_;
    std::shared_ptr<Sleep> sleep_;
    // This wait among the waits of its thread, while it runs.
    EventWait* outer_ = nullptr;
    int loop_level_ = 0;
};

}  // namespace tumbrix
