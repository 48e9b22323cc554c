/*
 * Runs one search over several sources for the window and shows its results. start gives each
 * source a status label in the panel's grid and hands an AllSourcesSearch a Sink. The sources'
 * threads report to the Sink, which gathers rows, extra sources and reports into one Batch under a
 * mutex and posts a single take_batch call to the GUI thread per batch. take_batch appends the
 * rows to the results list, fills the source column, refreshes the labels and, at the end, sets
 * the status. A new start, or the destructor, stops the previous search before anything it uses is
 * replaced.
 */
#include "app/all_sources_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QWebEngineView>
#include <mutex>
#include <utility>

#include "app/gui_thread_inbox.h"
#include "app/qt_text.h"
#include "app/results_list.h"
#include "app/results_model.h"
#include "app/source_buttons.h"
#include "controls/controls.h"
#include "platform/browser_box.h"
#include "sources/search_end.h"
#include "sources/search_state.h"
#include "web/browser_page.h"

namespace tumbrix {
namespace {

constexpr int kPanelColumns = 2;
constexpr int kSourceColumnWidth = 90;

// A running source shows its row count once it has one. Stopped, and any outcome the switch does
// not return for, falls through to the stopped text with the count.
QString outcome_text(const SourceReport& report) {
    switch (report.outcome) {
        case SourceOutcome::running:
            return report.rows > 0 ? QStringLiteral(u"找到 %1 条").arg(report.rows)
                                   : QStringLiteral(u"搜索中");
        case SourceOutcome::done:
            return QStringLiteral(u"完毕 · %1 条").arg(report.rows);
        case SourceOutcome::nothing_found:
            return QStringLiteral(u"没有找到");
        case SourceOutcome::connection_failed:
            return QStringLiteral(u"连接失败");
        case SourceOutcome::markup_changed:
            return QStringLiteral(u"页面格式可能已变");
        case SourceOutcome::stopped:
            break;
    }
    return QStringLiteral(u"已停止 · %1 条").arg(report.rows);
}

// The status a search that ended by itself leaves: complete when a source
// gave rows, the failed fetches' status when every source failed, and
// nothing found otherwise (each source's line says why).
const char* ending_status(const std::map<size_t, SourceReport>& reports) {
    bool rows = false;
    // This starts true only when there are reports, so an empty map gives the nothing-found
    // status. Example: two sources, both connection_failed with 0 rows, give the failed status;
    // one source with 3 rows gives complete, whatever the other did.
    bool all_failed = !reports.empty();
    for (const auto& [source, report] : reports) {
        rows = rows || report.rows > 0;
        all_failed = all_failed && report.outcome == SourceOutcome::connection_failed;
    }
    if (rows) return kCompleteStatus;
    return all_failed ? "状态：连接失败，搜索已停止！" : kNothingFoundStatus;
}

}  // namespace

// What the sources told since the GUI thread last took it.
struct AllSourcesView::Batch {
    // One found row, with its index in the search's order (the list row is first_row_ + index) and
    // the source that listed it.
    struct Row {
        size_t index;
        size_t source;
        FoundRow row;
    };
    std::vector<Row> rows;
    // A row's index and every source it was also found at, for the source column.
    std::vector<std::pair<size_t, std::vector<size_t>>> also_from;
    // Holds the latest report of each source: a newer report of the same source within one batch
    // replaces the older one.
    std::map<size_t, SourceReport> reports;
    bool ended = false;
};

// Called on the sources' threads: it only gathers, and posts one call to the
// GUI thread when a batch begins. It never acts there (a stop from inside a
// sink call would wait for its own thread).
class AllSourcesView::Sink : public AllSourcesSink {
  public:
    Sink(GuiThreadInbox* inbox, std::function<void()> take) : inbox_(inbox), take_(take) {}

    void row_listed(size_t index, size_t source, const FoundRow& row) override {
        add([&](Batch& b) { b.rows.push_back({index, source, row}); });
    }
    void row_also_from(size_t index, const FoundRow&, const std::vector<size_t>& sources) override {
        add([&](Batch& b) { b.also_from.emplace_back(index, sources); });
    }
    void source_changed(const SourceReport& report) override {
        add([&](Batch& b) { b.reports[report.source] = report; });
    }
    void search_ended() override {
        add([](Batch& b) { b.ended = true; });
    }

    // Hands over the gathered batch and leaves an empty one. Clearing posted_ here makes the next
    // add post again.
    Batch take() {
        std::lock_guard lock(mutex_);
        posted_ = false;
        return std::exchange(batch_, {});
    }

  private:
    // Changes the batch under the lock and posts only when no post is pending, and the post
    // happens outside the lock. Example: 500 rows arriving before the GUI thread runs make one
    // post and one batch of 500.
    template <typename Add>
    void add(Add add) {
        bool post = false;
        {
            std::lock_guard lock(mutex_);
            add(batch_);
            post = !std::exchange(posted_, true);
        }
        if (post) inbox_->post(take_);
    }

    GuiThreadInbox* inbox_;
    std::function<void()> take_;
    std::mutex mutex_;
    Batch batch_;
    bool posted_ = false;
};

// The panel stays hidden until a search starts; the list is given the panel once, here.
AllSourcesView::AllSourcesView(QWidget* window, ResultsList* list)
    : QObject(window),
      window_(window),
      list_(list),
      inbox_(new GuiThreadInbox(this)),
      panel_(new QWidget),
      lines_(new QGridLayout(panel_)) {
    panel_->setObjectName(QStringLiteral(u"来源结果"));
    panel_->setAccessibleName(QStringLiteral(u"每个来源的结果"));
    panel_->setAutoFillBackground(true);
    panel_->setBackgroundRole(QPalette::AlternateBase);
    lines_->setContentsMargins(4, 2, 4, 2);
    lines_->setHorizontalSpacing(12);
    lines_->setVerticalSpacing(0);
    panel_->hide();
    list_->set_panel(panel_);
}

AllSourcesView::~AllSourcesView() {
    if (search_) search_->stop();
}

void AllSourcesView::start(SourceDefinitions sources, const Text& keyword, bool name_sources) {
    // One held search at a time: the one before ends here, with every thread,
    // and its column goes.
    leave_list();
    if (search_) search_->stop();
    // The search goes before the sink it was handed. The number then changes, so a take_batch
    // already posted for the old search returns without acting.
    search_.reset();
    sink_.reset();
    const unsigned number = ++search_number_;

    captions_.clear();
    reports_.clear();
    // The labels are rebuilt for each search, one per source in the new set.
    for (QLabel* label : labels_) delete label;
    labels_.clear();
    AllSourcesOptions options;
    std::map<size_t, QPointer<QWebEngineView>> pages;
    for (size_t i = 0; i < sources.size(); ++i) {
        captions_.push_back(source_caption(sources[i]));
        auto* label = new QLabel(panel_);
        label->setObjectName(QStringLiteral(u"来源结果.") + to_qstring(sources[i].name));
        // Two labels a row: source 3 lands at row 1, column 1.
        lines_->addWidget(label, static_cast<int>(i) / kPanelColumns,
                          static_cast<int>(i) % kPanelColumns);
        labels_.push_back(label);
        // Each line reads as searching with no rows until the source's first report.
        show_report({i, SourceOutcome::running, 0, 0});
        // Only sources that read through a browser get a page; browser_page keeps it by name for
        // later searches.
        if (reads_through_browser(sources[i])) pages[i] = browser_page(sources[i]);
    }
    // Runs on the sources' threads. A source without a page, or whose page has been destroyed (its
    // QPointer is then null), reads as empty text.
    options.browser_read = [pages](size_t source, const Text& url, RequestStop& stop) {
        const auto page = pages.find(source);
        return page == pages.end() || !page->second
                   ? Text()
                   : read_browser_page_from_thread(page->second.data(), url, stop);
    };

    names_sources_ = name_sources;
    if (names_sources_)
        list_insert_column(kSourceColumn, to_text(QString::fromUtf16(kSourceTitle)),
                           kSourceColumnWidth);
    // Rows already in the list stay, and this search's rows follow them.
    first_row_ = list_row_count();
    listing_ = true;
    running_ = true;
    stopped_ = false;
    panel_->show();

    // The take call carries this search's number, so take_batch can tell a stale post apart.
    sink_ = std::make_unique<Sink>(inbox_, [this, number] { take_batch(number); });
    search_ =
        std::make_unique<AllSourcesSearch>(std::move(sources), keyword, *sink_, std::move(options));
    search_->start();
}

// Only a running search is stopped. stopped_ makes its later end keep the stop's look instead of
// the ending status.
void AllSourcesView::stop() {
    if (!search_ || !running_) return;
    stopped_ = true;
    search_->stop();
}

// Removes the source column only if this search added it. Later batches then update the labels but
// add no rows.
void AllSourcesView::leave_list() {
    if (!listing_) return;
    listing_ = false;
    if (names_sources_) list_delete_column(kSourceColumn);
    names_sources_ = false;
    panel_->hide();
}

// With the source column at 2, the link sits in column 3; -1 otherwise.
int AllSourcesView::link_column() const {
    return names_sources_ ? kSourceColumn + 1 : -1;
}

void AllSourcesView::take_batch(unsigned search) {
    if (search != search_number_ || !sink_) return;  // a search before this one
    Batch batch = sink_->take();
    // After leave_list, rows and column updates are dropped, but reports and the end still reach
    // the panel and the status bar.
    if (listing_) {
        for (const Batch::Row& r : batch.rows) list_row(r.source, r.row);
        if (names_sources_) {
            ResultsModel& rows = list_->rows();
            for (const auto& [index, sources] : batch.also_from)
                rows.set_cell(first_row_ + static_cast<int>(index), kSourceColumn,
                              to_text(captions_of(sources)));
        }
    }
    for (const auto& [source, report] : batch.reports) show_report(report);
    // end is given every report so far, not only this batch's.
    if (batch.ended) end(reports_);
}

void AllSourcesView::list_row(size_t source, const FoundRow& row) {
    ResultsModel& rows = list_->rows();
    // Column 0 takes the title and column 1 the size. Caption and link then go to 2 and 3, or the
    // link alone to 2.
    const int at = rows.append_row();
    rows.set_cell(at, 0, row.title);
    rows.set_cell(at, 1, row.size);
    if (names_sources_) {
        rows.set_cell(at, kSourceColumn, to_text(captions_[source]));
        rows.set_cell(at, kSourceColumn + 1, row.link);
    } else {
        rows.set_cell(at, 2, row.link);
    }
}

QString AllSourcesView::captions_of(const std::vector<size_t>& sources) const {
    QStringList names;
    for (size_t s : sources)
        if (s < captions_.size()) names << captions_[s];
    return names.join(QStringLiteral(u"、"));
}

void AllSourcesView::show_report(const SourceReport& report) {
    // A report for a source that has no label is ignored.
    if (report.source >= labels_.size()) return;
    reports_[report.source] = report;
    labels_[report.source]->setText(captions_[report.source] + QStringLiteral(u"：") +
                                    outcome_text(report));
}

// A search that ended by itself ends as a designed one does, with its status
// and the idle look; one the user stopped keeps the stop's look, and so does
// a designed search that runs meanwhile.
void AllSourcesView::end(const std::map<size_t, SourceReport>& reports) {
    // running_ clears even after a stop, so a stop() after this does nothing.
    running_ = false;
    if (stopped_) return;
    const SearchState& state = search_state();
    // While another search is still running, the status bar is left to it.
    if (state.portal_running || state.engine_running || state.bt_running) return;
    status_set_text(0, ending_status(reports));
    show_idle_look();
}

QWebEngineView* AllSourcesView::browser_page(const SourceDefinition& source) {
    // The reference inserts a null entry for a new name, so a page is made once per source name
    // and reused by later searches. It is kept hidden and takes no focus.
    QWebEngineView*& page = browser_pages_[source.name];
    if (!page) {
        page = create_browser_box(window_);
        page->setObjectName(QStringLiteral(u"来源浏览框.") + to_qstring(source.name));
        page->setFocusPolicy(Qt::NoFocus);
        page->hide();
    }
    return page;
}

}  // namespace tumbrix
