#pragma once
// The search over every source at once: each source pages as its own search
// would (source_search.h), on a thread of its own with its own state, and
// the rows and outcomes go to a sink as they come. A link that several
// sources give is listed once, naming each of them. Nothing here touches the
// process-wide values of the one-source searches.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sources/source_search.h"
#include "text/text.h"

namespace tumbrix {

class RequestStop;  // web/timed_web_request.h

// Where a source stands: the rows it gave so far and its outcome.
struct SourceReport {
    size_t source = 0;  // its place among the searched sources
    SourceOutcome outcome = SourceOutcome::running;
    int32_t rows = 0;
    int32_t pages = 0;
};

// Told of everything the search finds. Its calls come one at a time, in the
// order things happened, from the sources' threads (never from the thread
// that started or stops the search): a sink that touches widgets carries
// them over to the GUI thread.
class AllSourcesSink {
  public:
    virtual ~AllSourcesSink() = default;
    // A row whose link no source gave before, listed at `index` (0, 1, ...).
    // A row without a link is always listed.
    virtual void row_listed(size_t index, size_t source, const FoundRow& row) = 0;
    // `source` gave the link of the row at `index` too: `sources` are all
    // that gave it, in the order they did.
    virtual void row_also_from(size_t index, const FoundRow& row,
                               const std::vector<size_t>& sources) = 0;
    virtual void source_changed(const SourceReport& report) = 0;
    // Every source has ended or stopped; the last call.
    virtual void search_ended() = 0;
};

// Reads a browser source's page: called on the source's thread, it has the
// page loaded in the source's own browser page (on the thread the browser
// lives on) and gives its markup (GBK), or the empty text when nothing could
// be read or `stop` came first.
using BrowserRead = std::function<Text(size_t source, const Text& url, RequestStop& stop)>;

struct AllSourcesOptions {
    std::chrono::milliseconds fetch_limit{90'000};  // per page
    BrowserRead browser_read;                       // none: browser sources read nothing
};

class AllSourcesSearch {
  public:
    AllSourcesSearch(SourceDefinitions sources, Text keyword, AllSourcesSink& sink,
                     AllSourcesOptions options = {});
    ~AllSourcesSearch();  // stops it
    AllSourcesSearch(const AllSourcesSearch&) = delete;
    AllSourcesSearch& operator=(const AllSourcesSearch&) = delete;

    // Starts every source at once.
    void start();
    // Stops every source at once and returns when no thread of the search is
    // left; the sources that had not ended are told as stopped. Called by
    // the sink, from a thread of the search, it only asks every source to
    // stop: the thread cannot wait for itself, nor for the others while the
    // sink holds the search's lock. The search's owner then calls it again
    // (the destructor does) to wait.
    void stop();
    bool running() const;

    const SourceDefinitions& sources() const { return definitions_; }

  private:
    void run_source(size_t index);
    void report(size_t index, std::vector<FoundRow> rows);

    SourceDefinitions definitions_;
    Text keyword_;
    AllSourcesSink& sink_;
    AllSourcesOptions options_;
    std::vector<SourceSearch> searches_;
    std::unique_ptr<RequestStop> stop_;
    std::vector<std::thread> threads_;

    mutable std::mutex mutex_;  // the reports to the sink, and what follows
    size_t next_row_ = 0;
    std::map<Text, size_t> listed_links_;                // link -> row index
    std::map<size_t, std::vector<size_t>> row_sources_;  // row index -> sources of a shared link
    size_t running_ = 0;
};

}  // namespace tumbrix
