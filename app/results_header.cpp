/*
 * Caches QHeaderView's size hint together with a snapshot of everything the height is measured
 * from. Each sizeHint call takes a new snapshot and measures again only when no size is cached yet
 * or the snapshot differs from the stored one.
 */
#include "app/results_header.h"

#include <QAbstractItemModel>

namespace tumbrix {

ResultsHeader::ResultsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As the header a table makes for itself.
    setSectionsClickable(true);
    setHighlightSections(true);
}

ResultsHeader::Measured ResultsHeader::measured_now() const {
    Measured now;
    if (const QAbstractItemModel* titles = model()) {
        for (int i = 0; i < count(); ++i) {
            now.sections << QVariant(isSectionHidden(i));
            for (int role : {Qt::DisplayRole, Qt::FontRole, Qt::DecorationRole})
                now.sections << titles->headerData(i, orientation(), role);
        }
    }
    // The font is compared by its key string and the style by its address.
    now.font = font().key();
    now.style = style();
    now.sort_indicator = isSortIndicatorShown();
    return now;
}

QSize ResultsHeader::sizeHint() const {
    Measured now = measured_now();
    if (!size_.isValid() || !(now == measured_)) {
        size_ = QHeaderView::sizeHint();
        measured_ = std::move(now);
    }
    return size_;
}

}  // namespace tumbrix
