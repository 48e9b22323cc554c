#pragma once
// What tests read of the main window that the program never needs.
#include "app/main_window.h"

namespace tumbrix {

// True once the window's created event has run.
bool window_created(const MainWindow& window);

}  // namespace tumbrix
