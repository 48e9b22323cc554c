/*
 * Runs one search over every source definition and writes the results as JSON lines. Each row is
 * written as soon as it is listed, with a repeat row marked as a duplicate. After the search ends,
 * one outcome line per finished source follows, in source order. Each browser-read source gets its
 * own view, created on the calling thread. An event wait runs until search_ended() sets ended_ and
 * wakes it. The return value is 0 when every source ended normally, and 1 otherwise.
 */
#include "tools/sources/search_lines.h"

#include <QWebEngineView>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/browser_box.h"
#include "platform/codepage.h"
#include "platform/event_wait.h"
#include "web/browser_page.h"
#include "web/timed_web_request.h"

namespace tumbrix::source_check {
namespace {

// "running" is never written, because source_changed drops running reports. stopped reaches the
// text after the switch.
const char* outcome_text(SourceOutcome outcome) {
    switch (outcome) {
        case SourceOutcome::running:
            return "running";
        case SourceOutcome::done:
            return "done";
        case SourceOutcome::nothing_found:
            return "nothing found";
        case SourceOutcome::connection_failed:
            return "connection failed";
        case SourceOutcome::markup_changed:
            return "markup changed";
        case SourceOutcome::stopped:
            break;
    }
    return "stopped";
}

class JsonLines : public AllSourcesSink {
  public:
    JsonLines(const SourceDefinitions& sources, std::ostream& out) : sources_(sources), out_(out) {}

    void row_listed(size_t, size_t source, const FoundRow& row) override {
        write_row(source, row, false);
    }
    // Listed once in the window; a script sees which sources gave it.
    void row_also_from(size_t, const FoundRow& row, const std::vector<size_t>& sources) override {
        // Written under the last source in the list, marked as a duplicate.
        write_row(sources.back(), row, true);
    }
    void source_changed(const SourceReport& report) override {
        if (report.outcome == SourceOutcome::running) return;
        // Keyed by source index, so a later report replaces an earlier one, and the outcome lines
        // come out in ascending source order.
        outcomes_[report.source] = report;
    }
    void search_ended() override {
        // The outcomes in the order of the sources, after every row.
        for (const auto& [source, report] : outcomes_) {
            out_ << "{\"source\":" << json_string(sources_[source].name) << ",\"outcome\":\""
                 << outcome_text(report.outcome) << "\",\"rows\":" << report.rows
                 << ",\"pages\":" << report.pages << "}\n";
            all_normal_ = all_normal_ && ended_normally(report.outcome);
        }
        out_ << std::flush;
        // The release pairs with the acquire in the wait's finish test, so the outcome lines are
        // written before the wait ends.
        ended_.store(true, std::memory_order_release);
        if (wake_) wake_();
    }

    std::function<void()> wake_;
    std::atomic<bool> ended_{false};
    bool all_normal_ = true;

  private:
    void write_row(size_t source, const FoundRow& row, bool again) {
        out_ << "{\"source\":" << json_string(sources_[source].name)
             << ",\"title\":" << json_string(row.title) << ",\"size\":" << json_string(row.size)
             << ",\"link\":" << json_string(row.link) << (again ? ",\"duplicate\":true" : "")
             << "}\n"
             << std::flush;
    }

    const SourceDefinitions& sources_;
    std::ostream& out_;
    std::map<size_t, SourceReport> outcomes_;
};

}  // namespace

std::string json_string(const Text& gbk) {
    const std::string utf8 = codepage::gbk_to_utf8(gbk);
    std::string json = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

int search_lines(const SourceDefinitions& sources, const Text& keyword, std::ostream& out,
                 std::chrono::milliseconds limit) {
    JsonLines lines(sources, out);
    // A reader box of its own for each browser source, on this thread.
    std::map<size_t, std::unique_ptr<QWebEngineView>> boxes;
    for (size_t i = 0; i < sources.size(); ++i)
        if (reads_through_browser(sources[i])) boxes[i].reset(create_browser_box(nullptr));
    AllSourcesOptions options;
    options.fetch_limit = limit;
    // A source without a view reads an empty page.
    options.browser_read = [&boxes, limit](size_t source, const Text& url, RequestStop& stop) {
        const auto box = boxes.find(source);
        return box == boxes.end()
                   ? Text()
                   : read_browser_page_from_thread(box->second.get(), url, stop, limit);
    };

    // The year-long limit leaves the end to finish_when.
    EventWait wait(std::chrono::hours(24 * 365));
    wait.finish_when([&lines] { return lines.ended_.load(std::memory_order_acquire); });
    // Set before start(), so that a search ending at once can still wake the wait.
    lines.wake_ = wait.waker();
    AllSourcesSearch search(sources, keyword, lines, options);
    search.start();
    wait.run();
    // Called after the wait, so that sources still fetching are halted before the sink goes out of
    // scope.
    search.stop();
    return lines.all_normal_ ? 0 : 1;
}

}  // namespace tumbrix::source_check
