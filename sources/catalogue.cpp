#include "sources/catalogue.h"

#include "sources/search_state.h"
#include "sources/source_definitions.h"

namespace tumbrix {
namespace {

// Each moves its route's page counter on by 10 and gives the new value.
int32_t advance(int32_t& counter) {
    counter += 10;
    return counter;
}
int32_t next_engine_offset() {
    return advance(search_state().engine_offset);
}
int32_t next_portal_offset() {
    return advance(search_state().portal_offset);
}
int32_t next_bt_offset() {
    return advance(search_state().bt_offset);
}

// A page of a route: the route's places filled with the keyword and `offset`.
Text route_page_url(int32_t source, int32_t offset, const Text& keyword) {
    const SourceDefinition* definition = source_definition(source);
    return definition ? route_url(definition->route, keyword, offset) : Text();
}

}  // namespace

bool is_browser_source(int32_t source) {
    const SourceDefinition* definition = source_definition(source);
    return definition && definition->kind == SearchKind::engine &&
           definition->fetch == PageFetch::browser;
}

Text build_engine_url(const Text& keyword) {
    const int32_t source = search_state().current_source;
    if (source < 2 || source > 7) return {};
    return route_page_url(source, next_engine_offset(), keyword);
}

Text build_portal_url(const Text& keyword) {
    return route_page_url(kPortalSourceId, next_portal_offset(), keyword);
}

Text build_bt_url(const Text& keyword) {
    return route_page_url(kBtSourceId, next_bt_offset(), keyword);
}

}  // namespace tumbrix
