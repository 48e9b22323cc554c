#include "platform/browser_box.h"

#include <QWebEngineView>

#include "platform/locked_page.h"

namespace tumbrix {

QWebEngineView* create_browser_box(QWidget* parent) {
    auto* box = new QWebEngineView(parent);
    // Set before anything asks the view for its page, so the view never makes
    // a page of its own on the default (on-disk) profile.
    box->setPage(new LockedPage(box));
    return box;
}

bool run_on_box_thread(QWebEngineView* box, std::function<void()> work) {
    return box && QMetaObject::invokeMethod(box, std::move(work), Qt::QueuedConnection);
}

}  // namespace tumbrix
