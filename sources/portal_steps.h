#pragma once
// The portal pass over a page it already holds: ten iterations of three steps,
// each step searching the page with its own pattern. The fetch is in
// portal_pass.
#include "text/text.h"

namespace tumbrix {

// Keeps a fetched page as portal_page_bytes, converted from UTF-8 as
// portal_page_text, and cleaned as portal_clean_text.
void store_portal_page(Bytes page);

// The rest of a pass once the page is stored. A fetch that brought nothing
// adds no row and lets the next pass try the next page, until three in a row
// end the search. Otherwise iterations 1 to 10 each run the description,
// size and link steps, in that order; a step that ends the search does not
// stop the remaining ones. A page with as many descriptions as links, at least
// one but fewer than ten, is the last page: one iteration per result it holds,
// each step expecting that many matches instead of ten, and the search then
// ends.
void search_portal_page();

// Iteration n. A step whose pattern falls short of its count ends the search
// ("状态：已经搜索完毕！", idle look; nothing when the user has stopped it
// meanwhile) and writes nothing.
//   description  ten or more in portal_clean_text: appends a row with
//                description n in column 0
//   size         ten or more in portal_page_text: column 1
//   link         exactly ten in portal_page_text: column 2
// (ten: on the last page, the number of results it holds).
// The size and the link go only into the row this iteration appended.

}  // namespace tumbrix
