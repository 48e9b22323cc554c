#pragma once
// The page pass the search loop runs for each kind of search is engine_pass,
// bt_pass or portal_pass; tests put stand-in passes in their place.
#include <functional>

#include "sources/search_state.h"

namespace tumbrix {

// A kind without a pass ends its search at once.
using PagePass = std::function<void()>;
void set_page_pass(SearchKind kind, PagePass pass);
// Back to engine_pass, bt_pass and portal_pass.
void reset_page_passes();
// No search started, so no drifted markup told.
void reset_search_control();

}  // namespace tumbrix
