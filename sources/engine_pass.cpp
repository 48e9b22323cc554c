#include "sources/engine_pass.h"

#include "controls/controls.h"
#include "sources/catalogue.h"
#include "sources/engine_page.h"
#include "sources/engine_rows.h"
#include "sources/pass_runner.h"
#include "sources/search_state.h"
#include "web/timed_web_request.h"

namespace tumbrix {

bool fetch_engine_page() {
    const int32_t source = search_state().current_source;
    const Text url = build_engine_url(control_text(Control::搜索框));
    if (is_browser_source(source)) {
        const Text markup = read_browser_page(Control::超文本浏览框1, url);
        store_browser_page(markup);
        return !markup.empty();
    }
    // A source switched to one without engine pages during the last wait
    // gives no URL: nothing to request.
    const Bytes body = url.empty() ? Bytes() : timed_web_request(url);
    store_http_page(body);
    return !body.empty();
}

void engine_pass() {
    const bool fetched = fetch_engine_page();
    run_kept_page(SearchKind::engine, !fetched);
}

void read_engine_page() {
    read_kept_page(SearchKind::engine);
}

}  // namespace tumbrix
