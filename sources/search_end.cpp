/*
 * Carries out the endings of searches and sets the window's running and idle looks. end_search
 * walks an ending's moves in their listed order, and each move touches one control, the status
 * bar, a message box or the kind's running flag. The finish helpers build each kind's ending from
 * the move tables and status texts.
 */
#include "sources/search_end.h"

#include "controls/controls.h"
#include "sources/search_state.h"

namespace tumbrix {

void end_search(SearchKind kind, const Ending& ending) {
    // An ending marked only_while_running does nothing once the kind's flag is cleared, so the
    // look left by a stop click stays.
    if (ending.only_while_running && !running_flag(kind)) return;
    for (const Move move : ending.moves) {
        switch (move) {
            case Move::status:
                status_set_text(0, ending.text);
                break;
            case Move::message:
                // The moves after this one run only once the box has been closed.
                show_message(ending.text, 0);
                break;
            case Move::caption:
                set_control_text(Control::按钮1, kStartCaption);
                break;
            case Move::flag:
                running_flag(kind) = false;
                break;
            case Move::box:
                set_control_enabled(Control::搜索框, true);
                break;
            case Move::picture:
                set_control_visible(Control::图片框1, false);
                break;
        }
    }
}

void show_running_look() {
    set_control_enabled(Control::搜索框, false);
    set_control_visible(Control::图片框1, true);
    set_control_text(Control::按钮1, kStopCaption);
}

void show_idle_look() {
    set_control_text(Control::按钮1, kStartCaption);
    set_control_enabled(Control::搜索框, true);
    set_control_visible(Control::图片框1, false);
}

void finish_engine_search(const Text& status) {
    end_search(SearchKind::engine, {kEngineEndMoves, status.c_str()});
}

void finish_bt_search(const Text& status) {
    end_search(SearchKind::bt, {kBtEndMoves, status.c_str()});
}

void finish_bt_search_with_message() {
    end_search(SearchKind::bt, {kBtMessageEndMoves, "搜索完毕！"});
}

void finish_portal_search() {
    end_search(SearchKind::portal, {kPortalEndMoves, kCompleteStatus, true});
}

void end_search_after_failed_fetches(SearchKind kind) {
    end_search(kind, {kFailedFetchEndMoves, "状态：连接失败，搜索已停止！"});
}

}  // namespace tumbrix
