/*
 * Holds back the window's UpdateRequest events. A request that comes a frame or more after the
 * last paint passes and restarts the clock. A sooner one is swallowed, and a single-shot timer
 * sends one fresh request at the frame's end; painting_ lets that request through the filter.
 */
#include "app/repaint_coalescer.h"

#include "app/repaint_coalescer_testing.h"

#include <QCoreApplication>
#include <QEvent>

namespace tumbrix {

RepaintCoalescer::RepaintCoalescer(QWidget* window, std::chrono::milliseconds frame)
    : QObject(window), window_(window), frame_(frame) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RepaintCoalescer::paint_now);
    window->installEventFilter(this);
}

bool RepaintCoalescer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest || painting_) return false;
    // The request stays answered: Qt asks again only after the repaint.
    if (held_) return true;
    // An invalid clock means nothing has been painted yet, so it counts as a full frame and the
    // first request passes. Example: a request 10 ms after a paint, with a 16 ms frame, waits 6
    // ms.
    const auto since =
        std::chrono::milliseconds(since_paint_.isValid() ? since_paint_.elapsed() : frame_.count());
    if (since >= frame_) {
        since_paint_.start();
        return false;
    }
    held_ = true;
    timer_.start(frame_ - since);
    return true;
}

bool holding(const RepaintCoalescer& coalescer) {
    return coalescer.held_;
}

void flush(RepaintCoalescer& coalescer) {
    if (coalescer.held_) coalescer.paint_now();
}

void RepaintCoalescer::paint_now() {
    timer_.stop();
    held_ = false;
    if (!window_) return;
    since_paint_.start();
    painting_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    painting_ = false;
}

}  // namespace tumbrix
