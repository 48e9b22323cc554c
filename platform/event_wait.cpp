#include "platform/event_wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "platform/events.h"
#include "platform/lifetime.h"

namespace tumbrix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

int timer_ms(milliseconds limit) {
    return static_cast<int>(std::clamp<milliseconds::rep>(limit.count(), 0, INT_MAX));
}

// The running waits of this thread, innermost first, and when one of them last
// woke or returned. A limit timer may fire while its wait is not the one
// asleep: inside an event handler that runs a wait of its own, a modal loop or
// a loop of requests. A quiet wait that dispatched that handler was woken by an
// event and takes a full limit again once the handler returns, so such a
// firing does not end it; neither does one that comes less than a limit after
// the thread last handled a wake.
thread_local EventWait* t_innermost = nullptr;
thread_local Clock::time_point t_last_activity;

}  // namespace

// What wakes a sleeping wait from another thread: the dispatcher of the waiting
// thread, or without one a condition variable. Shared with the wakers handed
// out, so a late one touches nothing freed.
struct EventWait::Sleep {
    std::mutex mutex;
    std::condition_variable woken;
    QAbstractEventDispatcher* dispatcher = nullptr;  // while run() sleeps on it

    void wake() {
        std::lock_guard lock(mutex);
        woken.notify_all();
        if (dispatcher) dispatcher->wakeUp();  // wakeUp() is safe from any thread
    }
};

// The limit timer, and the context of every connection made for this wait.
struct EventWait::Timer {
    QObject context;
    QTimer limit;
};

EventWait::EventWait(milliseconds limit, Limit kind)
    : limit_(limit),
      kind_(kind),
      timer_(std::make_unique<Timer>()),
      sleep_(std::make_shared<Sleep>()) {
    timer_->limit.setSingleShot(true);
    timer_->limit.setTimerType(Qt::PreciseTimer);  // a coarse timer may end a wait early
    QObject::connect(&timer_->limit, &QTimer::timeout, &timer_->context,
                     [this] { limit_timer_fired(); });
}

EventWait::~EventWait() = default;

QObject* EventWait::context() {
    return &timer_->context;
}

void EventWait::watch(QObject* object) {
    if (!object) {
        end(End::gone);
        return;
    }
    QObject::connect(object, &QObject::destroyed, &timer_->context, [this] { end(End::gone); });
}

std::function<void()> EventWait::waker() const {
    return [sleep = sleep_] { sleep->wake(); };
}

void EventWait::end(End how) {
    if (!end_) end_ = how;
}

std::optional<EventWait::End> EventWait::settled() const {
    if (shutdown_requested()) return End::shutdown;
    if (end_) return end_;
    if (done_ && done_()) return End::finished;
    return std::nullopt;
}

void EventWait::limit_timer_fired() {
    if (kind_ == Limit::whole) {
        end(End::limit);
        return;
    }
    if (t_innermost != this || QThread::currentThread()->loopLevel() != loop_level_) return;
    const auto quiet = std::chrono::duration_cast<milliseconds>(Clock::now() - t_last_activity);
    if (quiet >= limit_)
        end(End::limit);
    else
        timer_->limit.start(std::max(1, timer_ms(limit_ - quiet)));
}

// No Qt application, so no events to handle: the wait sleeps until woken or
// past its limit.
EventWait::End EventWait::run_without_events() {
    bool in_time = true;
    {
        std::stop_callback on_shutdown(shutdown_token(), [this] { sleep_->wake(); });
        std::unique_lock lock(sleep_->mutex);
        if (!settled()) {
            in_time =
                sleep_->woken.wait_for(lock, limit_, [this] { return settled().has_value(); });
        }
    }
    if (shutdown_requested()) return End::shutdown;
    if (!in_time) return End::limit;
    return settled().value_or(End::finished);
}

EventWait::End EventWait::run() {
    if (!QCoreApplication::instance()) return run_without_events();
    const QEventLoop prepare;  // gives a thread without one its event dispatcher
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return run_without_events();

    outer_ = t_innermost;
    loop_level_ = QThread::currentThread()->loopLevel();
    t_innermost = this;
    t_last_activity = Clock::now();
    {
        std::lock_guard lock(sleep_->mutex);
        sleep_->dispatcher = dispatcher;
    }
    End end;
    {
        // A shutdown request from another thread wakes the sleeping dispatcher.
        std::stop_callback on_shutdown(shutdown_token(), [this] { sleep_->wake(); });
        timer_->limit.start(timer_ms(limit_));
        for (;;) {
            if (const auto over = settled(); !over) {
                dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            } else if (kind_ == Limit::whole) {
                end = *over;  // over before it slept: nothing to handle
                break;
            }
            if (kind_ == Limit::quiet) process_pending_events();
            t_last_activity = Clock::now();
            if (const auto over = settled()) {
                end = *over;
                break;
            }
            // Woken by an event: a quiet wait sleeps again with the full limit.
            if (kind_ == Limit::quiet) timer_->limit.start(timer_ms(limit_));
        }
        timer_->limit.stop();
    }
    {
        std::lock_guard lock(sleep_->mutex);
        sleep_->dispatcher = nullptr;
    }
    t_innermost = outer_;
    t_last_activity = Clock::now();
    return end;
}

}  // namespace tumbrix
