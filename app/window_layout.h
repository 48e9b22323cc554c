#pragma once
// How the controls follow a window enlarged beyond the size their places were
// given for: at that size, and smaller, every control keeps its place and
// size; the extra width and height go to the controls that can use them
// (the results list, the advert strip) and the bottom area moves down with
// the window's lower edge. Places written while the window is enlarged (the
// rolling text advert sets its label's top) stay in the given coordinates:
// offset() tells the shift to add.
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

namespace tumbrix {

class WindowLayout {
  public:
    enum class Follow {
        grow_width,       // wider by the extra width
        grow_height,      // taller by the extra height
        grow_both,        // wider and taller
        move_down,        // lower by the extra height
        move_down_wider,  // lower by the extra height and wider by the extra width
    };

    void add(QWidget* widget, Follow follow);
    // `grown` is told how much the growth changed after each apply(), for
    // what a place and a size cannot say (a column's width).
    void on_growth(std::function<void(QSize change)> grown);

    // The client size the controls' places were given for. Until it is set,
    // apply() changes nothing.
    void set_reference(QSize size);

    // Places the controls for the client size `size`.
    void apply(QSize size);

    // The shift apply() has given `widget`'s position: add it to a place in
    // the given coordinates, subtract it from a place read from the widget.
    QPoint offset(const QWidget* widget) const;

  private:
    QSize growth_for(QSize size) const;
    static QPoint shift(Follow follow, QSize growth);
    static QSize stretch(Follow follow, QSize growth);

    struct Entry {
        QPointer<QWidget> widget;
        Follow follow;
    };
    std::vector<Entry> entries_;
    std::vector<std::function<void(QSize)>> growth_hooks_;
    QSize reference_;
    QSize applied_{0, 0};
};

}  // namespace tumbrix
