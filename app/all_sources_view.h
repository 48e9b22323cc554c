#pragma once
// The window's side of the searches held as values (search_control.h): the
// search of every source at once and that of a source a user's definitions
// add, both an AllSourcesSearch over the sources picked. Its sources run on
// threads of their own; what they find is gathered under a lock and carried
// to the GUI thread in one call per batch, so the GUI thread appends each
// batch's rows at once and never waits for a source. Each source's outcome
// is a line of a small panel below the rows, while it runs and when it ends.
// A browser source reads its pages through a browser page of its own, which
// the window keeps.
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "app/search_control.h"
#include "sources/all_sources_search.h"

class QGridLayout;
class QLabel;
class QWebEngineView;
class QWidget;

namespace tumbrix {

class GuiThreadInbox;
class ResultsList;

class AllSourcesView : public QObject, public HeldSearches {
    Q_OBJECT
  public:
    // `window` owns the view, the panel and the browser pages; `list` shows
    // the rows and the panel.
    AllSourcesView(QWidget* window, ResultsList* list);
    // Stops the search: no thread of it is left.
    ~AllSourcesView() override;

    void start(SourceDefinitions sources, const Text& keyword, bool name_sources) override;
    void stop() override;
    void leave_list() override;
    int link_column() const override;

    bool running() const { return search_ && search_->running(); }
    QWidget* panel() const { return panel_; }

    // The title of the column naming each row's sources.
    static constexpr const char16_t* kSourceTitle = u"来源";
    static constexpr int kSourceColumn = 2;

  private:
    class Sink;
    struct Batch;

    void take_batch(unsigned search);
    void show_report(const SourceReport& report);
    void end(const std::map<size_t, SourceReport>& reports);
    // Rows come in the order of their indexes: the list row of index i is
    // first_row_ + i.
    void list_row(size_t source, const FoundRow& row);
    QString captions_of(const std::vector<size_t>& sources) const;
    QWebEngineView* browser_page(const SourceDefinition& source);

    QWidget* window_;
    ResultsList* list_;
    GuiThreadInbox* inbox_;
    QWidget* panel_;
    QGridLayout* lines_;
    std::vector<QLabel*> labels_;
    std::map<Text, QWebEngineView*> browser_pages_;  // by source name

    unsigned search_number_ = 0;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<AllSourcesSearch> search_;
    std::vector<QString> captions_;  // of the searched sources, by their place
    std::map<size_t, SourceReport> reports_;
    bool running_ = false;  // until its end reaches the GUI thread
    bool stopped_ = false;  // by the user: the ending keeps the stop's look
    bool listing_ = false;  // its rows go to the list
    bool names_sources_ = false;
    int first_row_ = 0;  // the list row of the search's row 0
};

}  // namespace tumbrix
