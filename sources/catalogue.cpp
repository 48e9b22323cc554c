#include "sources/catalogue.h"

#include "sources/search_state.h"
#include "sources/source_definitions.h"

namespace tumbrix {
namespace {

int32_t advance(int32_t& counter) {
    counter += 10;
    return counter;
}

// The next page of a route: its counter moves on by 10, and the route's places
// are filled with the keyword and the new offset.
Text next_url(int32_t source, int32_t& counter, const Text& keyword) {
    const SourceDefinition* definition = source_definition(source);
    const int32_t n = advance(counter);
    return definition ? route_url(definition->route, keyword, n) : Text();
}

}  // namespace

int32_t next_engine_offset() {
    return advance(search_state().engine_offset);
}
int32_t next_portal_offset() {
    return advance(search_state().portal_offset);
}
int32_t next_bt_offset() {
    return advance(search_state().bt_offset);
}

bool is_browser_source(int32_t source) {
    const SourceDefinition* definition = source_definition(source);
    return definition && definition->kind == SourceKind::engine &&
           definition->fetch == PageFetch::browser;
}

Text build_engine_url(const Text& keyword) {
    const int32_t source = search_state().current_source;
    if (source < 2 || source > 7) return {};
    return next_url(source, search_state().engine_offset, keyword);
}

Text build_portal_url(const Text& keyword) {
    return next_url(1, search_state().portal_offset, keyword);
}

Text build_bt_url(const Text& keyword) {
    return next_url(kBtSourceId, search_state().bt_offset, keyword);
}

}  // namespace tumbrix
