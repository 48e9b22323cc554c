#pragma once
// The results list 超级列表框1: a report-style list whose rows the page passes
// write by index. For the user it adds what a list of results needs, none of
// which moves a row under a writing pass:
// - a context menu on a row (open the link, copy the link, the name or the
//   row; export the list as CSV), Ctrl+C for the selected rows as
//   tab-separated text;
// - a header click sorts by that column, sizes by byte count, but only while
//   no search writes into the list: then the click is refused, not kept;
// - Ctrl+F opens a filter line over the bottom of the list that hides the rows
//   not holding its text; Escape closes it and shows every row. Rows are only
//   hidden, never removed, so row indexes stay what the passes wrote.
#include <QTableWidget>
#include <functional>

#include "text/text.h"

class QLineEdit;
class QMenu;

namespace tumbrix {

class ResultsList : public QTableWidget {
    Q_OBJECT
  public:
    // The text a cell was given is kept byte for byte beside its shown form.
    static constexpr int kCellBytesRole = Qt::UserRole + 1;

    ResultsList(const QString& name, QWidget* parent);

    void set_cell(int row, int column, const Text& text);
    Text cell_bytes(int row, int column) const;

    // True while a search writes into the list; sorting is refused meanwhile.
    void set_writing_check(std::function<bool()> writing) { writing_ = std::move(writing); }
    // Hands a row's link (the bytes of its last column) on, as a double-click does.
    void set_link_opener(std::function<void(const Text&)> open) { open_link_ = std::move(open); }
    // The column with this title sorts by byte count.
    void set_size_column_title(const QString& title) { size_title_ = title; }

    // Sorts the rows by `column`; false, and nothing changes, while a search
    // writes into the list.
    bool sort_by(int column, Qt::SortOrder order);

    void open_filter();
    // Closes the filter line and shows every row.
    void close_filter();
    bool filter_open() const;

    QStringList row_texts(int row) const;
    // The selected rows that are shown, top to bottom.
    QList<int> selected_shown_rows() const;
    void copy_selected_rows() const;
    // The whole list, every row in its order, as a CSV file; false when the
    // file cannot be written.
    bool export_csv(const QString& path) const;

    // The context menu of `row` (-1: no row under the pointer). The caller
    // owns it.
    QMenu* make_context_menu(int row);

  signals:
    void sort_refused();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Tests reach the filter line through results_list_testing.h.
    friend QLineEdit* filter_line(const ResultsList& list);

    void on_header_clicked(int column);
    void forget_sort();
    void filter_rows(int first, int last);
    bool row_matches(int row, const QString& filter) const;
    void place_filter_line();
    void export_chosen();

    QLineEdit* filter_;
    std::function<bool()> writing_;
    std::function<void(const Text&)> open_link_;
    QString size_title_;
    int sorted_column_ = -1;
    Qt::SortOrder sorted_order_ = Qt::AscendingOrder;
};

}  // namespace tumbrix
