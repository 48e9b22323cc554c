/*
 * Keeps one drift record per search kind in a file-local array indexed by the kind. The pass
 * runner fills a record as pages are read, and the window reads it until the next forget or reset.
 */
#include "sources/markup_drift.h"

#include <array>

namespace tumbrix {
namespace {

std::array<MarkupDrift, 3> g_drift;

MarkupDrift& record(SearchKind kind) {
    return g_drift[static_cast<size_t>(kind)];
}

}  // namespace

void forget_markup_drift(SearchKind kind) {
    record(kind) = {};
}

const MarkupDrift& markup_drift(SearchKind kind) {
    return record(kind);
}

void note_row_listed(SearchKind kind) {
    ++record(kind).rows_listed;
}

void note_markup_drift(SearchKind kind, const SourceDefinition& source) {
    MarkupDrift& drift = record(kind);
    // Only the first drifting source is kept; later drifting pages of the same search change
    // nothing until the record is forgotten.
    if (drift.source_id != 0) return;
    drift.source_id = source.id;
    drift.source_name = source.name;
    drift.source_caption = source.caption;
}

void reset_markup_drift() {
    g_drift = {};
}

}  // namespace tumbrix
