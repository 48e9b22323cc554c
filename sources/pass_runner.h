#pragma once
// The one pass runner. Once a pass has fetched its page and kept it where its
// kind keeps pages, the runner reads the page (page_reading.h) and carries out
// the kind's script (pass_script.h): its checks before the rows, the rows
// themselves, written through the window port step by step, and its endings.
// GUI thread only; the page itself is read on a worker (reading_worker.h).
#include "sources/search_kind.h"

namespace tumbrix {

// The rest of a pass once its page is kept: a search whose fetches brought
// nothing three passes in a row ends; otherwise the page is read (read_kept_page).
void run_kept_page(SearchKind kind, bool fetched_nothing);

// Reads the kept page of `kind` (on a worker, the window handling its events
// meanwhile) and lists its rows. A pattern whose search gave up is named in
// part 1 of the status bar ("pattern gave up: 115.title"), and a page that
// arrived with drifted markup is noted for the window (markup_drift.h); then:
// - the nothing-found page ends the search (engine);
// - the hit count and the rows the steps expect are kept with the page;
// - a page that did not arrive is read no further (BT, portal);
// - a page that arrived without a hit count ends the search (BT);
// - each row runs the script's steps in order; the first appends the row, the
//   others write only into the row it appended. A step that falls short does
//   what its script says (nothing, "不详", or the end of the search); an
//   ending does not stop the remaining steps and rows;
// - a last page (as many titles as links, fewer than expected) gives the rows
//   it holds, and the search then ends unless it has ended already.
void read_kept_page(SearchKind kind);

}  // namespace tumbrix
