#pragma once
// The embedded browser boxes of the window (超文本浏览框1, 2, 3).
#include <functional>

class QWidget;
class QWebEngineView;

namespace tumbrix {

// Creates a blank browser box, locked down: no new windows or popups, no
// downloads, every permission request refused, no local file access and no
// profile on disk. The box belongs to `parent`. All boxes share one
// off-the-record profile, which goes with the last box: delete the boxes
// before the application object.
QWebEngineView* create_browser_box(QWidget* parent);

// Queues `work` to run on the thread `box` lives on, from any thread. A box
// deleted before it runs drops it. False when it could not be queued.
bool run_on_box_thread(QWebEngineView* box, std::function<void()> work);

}  // namespace tumbrix
