#include "sources/bt_steps.h"

#include <tumbrix/endpoints.h>

#include <utility>
#include <vector>

#include "platform/controls.h"
#include "sources/bt_state.h"
#include "sources/failed_fetches.h"
#include "sources/search_state.h"
#include "sources/source_page.h"

namespace tumbrix {
namespace {

constexpr int32_t kMaxRowsPerPass = 10;

// The results stand between the first and the second "咨询热线：". A page
// without that stretch is searched as the empty text, never as another part.
const Text& segment_2() {
    static const Text none;
    const TextList& segments = shared_page_state().page_segments;
    return segments.size() >= 2 ? segments[1] : none;
}

bool count_is(const std::vector<SearchResult>& matches, int32_t expected) {
    return static_cast<int64_t>(matches.size()) == expected;
}

// Group 1 of match n (1-based), cut from the searched text.
Text group_1_of_match(const std::vector<SearchResult>& matches, int32_t n, const Text& searched) {
    if (n < 1 || static_cast<size_t>(n) > matches.size()) return {};
    return matches[static_cast<size_t>(n) - 1].submatch_text(searched, 1);
}

constexpr const char* kTitlePattern = "target=\"_blank\">(.*?)</a></h3>";

Text link_pattern() {
    return Text("href=\"") + endpoints::kLinkBt + "(.*?)\" target=\"_blank\">";
}

// A page whose segment 2 holds as many titles as links, at least one but fewer
// than bt_rows_per_pass, is the last page: the number of results it holds.
int32_t results_on_last_page() {
    BtPageState& bt = bt_page_state();
    bt.bt_pattern.create(kTitlePattern);
    const auto titles = static_cast<int64_t>(bt.bt_pattern.search_all(segment_2()).size());
    bt.bt_pattern.create(link_pattern());
    const auto links = static_cast<int64_t>(bt.bt_pattern.search_all(segment_2()).size());
    const bool last = titles == links && titles >= 1 && titles < bt.bt_rows_per_pass;
    return last ? static_cast<int32_t>(titles) : 0;
}

// Ends the search with a status text and the idle look.
void end_bt_search(const Text& status) {
    status_set_text(0, status);
    set_control_text(Control::按钮1, "开始搜索");
    search_state().bt_running = false;
    set_control_visible(Control::图片框1, false);
    set_control_enabled(Control::搜索框, true);
}

}  // namespace

void store_bt_page(Bytes page) {
    BtPageState& bt = bt_page_state();
    bt.bt_page_bytes = std::move(page);
    const SourceDefinition& source = route_definition(kBtSourceId);
    bt.bt_page_text = http_page_text(source, bt.bt_page_bytes);
    shared_page_state().page_segments = text_split(bt.bt_page_text, source.separator);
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
            end_bt_search(search_state().bt_offset == 0 ? "状态：没有搜索到相关的信息！！"
                                                        : "状态：已经搜索完毕！");
        return;
    }
    const int32_t last_page_results = results_on_last_page();
    if (last_page_results > 0) bt.bt_rows_per_pass = last_page_results;
    const int32_t rows = bt.bt_rows_per_pass;
    for (int32_t n = 1; n <= rows; ++n) {
        search_state().loop_counter = n;
        add_bt_title_row();
        set_bt_row_link();
    }
    // The results have run out short of the hit count: the ending by link
    // count, unless the list reached the hit count or the user stopped first.
    if (last_page_results > 0 && search_state().bt_running) end_bt_search("状态：已经搜索完毕！");
}

int32_t read_bt_hit_count() {
    BtPageState& bt = bt_page_state();
    const SourceDefinition& source = route_definition(kBtSourceId);
    bt.bt_pattern.create(source.hits_pattern);
    const Text capture = bt.bt_pattern.search(bt.bt_page_text, 1).submatch_text(bt.bt_page_text, 1);
    bt.bt_count_text = apply_removals(capture, source.hits_removals);
    return text_to_int(bt.bt_count_text);
}

void add_bt_title_row() {
    BtPageState& bt = bt_page_state();
    bt.iteration_row = -1;
    const Text& searched = segment_2();
    bt.bt_pattern.create(kTitlePattern);
    const auto matches = bt.bt_pattern.search_all(searched);
    if (!count_is(matches, bt.bt_rows_per_pass)) return;

    SharedPageState& shared = shared_page_state();
    shared.row_index = list_insert_row();
    bt.iteration_row = shared.row_index;
    Text title = group_1_of_match(matches, search_state().loop_counter, searched);
    title = text_replace(title, "<em>", "", 1, -1, false);
    title = text_replace(title, "</em>", "", 1, -1, false);
    list_set_cell(shared.row_index, 0, title);

    if (list_row_count() == bt.bt_hit_count) {
        // The flag and the caption change before the box; the look after it.
        search_state().bt_running = false;
        set_control_text(Control::按钮1, "开始搜索");
        show_message("搜索完毕！", 0);
        set_control_visible(Control::图片框1, false);
        set_control_enabled(Control::搜索框, true);
    }
}

void set_bt_row_link() {
    BtPageState& bt = bt_page_state();
    const Text& searched = segment_2();
    bt.bt_pattern.create(link_pattern());
    const auto matches = bt.bt_pattern.search_all(searched);
    if (count_is(matches, bt.bt_rows_per_pass)) {
        if (bt.iteration_row < 0) return;
        list_set_cell(
            bt.iteration_row, 1,
            endpoints::kLinkBt + group_1_of_match(matches, search_state().loop_counter, searched));
        return;
    }
    end_bt_search("状态：已经搜索完毕！");
}

}  // namespace tumbrix
