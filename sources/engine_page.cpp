#include "sources/engine_page.h"

#include <optional>

#include "controls/controls.h"
#include "sources/page_reading.h"
#include "sources/search_state.h"
#include "sources/source_page.h"

namespace tumbrix {
namespace {

std::optional<EnginePageState> g_page;

// How the page is read: as the chosen engine source's definition says. A page
// that arrives while no engine source is chosen (the user switched during the
// wait) is read the way every built-in engine source reads its pages: the
// nothing-found test, the cached copies and the separator are the same for
// all of them.
const SourceDefinition& page_reading() {
    const SourceDefinition* chosen = source_definition(search_state().current_source);
    if (chosen && chosen->kind == SourceKind::engine) return *chosen;
    for (const SourceDefinition& d : builtin_source_definitions())
        if (d.kind == SourceKind::engine && d.fetch == PageFetch::http) return d;
    static const SourceDefinition none;
    return none;
}

}  // namespace

EnginePageState& engine_page_state() {
    if (!g_page) g_page.emplace();
    return *g_page;
}

void reset_engine_page_state() {
    g_page.emplace();
}

void store_http_page(const Bytes& body) {
    const SourceDefinition& source = page_reading();
    // The page removals take out the cached copies' links: they lead to the
    // same files, and left in they would match the link patterns as well.
    store_prepared_page(source, body, engine_page_state().page_text,
                        shared_page_state().page_segments);
}

void store_browser_page(const Text& markup) {
    const SourceDefinition* chosen = source_definition(search_state().current_source);
    engine_page_state().page_text =
        chosen && chosen->kind == SourceKind::engine ? browser_page_text(*chosen, markup) : markup;
}

bool page_has_results() {
    return !says_nothing_found(page_reading(), engine_page_state().page_text.get());
}

int32_t read_hit_count() {
    const SourceDefinition* source = source_definition(search_state().current_source);
    if (!source || source->kind != SourceKind::engine) return 0;
    return text_to_int(hit_count_text(*source, engine_page_state().page_text.get()));
}

}  // namespace tumbrix
