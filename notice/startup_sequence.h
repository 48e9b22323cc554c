#pragma once
#include <cstddef>

#include "text/text.h"

namespace tumbrix {

// The settings file holds at most this many lines and bytes, far more than any
// real notice carries: the settings piece comes from a remote page, and the
// advert timers read the file again on every tick.
inline constexpr size_t kMaxSettingsLines = 1000;
inline constexpr size_t kMaxSettingsBytes = 64u << 10;

// The lines of the settings piece, "$" between them (a "$" at the very end adds
// no empty line), as many as the file holds within its bounds, each counted
// with its CR LF: the first line that does not fit is dropped whole, and every
// line after it too.
TextList settings_lines(const Text& settings);

// Runs once per program start on the start-up thread: fetches the notice
// page, writes the settings file, caches the picture adverts, may offer an
// update and starts the advert timers. Touches widgets only through the
// control operations. The notice address is the build's; an empty one means
// no request and no adverts.
void run_startup_sequence();

// The same with the notice page at `notice_url`; tests use it to reach a page
// of their own. A name of its own keeps run_startup_sequence a single function
// that can be handed on as it is.
void run_startup_sequence_from(const Text& notice_url);

}  // namespace tumbrix
