/*
 * Builds the results view on a ResultsModel that the search writes to and a ResultsOrder proxy
 * that the view shows. Every user action maps shown rows back to model rows through model_row.
 * Below the rows sit up to three strips: the optional panel, the warning line and the filter bar.
 * updateGeometries makes their total height the viewport's bottom margin, and place_overlays
 * stacks them in the strip this frees. The note floats over the bottom right corner until its
 * timer hides it. The filter count is refreshed from the insert, remove, layout and reset signals
 * of both models.
 */
#include "app/results_list.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "app/message_box.h"
#include "app/qt_text.h"
#include "app/result_rows.h"
#include "app/results_header.h"
#include "app/results_list_testing.h"
#include "app/results_model.h"
#include "platform/files.h"

namespace tumbrix {
namespace {

// How long a note stays up, in milliseconds, before note_timer_ hides it.
constexpr int kNoteMs = 2000;

// One chooser shared by every list, empty until set_export_path_chooser sets one; while it is
// empty, export_chosen asks through the file dialog.
ExportPathChooser& export_path_chooser() {
    static ExportPathChooser chooser;
    return chooser;
}

}  // namespace

ResultsList::ResultsList(const QString& name, QWidget* parent)
    : QTableView(parent),
      rows_(new ResultsModel(this)),
      order_(new ResultsOrder(rows_, this)),
      filter_bar_(new QWidget(this)),
      filter_(new QLineEdit(filter_bar_)),
      count_(new QLabel(filter_bar_)),
      note_(new QLabel(this)),
      note_timer_(new QTimer(this)),
      warning_(new QLabel(this)) {
    setObjectName(name);
    setAccessibleName(QStringLiteral(u"搜索结果"));
    // The view's own header is replaced by ResultsHeader, which measures its height again only
    // when what it depends on changes.
    setHorizontalHeader(new ResultsHeader(this));
    // The view shows the proxy, never rows_ directly, so every row index it hands out is a shown
    // row and must go through model_row.
    setModel(order_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab leaves the list; the arrows move inside it.
    setTabKeyNavigation(false);

    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ResultsList::on_header_clicked);
    // A new column layout has no sorted column any more.
    connect(rows_, &QAbstractItemModel::columnsInserted, this, &ResultsList::forget_sort);
    connect(rows_, &QAbstractItemModel::columnsRemoved, this, &ResultsList::forget_sort);
    // A new search starts at the rows' beginning, names in view.
    connect(rows_, &QAbstractItemModel::modelReset, this,
            [this] { horizontalScrollBar()->setValue(0); });
    // The count follows rows shown and rows written, a row the filter hides
    // included.
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(order_, changed, this, &ResultsList::count_filtered_rows);
        connect(rows_, changed, this, &ResultsList::count_filtered_rows);
    }
    // A layout change or reset of the proxy can alter how many rows are shown without any row
    // signal, so the count follows these too.
    connect(order_, &QAbstractItemModel::layoutChanged, this, &ResultsList::count_filtered_rows);
    connect(order_, &QAbstractItemModel::modelReset, this, &ResultsList::count_filtered_rows);

    filter_bar_->setObjectName(name + QStringLiteral(u".筛选栏"));
    auto* bar = new QHBoxLayout(filter_bar_);
    bar->setContentsMargins(0, 0, 4, 0);
    bar->setSpacing(4);
    bar->addWidget(filter_, 1);
    bar->addWidget(count_);
    filter_->setObjectName(name + QStringLiteral(u".筛选"));
    filter_->setAccessibleName(QStringLiteral(u"筛选结果"));
    filter_->setPlaceholderText(QStringLiteral(u"筛选：只显示含有这些文字的行（Esc 关闭）"));
    filter_->setClearButtonEnabled(true);
    // The list watches the line's keys so that Escape closes the filter; see eventFilter.
    filter_->installEventFilter(this);
    count_->setObjectName(name + QStringLiteral(u".筛选计数"));
    filter_bar_->setAutoFillBackground(true);
    filter_bar_->hide();
    // Each keystroke filters again at once, and the count is refreshed here as well as by the
    // proxy's signals.
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        order_->set_filter_text(text);
        count_filtered_rows();
    });

    note_->setObjectName(name + QStringLiteral(u".提示"));
    note_->setAutoFillBackground(true);
    note_->setBackgroundRole(QPalette::ToolTipBase);
    note_->setForegroundRole(QPalette::ToolTipText);
    note_->setMargin(3);
    note_->hide();
    // Single-shot, and show_note restarts it, so each note gets the full time after the latest
    // one.
    note_timer_->setSingleShot(true);
    connect(note_timer_, &QTimer::timeout, note_, &QWidget::hide);

    warning_->setObjectName(name + QStringLiteral(u".警告"));
    warning_->setAutoFillBackground(true);
    warning_->setBackgroundRole(QPalette::ToolTipBase);
    warning_->setForegroundRole(QPalette::ToolTipText);
    warning_->setMargin(2);
    warning_->hide();

    // A window-wide shortcut: Ctrl+F opens the filter wherever the focus is in the window, not
    // only on the list.
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, &ResultsList::open_filter);
}

// Replaces the chooser for every list; an empty function brings back the file dialog.
void set_export_path_chooser(ExportPathChooser chooser) {
    export_path_chooser() = std::move(chooser);
}

QLineEdit* filter_line(const ResultsList& list) {
    return list.filter_;
}

QLabel* filter_count(const ResultsList& list) {
    return list.count_;
}

QLabel* note_label(const ResultsList& list) {
    return list.note_;
}

// Maps a row as shown, after sorting and filtering, to the index the passes wrote it at in rows_,
// through column 0 of the proxy.
int ResultsList::model_row(int shown_row) const {
    return order_->mapToSource(order_->index(shown_row, 0)).row();
}

// A column outside rows_ is rejected before anything is touched, so the sort and the indicator
// stay as they were.
bool ResultsList::sort_by(int column, Qt::SortOrder order) {
    if (column < 0 || column >= rows_->columnCount()) return false;
    order_->sort(column, order);
    // Remembered so that the next click on the same column can reverse the order.
    sorted_column_ = column;
    sorted_order_ = order;
    horizontalHeader()->setSortIndicator(column, order);
    horizontalHeader()->setSortIndicatorShown(true);
    return true;
}

// Only a click on the column already sorted ascending sorts it descending; any other click sorts
// ascending. Example: three clicks on column 2 go ascending, descending, ascending.
void ResultsList::on_header_clicked(int column) {
    const Qt::SortOrder order = column == sorted_column_ && sorted_order_ == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    sort_by(column, order);
}

// With sorted_column_ at -1, the next header click on any column sorts it ascending; the indicator
// is hidden along with the proxy's sort.
void ResultsList::forget_sort() {
    sorted_column_ = -1;
    order_->sort(-1);
    horizontalHeader()->setSortIndicatorShown(false);
}

// The bar is shown first, because count_filtered_rows does nothing while it is hidden.
// updateGeometries then gives it room below the rows, and selecting the text lets typing replace
// an earlier filter.
void ResultsList::open_filter() {
    filter_bar_->show();
    count_filtered_rows();
    updateGeometries();
    filter_->setFocus(Qt::ShortcutFocusReason);
    filter_->selectAll();
}

// Focus is read before hiding, because hiding the bar moves the focus away; it returns to the list
// only if the filter line had it. Clearing the line empties the proxy's filter through
// textChanged.
void ResultsList::close_filter() {
    const bool had_focus = filter_->hasFocus();
    filter_bar_->hide();
    filter_->clear();
    updateGeometries();
    if (had_focus) setFocus(Qt::OtherFocusReason);
}

bool ResultsList::filter_open() const {
    return !filter_bar_->isHidden();
}

// Does nothing while the bar is hidden, so rows written during a search cost no label update. The
// shown rows come first, then all rows of the model.
void ResultsList::count_filtered_rows() {
    if (!filter_open()) return;
    count_->setText(QStringLiteral(u"%1 / %2").arg(order_->rowCount()).arg(rows_->rowCount()));
}

// The panel, the warning line and the filter line sit below the rows, in
// that order, above the horizontal scroll bar; the rows' area gives up their
// height while they are open. The note sits over the rows' bottom right
// corner.
void ResultsList::updateGeometries() {
    // The base class lays out its headers and scroll bars first. The margin then shrinks the
    // viewport, and it is set only when the height changed, so a call that changes nothing
    // triggers no new layout.
    QTableView::updateGeometries();
    QMargins margins = viewportMargins();
    // Example: a panel 30 pixels high, a hidden warning and a filter bar 26 pixels high give a
    // bottom margin of 56.
    const int height = (panel_shown() ? panel_->sizeHint().height() : 0) +
                       (warning_->isHidden() ? 0 : warning_->sizeHint().height()) +
                       (filter_open() ? filter_bar_->sizeHint().height() : 0);
    if (margins.bottom() != height) {
        margins.setBottom(height);
        setViewportMargins(margins);
    }
    place_overlays();
}

// Stacks the open strips from just below the viewport, each as wide as the viewport and as tall as
// its size hint, raised above the view's other children.
void ResultsList::place_overlays() {
    const QRect rows = viewport()->geometry();
    int top = rows.bottom() + 1;
    if (panel_shown()) {
        const int height = panel_->sizeHint().height();
        panel_->setGeometry(rows.left(), top, rows.width(), height);
        panel_->raise();
        top += height;
    }
    if (!warning_->isHidden()) {
        const int height = warning_->sizeHint().height();
        warning_->setGeometry(rows.left(), top, rows.width(), height);
        warning_->raise();
        top += height;
    }
    if (filter_open()) {
        filter_bar_->setGeometry(rows.left(), top, rows.width(), filter_bar_->sizeHint().height());
        filter_bar_->raise();
    }
    if (!note_->isHidden()) {
        const QSize size = note_->sizeHint();
        // The note's right and bottom edges sit 4 pixels inside the viewport's bottom right
        // corner.
        note_->setGeometry(rows.right() + 1 - size.width() - 4,
                           rows.bottom() + 1 - size.height() - 4, size.width(), size.height());
        note_->raise();
    }
}

// The warning and the hint are kept apart, so either can change without losing the other;
// show_warning_line joins them.
void ResultsList::set_warning(const QString& text) {
    warning_text_ = text;
    show_warning_line();
}

void ResultsList::set_markup_hint(const QString& text) {
    hint_text_ = text;
    show_warning_line();
}

// The hint first, the patterns that gave up after it, each when it has
// something to say.
void ResultsList::show_warning_line() {
    QStringList parts;
    for (const QString& part : {hint_text_, warning_text_})
        if (!part.isEmpty()) parts << part;
    const QString text = parts.join(QStringLiteral(u"　·　"));
    // Told again on every page: only a change costs the list a new layout.
    if (text == warning_->text() && warning_->isHidden() == text.isEmpty()) return;
    warning_->setText(text);
    warning_->setToolTip(text);
    // An empty text hides the line, and updateGeometries gives its height back to the rows.
    warning_->setHidden(text.isEmpty());
    updateGeometries();
}

// `panel` must not be null, since it is used at once; reparenting makes the list its owner.
void ResultsList::set_panel(QWidget* panel) {
    panel_ = panel;
    panel->setParent(this);
    // Shown, hidden or grown, the panel takes its room below the rows anew.
    panel->installEventFilter(this);
    updateGeometries();
}

bool ResultsList::panel_shown() const {
    return panel_ && !panel_->isHidden();
}

// Each call replaces the text and restarts the timer. place_overlays runs again because the note's
// size follows its text.
void ResultsList::show_note(const QString& text) {
    note_->setText(text);
    note_->show();
    place_overlays();
    note_timer_->start(kNoteMs);
}

void ResultsList::copy_text(const QString& text) {
    QApplication::clipboard()->setText(text);
    show_note(QStringLiteral(u"已复制"));
}

// Panel events are never swallowed: after the new layout they go on to QTableView's filter.
bool ResultsList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                              event->type() == QEvent::LayoutRequest))
        updateGeometries();
    if (watched == filter_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Escape belongs to the filter line while it has the focus: a window
        // shortcut on Escape does not take it away.
        auto* key = static_cast<QKeyEvent*>(event);
        // ShortcutOverride is accepted so that Qt delivers Escape as a key press instead of firing
        // a shortcut. Only the KeyPress closes the filter, so one Escape closes it once, and
        // Escape with a modifier passes on.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            if (event->type() == QEvent::KeyPress) close_filter();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// Walks the proxy top to bottom; while a filter is set, only matching rows appear.
QList<int> ResultsList::shown_rows() const {
    QList<int> rows;
    const int count = order_->rowCount();
    rows.reserve(count);
    for (int r = 0; r < count; ++r) rows << model_row(r);
    return rows;
}

// Selected rows come in selection order, so they are sorted by shown position before mapping.
// Example: selecting shown rows 5 then 2 gives the model rows of 2 and 5, in that order.
QList<int> ResultsList::selected_rows() const {
    QList<int> shown;
    for (const QModelIndex& index : selectionModel()->selectedRows()) shown << index.row();
    std::sort(shown.begin(), shown.end());
    QList<int> rows;
    for (int row : shown) rows << model_row(row);
    return rows;
}

// The current row counts only while it is selected; a current row deselected with Ctrl falls
// through to the topmost selected row.
int ResultsList::selected_row() const {
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return model_row(current.row());
    const QList<int> rows = selected_rows();
    return rows.isEmpty() ? -1 : rows.front();
}

void ResultsList::copy_selected_rows() {
    QList<QStringList> rows;
    // With nothing selected, nothing is copied and no note is shown.
    for (int row : selected_rows()) rows << rows_->row_texts(row);
    if (!rows.isEmpty()) copy_text(rows_as_tsv(rows));
}

// The header takes every column title of rows_; the rows follow the shown order, and rows the
// filter hides are left out.
bool ResultsList::export_csv(const QString& path) const {
    QStringList header;
    for (int c = 0; c < rows_->columnCount(); ++c) header << rows_->title(c);
    QList<QStringList> rows;
    for (int row : shown_rows()) rows << rows_->row_texts(row);
    const QByteArray csv = rows_as_csv(header, rows);
    // Never through a symbolic link planted at the chosen name.
    return files::save_file(QFile::encodeName(path).toStdString(),
                            std::string_view(csv.constData(), static_cast<size_t>(csv.size()))) ==
           files::Saved::yes;
}

// Suggests a file in the user's documents folder. An empty path means the user cancelled, and
// nothing is said. On a failed write, a path that is a symbolic link gets a message of its own.
void ResultsList::export_chosen() {
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral(u"搜索结果.csv"));
    const QString path = export_path_chooser() ? export_path_chooser()(suggested)
                                               : QFileDialog::getSaveFileName(
                                                     this, QStringLiteral(u"导出 CSV"), suggested,
                                                     QStringLiteral(u"CSV (*.csv)"));
    if (path.isEmpty() || export_csv(path)) return;
    run_modal_message(
        {(QFileInfo(path).isSymLink() ? "所选文件是符号链接，未写入：" : "无法写入文件：") +
             to_text(QDir::toNativeSeparators(path)),
         0,
         {}});
}

// The items capture the model row, not a shown row, so sorting or filtering while the menu is open
// does not point them at another row. Items that need a row are greyed out for -1, and the link is
// always the last column.
QMenu* ResultsList::make_context_menu(int row) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral(u"结果菜单"));
    const bool on_row = row >= 0 && row < rows_->rowCount();
    const int link_column = rows_->columnCount() - 1;
    auto add = [&](const char16_t* caption, bool enabled, auto action) {
        QAction* item = menu->addAction(QString::fromUtf16(caption), this, action);
        item->setEnabled(enabled);
    };
    // Opening needs a non-empty link; copying an empty one stays enabled.
    add(u"打开链接", on_row && !rows_->cell_text(row, link_column).isEmpty(),
        [this, row, link_column] {
            if (open_link_) open_link_(rows_->cell_bytes(row, link_column));
        });
    add(u"复制链接", on_row,
        [this, row, link_column] { copy_text(rows_->cell_text(row, link_column)); });
    add(u"复制名称", on_row, [this, row] { copy_text(rows_->cell_text(row, 0)); });
    add(u"复制整行", on_row, [this, row] { copy_text(rows_as_tsv({rows_->row_texts(row)})); });
    menu->addSeparator();
    // Export is greyed out while no row is shown.
    add(u"导出 CSV…", order_->rowCount() > 0, [this] { export_chosen(); });
    menu->addSeparator();
    add(u"检查来源", bool(check_sources_), [this] {
        if (check_sources_) check_sources_();
    });
    return menu;
}

// A mouse menu takes the row under the pointer. A keyboard menu takes the current row and opens at
// the bottom-left corner of its first cell. A target row not yet selected is selected, so that the
// menu and Ctrl+C act on the same row.
void ResultsList::contextMenuEvent(QContextMenuEvent* event) {
    int shown = currentIndex().row();
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        shown = rowAt(event->pos().y());  // viewport coordinates
    } else if (shown >= 0) {
        const QRect cell = visualRect(order_->index(shown, 0));
        at = viewport()->mapToGlobal(cell.bottomLeft());
    }
    if (shown >= 0 && !selectionModel()->isRowSelected(shown, QModelIndex())) selectRow(shown);
    // The menu lives only as long as exec runs; the unique_ptr deletes it once the user chooses an
    // item or dismisses it.
    std::unique_ptr<QMenu> menu(make_context_menu(shown >= 0 ? model_row(shown) : -1));
    menu->exec(at);
}

void ResultsList::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C copies whole selected rows as tab-separated text instead of QTableView's copy of the
    // current cell.
    if (event->matches(QKeySequence::Copy)) {
        copy_selected_rows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace tumbrix
