/*
 * Keeps the results list's rows as per-column vectors of shown text and offers them to Qt views as
 * a flat table, with ResultsOrder sorting and filtering over it. Passes add a row with append_row
 * and fill it by index with set_cell. show_new_rows, posted once per batch, tells the views of
 * every row appended since the last time, in one insertion. A cell whose bytes do not come back
 * from its shown text keeps them in exact_bytes_, keyed by row and column, and insert_column and
 * remove_column rekey these as columns shift. Size columns also cache a byte count per row, which
 * lessThan reads.
 */
#include "app/results_model.h"

#include <algorithm>

#include "app/qt_text.h"
#include "app/result_size.h"

namespace tumbrix {
namespace {

// Empty text counts as ASCII too; set_cell uses this to skip the round-trip check for texts with
// no byte at or above 0x80.
bool is_ascii(const Text& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A static empty string, so cell_text can hand back a reference for out-of-range cells without
// pointing at a temporary.
const QString& empty_text() {
    static const QString empty;
    return empty;
}

}  // namespace

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    // Counts only the rows the views have been told of, so a view never sees a row whose insertion
    // it was not told about.
    return parent.isValid() ? 0 : shown_rows_;
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    // Only the display role is served; other roles and out-of-range cells give an invalid
    // QVariant.
    if (role != Qt::DisplayRole || !in_range(index.row(), index.column())) return {};
    return cell_text(index.row(), index.column());
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount())
        return columns_[static_cast<size_t>(section)].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Checks against every appended row, not only those shown, so passes can write and read cells of
// rows the views do not know of yet.
bool ResultsModel::in_range(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columnCount();
}

// Packs the row into the high 32 bits and the column into the low 32: row 3, column 1 gives
// 0x0000000300000001. insert_column and remove_column unpack keys the same way.
quint64 ResultsModel::key(int row, int column) {
    return (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(column);
}

// Grows every column by one empty cell, and by -1 (no size) in size columns. show_new_rows is
// posted at most once until it runs, so 50 rows appended in one pass reach the views as one
// insertion.
int ResultsModel::append_row() {
    const int row = rows_;
    for (Column& column : columns_) {
        column.shown.emplace_back();
        if (column.sizes) column.bytes.push_back(-1);
    }
    ++rows_;
    if (!showing_posted_) {
        showing_posted_ = true;
        QMetaObject::invokeMethod(this, &ResultsModel::show_new_rows, Qt::QueuedConnection);
    }
    return row;
}

// Clears the posted flag first, so a row appended later posts again. If this is called directly
// before the queued call arrives, the queued call finds nothing new and returns.
void ResultsModel::show_new_rows() {
    showing_posted_ = false;
    if (shown_rows_ >= rows_) return;
    beginInsertRows({}, shown_rows_, rows_ - 1);
    shown_rows_ = rows_;
    endInsertRows();
}

// Stores the shown text and drops or keeps the exact bytes; for a size column it also caches the
// byte count, or -1 when size_in_bytes gives none.
void ResultsModel::set_cell(int row, int column, const Text& text) {
    if (!in_range(row, column)) return;
    Column& c = columns_[static_cast<size_t>(column)];
    QString shown = to_qstring(text);
    // A text in GBK comes back from its shown form byte for byte; only a
    // malformed one (half a character) keeps its bytes as well.
    if (is_ascii(text) || to_text(shown) == text) {
        exact_bytes_.erase(key(row, column));
    } else {
        exact_bytes_[key(row, column)] = text;
    }
    if (c.sizes) c.bytes[static_cast<size_t>(row)] = size_in_bytes(shown).value_or(-1);
    c.shown[static_cast<size_t>(row)] = std::move(shown);
    if (row >= shown_rows_) return;  // the views learn of the row with its cells
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

// Kept bytes win; any other cell's shown text converts back to exactly the bytes it was set with,
// as set_cell checked. The emptiness test skips hashing when no cell keeps bytes.
Text ResultsModel::cell_bytes(int row, int column) const {
    if (!in_range(row, column)) return Text();
    if (!exact_bytes_.empty()) {
        auto it = exact_bytes_.find(key(row, column));
        if (it != exact_bytes_.end()) return it->second;
    }
    return to_text(cell_text(row, column));
}

const QString& ResultsModel::cell_text(int row, int column) const {
    if (!in_range(row, column)) return empty_text();
    return columns_[static_cast<size_t>(column)].shown[static_cast<size_t>(row)];
}

QStringList ResultsModel::row_texts(int row) const {
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c) cells << cell_text(row, c);
    return cells;
}

// Swapping with empty vectors frees their storage, not only their elements; columns and titles
// stay. Both counts are reset inside the model reset, so the views see zero rows.
void ResultsModel::clear_rows() {
    beginResetModel();
    for (Column& column : columns_) {
        std::vector<QString>().swap(column.shown);
        std::vector<double>().swap(column.bytes);
    }
    exact_bytes_.clear();
    rows_ = 0;
    shown_rows_ = 0;
    endResetModel();
}

// Inserting at 1 moves a kept cell at (row 5, column 2) to column 3 and leaves one at column 0
// where it is. The new column is empty for every existing row, and it holds sizes only when its
// title equals a non-empty size title.
void ResultsModel::insert_column(int at, const QString& title) {
    if (at < 0 || at > columnCount()) at = columnCount();
    // Cells kept by their column index move with the columns after `at`.
    std::unordered_map<quint64, Text> moved;
    for (auto& [k, bytes] : exact_bytes_) {
        const int column = static_cast<int>(k & 0xFFFFFFFFu);
        const int row = static_cast<int>(k >> 32);
        moved[key(row, column >= at ? column + 1 : column)] = std::move(bytes);
    }
    beginInsertColumns({}, at, at);
    Column column;
    column.title = title;
    column.sizes = !size_title_.isEmpty() && title == size_title_;
    column.shown.resize(static_cast<size_t>(rows_));
    if (column.sizes) column.bytes.assign(static_cast<size_t>(rows_), -1);
    columns_.insert(columns_.begin() + at, std::move(column));
    exact_bytes_ = std::move(moved);
    endInsertColumns();
}

// Drops the kept bytes of the removed column and shifts those to its right one column left; an
// index out of range changes nothing.
void ResultsModel::remove_column(int at) {
    if (at < 0 || at >= columnCount()) return;
    std::unordered_map<quint64, Text> kept;
    for (auto& [k, bytes] : exact_bytes_) {
        const int column = static_cast<int>(k & 0xFFFFFFFFu);
        const int row = static_cast<int>(k >> 32);
        if (column != at) kept[key(row, column > at ? column - 1 : column)] = std::move(bytes);
    }
    beginRemoveColumns({}, at, at);
    columns_.erase(columns_.begin() + at);
    exact_bytes_ = std::move(kept);
    endRemoveColumns();
}

QString ResultsModel::title(int column) const {
    return column >= 0 && column < columnCount() ? columns_[static_cast<size_t>(column)].title
                                                 : QString();
}

bool ResultsModel::holds_sizes(int column) const {
    return column >= 0 && column < columnCount() && columns_[static_cast<size_t>(column)].sizes;
}

// -1 for a cell out of range, for a column without sizes, or for a size cell with no byte count.
double ResultsModel::size_key(int row, int column) const {
    if (!in_range(row, column) || !holds_sizes(column)) return -1;
    return columns_[static_cast<size_t>(column)].bytes[static_cast<size_t>(row)];
}

// Dynamic sorting and filtering let rows inserted later by show_new_rows take their sorted place
// and pass through filterAcceptsRow as they arrive.
ResultsOrder::ResultsOrder(ResultsModel* rows, QObject* parent)
    : QSortFilterProxyModel(parent), rows_(rows) {
    setSourceModel(rows);
    setDynamicSortFilter(true);
}

void ResultsOrder::set_filter_text(const QString& text) {
    if (text == filter_) return;
    filter_ = text;
    // The whole order is rebuilt at once: one layout change, where a change
    // per range of rows shown or hidden would cost the view a pass over every
    // row for each range.
    invalidate();
}

// Matches the filter against every column's shown text, ignoring case; a single match keeps the
// row.
bool ResultsOrder::filterAcceptsRow(int source_row, const QModelIndex&) const {
    if (filter_.isEmpty()) return true;
    for (int c = 0; c < rows_->columnCount(); ++c) {
        if (rows_->cell_text(source_row, c).contains(filter_, Qt::CaseInsensitive)) return true;
    }
    return false;
}

// Called as "left goes before right" in ascending order and as "right goes
// before left" in descending order; cells without a value answer so that
// they come last either way, and keep their arrival order among themselves.
bool ResultsOrder::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int column = left.column();
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    if (rows_->holds_sizes(column)) {
        const double a = rows_->size_key(left.row(), column);
        const double b = rows_->size_key(right.row(), column);
        // Ascending with a = 2048 and b = -1 answers true, so the sized row goes first. When both
        // are known or both are -1, the code falls through to a < b, and two -1 cells compare
        // equal.
        if ((a >= 0) != (b >= 0)) return ascending ? a >= 0 : b >= 0;
        return a < b;
    }
    const QString& a = rows_->cell_text(left.row(), column);
    const QString& b = rows_->cell_text(right.row(), column);
    if (a.isEmpty() != b.isEmpty()) return ascending ? !a.isEmpty() : !b.isEmpty();
    // Non-empty texts compare by the locale's collation, not by code point.
    return QString::localeAwareCompare(a, b) < 0;
}

}  // namespace tumbrix
