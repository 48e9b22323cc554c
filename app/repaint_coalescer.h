#pragma once
// Holds back a widget's repaints while it changes quickly: the first change
// stops its painting for one display frame (about 16 ms), and at the end of
// the frame it repaints once with everything changed meanwhile. The widget's
// content changes at once, so anything that reads it sees every change; only
// the pixels wait. A search that adds rows hundreds of times a second thus
// paints the results list, its scroll bars and what lies over it at most once
// a frame instead of after every row.
#include <QAbstractItemView>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace tumbrix {

class RepaintCoalescer : public QObject {
  public:
    static constexpr std::chrono::milliseconds kFrame{16};

    explicit RepaintCoalescer(QWidget* widget, std::chrono::milliseconds frame = kFrame);
    // Follows the view's model: every row inserted or removed, every reset and
    // every cell changed holds the view's repaints back.
    explicit RepaintCoalescer(QAbstractItemView* view, std::chrono::milliseconds frame = kFrame);
    ~RepaintCoalescer() override;

    // Call before each change of the widget.
    void changing();
    // True while repaints are held back.
    bool holding() const { return held_; }

  private:
    void release();

    QPointer<QWidget> widget_;
    QTimer timer_;
    bool held_ = false;
};

}  // namespace tumbrix
