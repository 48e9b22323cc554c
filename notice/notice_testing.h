#pragma once
// The notice layer's one reset for tests (the fixture base in
// tests/support/process_fixture.h calls every layer's).
#include "notice/advert_state.h"

namespace tumbrix {

// Back to the program's start: the advert counters 0, the link empty.
inline void reset_notice_for_tests() {
    reset_advert_state();
}

}  // namespace tumbrix
