#pragma once
// The busy picture: an animation of 12 frames, played only while shown. The
// frames are scaled to the box once, when its size changes, so a repaint (the
// results list under it repaints often while rows arrive) only copies pixels.
#include <QTimer>
#include <QWidget>
#include <vector>

namespace tumbrix {

class BusyPicture : public QWidget {
    Q_OBJECT
  public:
    BusyPicture(const QString& name, std::vector<QPixmap> frames, QWidget* parent);

    int frame_count() const { return static_cast<int>(frames_.size()); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Tests read the animation's timer through busy_picture_testing.h.
    friend bool is_playing(const BusyPicture& picture);

    void scale_frames();

    std::vector<QPixmap> frames_;
    std::vector<QPixmap> scaled_;  // frames_ at the box's size in device pixels
    int current_ = 0;
    QTimer timer_;
};

}  // namespace tumbrix
