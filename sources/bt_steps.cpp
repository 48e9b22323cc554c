#include "sources/bt_steps.h"

#include <utility>

#include "controls/controls.h"
#include "sources/bt_state.h"
#include "sources/extraction.h"
#include "sources/failed_fetches.h"
#include "sources/search_end.h"
#include "sources/search_state.h"
#include "sources/source_page.h"

namespace tumbrix {
namespace {

constexpr int32_t kMaxRowsPerPass = 10;
constexpr int kTitleColumn = 0;
constexpr int kLinkColumn = 1;

const SourceDefinition& bt_source() {
    return route_definition(kBtSourceId);
}

// The results stand between the first and the second "咨询热线：". A page
// without that stretch is searched as the empty text, never as another part.
PageTexts stored_page() {
    const IdentifiedText page = bt_page_state().bt_page_text.view();
    return {page, segment_2(shared_page_state().page_segments), page};
}

// A page whose segment 2 holds as many titles as links, at least one but fewer
// than bt_rows_per_pass, is the last page: the number of results it holds.
int32_t results_on_last_page(const PageTexts& page) {
    const int64_t titles = count_step_matches(bt_source().title, page);
    const int64_t links = count_step_matches(bt_source().link, page);
    const bool last = titles == links && titles >= 1 && titles < bt_page_state().bt_rows_per_pass;
    return last ? static_cast<int32_t>(titles) : 0;
}

// Appends a row with title n when segment 2 holds exactly bt_rows_per_pass
// titles, and ends the search with the message "搜索完毕！" when the list
// reaches the hit count. The row appended, or -1.
int add_bt_title_row(const PageTexts& page, int32_t n) {
    const BtPageState& bt = bt_page_state();
    const std::optional<Text> title = extract_step(bt_source().title, page, bt.bt_rows_per_pass, n);
    if (!title) return -1;
    SharedPageState& shared = shared_page_state();
    shared.row_index = list_insert_row();
    list_set_cell(shared.row_index, kTitleColumn, *title);

    if (list_row_count() == bt.bt_hit_count) finish_bt_search_with_message();
    return shared.row_index;
}

// Writes link n into `row` (none: nothing), or ends the search when segment 2
// does not hold exactly bt_rows_per_pass links.
void set_bt_row_link(const PageTexts& page, int32_t n, int row) {
    const std::optional<Text> link =
        extract_step(bt_source().link, page, bt_page_state().bt_rows_per_pass, n);
    if (!link) {
        finish_bt_search("状态：已经搜索完毕！");
        return;
    }
    if (row >= 0) list_set_cell(row, kLinkColumn, *link);
}

}  // namespace

void store_bt_page(Bytes page) {
    BtPageState& bt = bt_page_state();
    bt.bt_page_bytes = std::move(page);
    const SourceDefinition& source = bt_source();
    store_prepared_page(source, bt.bt_page_bytes, bt.bt_page_text,
                        shared_page_state().page_segments);
}

void search_bt_page() {
    BtPageState& bt = bt_page_state();
    const bool fetched_nothing = bt.bt_page_bytes.empty();
    // A search stopped while the page was awaited keeps the stop's status.
    if (search_state().bt_running && too_many_failed_fetches(SearchKind::bt, fetched_nothing)) {
        end_search_after_failed_fetches(SearchKind::bt);
        return;
    }
    const int32_t hits = read_bt_hit_count();
    bt.bt_rows_per_pass = hits >= kMaxRowsPerPass ? kMaxRowsPerPass : hits;
    bt.bt_hit_count = hits;
    // A page that arrived without a hit count has no results to come: on the
    // first page nothing was found, on a later one the results have run out.
    // An empty fetch is only a page that did not arrive.
    if (hits <= 0) {
        if (!fetched_nothing && search_state().bt_running)
            finish_bt_search(search_state().bt_offset == 0 ? "状态：没有搜索到相关的信息！！"
                                                           : "状态：已经搜索完毕！");
        return;
    }
    const int32_t last_page_results = results_on_last_page(stored_page());
    if (last_page_results > 0) bt.bt_rows_per_pass = last_page_results;
    const int32_t rows = bt.bt_rows_per_pass;
    for (int32_t n = 1; n <= rows; ++n) {
        search_state().loop_counter = n;
        const int row = add_bt_title_row(stored_page(), n);
        // Afresh: a search started while the title step's message box was
        // open may have stored a page of its own.
        set_bt_row_link(stored_page(), n, row);
    }
    // The results have run out short of the hit count: the ending by link
    // count, unless the list reached the hit count or the user stopped first.
    if (last_page_results > 0 && search_state().bt_running)
        finish_bt_search("状态：已经搜索完毕！");
}

int32_t read_bt_hit_count() {
    BtPageState& bt = bt_page_state();
    bt.bt_count_text = hit_count_text(bt_source(), bt.bt_page_text.get());
    return text_to_int(bt.bt_count_text);
}

}  // namespace tumbrix
