#pragma once
// The app layer's one reset for tests (the fixture base in
// tests/support/process_fixture.h calls every layer's).
namespace tumbrix {

// Back to the program's start: the real page passes, message boxes, browser
// opens and export dialog in place of any a test set.
void reset_app_for_tests();

}  // namespace tumbrix
