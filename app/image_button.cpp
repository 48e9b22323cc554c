/*
 * A clickable picture: QAbstractButton supplies pressing and clicks, and paintEvent draws the
 * picture scaled to fit with its aspect kept, centred, and shifted a pixel while pressed.
 */
#include "app/image_button.h"

#include <QPainter>

namespace tumbrix {

ImageButton::ImageButton(const QString& name, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // Tab reaches it, Space presses it
}

void ImageButton::set_picture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

QSize ImageButton::sizeHint() const {
    // Without a picture it asks for 32 by 32; otherwise for the picture's own size.
    return picture_.isNull() ? QSize(32, 32) : picture_.size();
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) {
        const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(rect().center());
        if (isDown()) target.translate(1, 1);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, picture_);
    }
    // Focus draws a dashed outline, and hover alone a solid one, both in the palette's highlight
    // colour.
    if (hovered_ || hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, hasFocus() ? Qt::DashLine : Qt::SolidLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageButton::enterEvent(QEnterEvent* event) {
    // hovered_ is kept by the enter and leave events for paintEvent to read.
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace tumbrix
