#pragma once
// How a search looks while it runs and how it ends: the running look, the
// idle look and the ending of each kind of search, each in the order of its
// own moves. The passes, the failed-fetch rule and the search control end
// searches only here. GUI thread only.
#include "sources/search_state.h"
#include "text/text.h"

namespace tumbrix {

// The caption of 按钮1 while no search runs: the state the start button's
// click handler tests. Any other caption means the next click stops a search.
inline constexpr const char* kStartCaption = "开始搜索";
inline constexpr const char* kStopCaption = "停止搜索";

// 搜索框 disabled, 图片框1 shown, 按钮1 reading "停止搜索".
void show_running_look();
// 按钮1 reading "开始搜索", 搜索框 enabled, 图片框1 hidden.
void show_idle_look();

// The engine search ends: the status text, the caption, the flag, the search
// box, the busy picture.
void finish_engine_search(const Text& status);

// The BT search ends: the status text, the caption, the flag, the busy
// picture, the search box.
void finish_bt_search(const Text& status);
// The BT search ends by its row count: the flag and the caption, then the
// message "搜索完毕！" (waiting until it is closed), then the busy picture and
// the search box.
void finish_bt_search_with_message();

// The portal search ends: the flag, the status "状态：已经搜索完毕！", the
// caption, the search box, the busy picture. A portal search the user stopped
// meanwhile has ended already and keeps the stop's look.
void finish_portal_search();

// A search of `kind` ends after failed fetches: the status
// "状态：连接失败，搜索已停止！", the caption, the flag, the search box, the
// busy picture.
void end_search_after_failed_fetches(SearchKind kind);

}  // namespace tumbrix
