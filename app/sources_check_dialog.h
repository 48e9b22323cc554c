#pragma once
// "检查来源": the check of `tumbrix-sources check` (sources/source_check.h)
// for the sources the window shows, in a small window beside the main one.
// Each source is checked on a thread of its own, so the window never waits
// for a page; a line per source says its verdict as it comes. Closing the
// dialog, or the main window, stops every check at once and returns when no
// thread of it is left.
#include <QDialog>
#include <QString>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "sources/source_definitions.h"
#include "text/text.h"

class QLabel;
class QTreeWidget;
class QWebEngineView;

namespace tumbrix {

class RequestStop;
namespace source_check {
struct SourceCheck;
}

// A source to check, with the caption the window shows it by.
struct CheckedSource {
    SourceDefinition definition;
    QString caption;
};

class SourcesCheckDialog : public QDialog {
    Q_OBJECT
  public:
    // `limit` bounds each source's fetch.
    SourcesCheckDialog(std::vector<CheckedSource> sources, Text keyword, QWidget* parent,
                       std::chrono::milliseconds limit = std::chrono::seconds(90));
    ~SourcesCheckDialog() override;

    // Starts every source's check at once.
    void start();
    // Stops every check at once and returns when none of its threads is left;
    // a source without its verdict yet says it was stopped.
    void stop();
    // The sources whose verdict has not come yet.
    int pending() const { return pending_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void show_verdict(size_t index, const source_check::SourceCheck& check);

    std::vector<CheckedSource> sources_;
    Text keyword_;
    std::chrono::milliseconds limit_;
    QLabel* heading_;
    QTreeWidget* lines_;
    std::vector<QWebEngineView*> boxes_;  // a reader box per browser source, else nullptr
    std::unique_ptr<RequestStop> stop_;
    std::vector<std::thread> threads_;
    int pending_ = 0;
};

// The threads of every check still running in the program.
int running_check_threads();

}  // namespace tumbrix
