#pragma once
// `tumbrix-sources search KEYWORD [SOURCE...]`: the all-sources search without
// a window, one JSON object per line on its output as rows arrive, then one
// line per source with its outcome.
#include <chrono>
#include <ostream>

#include "sources/all_sources_search.h"

namespace tumbrix::source_check {

// Runs the search over `sources` for `keyword` (GBK) and waits, handling the
// thread's events, until every source has ended. A browser source reads its
// pages in a reader box of its own, made here. Returns 0 when every source
// ended normally (done or nothing found), 1 otherwise.
int search_lines(const SourceDefinitions& sources, const Text& keyword, std::ostream& out,
                 std::chrono::milliseconds limit);

// A JSON string of a GBK text, quotes included, in UTF-8.
std::string json_string(const Text& gbk);

}  // namespace tumbrix::source_check
