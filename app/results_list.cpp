#include "app/results_list.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "app/message_box.h"
#include "app/qt_text.h"
#include "app/result_rows.h"
#include "app/result_size.h"
#include "app/results_header.h"
#include "app/results_list_testing.h"
#include "platform/files.h"

namespace tumbrix {
namespace {

ExportPathChooser& export_path_chooser() {
    static ExportPathChooser chooser;
    return chooser;
}

void to_clipboard(const QString& text) {
    QApplication::clipboard()->setText(text);
}

}  // namespace

ResultsList::ResultsList(const QString& name, QWidget* parent)
    : QTableWidget(parent), filter_(new QLineEdit(this)) {
    setObjectName(name);
    setAccessibleName(QStringLiteral(u"搜索结果"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalHeader(new ResultsHeader(this));

    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ResultsList::on_header_clicked);

    // A row the passes append, or a cell they fill, is filtered as it comes.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                forget_sort();  // a row appended at the end is out of the order shown
                filter_rows(first, last);
            });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                filter_rows(from.row(), to.row());
            });
    // Nor does a cleared list or a new column layout.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (rowCount() == 0) forget_sort();
    });
    connect(model(), &QAbstractItemModel::columnsInserted, this, &ResultsList::forget_sort);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, &ResultsList::forget_sort);

    filter_->setObjectName(name + QStringLiteral(u".筛选"));
    filter_->setAccessibleName(QStringLiteral(u"筛选结果"));
    filter_->setPlaceholderText(QStringLiteral(u"筛选：只显示含有这些文字的行（Esc 关闭）"));
    filter_->setClearButtonEnabled(true);
    filter_->hide();
    filter_->installEventFilter(this);
    connect(filter_, &QLineEdit::textChanged, this, [this] { filter_rows(0, rowCount() - 1); });

    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, &ResultsList::open_filter);
}

void ResultsList::set_cell(int row, int column, const Text& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    auto* item = new QTableWidgetItem(to_qstring(text));
    item->setData(kCellBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    setItem(row, column, item);
}

Text ResultsList::cell_bytes(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    if (!cell) return Text();
    const QByteArray bytes = cell->data(kCellBytesRole).toByteArray();
    return Text(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void set_export_path_chooser(ExportPathChooser chooser) {
    export_path_chooser() = std::move(chooser);
}

QLineEdit* filter_line(const ResultsList& list) {
    return list.filter_;
}

// Sizes sort by byte count and other columns by their text; either way the
// cells without a value (no size, an empty cell) stay last in both orders.
bool ResultsList::sort_by(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return false;
    if (writing_ && writing_()) {
        emit sort_refused();
        return false;
    }
    const int rows = rowCount();
    const int columns = columnCount();
    const QTableWidgetItem* title = horizontalHeaderItem(column);
    const bool by_size = !size_title_.isEmpty() && title && title->text() == size_title_;

    std::vector<QString> keys(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const QTableWidgetItem* cell = item(r, column);
        keys[static_cast<size_t>(r)] = cell ? cell->text() : QString();
    }
    auto has_value = [&](int r) {
        const QString& key = keys[static_cast<size_t>(r)];
        return by_size ? size_in_bytes(key).has_value() : !key.isEmpty();
    };
    auto before = [&](int a, int b) {
        const QString& x = keys[static_cast<size_t>(a)];
        const QString& y = keys[static_cast<size_t>(b)];
        return by_size ? size_before(x, y) : QString::localeAwareCompare(x, y) < 0;
    };
    std::vector<int> order_of_rows(static_cast<size_t>(rows));
    std::iota(order_of_rows.begin(), order_of_rows.end(), 0);
    const auto valued =
        std::stable_partition(order_of_rows.begin(), order_of_rows.end(), has_value);
    std::stable_sort(order_of_rows.begin(), valued, [&](int a, int b) {
        return order == Qt::AscendingOrder ? before(a, b) : before(b, a);
    });

    std::vector<std::vector<QTableWidgetItem*>> taken(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) taken[static_cast<size_t>(r)].push_back(takeItem(r, c));
    }
    for (int r = 0; r < rows; ++r) {
        const auto& cells = taken[static_cast<size_t>(order_of_rows[static_cast<size_t>(r)])];
        for (int c = 0; c < columns; ++c) setItem(r, c, cells[static_cast<size_t>(c)]);
    }
    clearSelection();
    sorted_column_ = column;
    sorted_order_ = order;
    horizontalHeader()->setSortIndicator(column, order);
    horizontalHeader()->setSortIndicatorShown(true);
    filter_rows(0, rows - 1);
    return true;
}

void ResultsList::on_header_clicked(int column) {
    const Qt::SortOrder order = column == sorted_column_ && sorted_order_ == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    if (!sort_by(column, order) && isVisible()) {
        QToolTip::showText(QCursor::pos(), QStringLiteral(u"搜索进行中，结束后才能排序"), this);
    }
}

void ResultsList::forget_sort() {
    sorted_column_ = -1;
    horizontalHeader()->setSortIndicatorShown(false);
}

void ResultsList::open_filter() {
    filter_->show();
    updateGeometries();
    filter_->setFocus(Qt::ShortcutFocusReason);
    filter_->selectAll();
}

void ResultsList::close_filter() {
    const bool had_focus = filter_->hasFocus();
    filter_->hide();
    filter_->clear();
    filter_rows(0, rowCount() - 1);
    updateGeometries();
    if (had_focus) setFocus(Qt::OtherFocusReason);
}

bool ResultsList::filter_open() const {
    return !filter_->isHidden();
}

bool ResultsList::row_matches(int row, const QString& filter) const {
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* cell = item(row, c);
        if (cell && cell->text().contains(filter, Qt::CaseInsensitive)) return true;
    }
    return false;
}

void ResultsList::filter_rows(int first, int last) {
    const QString filter = filter_->text();
    for (int row = std::max(first, 0); row <= last && row < rowCount(); ++row)
        setRowHidden(row, !filter.isEmpty() && !row_matches(row, filter));
}

// The filter line sits below the rows, above the horizontal scroll bar; the
// rows' area gives up its height while the line is open.
void ResultsList::updateGeometries() {
    QTableWidget::updateGeometries();
    if (!filter_open()) return;
    QMargins margins = viewportMargins();
    const int height = filter_->sizeHint().height();
    if (margins.bottom() != height) {
        margins.setBottom(height);
        setViewportMargins(margins);
    }
    place_filter_line();
}

void ResultsList::place_filter_line() {
    const QRect rows = viewport()->geometry();
    filter_->setGeometry(rows.left(), rows.bottom() + 1, rows.width(), viewportMargins().bottom());
    filter_->raise();
}

bool ResultsList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Escape belongs to the filter line while it has the focus: a window
        // shortcut on Escape does not take it away.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            if (event->type() == QEvent::KeyPress) close_filter();
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

QStringList ResultsList::row_texts(int row) const {
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* cell = item(row, c);
        cells << (cell ? cell->text() : QString());
    }
    return cells;
}

QList<int> ResultsList::selected_shown_rows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (!isRowHidden(index.row())) rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ResultsList::copy_selected_rows() const {
    QList<QStringList> rows;
    for (int row : selected_shown_rows()) rows << row_texts(row);
    if (!rows.isEmpty()) to_clipboard(rows_as_tsv(rows));
}

bool ResultsList::export_csv(const QString& path) const {
    QStringList header;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* title = horizontalHeaderItem(c);
        header << (title ? title->text() : QString());
    }
    QList<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row) rows << row_texts(row);
    const QByteArray csv = rows_as_csv(header, rows);
    // Never through a symbolic link planted at the chosen name.
    return files::save_file(QFile::encodeName(path).toStdString(),
                            std::string_view(csv.constData(), static_cast<size_t>(csv.size()))) ==
           files::Saved::yes;
}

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

QMenu* ResultsList::make_context_menu(int row) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral(u"结果菜单"));
    const bool on_row = row >= 0 && row < rowCount();
    const int link_column = columnCount() - 1;
    auto add = [&](const char16_t* caption, bool enabled, auto action) {
        QAction* item = menu->addAction(QString::fromUtf16(caption), this, action);
        item->setEnabled(enabled);
    };
    add(u"打开链接", on_row && !cell_bytes(row, link_column).empty(), [this, row, link_column] {
        if (open_link_) open_link_(cell_bytes(row, link_column));
    });
    add(u"复制链接", on_row, [this, row, link_column] {
        const QTableWidgetItem* cell = item(row, link_column);
        to_clipboard(cell ? cell->text() : QString());
    });
    add(u"复制名称", on_row, [this, row] {
        const QTableWidgetItem* cell = item(row, 0);
        to_clipboard(cell ? cell->text() : QString());
    });
    add(u"复制整行", on_row, [this, row] { to_clipboard(rows_as_tsv({row_texts(row)})); });
    menu->addSeparator();
    add(u"导出 CSV…", rowCount() > 0, [this] { export_chosen(); });
    return menu;
}

void ResultsList::contextMenuEvent(QContextMenuEvent* event) {
    int row = currentRow();
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        row = rowAt(event->pos().y());  // viewport coordinates
    } else if (row >= 0) {
        const QRect cell = visualRect(model()->index(row, 0));
        at = viewport()->mapToGlobal(cell.bottomLeft());
    }
    if (row >= 0 && !selectionModel()->isRowSelected(row, QModelIndex())) selectRow(row);
    std::unique_ptr<QMenu> menu(make_context_menu(row));
    menu->exec(at);
}

void ResultsList::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy_selected_rows();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace tumbrix
