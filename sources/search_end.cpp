#include "sources/search_end.h"

#include <initializer_list>

#include "controls/controls.h"

namespace tumbrix {
namespace {

// One move of an ending.
enum class Move {
    status,   // part 0 of the status bar reads the ending's text
    message,  // a message box shows the ending's text; the ending waits for it
    caption,  // 按钮1 reads "开始搜索"
    flag,     // the kind's running flag is cleared
    box,      // 搜索框 is enabled
    picture,  // 图片框1 is hidden
};

void end_search(SearchKind kind, std::initializer_list<Move> moves, const Text& text) {
    for (const Move move : moves) {
        switch (move) {
            case Move::status:
                status_set_text(0, text);
                break;
            case Move::message:
                show_message(text, 0);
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

}  // namespace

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

void finish_engine_search(const Text& status_text) {
    using enum Move;
    end_search(SearchKind::engine, {status, caption, flag, box, picture}, status_text);
}

void finish_bt_search(const Text& status_text) {
    using enum Move;
    end_search(SearchKind::bt, {status, caption, flag, picture, box}, status_text);
}

void finish_bt_search_with_message() {
    using enum Move;
    end_search(SearchKind::bt, {flag, caption, message, picture, box}, "搜索完毕！");
}

void finish_portal_search() {
    if (!search_state().portal_running) return;
    using enum Move;
    end_search(SearchKind::portal, {flag, status, caption, box, picture}, "状态：已经搜索完毕！");
}

void end_search_after_failed_fetches(SearchKind kind) {
    using enum Move;
    end_search(kind, {status, caption, flag, box, picture}, "状态：连接失败，搜索已停止！");
}

}  // namespace tumbrix
