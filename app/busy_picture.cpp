/*
 * Plays a frame animation on a QTimer that runs only while the widget is shown, advancing current_
 * every 80 ms and repainting. Frames are prescaled to the widget's device-pixel size on each
 * resize. paintEvent rescales only when the scaled set is missing or the pixel ratio changed, so a
 * paint just copies one pixmap.
 */
#include "app/busy_picture.h"

#include "app/busy_picture_testing.h"

#include <QPainter>

namespace tumbrix {
namespace {
constexpr int kFrameMs = 80;
}

BusyPicture::BusyPicture(const QString& name, std::vector<QPixmap> frames, QWidget* parent)
    : QWidget(parent), frames_(std::move(frames)) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // With no frames the modulo would divide by zero, so the tick does nothing.
        if (frames_.empty()) return;
        current_ = (current_ + 1) % frame_count();
        update();
    });
}

// The frames are a little larger than the box; scaled, nothing is cut off.
void BusyPicture::scale_frames() {
    scaled_.clear();
    const qreal ratio = devicePixelRatioF();
    const QSize target = size() * ratio;
    // An empty size leaves scaled_ empty, and paintEvent then draws nothing.
    if (target.isEmpty()) return;
    for (const QPixmap& frame : frames_) {
        QPixmap scaled = frame.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        scaled_.push_back(std::move(scaled));
    }
}

void BusyPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scale_frames();
}

void BusyPicture::paintEvent(QPaintEvent*) {
    if (scaled_.size() != frames_.size() ||
        (!scaled_.empty() && scaled_[0].devicePixelRatio() != devicePixelRatioF())) {
        scale_frames();  // first shown, or moved to a screen of another pixel ratio
    }
    if (scaled_.empty()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, scaled_[static_cast<size_t>(current_)]);
}

void BusyPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void BusyPicture::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

bool is_playing(const BusyPicture& picture) {
    return picture.timer_.isActive();
}

}  // namespace tumbrix
