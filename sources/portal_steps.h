#pragma once
// The portal pass over a page: keeping it, and what the pass does with it, as
// the portal's script says (pass_scripts.cpp). The fetch is in portal_pass.
#include "text/text.h"

namespace tumbrix {

// Keeps a fetched page as portal_page_bytes, converted from UTF-8 as
// portal_page_text, and cleaned as portal_clean_text.
void store_portal_page(Bytes page);

// The rest of a pass once the page is kept (run_kept_page of the portal). A
// fetch that brought nothing adds no row and lets the next pass try the next
// page, until three in a row end the search. Otherwise iterations 1 to 10 each
// run the description, size and link steps; a step that falls short ends the
// search. A page with as many descriptions as links, at least one but fewer
// than ten, is the last page: one iteration per result it holds, and the
// search then ends.
void search_portal_page();

}  // namespace tumbrix
