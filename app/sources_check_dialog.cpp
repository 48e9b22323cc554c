/*
 * Shows a dialog that checks the first page of each given source for a keyword and fills in one
 * line per source with the verdict. start runs one thread per source. Each thread fetches through
 * a hidden browser box made in the constructor when its source reads through a browser, and
 * through a stoppable web request otherwise. It then queues its result to the dialog's thread for
 * show_verdict. stop signals the shared RequestStop, joins every thread and marks the lines that
 * have no detail yet; the destructor, closing and rejecting all call it.
 */
#include "app/sources_check_dialog.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <atomic>
#include <system_error>
#include <utility>

#include "app/qt_text.h"
#include "platform/browser_box.h"
#include "sources/source_check.h"
#include "sources/source_search.h"
#include "web/browser_page.h"
#include "web/timed_web_request.h"

namespace tumbrix {
namespace {

using source_check::SourceCheck;
using source_check::Verdict;

// Counts check threads started and not yet finished, across all dialogs; running_check_threads
// reads it from any thread.
std::atomic<int> g_running_threads{0};

enum Column { kSourceColumn, kVerdictColumn, kDetailColumn };

// fetch_failed, and any value outside the listed cases, falls through to the connection-failed
// text.
QString verdict_text(Verdict verdict) {
    switch (verdict) {
        case Verdict::works:
            return QStringLiteral(u"可用");
        case Verdict::nothing_found:
            return QStringLiteral(u"没有找到");
        case Verdict::markup_changed:
            return QStringLiteral(u"页面格式可能已变");
        case Verdict::fetch_failed:
            break;
    }
    return QStringLiteral(u"连接失败");
}

}  // namespace

int running_check_threads() {
    return g_running_threads.load();
}

SourcesCheckDialog::SourcesCheckDialog(std::vector<CheckedSource> sources, Text keyword,
                                       QWidget* parent, std::chrono::milliseconds limit)
    : QDialog(parent),
      sources_(std::move(sources)),
      keyword_(std::move(keyword)),
      limit_(limit),
      heading_(new QLabel(this)),
      lines_(new QTreeWidget(this)),
      stop_(std::make_unique<RequestStop>()) {
    setObjectName(QStringLiteral(u"检查来源"));
    setWindowTitle(QStringLiteral(u"检查来源"));
    heading_->setText(QStringLiteral(u"关键字“%1”：每个来源的第一页，按搜索读页面的方式读")
                          .arg(to_qstring(keyword_)));
    heading_->setWordWrap(true);
    lines_->setObjectName(QStringLiteral(u"检查来源.结果"));
    lines_->setAccessibleName(QStringLiteral(u"检查来源的结果"));
    lines_->setRootIsDecorated(false);
    lines_->setHeaderLabels(
        {QStringLiteral(u"来源"), QStringLiteral(u"结果"), QStringLiteral(u"详情")});
    lines_->header()->setStretchLastSection(true);
    // Lines are made in the order of sources_, so a line's index is its source's index when
    // show_verdict looks it up.
    for (const CheckedSource& s : sources_) {
        auto* line = new QTreeWidgetItem(lines_, {s.caption, QStringLiteral(u"检查中…")});
        line->setToolTip(kSourceColumn, to_qstring(s.definition.name));
    }
    lines_->resizeColumnToContents(kSourceColumn);
    lines_->setColumnWidth(kVerdictColumn, 120);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(lines_);
    resize(560, 280);

    // Each browser source reads through a box of its own, as two searches
    // never share one.
    for (const CheckedSource& s : sources_) {
        QWebEngineView* box = nullptr;
        if (reads_through_browser(s.definition)) {
            box = create_browser_box(this);
            box->hide();
        }
        // One entry per source, nullptr for a source read without a browser, so boxes_[i] belongs
        // to sources_[i].
        boxes_.push_back(box);
    }
}

SourcesCheckDialog::~SourcesCheckDialog() {
    stop();
}

void SourcesCheckDialog::start() {
    // Once threads exist, a second call does nothing.
    if (!threads_.empty()) return;
    pending_ = static_cast<int>(sources_.size());
    for (size_t i = 0; i < sources_.size(); ++i) {
        // The fetch captures the stop object and box by pointer and the limit by value; stop joins
        // every thread before the dialog and its child boxes are destroyed.
        RequestStop* stop = stop_.get();
        QWebEngineView* box = boxes_[i];
        const std::chrono::milliseconds limit = limit_;
        const source_check::CheckFetch fetch = [stop, box, limit](const Text& url, bool browser) {
            source_check::Fetched fetched;
            if (browser)
                fetched.body = read_browser_page_from_thread(box, url, *stop, limit);
            else
                fetched.body = stoppable_web_request(url, *stop, limit, &fetched.headers);
            return fetched;
        };
        // The count goes up before the thread exists, so running_check_threads never misses it. If
        // creating the thread throws, the count is taken back and the line shows the verdict of a
        // check that fetched nothing.
        try {
            g_running_threads.fetch_add(1);
            threads_.emplace_back([this, i, fetch, stop] {
                const SourceCheck check =
                    source_check::check_source(sources_[i].definition, keyword_, fetch);
                // Queued to the dialog: dropped if it is gone by then, and a
                // check stopped says so itself.
                if (!stop->stopped())
                    QMetaObject::invokeMethod(
                        this, [this, i, check] { show_verdict(i, check); }, Qt::QueuedConnection);
                g_running_threads.fetch_sub(1);
            });
        } catch (const std::system_error&) {
            g_running_threads.fetch_sub(1);
            SourceCheck unfetched;  // no thread: nothing was fetched
            unfetched.source = sources_[i].definition.name;
            show_verdict(i, unfetched);
        }
    }
}

// Only a dialog that started threads marks its unfinished lines 已停止; lines that already have
// detail keep their verdict.
void SourcesCheckDialog::stop() {
    stop_->stop();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* line = lines_->topLevelItem(i);
        if (line->text(kDetailColumn).isEmpty() && !threads_.empty())
            line->setText(kVerdictColumn, QStringLiteral(u"已停止"));
    }
}

// A line that already has detail is left alone, so a second verdict for it changes nothing and
// pending_ drops at most once per line.
void SourcesCheckDialog::show_verdict(size_t index, const SourceCheck& check) {
    QTreeWidgetItem* line = lines_->topLevelItem(static_cast<int>(index));
    if (!line || !line->text(kDetailColumn).isEmpty()) return;
    const QString detail = QString::fromStdString(source_check::check_line(check));
    line->setText(kVerdictColumn, verdict_text(check.verdict));
    line->setText(kDetailColumn, detail);
    line->setToolTip(kDetailColumn, detail);
    --pending_;
}

// Closing waits for every check thread before the dialog closes.
void SourcesCheckDialog::closeEvent(QCloseEvent* event) {
    stop();
    QDialog::closeEvent(event);
}

// Rejecting, for example with Escape, also stops the checks and joins their threads first.
void SourcesCheckDialog::reject() {
    stop();
    QDialog::reject();
}

}  // namespace tumbrix
