#pragma once
// The results list 超级列表框1: the rows the page passes write by index
// (ResultsModel), shown sorted and filtered as the user chooses
// (ResultsOrder). For the user it adds what a list of results needs, none of
// which moves a row under a writing pass:
// - a header click sorts by that column, sizes by byte count, at any time;
//   rows arriving later take their sorted place;
// - Ctrl+F opens a filter line over the bottom of the list that shows only
//   the rows holding its text, arriving rows included, and how many rows it
//   shows of how many ("12 / 84"); Escape closes it and shows every row;
// - a context menu on a row (open the link, copy the link, the name or the
//   row; export the rows shown as CSV), Ctrl+C for the selected rows as
//   tab-separated text; a copy says "已复制" briefly.
// Every action takes the rows the user sees and selected, in the order shown,
// and reaches them in the model by the index the passes wrote them at.
// Tab and Shift+Tab leave the list; the arrows move inside it.
#include <QTableView>
#include <functional>

#include "text/text.h"

class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace tumbrix {

class ResultsModel;
class ResultsOrder;

class ResultsList : public QTableView {
    Q_OBJECT
  public:
    ResultsList(const QString& name, QWidget* parent);

    ResultsModel& rows() const { return *rows_; }
    ResultsOrder& order() const { return *order_; }

    // Hands a row's link (the bytes of its last column) on, as a double-click
    // does.
    void set_link_opener(std::function<void(const Text&)> open) { open_link_ = std::move(open); }
    // What the menu's "检查来源" runs; without it the item is greyed out.
    void set_sources_checker(std::function<void()> check) { check_sources_ = std::move(check); }

    // Sorts the rows shown by `column`; false for no such column.
    bool sort_by(int column, Qt::SortOrder order);

    void open_filter();
    // Closes the filter line and shows every row.
    void close_filter();
    bool filter_open() const;

    // The model rows shown, top to bottom.
    QList<int> shown_rows() const;
    // The selected rows shown, top to bottom, as model rows.
    QList<int> selected_rows() const;
    // The model row of the row the user last clicked or moved to when it is
    // selected, else the topmost selected one; -1 when none is selected.
    int selected_row() const;
    void copy_selected_rows();
    // The rows shown, in their order, as a CSV file; false when the file
    // cannot be written.
    bool export_csv(const QString& path) const;

    // The context menu of model row `row` (-1: no row under the pointer).
    // The caller owns it.
    QMenu* make_context_menu(int row);

    // Says `text` briefly over the bottom of the list.
    void show_note(const QString& text);
    // Says `text` on a line of its own below the rows until it is said again;
    // the empty text closes the line. The rows' area gives up its height.
    void set_warning(const QString& text);
    // Shows `panel` below the rows, above the warning line, while it is not
    // hidden; the rows' area gives up its height. The list takes it over.
    void set_panel(QWidget* panel);
    // Says beside the warning, on the same line, that a source's page may
    // have changed its markup; the empty text takes it away.
    void set_markup_hint(const QString& text);
    // Copies `text` and says so.
    void copy_text(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Tests reach the filter line and its count through results_list_testing.h.
    friend QLineEdit* filter_line(const ResultsList& list);
    friend QLabel* filter_count(const ResultsList& list);
    friend QLabel* note_label(const ResultsList& list);

    void on_header_clicked(int column);
    void forget_sort();
    void count_filtered_rows();
    void place_overlays();
    void export_chosen();
    int model_row(int shown_row) const;
    bool panel_shown() const;
    void show_warning_line();

    ResultsModel* rows_;
    ResultsOrder* order_;
    QWidget* filter_bar_;
    QLineEdit* filter_;
    QLabel* count_;
    QLabel* note_;
    QTimer* note_timer_;
    QLabel* warning_;
    QWidget* panel_ = nullptr;
    QString warning_text_;
    QString hint_text_;
    std::function<void(const Text&)> open_link_;
    std::function<void()> check_sources_;
    int sorted_column_ = -1;
    Qt::SortOrder sorted_order_ = Qt::AscendingOrder;
};

}  // namespace tumbrix
