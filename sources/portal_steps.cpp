#include "sources/portal_steps.h"

#include <cstdint>
#include <utility>

#include "controls/controls.h"
#include "sources/extraction.h"
#include "sources/failed_fetches.h"
#include "sources/portal_state.h"
#include "sources/search_end.h"
#include "sources/search_state.h"
#include "sources/source_page.h"

namespace tumbrix {
namespace {

constexpr int32_t kPortalSourceId = 1;
constexpr int kDescriptionColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kLinkColumn = 2;

const SourceDefinition& portal_source() {
    return route_definition(kPortalSourceId);
}

PageTexts stored_page() {
    const PortalPageState& portal = portal_page_state();
    return {portal.portal_page_text.view(), {}, portal.portal_clean_text.view()};
}

// Row n of `step`, or the end of the search when the step's count falls short.
std::optional<Text> run_step(const StepDefinition& step, const PageTexts& page, int32_t n) {
    std::optional<Text> cell = extract_step(step, page, portal_page_state().rows_per_pass, n);
    if (!cell) finish_portal_search();
    return cell;
}

// Appends a row with description n in column 0; -1 when the descriptions fall
// short.
int add_portal_row(const PageTexts& page, int32_t n) {
    const std::optional<Text> description = run_step(portal_source().title, page, n);
    if (!description) return -1;
    SharedPageState& shared = shared_page_state();
    shared.row_index = list_insert_row();
    list_set_cell(shared.row_index, kDescriptionColumn, *description);
    return shared.row_index;
}

void fill_cell(const StepDefinition& step, const PageTexts& page, int32_t n, int row, int column) {
    const std::optional<Text> cell = run_step(step, page, n);
    if (cell && row >= 0) list_set_cell(row, column, *cell);
}

}  // namespace

void store_portal_page(Bytes page) {
    PortalPageState& portal = portal_page_state();
    const SourceDefinition& source = portal_source();
    portal.portal_page_bytes = std::move(page);
    portal.portal_page_text = http_page_text(source, portal.portal_page_bytes);
    portal.portal_clean_text = apply_removals(portal.portal_page_text.get(), source.cleaning);
}

void search_portal_page() {
    const bool fetched_nothing = portal_page_state().portal_page_bytes.empty();
    // A search stopped while the page was awaited keeps the stop's status.
    if (search_state().portal_running &&
        too_many_failed_fetches(SearchKind::portal, fetched_nothing)) {
        end_search_after_failed_fetches(SearchKind::portal);
        return;
    }
    // Not the end of the results, only a page that did not arrive.
    if (fetched_nothing) return;
    // A page with as many descriptions as links, at least one but fewer than
    // ten, is the last page: one iteration per result it holds.
    PortalPageState& portal = portal_page_state();
    const PageTexts page = stored_page();
    const int64_t descriptions = count_step_matches(portal_source().title, page);
    const bool last_page = descriptions >= 1 && descriptions < kRowsPerPage &&
                           descriptions == count_step_matches(portal_source().link, page);
    portal.rows_per_pass = last_page ? static_cast<int32_t>(descriptions) : kRowsPerPage;
    for (int32_t n = 1; n <= portal.rows_per_pass; ++n) {
        search_state().loop_counter = n;
        const int row = add_portal_row(page, n);
        fill_cell(portal_source().size, page, n, row, kSizeColumn);
        fill_cell(portal_source().link, page, n, row, kLinkColumn);
    }
    if (last_page) finish_portal_search();
}

}  // namespace tumbrix
