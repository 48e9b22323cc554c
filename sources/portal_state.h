#pragma once
// The portal pass's page values: the last page as fetched, as GBK text and
// cleaned for the description step. GUI thread only.
#include <cstdint>

#include "sources/identified.h"
#include "text/text.h"

namespace tumbrix {

struct PortalPageState {
    Bytes portal_page_bytes;
    Identified<Text> portal_page_text;  // the UTF-8 page as GBK text
    // portal_page_text without "<b>", "</b>", CR LF and the no-description notice
    Identified<Text> portal_clean_text;
    // The rows the steps expect: ten, or on the last page the results it holds.
    int32_t rows_per_pass = 10;
};

PortalPageState& portal_page_state();
void reset_portal_page_state();

}  // namespace tumbrix
