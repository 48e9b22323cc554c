/*
 * Keeps the engine page under way in one lazily made state and reads it with an engine source's
 * definition. HTTP bodies are prepared into page_text and the shared page segments. Browser markup
 * goes through browser_page_text only while an engine source is chosen, and is stored unchanged
 * otherwise. The results test and the hit count then read the stored text.
 */
#include "sources/engine_page.h"

#include <optional>

#include "controls/controls.h"
#include "sources/page_reading.h"
#include "sources/search_state.h"
#include "sources/source_page.h"

namespace tumbrix {
namespace {

// Empty until first use; reset replaces it with a default state.
std::optional<EnginePageState> g_page;

}  // namespace

const SourceDefinition* chosen_engine_source() {
    const SourceDefinition* chosen = source_definition(search_state().current_source);
    return chosen && chosen->kind == SearchKind::engine ? chosen : nullptr;
}

const SourceDefinition& engine_reading_source() {
    if (const SourceDefinition* chosen = chosen_engine_source()) return *chosen;
    // Falls back to the first built-in engine definition fetched over HTTP.
    for (const SourceDefinition& d : builtin_source_definitions())
        if (d.kind == SearchKind::engine && d.fetch == PageFetch::http) return d;
    // A default definition when no built-in engine source fetches over HTTP.
    static const SourceDefinition none;
    return none;
}

EnginePageState& engine_page_state() {
    if (!g_page) g_page.emplace();
    return *g_page;
}

void reset_engine_page_state() {
    // A fresh state gives page_text a new identity, so nothing worked out from the old page holds
    // for it.
    g_page.emplace();
}

void store_http_page(const Bytes& body) {
    const SourceDefinition& source = engine_reading_source();
    // The page removals take out the cached copies' links: they lead to the
    // same files, and left in they would match the link patterns as well.
    store_prepared_page(source, body, engine_page_state().page_text,
                        shared_page_state().page_segments);
}

void store_browser_page(const Text& markup) {
    const SourceDefinition* chosen = chosen_engine_source();
    engine_page_state().page_text = chosen ? browser_page_text(*chosen, markup) : markup;
}

bool page_has_results() {
    return !says_nothing_found(engine_reading_source(), engine_page_state().page_text.get());
}

int32_t read_hit_count() {
    const SourceDefinition* source = chosen_engine_source();
    // Unlike the results test, no fallback definition is used here.
    if (!source) return 0;
    return text_to_int(hit_count_text(*source, engine_page_state().page_text.get()));
}

}  // namespace tumbrix
