/*
 * Resets the platform, sources, notice and app layers in turn; ProcessTest calls this before and
 * after every test.
 */
#include "support/process_fixture.h"

#include "app/app_testing.h"
#include "notice/notice_testing.h"
#include "platform/platform_testing.h"
#include "sources/sources_testing.h"

namespace tumbrix::testing {

void reset_process_for_tests() {
    reset_platform_for_tests();
    reset_sources_for_tests();
    reset_notice_for_tests();
    reset_app_for_tests();
}

}  // namespace tumbrix::testing
