/*
 * Puts the platform layer's shutdown flag, HTTP limits and cookie store back as they were at
 * start.
 */
#include "platform/platform_testing.h"

#include "platform/http_cookies_testing.h"
#include "platform/http_process_testing.h"
#include "platform/lifetime_testing.h"

namespace tumbrix {

void reset_platform_for_tests() {
    reset_shutdown_for_tests();
    // Limits{} brings back the program's own limits.
    http::test_hooks::set_limits({});
    http::test_hooks::clear_cookies();
}

}  // namespace tumbrix
