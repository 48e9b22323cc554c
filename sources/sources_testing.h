#pragma once
// The sources layer's one reset for tests (the fixture base in
// tests/support/process_fixture.h calls every layer's).
namespace tumbrix {

// Back to the program's start: every value the passes keep prepared afresh
// (prepare_process_values, the failed-fetch counts included) and the built-in
// definitions in effect.
void reset_sources_for_tests();

}  // namespace tumbrix
