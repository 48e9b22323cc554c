/*
 * Counts, for each search kind, the passes in a row whose fetch brought nothing.
 */
#include "sources/failed_fetches.h"

namespace tumbrix {
namespace {
int g_failed_in_a_row[3] = {0, 0, 0};
}

bool too_many_failed_fetches(SearchKind kind, bool fetched_nothing) {
    int& count = g_failed_in_a_row[static_cast<int>(kind)];
    if (page_counter(kind) == 0) count = 0;
    // Empty fetches count 1, 2, 3, and the third returns true; any fetch that brings something
    // sets 0.
    count = fetched_nothing ? count + 1 : 0;
    return count >= kFailedFetchLimit;
}

void reset_failed_fetches() {
    for (int& count : g_failed_in_a_row) count = 0;
}

}  // namespace tumbrix
