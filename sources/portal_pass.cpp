/*
 * Runs one portal pass: events already waiting are handled first, the search box's text becomes
 * the portal URL, and the page fetched with a time limit is kept as bytes, as source text and as
 * cleaned text. The shared runner then reads the kept page.
 */
#include "sources/portal_pass.h"

#include <utility>

#include "controls/controls.h"
#include "platform/events.h"
#include "sources/catalogue.h"
#include "sources/pass_runner.h"
#include "sources/portal_state.h"
#include "sources/portal_steps.h"
#include "sources/source_page.h"
#include "web/timed_web_request.h"

namespace tumbrix {

void portal_pass() {
    process_pending_events();
    const Text url = build_portal_url(control_text(Control::搜索框));
    store_portal_page(timed_web_request(url));
    search_portal_page();
}

void store_portal_page(Bytes page) {
    PortalPageState& portal = portal_page_state();
    const SourceDefinition& source = route_definition(kPortalSourceId);
    portal.portal_page_bytes = std::move(page);
    portal.portal_page_text = http_page_text(source, portal.portal_page_bytes);
    portal.portal_clean_text = apply_removals(portal.portal_page_text.get(), source.cleaning);
}

void search_portal_page() {
    // The runner is told whether the fetch brought nothing, so an empty page adds no row.
    run_kept_page(SearchKind::portal, portal_page_state().portal_page_bytes.empty());
}

}  // namespace tumbrix
