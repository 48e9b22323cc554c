#pragma once
// The rows of an engine page: what the engine pass does with the page it has
// kept, as the engine's script says (pass_scripts.cpp). Each row iteration
// runs the title, link and size steps of the current source in order; together
// they turn one result of the page into one row: title in column 0, size in
// column 1, link in column 2.

namespace tumbrix {

// Everything of a pass after the fetch, over the kept page: the nothing-found
// test, the hit count and the row iterations (read_kept_page of the engine).
void read_engine_page();

}  // namespace tumbrix
