#pragma once
// What tests do to the definitions in effect that the program never does.
#include "sources/source_definitions.h"

namespace tumbrix {

// Back to the built-in definitions.
void reset_source_definitions();

}  // namespace tumbrix
