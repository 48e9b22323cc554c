#pragma once
// Paints a window at most once a display frame (about 16 ms). Widgets change
// at once, so anything that reads them sees every change; only the pixels
// wait. A change after a quiet frame paints at once; changes that follow it
// within the frame are painted together when the frame ends, after the last
// of them. A search that adds rows hundreds of times a second thus paints the
// results list, its scroll bar, the busy picture and the status bar once a
// frame instead of after every row.
//
// Qt gathers every widget's changed area and asks the window for one repaint
// of them all; the coalescer holds that request back until the frame ends.
// Nothing is switched off, so drawing a widget into a picture (grab) shows it
// as it is at that moment. An area the windowing system uncovers is painted
// at once as before; a widget's repaint() inside a frame that already painted
// waits for the frame's end like any other change.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace tumbrix {

class RepaintCoalescer : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kFrame{16};

    // `window` is a top-level widget; the coalescer lives as its child.
    explicit RepaintCoalescer(QWidget* window, std::chrono::milliseconds frame = kFrame);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Tests look into the frame through repaint_coalescer_testing.h.
    friend bool holding(const RepaintCoalescer& coalescer);
    friend void flush(RepaintCoalescer& coalescer);

    void paint_now();

    QPointer<QWidget> window_;
    std::chrono::milliseconds frame_;
    QTimer timer_;
    QElapsedTimer since_paint_;  // invalid until the first paint
    bool held_ = false;
    bool painting_ = false;
};

}  // namespace tumbrix
