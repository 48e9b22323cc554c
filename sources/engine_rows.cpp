#include "sources/engine_rows.h"

#include "controls/controls.h"
#include "sources/engine_page.h"
#include "sources/extraction.h"
#include "sources/search_end.h"
#include "sources/search_state.h"
#include "sources/source_page.h"

namespace tumbrix {
namespace {

constexpr int kTitleColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kLinkColumn = 2;

const SourceDefinition* current_engine_source() {
    const SourceDefinition* source = source_definition(search_state().current_source);
    return source && source->kind == SourceKind::engine ? source : nullptr;
}

PageTexts stored_page() {
    const IdentifiedText page = engine_page_state().page_text.view();
    return {page, segment_2(shared_page_state().page_segments), page};
}

// A page whose titles and links agree in number, at least one but fewer than
// the pass expects, is the last page: the pass reads the results it holds.
int32_t results_on_last_page(const SourceDefinition& source, const PageTexts& page) {
    const int64_t titles = count_step_matches(source.title, page);
    const int64_t links = count_step_matches(source.link, page);
    const bool last =
        titles == links && titles >= 1 && titles < engine_page_state().engine_rows_per_pass;
    return last ? static_cast<int32_t>(titles) : 0;
}

// Appends a row with title n; -1 when the page's titles do not count up.
int add_title_row(const SourceDefinition& source, const PageTexts& page, int32_t n) {
    const EnginePageState& state = engine_page_state();
    const std::optional<Text> title =
        extract_step(source.title, page, state.engine_rows_per_pass, n);
    if (!title) return -1;
    const int row = list_insert_row();
    shared_page_state().row_index = row;
    list_set_cell(row, kTitleColumn, *title);
    if (list_row_count() == state.engine_hit_count) finish_engine_search("状态：已经搜索完毕！");
    return row;
}

void set_row_link(const SourceDefinition& source, const PageTexts& page, int32_t n, int row) {
    const std::optional<Text> link =
        extract_step(source.link, page, engine_page_state().engine_rows_per_pass, n);
    if (!link) {
        finish_engine_search("状态：已经搜索完毕！");
        return;
    }
    if (row >= 0) list_set_cell(row, kLinkColumn, *link);
}

void set_row_size(const SourceDefinition& source, const PageTexts& page, int32_t n, int row) {
    if (row < 0) return;
    const std::optional<Text> size =
        extract_step(source.size, page, engine_page_state().engine_rows_per_pass, n);
    list_set_cell(row, kSizeColumn, size ? *size : Text("不详"));
}

}  // namespace

void read_engine_page() {
    if (!page_has_results()) {
        finish_engine_search("状态：没有搜索到相关的信息！！");
        return;
    }
    EnginePageState& state = engine_page_state();
    const int32_t hits = read_hit_count();
    state.engine_rows_per_pass = hits < 10 ? hits : 10;
    state.engine_hit_count = hits;
    const SourceDefinition* source = current_engine_source();
    if (!source) return;
    const PageTexts page = stored_page();
    const int32_t last_page_results = results_on_last_page(*source, page);
    if (last_page_results > 0) state.engine_rows_per_pass = last_page_results;
    const int32_t rows = state.engine_rows_per_pass;
    for (int32_t i = 1; i <= rows; ++i) {
        search_state().loop_counter = i;
        const int row = add_title_row(*source, page, i);
        set_row_link(*source, page, i, row);
        set_row_size(*source, page, i, row);
    }
    // The results have run out short of the hit count: the ending by link
    // count, unless the list reached the hit count or the user stopped first.
    if (last_page_results > 0 && search_state().engine_running)
        finish_engine_search("状态：已经搜索完毕！");
}

}  // namespace tumbrix
