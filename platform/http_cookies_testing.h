#pragma once
// The cookie store's knob for tests; the program never calls it.

namespace tumbrix::http::test_hooks {

// Forgets every cookie of the process-wide store.
void clear_cookies();

}  // namespace tumbrix::http::test_hooks
