#pragma once
// Tests record the addresses handed to the desktop instead of starting a
// browser.
#include <functional>

#include "text/text.h"

namespace tumbrix {

// Replaces the desktop's open action. An empty opener restores the desktop's.
using AddressOpener = std::function<void(const Text& address)>;
void set_address_opener(AddressOpener opener);

}  // namespace tumbrix
