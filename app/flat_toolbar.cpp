/*
 * Builds tool buttons and separators as child widgets and places them itself: lay_out picks one
 * cell size, and place_items wraps the items into rows within the width. Check buttons share an
 * exclusive QButtonGroup. Only one shown button is in the Tab chain, the checked one or else the
 * first, and arrow, Home and End keys move between shown buttons through the event filter. Resize,
 * style and font changes lay the items out again.
 */
#include "app/flat_toolbar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace tumbrix {
namespace {
constexpr int kSeparatorWidth = 8;

// A screen reader hears a toolbar as a toolbar, its buttons inside it.
QAccessibleInterface* toolbar_accessible(const QString& class_name, QObject* object) {
    // Matches the toolbar's class name as Qt's meta-object reports it. Returning nullptr for any
    // other object leaves it to Qt's other factories.
    if (class_name == QLatin1String("tumbrix::FlatToolbar") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::ToolBar);
    return nullptr;
}
}  // namespace

FlatToolbar::FlatToolbar(const QString& name, QSize picture_size,
                         const std::vector<Button>& buttons, QWidget* parent, QSize button_size)
    : QWidget(parent), group_(new QButtonGroup(this)), button_size_(button_size) {
    // A function-local static installs the factory once per process, however many toolbars are
    // built.
    static const bool accessible_as_toolbar =
        (QAccessible::installFactory(toolbar_accessible), true);
    Q_UNUSED(accessible_as_toolbar);
    setObjectName(name);
    group_->setExclusive(true);
    for (const Button& button : buttons) {
        // Separators take an index too, so an index always equals the item's place in items_, and
        // button(index) finds it there.
        const int index = static_cast<int>(items_.size());
        if (button.kind == Kind::separator) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            items_.push_back(line);
            continue;
        }
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(picture_size);
        b->setIcon(QIcon(button.picture));
        b->setText(button.caption);
        b->installEventFilter(this);
        if (button.kind == Kind::check) {
            b->setCheckable(true);
            b->setChecked(button.checked);
            group_->addButton(b);
        }
        b->setHidden(button.hidden);
        // Every button reports its clicks, including a check button clicked while already checked.
        connect(b, &QToolButton::clicked, this, [this, index] { emit button_clicked(index); });
        items_.push_back(b);
    }
    connect(group_, &QButtonGroup::buttonToggled, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        // With focus inside the toolbar, the FocusIn filter has already set the entry. Otherwise
        // the newly checked button becomes it, so Tab from outside lands on it.
        if (!focus || !isAncestorOf(focus)) tab_entry_from_checked();
    });
    tab_entry_from_checked();
    lay_out();
}

std::vector<QToolButton*> FlatToolbar::shown_buttons() const {
    std::vector<QToolButton*> shown;
    for (QWidget* item : items_) {
        auto* b = qobject_cast<QToolButton*>(item);
        if (b && !b->isHidden()) shown.push_back(b);
    }
    return shown;
}

void FlatToolbar::set_tab_entry(QToolButton* entry) {
    for (QToolButton* b : shown_buttons())
        b->setFocusPolicy(b == entry ? Qt::TabFocus : Qt::NoFocus);
}

void FlatToolbar::tab_entry_from_checked() {
    const std::vector<QToolButton*> shown = shown_buttons();
    if (shown.empty()) return;
    auto checked =
        std::find_if(shown.begin(), shown.end(), [](QToolButton* b) { return b->isChecked(); });
    set_tab_entry(checked != shown.end() ? *checked : shown.front());
}

bool FlatToolbar::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The button that gets focus becomes the one Tab stop, so Tab leaves the toolbar instead
        // of walking through its buttons.
        set_tab_entry(button);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const std::vector<QToolButton*> shown = shown_buttons();
        const auto at = std::find(shown.begin(), shown.end(), button);
        if (at == shown.end()) return false;
        const auto count = static_cast<std::ptrdiff_t>(shown.size());
        const std::ptrdiff_t index = at - shown.begin();
        std::ptrdiff_t next = -1;
        // Arrows wrap among shown buttons: with 4 shown and focus on index 0, Left gives (0 + 4 -
        // 1) % 4 = 3.
        if (key == Qt::Key_Right || key == Qt::Key_Down) next = (index + 1) % count;
        if (key == Qt::Key_Left || key == Qt::Key_Up) next = (index + count - 1) % count;
        if (key == Qt::Key_Home) next = 0;
        if (key == Qt::Key_End) next = count - 1;
        if (next >= 0) {
            shown[static_cast<size_t>(next)]->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Return and Enter click the focused button; other keys go on to the button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QToolButton* FlatToolbar::button(int index) const {
    if (index < 0 || index >= button_count()) return nullptr;
    return qobject_cast<QToolButton*>(items_[static_cast<size_t>(index)]);
}

void FlatToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    lay_out();
}

void FlatToolbar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) lay_out();
}

// Every button has the cell's size; the items go left to right, a new row
// where the next does not fit. Gives the bottom of the last row.
int FlatToolbar::place_items(QSize cell, bool move) {
    int x = 0;
    int y = 0;
    for (QWidget* item : items_) {
        // Hidden buttons take no place, but separators are placed even when hidden.
        if (item->isHidden() && qobject_cast<QToolButton*>(item)) continue;
        const int w = qobject_cast<QToolButton*>(item) ? cell.width() : kSeparatorWidth;
        // x > 0 keeps at least one item in each row, even an item wider than the toolbar. Example:
        // width 200, cells 64 wide, 4 buttons: the fourth would end at 256, so it starts a new
        // row, and the bottom returned is two cell heights.
        if (x > 0 && x + w > width()) {
            x = 0;
            y += cell.height();
        }
        if (move) item->setGeometry(x, y, w, cell.height());
        x += w;
    }
    return y + cell.height();
}

QSize FlatToolbar::largest_button() const {
    QSize cell(0, 0);
    for (QWidget* item : items_)
        if (qobject_cast<QToolButton*>(item)) cell = cell.expandedTo(item->sizeHint());
    return cell;
}

void FlatToolbar::set_caption_style(Qt::ToolButtonStyle style) {
    for (QWidget* item : items_)
        if (auto* b = qobject_cast<QToolButton*>(item)) b->setToolButtonStyle(style);
}

// Buttons of their own size that need more rows than the toolbar has room
// for put their captions beside their pictures, and are made lower still if
// need be: every button stays inside the toolbar.
void FlatToolbar::lay_out() {
    // A valid button_size_ is used as given; only otherwise are the caption placement and the cell
    // derived from the buttons.
    QSize cell = button_size_;
    if (!cell.isValid()) {
        set_caption_style(Qt::ToolButtonTextUnderIcon);
        cell = largest_button();
        if (place_items(cell, false) > height()) {
            set_caption_style(Qt::ToolButtonTextBesideIcon);
            cell = largest_button();
            const int bottom = place_items(cell, false);
            if (bottom > height()) {
                // Example: captions beside pictures still reach 180 with 60-high cells in a
                // 100-high toolbar, giving 3 rows, so cells become 100 / 3 = 33 high.
                const int rows = std::max(1, bottom / std::max(cell.height(), 1));
                cell.setHeight(std::max(1, height() / rows));
            }
        }
    }
    // On either path no cell is taller than the toolbar, and a zero height counts as 1.
    cell.setHeight(std::min(cell.height(), std::max(height(), 1)));
    place_items(cell, true);
}

}  // namespace tumbrix
