#pragma once

namespace tumbrix {

// The three kinds of search: the file-share portal's own search (source 1),
// the engine searches (sources 2 to 7) and BT mode. A source definition says
// which kind reads it; the search state says which kind runs.
enum class SearchKind { portal, engine, bt };

}  // namespace tumbrix
