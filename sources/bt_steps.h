#pragma once
// The BT pass over a page it already holds: the hit count and the two row
// steps of each iteration. The fetch itself is fetch_bt_page (bt_pass.h).
#include <cstdint>

#include "text/text.h"

namespace tumbrix {

// Keeps a fetched page as bt_page_bytes, as bt_page_text (up to the first NUL,
// no conversion) and split at every "咨询热线：" into page_segments.
void store_bt_page(Bytes page);

// The rest of a pass once the page is stored: three empty fetches in a row end
// the search; otherwise the hit count h is read. A page that arrived without a
// count (h of 0 or less) ends the search: "状态：没有搜索到相关的信息！！" on the
// first page, "状态：已经搜索完毕！" on a later one. Otherwise min(h, 10)
// iterations run, each running the title and the link step; on the
// last page (as many titles as links in segment 2, at least one but fewer than
// min(h, 10)) one per result it holds, and the search then ends with
// "状态：已经搜索完毕！" unless it has ended already. An ending inside an
// iteration does not stop the remaining ones.
void search_bt_page();

// The number after "找到相关结果" in bt_page_text ("," and "约" removed); 0
// when the page has none. The cleaned capture is left in bt_count_text.
int32_t read_bt_hit_count();

}  // namespace tumbrix
