#pragma once
// What each kind of search does with a result page, as a constant table per
// kind (pass_scripts.cpp): how its page is kept, its checks before the rows,
// how many rows a page gives, its steps in order with each step's column and
// what a miss does, and how it ends. The page reading (page_reading.h) and the
// pass runner (pass_runner.h) both walk these tables, so the check and the
// search read a page the same way.
#include <cstdint>
#include <span>

#include "sources/search_end.h"
#include "sources/source_definitions.h"

namespace tumbrix {

// The rows a full page gives.
inline constexpr int32_t kRowsPerPage = 10;

// What a step does when its matches do not meet its count rule.
enum class OnMiss {
    nothing,     // it writes nothing; the title step appends no row
    end_search,  // the search ends (the kind's ending by count) and nothing is written
    unknown,     // "不详" goes into its cell of the row
};

struct ScriptStep {
    const char* name;                         // the definition's field: "title", "link", "size"
    StepDefinition SourceDefinition::*field;  // the step's pattern, text, count, removals, prefix
    int column;                               // the results-list column it fills
    OnMiss on_miss;
};

// How many rows a page gives before the last-page rule.
enum class RowsRule {
    hit_count,  // min(hit count, 10)
    ten,        // always ten
};

struct PassScript {
    SearchKind kind;
    // The page as the pass keeps it: split at the source's separator (pages
    // over HTTP only; a browser page leaves the last split as it is), and
    // cleaned (the cleaned page is the page with the cleaning removals cut;
    // otherwise it is the page itself).
    bool splits_page;
    bool cleans_page;
    // Whether the pass tests for the nothing-found page and reads a hit count.
    bool tests_nothing_found;
    bool reads_hits;
    RowsRule rows;
    // In order; the first step appends the row, the others fill its cells.
    // Every kind's first step is its title and it has a link step: a page
    // whose titles and links agree in number, at least one but fewer than
    // the rows expected, is the last page, and gives the rows it holds.
    std::span<const ScriptStep> steps;

    // How the search ends; nullptr where the kind has no such ending.
    const Ending* nothing_found;       // the nothing-found page
    const Ending* no_hits_first_page;  // a page that arrived without a hit count, first page
    const Ending* no_hits_later_page;  //   ... a later page
    const Ending* hit_count_reached;   // after a title, the list holds the hit count
    // A step whose miss ends the search, and the end of a last page's rows.
    const Ending* fell_short;
};

const PassScript& pass_script(SearchKind kind);

}  // namespace tumbrix
