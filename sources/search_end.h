#pragma once
// How a search looks while it runs and how it ends: the running look, the
// idle look and the endings of each kind of search, each a list of moves in
// its own order. The passes, the failed-fetch rule and the search control end
// searches only here. GUI thread only.
#include <span>

#include "sources/search_state.h"
#include "text/text.h"

namespace tumbrix {

// The caption of 按钮1 while no search runs: the state the start button's
// click handler tests. Any other caption means the next click stops a search.
inline constexpr const char* kStartCaption = "开始搜索";
inline constexpr const char* kStopCaption = "停止搜索";

// One move of an ending.
enum class Move {
    status,   // part 0 of the status bar reads the ending's text
    message,  // a message box shows the ending's text; the ending waits for it
    caption,  // 按钮1 reads "开始搜索"
    flag,     // the kind's running flag is cleared
    box,      // 搜索框 is enabled
    picture,  // 图片框1 is hidden
};

// An ending: its moves in order and the text its status or message shows.
struct Ending {
    std::span<const Move> moves;
    const char* text;
    // A search the user stopped meanwhile has ended already and keeps the
    // stop's look.
    bool only_while_running = false;
};

// The endings of each kind. The engine: the status, the caption, the flag,
// the search box, the busy picture.
inline constexpr Move kEngineEndMoves[] = {Move::status, Move::caption, Move::flag, Move::box,
                                           Move::picture};
// BT: the status, the caption, the flag, the busy picture, the search box.
inline constexpr Move kBtEndMoves[] = {Move::status, Move::caption, Move::flag, Move::picture,
                                       Move::box};
// BT by its row count: the flag and the caption, then the message (waiting
// until it is closed), then the busy picture and the search box.
inline constexpr Move kBtMessageEndMoves[] = {Move::flag, Move::caption, Move::message,
                                              Move::picture, Move::box};
// The portal: the flag, the status, the caption, the search box, the busy
// picture.
inline constexpr Move kPortalEndMoves[] = {Move::flag, Move::status, Move::caption, Move::box,
                                           Move::picture};
// Any kind after failed fetches: as the engine's.
inline constexpr Move kFailedFetchEndMoves[] = {Move::status, Move::caption, Move::flag, Move::box,
                                                Move::picture};

inline constexpr const char* kCompleteStatus = "状态：已经搜索完毕！";
inline constexpr const char* kNothingFoundStatus = "状态：没有搜索到相关的信息！！";

// Runs the ending's moves for a search of `kind`.
void end_search(SearchKind kind, const Ending& ending);

// 搜索框 disabled, 图片框1 shown, 按钮1 reading "停止搜索".
void show_running_look();
// 按钮1 reading "开始搜索", 搜索框 enabled, 图片框1 hidden.
void show_idle_look();

// The engine search ends with `status`.
void finish_engine_search(const Text& status);
// The BT search ends with `status`.
void finish_bt_search(const Text& status);
// The BT search ends by its row count, with the message "搜索完毕！".
void finish_bt_search_with_message();
// The portal search ends with "状态：已经搜索完毕！", unless the user stopped
// it meanwhile.
void finish_portal_search();
// A search of `kind` ends after failed fetches: the status
// "状态：连接失败，搜索已停止！".
void end_search_after_failed_fetches(SearchKind kind);

}  // namespace tumbrix
