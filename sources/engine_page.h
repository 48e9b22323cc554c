#pragma once
// The engine page under way: its text, the hit count it reports and the
// number of rows a pass reads from it. Owned by the engine pass; GUI thread
// only. The page split at "咨询热线：" lives in SharedPageState::page_segments.
#include <cstdint>

#include "sources/identified.h"
#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix {

struct EnginePageState {
    Identified<Text> page_text;
    int32_t engine_hit_count = 0;
    // min(hit count, 10); on the last page, the results it holds.
    int32_t engine_rows_per_pass = 0;
};

EnginePageState& engine_page_state();
void reset_engine_page_state();

// The chosen engine source's definition; nullptr when the source chosen is
// not an engine source (the user switched during the wait).
const SourceDefinition* chosen_engine_source();
// The definition an engine page is read with: the chosen engine source's. A
// page that arrives while no engine source is chosen is read the way every
// built-in engine source reads its pages: the nothing-found test, the cached
// copies and the separator are the same for all of them.
const SourceDefinition& engine_reading_source();

// A page that came over HTTP: the text up to the first zero byte, without the
// engine's cached-copy links (ignoring case), split into page_segments.
void store_http_page(const Bytes& body);
// A page read through the browser box: stored as it is; page_segments stay.
void store_browser_page(const Text& markup);

// False only for the engine's nothing-found page: its first "找不到" is
// followed directly by "和您的" and then "查询". An empty page has results.
bool page_has_results();

// The hit count the page reports for current_source, 0 when none is found.
int32_t read_hit_count();

}  // namespace tumbrix
