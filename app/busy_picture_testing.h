#pragma once
// What tests read of the busy picture that the program never needs.
#include "app/busy_picture.h"

namespace tumbrix {

// True while the animation runs.
bool is_playing(const BusyPicture& picture);

}  // namespace tumbrix
