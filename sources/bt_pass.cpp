/*
 * Fetches the BT results page for the search box's text, keeps it in the BT page state with its
 * prepared text and segments, then has run_kept_page search it.
 */
#include "sources/bt_pass.h"

#include <utility>

#include "controls/controls.h"
#include "sources/bt_state.h"
#include "sources/bt_steps.h"
#include "sources/catalogue.h"
#include "sources/pass_runner.h"
#include "sources/search_state.h"
#include "sources/source_page.h"
#include "web/timed_web_request.h"

namespace tumbrix {

void bt_pass() {
    fetch_bt_page();
    search_bt_page();
}

void fetch_bt_page() {
    const Text url = build_bt_url(control_text(Control::搜索框));
    store_bt_page(timed_web_request(url));
}

void store_bt_page(Bytes page) {
    BtPageState& bt = bt_page_state();
    bt.bt_page_bytes = std::move(page);
    // The prepared text and segments are built from the bytes now held in state, so they describe
    // the same page.
    store_prepared_page(route_definition(kBtSourceId), bt.bt_page_bytes, bt.bt_page_text,
                        shared_page_state().page_segments);
}

void search_bt_page() {
    run_kept_page(SearchKind::bt, bt_page_state().bt_page_bytes.empty());
}

}  // namespace tumbrix
