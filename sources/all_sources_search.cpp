/*
 * Runs one thread per source, each paging through its own SourceSearch until its outcome leaves
 * running or the shared RequestStop fires. Every thread funnels rows and progress through report,
 * which under one mutex numbers rows, merges links that several sources give, and counts down
 * running_ so that search_ended comes once, after the last source ends. stop fires the shared stop
 * and joins every thread unless it is called from one of them.
 */
#include "sources/all_sources_search.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "web/timed_web_request.h"

namespace tumbrix {

AllSourcesSearch::AllSourcesSearch(SourceDefinitions sources, Text keyword, AllSourcesSink& sink,
                                   AllSourcesOptions options)
    : definitions_(std::move(sources)),
      keyword_(std::move(keyword)),
      sink_(sink),
      options_(std::move(options)),
      stop_(std::make_unique<RequestStop>()) {
    searches_.resize(definitions_.size());
    for (size_t i = 0; i < definitions_.size(); ++i) searches_[i].definition = definitions_[i];
}

AllSourcesSearch::~AllSourcesSearch() {
    stop();
}

void AllSourcesSearch::start() {
    {
        std::lock_guard lock(mutex_);
        if (!threads_.empty()) return;
        // running_ is set before any thread starts, so a source that ends at once cannot drive it
        // to zero early.
        running_ = searches_.size();
    }
    // With no sources no thread would ever report, so the end is told here.
    if (searches_.empty()) {
        sink_.search_ended();
        return;
    }
    threads_.reserve(searches_.size());
    for (size_t i = 0; i < searches_.size(); ++i) {
        try {
            threads_.emplace_back([this, i] { run_source(i); });
        } catch (const std::system_error&) {
            // No thread for this source: it ends as if it could not connect.
            searches_[i].outcome = SourceOutcome::connection_failed;
            report(i, {});
        }
    }
}

void AllSourcesSearch::stop() {
    stop_->stop();
    const std::thread::id caller = std::this_thread::get_id();
    for (const std::thread& t : threads_)
        if (t.get_id() == caller) return;
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

bool AllSourcesSearch::running() const {
    std::lock_guard lock(mutex_);
    return running_ > 0;
}

void AllSourcesSearch::run_source(size_t index) {
    SourceSearch& search = searches_[index];
    const bool browser = reads_through_browser(search.definition);
    while (search.outcome == SourceOutcome::running && !stop_->stopped()) {
        const Text url = next_page_url(search, keyword_);
        Text arrived;
        if (!browser)
            arrived = stoppable_web_request(url, *stop_, options_.fetch_limit);
        else if (options_.browser_read)
            arrived = options_.browser_read(index, url, *stop_);
        // A page that arrives after the stop is not read: the stop is at once.
        if (stop_->stopped()) break;
        report(index, take_page(search, arrived));
    }
    // Only a loop left by the stop gets here still running; it reports once as stopped, which
    // counts it down.
    if (search.outcome == SourceOutcome::running) {
        search.outcome = SourceOutcome::stopped;
        report(index, {});
    }
}

void AllSourcesSearch::report(size_t index, std::vector<FoundRow> rows) {
    std::lock_guard lock(mutex_);
    for (FoundRow& row : rows) {
        if (!row.link.empty()) {
            // Example: source 0 lists link L at row 3; when source 2 later gives L,
            // row_sources_[3] becomes {0, 2} and row_also_from names both, while source 0 giving L
            // again changes nothing.
            const auto [at, is_new] = listed_links_.try_emplace(row.link, next_row_);
            if (!is_new) {
                std::vector<size_t>& sources = row_sources_[at->second];
                if (std::find(sources.begin(), sources.end(), index) == sources.end()) {
                    sources.push_back(index);
                    sink_.row_also_from(at->second, row, sources);
                }
                continue;
            }
            row_sources_[next_row_] = {index};
        }
        sink_.row_listed(next_row_++, index, row);
    }
    const SourceSearch& search = searches_[index];
    sink_.source_changed({index, search.outcome, search.rows, search.pages});
    // Each source's one report with an outcome other than running is the one that counts it down.
    if (search.outcome != SourceOutcome::running && --running_ == 0) sink_.search_ended();
}

}  // namespace tumbrix
