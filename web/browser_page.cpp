#include "web/browser_page.h"

#include "platform/page_load.h"
#include "platform/page_reader.h"

namespace tumbrix {

// The reader is bound to the document that finished loading for this very
// request, never to whatever the box showed before it. Reading the markup of a
// large page may take longer than a request to the document: it may take
// what is left of the page wait.
Text read_browser_page(QWebEngineView* box, const Text& url, std::chrono::milliseconds limit,
                       std::size_t max_bytes) {
    const auto start = std::chrono::steady_clock::now();
    PageReader reader;
    if (!reader.attach(load_page_document(box, url, limit))) return {};
    const auto left = limit - std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - start);
    if (left <= std::chrono::milliseconds::zero()) return {};
    return reader.read_text("outerHTML", left, max_bytes);
}

}  // namespace tumbrix
