/*
 * Wraps one precise QTimer in a period setter that starts, restarts or stops it, and forwards each
 * timeout to the optional tick handler; the two test readers look at that inner timer directly.
 */
#include "app/period_timer.h"

#include "app/period_timer_testing.h"

namespace tumbrix {

PeriodTimer::PeriodTimer(const QString& name, std::function<void()> on_tick, QObject* parent)
    : QObject(parent), on_tick_(std::move(on_tick)) {
    setObjectName(name);
    timer_.setObjectName(name);
    // The text advert rolls one pixel every 10 ms; a coarse timer would stutter.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (on_tick_) on_tick_();
    });
}

void PeriodTimer::set_period(int milliseconds) {
    if (milliseconds <= 0) {
        timer_.stop();
        // Clearing the period makes a later write of the old value start the timer again instead
        // of being skipped.
        period_ = 0;
        return;
    }
    if (milliseconds == period_ && timer_.isActive()) return;
    period_ = milliseconds;
    timer_.start(milliseconds);
}

bool is_running(const PeriodTimer& timer) {
    return timer.timer_.isActive();
}

int remaining_ms(const PeriodTimer& timer) {
    return timer.timer_.remainingTime();
}

}  // namespace tumbrix
