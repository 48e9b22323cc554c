#pragma once
// The BT pass's page values: the last page as fetched and as text, the hit
// count it reports. GUI thread only. The split page itself lives in the
// shared page_segments.
#include <cstdint>

#include "sources/identified.h"
#include "text/text.h"

namespace tumbrix {

struct BtPageState {
    Bytes bt_page_bytes;
    Identified<Text> bt_page_text;  // bt_page_bytes up to the first NUL, no conversion
    Text bt_count_text;             // the hit-count capture without "," and "约"
    int32_t bt_rows_per_pass = 0;
    int32_t bt_hit_count = 0;
};

BtPageState& bt_page_state();
void reset_bt_page_state();

}  // namespace tumbrix
