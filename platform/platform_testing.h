#pragma once
// The platform layer's one reset for tests (the fixture base in
// tests/support/process_fixture.h calls every layer's).
namespace tumbrix {

// Back to the program's start: no shutdown requested, the HTTP limits the
// program's own, the cookie store empty. Where a test points the program
// (hosts routed to loopback, a CA file, folders of its own) stays as it set
// it: the fixture or guard that set it takes it back.
void reset_platform_for_tests();

}  // namespace tumbrix
