#include "sources/source_search.h"

#include <optional>

#include "sources/failed_fetches.h"
#include "sources/page_reading.h"
#include "sources/pass_script.h"
#include "sources/source_page.h"

namespace tumbrix {
namespace {

Text& cell_of(FoundRow& row, std::string_view step) {
    if (step == "title") return row.title;
    if (step == "size") return row.size;
    return row.link;
}

}  // namespace

bool reads_through_browser(const SourceDefinition& source) {
    return source.kind == SearchKind::engine && source.fetch == PageFetch::browser;
}

Text next_page_url(SourceSearch& search, const Text& keyword) {
    search.offset += 10;
    ++search.pages;
    return route_url(search.definition.route, keyword, search.offset);
}

std::vector<FoundRow> take_page(SourceSearch& search, std::string_view arrived) {
    std::vector<FoundRow> found;
    if (search.outcome != SourceOutcome::running) return found;
    // A page that did not arrive is skipped, not the end of the results.
    if (arrived.empty()) {
        if (++search.failed_in_a_row >= kFailedFetchLimit)
            search.outcome = SourceOutcome::connection_failed;
        return found;
    }
    search.failed_in_a_row = 0;

    const bool rows_listed = search.rows > 0;
    const SourceDefinition& source = search.definition;
    const PassScript& script = pass_script(source.kind);
    const PageAsKept page = keep_page(source, script, arrived);
    const PageReading reading = read_page(source, script, page.texts(), search.memo);
    // The page's rows as the kind's steps write them: the first step appends
    // the row, a miss writes nothing, "不详", or ends the search after the
    // page (its iterations still run, as they do in the source's own search).
    bool ends = reading.last_page;
    for (const std::vector<std::optional<Text>>& cells : reading.cells) {
        std::optional<FoundRow> row;
        for (size_t k = 0; k < script.steps.size() && k < cells.size(); ++k) {
            const ScriptStep& step = script.steps[k];
            const std::optional<Text>& cell = cells[k];
            if (k == 0 && cell) {
                row.emplace();
                ++search.rows;
                // The list has reached the hit count the page reports.
                if (script.hit_count_reached && search.rows == reading.hits) ends = true;
            }
            if (!cell && step.on_miss == OnMiss::end_search) ends = true;
            if (!row) continue;
            if (cell)
                cell_of(*row, step.name) = *cell;
            else if (step.on_miss == OnMiss::unknown)
                cell_of(*row, step.name) = "不详";
        }
        if (row) found.push_back(std::move(*row));
    }
    // A source whose page no longer reads whole would page on without rows or
    // end as if its results had run out: it ends here, saying why.
    if (markup_drifted(reading, rows_listed))
        search.outcome = SourceOutcome::markup_changed;
    else if (reading.verdict == PageVerdict::nothing_found)
        search.outcome = search.rows > 0 ? SourceOutcome::done : SourceOutcome::nothing_found;
    // Not drift: the page after the last one, where the results ran out.
    else if (ends || reading.verdict == PageVerdict::markup_changed)
        search.outcome = SourceOutcome::done;
    return found;
}

SourceDefinitions all_search_sources(const SourceDefinitions& definitions) {
    constexpr int32_t kHotfileSourceId = 7;
    SourceDefinitions searched;
    for (const SourceDefinition& d : definitions)
        if (d.kind != SearchKind::bt && d.id != kHotfileSourceId && d.enabled)
            searched.push_back(d);
    return searched;
}

bool ended_normally(SourceOutcome outcome) {
    return outcome == SourceOutcome::done || outcome == SourceOutcome::nothing_found;
}

}  // namespace tumbrix
