#include "web/browser_page.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/browser_box.h"
#include "platform/page_load.h"
#include "platform/page_reader.h"
#include "web/timed_web_request.h"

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

namespace {

// What the box's thread hands back. The waiter leaves it when it stops
// waiting; a read that ends later finds no one to wake.
struct HandedBack {
    std::mutex mutex;
    RequestStop* waiter = nullptr;
    // Read by the waiter without the mutex: it holds the stop's lock then,
    // and the reader takes the two the other way round.
    std::atomic<bool> done{false};
    Text markup;
};

}  // namespace

Text read_browser_page_from_thread(QWebEngineView* box, const Text& url, RequestStop& stop,
                                   std::chrono::milliseconds limit) {
    if (!box || stop.stopped()) return {};
    auto back = std::make_shared<HandedBack>();
    back->waiter = &stop;
    // A box deleted meanwhile drops the read.
    const bool queued = run_on_box_thread(box, [box, url, limit, back] {
        {
            std::lock_guard lock(back->mutex);
            if (!back->waiter) return;  // nobody waits any more
        }
        Text markup = read_browser_page(box, url, limit);
        std::lock_guard lock(back->mutex);
        back->markup = std::move(markup);
        back->done.store(true, std::memory_order_release);
        if (back->waiter) back->waiter->wake();
    });
    if (queued)
        stop.wait([&back] { return back->done.load(std::memory_order_acquire); },
                  limit + std::chrono::seconds(5));
    std::lock_guard lock(back->mutex);
    back->waiter = nullptr;
    return back->done.load(std::memory_order_acquire) ? std::move(back->markup) : Text();
}

}  // namespace tumbrix
