#include "sources/pass_runner.h"

#include <optional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "sources/bt_state.h"
#include "sources/engine_page.h"
#include "sources/failed_fetches.h"
#include "sources/markup_drift.h"
#include "sources/page_reading.h"
#include "sources/pass_script.h"
#include "sources/portal_state.h"
#include "sources/reading_worker.h"
#include "sources/search_end.h"
#include "sources/search_state.h"
#include "sources/source_page.h"

namespace tumbrix {
namespace {

// The page of a kind where its pass keeps it, and the counts kept with it.
struct KeptPage {
    // The definition the page is read with; `rows_source` reads its rows
    // (nullptr: none does, as for an engine page that arrives while no engine
    // source is chosen).
    const SourceDefinition* source = nullptr;
    const SourceDefinition* rows_source = nullptr;
    PageTexts texts;
    bool fetched_nothing = false;  // known for the BT and portal pages
    int32_t* rows_per_pass = nullptr;
    int32_t* hit_count = nullptr;  // nullptr: the kind reads no hit count
    Text* count_text = nullptr;
};

KeptPage kept_page(SearchKind kind) {
    SharedPageState& shared = shared_page_state();
    KeptPage kept;
    switch (kind) {
        case SearchKind::engine: {
            EnginePageState& engine = engine_page_state();
            kept.source = &engine_reading_source();
            kept.rows_source = chosen_engine_source();
            const IdentifiedText page = engine.page_text.view();
            kept.texts = {page, segment_2(shared.page_segments), page};
            kept.rows_per_pass = &engine.engine_rows_per_pass;
            kept.hit_count = &engine.engine_hit_count;
            break;
        }
        case SearchKind::bt: {
            BtPageState& bt = bt_page_state();
            kept.source = kept.rows_source = &route_definition(kBtSourceId);
            // The results stand between the first and the second separator. A
            // page without that stretch is searched as the empty text, never as
            // another part.
            const IdentifiedText page = bt.bt_page_text.view();
            kept.texts = {page, segment_2(shared.page_segments), page};
            kept.fetched_nothing = bt.bt_page_bytes.empty();
            kept.rows_per_pass = &bt.bt_rows_per_pass;
            kept.hit_count = &bt.bt_hit_count;
            kept.count_text = &bt.bt_count_text;
            break;
        }
        case SearchKind::portal: {
            PortalPageState& portal = portal_page_state();
            kept.source = kept.rows_source = &route_definition(kPortalSourceId);
            kept.texts = {portal.portal_page_text.view(), {}, portal.portal_clean_text.view()};
            kept.fetched_nothing = portal.portal_page_bytes.empty();
            kept.rows_per_pass = &portal.rows_per_pass;
            break;
        }
    }
    return kept;
}

bool same_page(const KeptPage& a, const KeptPage& b) {
    return a.source == b.source && a.texts.page.identity == b.texts.page.identity &&
           a.texts.segment_2.identity == b.texts.segment_2.identity &&
           a.texts.cleaned.identity == b.texts.cleaned.identity;
}

// Beside the status, which stays as the search leaves it: the patterns of the
// source whose search spent its budget on this page, so their steps found
// nothing.
void say_patterns_gave_up(const SourceDefinition& source, const std::vector<std::string>& names) {
    Text note = "pattern gave up:";
    for (const std::string& name : names) note += " " + source.name + "." + name;
    status_set_text(1, note);
}

void end_with(SearchKind kind, const Ending* ending) {
    if (ending) end_search(kind, *ending);
}

bool same_texts(const PageTexts& a, const PageTexts& b) {
    return a.page.identity == b.page.identity && a.segment_2.identity == b.segment_2.identity &&
           a.cleaned.identity == b.cleaned.identity;
}

// Row n: each step of the script in order, its cell as `reading` read it from
// the page `read`.
void run_row(SearchKind kind, const PassScript& script, const SourceDefinition& source,
             const PageReading& reading, const PageTexts& read, int32_t n) {
    int row = -1;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        // Afresh at every step: a search started while BT's message box was
        // open may have kept a page of its own, which is read anew.
        const KeptPage page = kept_page(kind);
        const bool as_read = same_texts(page.texts, read) && *page.rows_per_pass == reading.rows;
        const std::optional<Text> cell = as_read
                                             ? reading.cells[static_cast<size_t>(n) - 1][i]
                                             : read_cell(source.*(step.field), page.texts,
                                                         pass_match_memo(), *page.rows_per_pass, n);
        if (!cell) {
            if (step.on_miss == OnMiss::end_search)
                end_with(kind, script.fell_short);
            else if (step.on_miss == OnMiss::unknown && row >= 0)
                list_set_cell(row, step.column, "不详");
            continue;
        }
        if (i == 0) {
            row = list_insert_row();
            note_row_listed(kind);
            list_set_cell(row, step.column, *cell);
            if (script.hit_count_reached && list_row_count() == *page.hit_count)
                end_with(kind, script.hit_count_reached);
        } else if (row >= 0) {
            list_set_cell(row, step.column, *cell);
        }
    }
}

}  // namespace

void run_kept_page(SearchKind kind, bool fetched_nothing) {
    // A search stopped while the page was awaited keeps the stop's status.
    if (running_flag(kind) && too_many_failed_fetches(kind, fetched_nothing)) {
        end_search_after_failed_fetches(kind);
        return;
    }
    read_kept_page(kind);
}

void read_kept_page(SearchKind kind) {
    const PassScript& script = pass_script(kind);
    KeptPage page = kept_page(kind);
    PageReading reading;
    // The window handles its events while a worker reads the page; a handler
    // that ran meanwhile may have kept another page, which is then read.
    for (;;) {
        reading = read_page_on_worker(*page.source, script, page.texts, pass_match_memo());
        const KeptPage now = kept_page(kind);
        if (same_page(now, page)) break;
        page = now;
    }
    if (!reading.gave_up.empty()) say_patterns_gave_up(*page.source, reading.gave_up);
    // Noted for the window, which names the source beside the status once the
    // search ends; a page that did not arrive says nothing of its markup.
    if (page.rows_source && !page.fetched_nothing && !page.texts.page.text.empty() &&
        markup_drifted(reading, markup_drift(kind).rows_listed > 0))
        note_markup_drift(kind, *page.rows_source);
    if (reading.nothing_found) {
        end_with(kind, script.nothing_found);
        return;
    }
    const int32_t hits = page.rows_source ? reading.hits : 0;
    if (page.hit_count) *page.hit_count = hits;
    if (page.count_text) *page.count_text = reading.hits_text;
    *page.rows_per_pass = page.rows_source ? reading.rows_expected : 0;
    if (!page.rows_source) return;
    // Not the end of the results, only a page that did not arrive.
    if (page.fetched_nothing) return;
    if (script.reads_hits && hits <= 0) {
        // A page that arrived without a hit count has no results to come.
        if (running_flag(kind))
            end_with(kind, page_counter(kind) == 0 ? script.no_hits_first_page
                                                   : script.no_hits_later_page);
        return;
    }
    *page.rows_per_pass = reading.rows;
    for (int32_t n = 1; n <= reading.rows; ++n)
        run_row(kind, script, *page.rows_source, reading, page.texts, n);
    // The results have run out short of the hit count: the ending by count,
    // unless the list reached the hit count or the user stopped first.
    if (reading.last_page && running_flag(kind)) end_with(kind, script.fell_short);
}

}  // namespace tumbrix
