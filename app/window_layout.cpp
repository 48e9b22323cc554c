/*
 * Moves and stretches the registered widgets by how far the client size exceeds the reference
 * size, each by the rule it was added with. apply() works in deltas: it compares the new growth
 * with the growth it applied last, changes each widget's current geometry by the difference,
 * stores the growth and passes the change to the growth hooks.
 */
#include "app/window_layout.h"

#include <algorithm>

namespace tumbrix {

void WindowLayout::add(QWidget* widget, Follow follow) {
    entries_.push_back({widget, follow});
}

void WindowLayout::on_growth(std::function<void(QSize change)> grown) {
    growth_hooks_.push_back(std::move(grown));
}

void WindowLayout::set_reference(QSize size) {
    reference_ = size;
}

QSize WindowLayout::growth_for(QSize size) const {
    if (!reference_.isValid()) return {0, 0};
    // Each side clamps at zero: reference 544×448 and size 500×500 give growth (0, 52).
    return {std::max(0, size.width() - reference_.width()),
            std::max(0, size.height() - reference_.height())};
}

QPoint WindowLayout::shift(Follow follow, QSize growth) {
    const bool down = follow == Follow::move_down || follow == Follow::move_down_wider;
    return {0, down ? growth.height() : 0};
}

QSize WindowLayout::stretch(Follow follow, QSize growth) {
    const bool wider = follow == Follow::grow_width || follow == Follow::grow_both ||
                       follow == Follow::move_down_wider;
    const bool taller = follow == Follow::grow_height || follow == Follow::grow_both;
    return {wider ? growth.width() : 0, taller ? growth.height() : 0};
}

// Each widget is changed by the difference to the growth applied before, so
// a place set meanwhile (a label rolled up) keeps its own part.
void WindowLayout::apply(QSize size) {
    const QSize growth = growth_for(size);
    if (growth == applied_) return;
    for (const Entry& entry : entries_) {
        // The QPointer is null once its widget is deleted, so such entries are skipped.
        if (!entry.widget) continue;
        // With applied_ at (0, 20) and growth (0, 52), a move_down widget goes 32 lower.
        const QPoint move = shift(entry.follow, growth) - shift(entry.follow, applied_);
        const QSize resize = stretch(entry.follow, growth) - stretch(entry.follow, applied_);
        entry.widget->setGeometry(QRect(entry.widget->pos() + move, entry.widget->size() + resize));
    }
    const QSize change = growth - applied_;
    // Stored before the hooks run, so offset() called from a hook already sees the new growth.
    applied_ = growth;
    for (const auto& grown : growth_hooks_) grown(change);
}

QPoint WindowLayout::offset(const QWidget* widget) const {
    for (const Entry& entry : entries_) {
        if (entry.widget == widget) return shift(entry.follow, applied_);
    }
    return {0, 0};
}

}  // namespace tumbrix
