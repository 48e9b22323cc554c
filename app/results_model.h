#pragma once
// The rows of the results list as the page passes write them, and the order
// and selection the user sees them in.
//
// ResultsModel is append-only: rows keep the index they were appended at, so
// a pass writes and reads its cells by that index whatever the view shows.
// A pass appends a row and then writes its cells one by one; the views learn
// of new rows whole, together, when the thread next handles its events (a
// page's rows at once): one insertion each at its sorted place, where a row
// shown empty would be placed and then moved again for each cell.
// Columns are a title each and a vector of cells, so a column can be added or
// taken away while rows are listed (its cells start empty). A cell holds its
// text once, as shown; only a cell whose bytes its shown text does not give
// back (a character cut in half) keeps its bytes beside it.
//
// ResultsOrder stands between the model and the view: it sorts and filters,
// and rows arriving later take their sorted place and are filtered as they
// come. Sizes sort by byte count, read once per cell, cells without a value
// (no size, an empty cell) last in both orders.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <unordered_map>
#include <vector>

#include "text/text.h"

namespace tumbrix {

class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ResultsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Every row appended, shown yet or not.
    int size() const { return rows_; }
    // Appends a row of empty cells; gives its index. The views learn of it
    // when the thread next handles its events, or at show_new_rows().
    int append_row();
    // Tells the views of the rows appended since they last learned of any.
    void show_new_rows();
    // Out of range: nothing.
    void set_cell(int row, int column, const Text& text);
    // The bytes a cell was given; out of range: empty.
    Text cell_bytes(int row, int column) const;
    // The text a cell shows; out of range: empty.
    const QString& cell_text(int row, int column) const;
    QStringList row_texts(int row) const;
    void clear_rows();

    // A column whose title is the size title holds sizes and sorts by them.
    void set_size_title(const QString& title) { size_title_ = title; }
    // `at` outside 0 … columnCount() appends.
    void insert_column(int at, const QString& title);
    void remove_column(int at);
    QString title(int column) const;
    bool holds_sizes(int column) const;
    // A size cell's byte count; negative when it names none.
    double size_key(int row, int column) const;

  private:
    struct Column {
        QString title;
        bool sizes = false;
        std::vector<QString> shown;
        std::vector<double> bytes;  // size columns only: byte count, or -1
    };
    bool in_range(int row, int column) const;
    static quint64 key(int row, int column);

    std::vector<Column> columns_;
    int rows_ = 0;
    int shown_rows_ = 0;  // the rows the views know of: rows_ once the new ones are shown
    bool showing_posted_ = false;
    std::unordered_map<quint64, Text> exact_bytes_;
    QString size_title_;
};

class ResultsOrder : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit ResultsOrder(ResultsModel* rows, QObject* parent = nullptr);

    // Shows only the rows holding `text` in a cell, letters in any case;
    // empty shows every row.
    void set_filter_text(const QString& text);
    const QString& filter_text() const { return filter_; }

  protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    ResultsModel* rows_;
    QString filter_;
};

}  // namespace tumbrix
