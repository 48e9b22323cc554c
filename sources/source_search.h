#pragma once
// One source's search held as a value: its page counter, its failed fetches in
// a row, the rows it gave, its own match memo and its outcome. It pages
// exactly as the source's own search does (the same URLs in the same order,
// the last-page rule, the nothing-found page, the endings of its kind and the
// three-failed-fetches rule) without touching the process-wide values of the
// one-source searches, so any number of them may run at once, each on a
// thread of its own.
#include <cstdint>
#include <string_view>
#include <vector>

#include "sources/match_memo.h"
#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix {

enum class SourceOutcome {
    running,            // pages still to come
    done,               // the results ran out, as the source's own search ends
    nothing_found,      // the source's nothing-found page, before any row
    connection_failed,  // three fetches in a row brought nothing
    markup_changed,     // a page that is not the nothing-found page, whose steps fall short
    stopped,            // stopped before it ended
};

// A row as a source's page gives it (GBK): the cells its kind's steps fill.
struct FoundRow {
    Text title;
    Text size;
    Text link;

    bool operator==(const FoundRow&) const = default;
};

struct SourceSearch {
    SourceDefinition definition;
    int32_t offset = -10;  // moved on by 10 before each page: the first page is at 0
    int failed_in_a_row = 0;
    int32_t pages = 0;  // pages asked for
    int32_t rows = 0;   // rows given, a link another source gave too included
    MatchMemo memo;
    SourceOutcome outcome = SourceOutcome::running;
};

// Whether the source's pages are read through a browser box.
bool reads_through_browser(const SourceDefinition& source);

// The URL of the source's next page for `keyword` (GBK): the page counter
// moves on by 10 first, so call it exactly once per page asked for.
Text next_page_url(SourceSearch& search, const Text& keyword);

// Takes the page that arrived for the last URL: the HTTP body, or the markup
// the browser box read; empty when the fetch brought nothing. Gives the rows
// the source's own search would list from it, and sets the outcome when the
// search ends with this page. A search that has ended takes no more pages.
std::vector<FoundRow> take_page(SourceSearch& search, std::string_view arrived);

// The cloud-disk sources whose buttons the window shows, in their order: the
// sources the all-sources search runs. Hotfile's button is hidden, a source
// with `enabled = false` is left out, and BT is a mode of its own.
SourceDefinitions all_search_sources(const SourceDefinitions& definitions);

// Whether the outcome is one a working source ends with.
bool ended_normally(SourceOutcome outcome);

}  // namespace tumbrix
