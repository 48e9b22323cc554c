#include "sources/program_values.h"

#include "sources/bt_state.h"
#include "sources/engine_page.h"
#include "sources/failed_fetches.h"
#include "sources/markup_drift.h"
#include "sources/match_memo.h"
#include "sources/portal_state.h"
#include "sources/search_state.h"
#include "sources/source_definitions_testing.h"
#include "sources/sources_testing.h"

namespace tumbrix {

// The page values of every pass start empty, with no match remembered and no
// failed fetch counted; at the end they are released again, so nothing of a
// page outlives the program.
void prepare_process_values() {
    reset_search_state();
    reset_shared_page_state();
    reset_engine_page_state();
    reset_bt_page_state();
    reset_portal_page_state();
    clear_match_memo();
    reset_failed_fetches();
    reset_markup_drift();
}

void reset_sources_for_tests() {
    prepare_process_values();
    reset_source_definitions();
}

void release_process_values() {
    reset_shared_page_state();
    reset_engine_page_state();
    reset_bt_page_state();
    reset_portal_page_state();
    clear_match_memo();
}

}  // namespace tumbrix
