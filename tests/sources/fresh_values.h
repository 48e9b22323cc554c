#pragma once
// Every value the passes keep between pages back to what a starting program
// has: the search state, each kind's page state and the remembered matches.
// Each test then sets what its search needs.
#include "sources/bt_state.h"
#include "sources/engine_page.h"
#include "sources/match_memo.h"
#include "sources/portal_state.h"
#include "sources/search_state.h"

namespace tumbrix::testing {

inline void fresh_search_values() {
    reset_search_state();
    reset_shared_page_state();
    reset_engine_page_state();
    reset_bt_page_state();
    reset_portal_page_state();
    clear_match_memo();
}

}  // namespace tumbrix::testing
