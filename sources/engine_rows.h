#pragma once
// The rows of an engine page. Each row iteration of a pass runs the title,
// link and size steps of the current source in order; together they turn
// result number loop_counter of the page into one row: title in column 0,
// size in column 1, link in column 2. A step accepts the page only when its
// pattern matches as its definition asks against engine_rows_per_pass.

namespace tumbrix {

// Everything of a pass after the fetch, over the stored page: the
// nothing-found test, the hit count and the row iterations. The title step
// appends a row and ends the search once the list holds as many rows as the
// page reports hits; the link step ends it when the page's link count is not
// the expected one; the size step writes "不详" when its count falls short.
// The link and size go only into the row this iteration's title step appended.
void read_engine_page();

}  // namespace tumbrix
