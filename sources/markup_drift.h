#pragma once
// What the pages of a one-source search said beyond what its ending shows:
// whether a page of it had drifted markup (page_reading.h: not the
// nothing-found page, yet its steps fell short) and of which source. The
// search ends with its own status text all the same; the pass runner notes
// the drift page by page, and the window reads it when the search ends. One
// record per kind of search, each for the newest search of that kind. GUI
// thread only.
#include <cstdint>

#include "sources/search_kind.h"
#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix {

struct MarkupDrift {
    int32_t rows_listed = 0;  // rows the search's pages have listed so far
    // The first source whose page drifted; 0 when no page did.
    int32_t source_id = 0;
    Text source_name;     // as the definitions name it ("115")
    Text source_caption;  // an added source's caption; empty for a built-in one
};

// A search of `kind` starts: what its predecessor's pages said is forgotten.
void forget_markup_drift(SearchKind kind);
const MarkupDrift& markup_drift(SearchKind kind);

// Kept by the pass runner.
void note_row_listed(SearchKind kind);
void note_markup_drift(SearchKind kind, const SourceDefinition& source);

// Every record empty, as at program start.
void reset_markup_drift();

}  // namespace tumbrix
