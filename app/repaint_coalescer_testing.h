#pragma once
// What tests do to the repaint coalescer that the program never does.
#include "app/repaint_coalescer.h"

namespace tumbrix {

// True while a repaint waits for the end of the frame.
bool holding(const RepaintCoalescer& coalescer);
// Ends the frame now: what waits is painted at once.
void flush(RepaintCoalescer& coalescer);

}  // namespace tumbrix
