#pragma once
// Reads a page through a browser box, for the sources whose result pages are
// loaded in a browser (the window's hidden reader box 超文本浏览框1).
#include <chrono>
#include <cstddef>

#include "text/text.h"

class QWebEngineView;

namespace tumbrix {

// How long the reader waits for a page to load: the fetch limit of Tumbrix.
inline constexpr std::chrono::milliseconds kBrowserPageLimit{90'000};

// Sends `box` to `url`, waits (handling events) until that page has loaded
// and returns the markup of its document element in GBK, as the page's
// scripts left it. `limit` bounds the whole read, loading and reading the
// markup. The empty text when nothing can be read: no box, an address other
// than http:// or https://, a failed load, a load still going after `limit`
// (it is stopped), markup not read by then, the box deleted meanwhile, or a
// newer read of the box started by a handler that ran while this one waited,
// or markup of more than `max_bytes` in GBK: as an HTTP page, no page read
// through the browser is larger than 64 MiB.
Text read_browser_page(QWebEngineView* box, const Text& url,
                       std::chrono::milliseconds limit = kBrowserPageLimit,
                       std::size_t max_bytes = std::size_t{64} << 20);

class RequestStop;

// read_browser_page for a thread other than the box's: the read is carried to
// the box's thread and this thread sleeps until it is done, `stop` comes, or
// `limit` and a little more have passed. The empty text when nothing was read
// by then; a read still under way goes on by itself and is never read.
Text read_browser_page_from_thread(QWebEngineView* box, const Text& url, RequestStop& stop,
                                   std::chrono::milliseconds limit = kBrowserPageLimit);

}  // namespace tumbrix
