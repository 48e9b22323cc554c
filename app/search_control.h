#pragma once
// The search controls: the choice of mode and source, the start/stop button
// with its search loop, the double-click on a result, the search box press and
// the about box. Handlers run on the GUI thread and reach the window through
// the control operations. A pass waits for its page with the event loop
// running, so every handler here can run nested inside a running search.
#include <cstdint>
#include <functional>

#include "sources/markup_drift.h"
#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix {

// Searches held as values beside the designed ones: the search of every
// source at once (全部来源) and the search of a source a user's definitions
// add, both picked with buttons of 工具条2 beyond the designed seven. The
// window runs them on threads of their own; the search control starts and
// stops them as it does any search, and the mode switch and the designed
// searches take the list from them.
class HeldSearches {
  public:
    virtual ~HeldSearches() = default;
    // The list has just been cleared: lists the rows of `sources` for
    // `keyword` (GBK) as they arrive, naming each row's sources in a column
    // of their own when `name_sources`. Ends a held search still running.
    virtual void start(SourceDefinitions sources, const Text& keyword, bool name_sources) = 0;
    // Stops every source of the held search at once.
    virtual void stop() = 0;
    // A mode switch or a designed search takes the list: no row of a held
    // search is listed there any more, and the column of its sources goes.
    virtual void leave_list() = 0;
    // The column the links stand in while a held search's rows name their
    // sources; -1 otherwise.
    virtual int link_column() const = 0;
};
// The window's; nullptr: no held search can be picked.
void set_held_searches(HeldSearches* searches);

// The window's created event sets these; the buttons checked at start match.
inline constexpr int32_t kStartMode = 1;
inline constexpr int32_t kStartSource = 4;
void choose_start_mode_and_source();

// 工具条1, by button index: 0 cloud-disk mode, 1 BT mode, 3 the author's page.
void on_mode_button_clicked(int index);
// 工具条2, by button index (see kSourceOfButton); a button beyond those picks
// a held search (source_buttons.h).
void on_source_button_clicked(int index);
// 按钮1: starts a search of the kind chosen now, or stops it, then runs the
// search loop until that kind's running flag is clear.
void on_start_button_clicked();
// The page the newest search is on, 1 for its first, while its loop runs;
// 0 once it has ended or was stopped. `changed` is called after each change
// (one watcher; an empty one watches nothing).
int search_page();
void watch_search_page(std::function<void()> changed);
// The drifted markup of the newest search started, once it has ended
// (markup_drift.h): its page, though not the nothing-found page, fell short.
// Source 0 while it runs, when no page drifted, and after a mode button
// cleared the list. The page's watcher is told of each change too.
const MarkupDrift& markup_drift_told();
// 超级列表框1 double-clicked: opens the selected row's link.
void on_results_double_clicked();
// Left mouse button pressed on 搜索框: empties it.
void on_search_box_pressed();
// 超级按钮2: the about box.
void on_about_clicked();

// The source each button of 工具条2 selects, by button index.
inline constexpr int32_t kSourceOfButton[] = {4, 2, 3, 6, 5, 1, 7};

}  // namespace tumbrix
