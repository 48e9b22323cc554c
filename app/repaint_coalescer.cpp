#include "app/repaint_coalescer.h"

namespace tumbrix {

RepaintCoalescer::RepaintCoalescer(QWidget* widget, std::chrono::milliseconds frame)
    : QObject(widget), widget_(widget) {
    timer_.setSingleShot(true);
    timer_.setInterval(frame);
    connect(&timer_, &QTimer::timeout, this, &RepaintCoalescer::release);
}

RepaintCoalescer::RepaintCoalescer(QAbstractItemView* view, std::chrono::milliseconds frame)
    : RepaintCoalescer(static_cast<QWidget*>(view), frame) {
    QAbstractItemModel* model = view->model();
    // The "about to" signals come before the view schedules its own repaint.
    for (auto signal :
         {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved,
          &QAbstractItemModel::columnsAboutToBeInserted,
          &QAbstractItemModel::columnsAboutToBeRemoved}) {
        connect(model, signal, this, &RepaintCoalescer::changing);
    }
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &RepaintCoalescer::changing);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &RepaintCoalescer::changing);
    // A changed cell has no such signal: the frame's first change may paint.
    connect(model, &QAbstractItemModel::dataChanged, this, &RepaintCoalescer::changing);
}

RepaintCoalescer::~RepaintCoalescer() {
    release();
}

void RepaintCoalescer::changing() {
    // A widget whose updates are off for another reason is left to that reason.
    if (held_ || !widget_ || !widget_->updatesEnabled()) return;
    widget_->setUpdatesEnabled(false);
    held_ = true;
    timer_.start();
}

// Updates enabled again repaint the widget and every child of it once.
void RepaintCoalescer::release() {
    if (!held_) return;
    held_ = false;
    timer_.stop();
    if (widget_) widget_->setUpdatesEnabled(true);
}

}  // namespace tumbrix
