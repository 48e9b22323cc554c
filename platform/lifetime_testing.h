#pragma once
// What tests do to the program's end that the program never does.
namespace tumbrix {

// Withdraws a shutdown request, so that the next test starts without one.
void reset_shutdown_for_tests();

}  // namespace tumbrix
