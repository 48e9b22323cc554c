#pragma once
// The page reading off the calling thread. A worker thread reads the page
// while the calling thread keeps handling its events, as it does while a page
// is fetched: the window stays live and a stop click acts at once, however
// long the patterns take (each search of theirs has a fixed budget of work).
#include "sources/match_memo.h"
#include "sources/page_reading.h"

namespace tumbrix {

// read_page of copies of `source` and of the texts, on a worker with a memo of
// its own, whose matches then go to `memo`: the steps that read the page's
// cells afterwards find them there. Returns once the reading is done, also
// after shutdown has been requested (the reading is bounded).
// A page that reads in well under a frame's work (see reads_at_once) is read
// on the calling thread: a hand-over to a worker would cost more than it.
PageReading read_page_on_worker(const SourceDefinition& source, const PassScript& script,
                                const PageTexts& texts, MatchMemo& memo);

// Whether the reading of these texts is bounded well below a frame's work:
// every pattern of `source` has the linear shape and the texts are small.
bool reads_at_once(const SourceDefinition& source, const PageTexts& texts);

}  // namespace tumbrix
