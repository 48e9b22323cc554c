#pragma once
// The results list's column titles. Qt measures the titles' text again for the
// header's height after every cell the list is given, several times a page
// in a search; this header measures them again only when something its
// height depends on has changed: the titles, their fonts and pictures, the
// columns shown, the sort indicator, the font or the style.
#include <QHeaderView>
#include <QList>
#include <QVariant>

namespace tumbrix {

class ResultsHeader : public QHeaderView {
  public:
    explicit ResultsHeader(QWidget* parent);

    QSize sizeHint() const override;

  private:
    // What the height is measured from.
    struct Measured {
        QList<QVariant> sections;  // per column: hidden, title, font, picture
        QString font;
        const void* style = nullptr;
        bool sort_indicator = false;
        bool operator==(const Measured&) const = default;
    };
    Measured measured_now() const;

    mutable Measured measured_;
    mutable QSize size_;
};

}  // namespace tumbrix
