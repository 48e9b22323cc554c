#pragma once
// Tests record the addresses handed to the desktop instead of starting a
// browser.
#include <functional>

#include "text/text.h"

namespace tumbrix {

// Replaces the desktop's open action; it returns false when no program took
// the address. An empty opener restores the desktop's.
using AddressOpener = std::function<bool(const Text& address)>;
void set_address_opener(AddressOpener opener);

}  // namespace tumbrix
