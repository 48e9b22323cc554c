#pragma once
// The BT pass over a page: keeping it, and what the pass does with it, as the
// BT script says (pass_scripts.cpp). The fetch itself is fetch_bt_page
// (bt_pass.h).
#include "text/text.h"

namespace tumbrix {

// Keeps a fetched page as bt_page_bytes, as bt_page_text (up to the first NUL,
// no conversion) and split at every "咨询热线：" into page_segments.
void store_bt_page(Bytes page);

// The rest of a pass once the page is kept (run_kept_page of BT): three empty
// fetches in a row end the search; a page that arrived without a hit count
// ends it ("状态：没有搜索到相关的信息！！" on the first page,
// "状态：已经搜索完毕！" on a later one); otherwise min(h, 10) iterations run
// the title and the link step, or on the last page one per result it holds.
void search_bt_page();

}  // namespace tumbrix
