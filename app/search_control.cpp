#include "app/search_control.h"

#include "app/search_control_testing.h"

#include <tumbrix/endpoints.h>

#include <array>
#include <functional>
#include <iterator>

#include "app/message_box.h"
#include "app/source_buttons.h"
#include "controls/controls.h"
#include "platform/lifetime.h"
#include "sources/bt_pass.h"
#include "sources/engine_pass.h"
#include "sources/markup_drift.h"
#include "sources/portal_pass.h"
#include "sources/search_end.h"

namespace tumbrix {
namespace {

constexpr const char* kStatusIdle = "状态：";

std::array<PagePass, 3> g_passes;
bool g_passes_set = false;
// The page the newest search is on, and whom to tell when it changes.
int g_search_page = 0;
int g_newest_search = 0;
std::function<void()> g_page_watcher;
// The held searches and the button of 工具条2 that picked one (-1: a
// designed source is picked).
HeldSearches* g_held = nullptr;
int g_held_button = -1;
// The drift the newest started search's pages showed, told once it has ended.
int g_newest_start = 0;
MarkupDrift g_drift_told;

void set_search_page(int page) {
    g_search_page = page;
    if (g_page_watcher) g_page_watcher();
}

void tell_markup_drift(MarkupDrift drift) {
    g_drift_told = std::move(drift);
    if (g_page_watcher) g_page_watcher();
}

// The drift told goes with the list it was told beside.
void forget_told_drift() {
    if (g_drift_told.source_id != 0) tell_markup_drift({});
}

size_t slot(SearchKind kind) {
    return static_cast<size_t>(kind);
}

PagePass& pass_of(SearchKind kind) {
    if (!g_passes_set) reset_page_passes();
    return g_passes[slot(kind)];
}

void run_page_pass(SearchKind kind) {
    // A copy: a nested handler may replace the table entry while the pass runs.
    PagePass pass = pass_of(kind);
    if (pass) {
        pass();
    } else {
        running_flag(kind) = false;
    }
}

}  // namespace

void set_page_pass(SearchKind kind, PagePass pass) {
    if (!g_passes_set) reset_page_passes();
    g_passes[slot(kind)] = std::move(pass);
}

void reset_page_passes() {
    g_passes[slot(SearchKind::portal)] = portal_pass;
    g_passes[slot(SearchKind::engine)] = engine_pass;
    g_passes[slot(SearchKind::bt)] = bt_pass;
    g_passes_set = true;
}

namespace {

// A click on 按钮1 while a held search is picked in cloud-disk mode: the
// designed start and stop, with the held search in place of the loop.
void on_held_search_clicked() {
    const int search = ++g_newest_search;
    if (g_search_page != 0) set_search_page(0);
    if (control_text(Control::按钮1) == kStartCaption) {
        show_running_look();
        status_set_text(0, kStatusIdle);
        status_set_text(1, {});
        list_clear();
        // A designed search still running tells no drift over this one's
        // lines; a drift told before goes.
        g_newest_start = search;
        forget_told_drift();
        const SourceDefinitions& definitions = source_definitions();
        g_held->start(held_button_sources(g_held_button, definitions),
                      control_text(Control::搜索框),
                      is_all_sources_button(g_held_button, definitions));
    } else {
        show_idle_look();
        status_set_text(0, kStatusIdle);
        g_held->stop();
    }
}

void leave_held_search_list() {
    if (g_held) g_held->leave_list();
}

}  // namespace

void set_held_searches(HeldSearches* searches) {
    g_held = searches;
}

void reset_search_control() {
    g_newest_start = 0;
    g_drift_told = {};
}

void choose_start_mode_and_source() {
    SearchState& state = search_state();
    state.search_mode = kStartMode;
    state.current_source = kStartSource;
    g_held_button = -1;
}

void on_mode_button_clicked(int index) {
    SearchState& state = search_state();
    switch (index) {
        case 0:
            leave_held_search_list();
            state.search_mode = 1;
            list_clear();
            forget_told_drift();
            if (list_column_count() != 3) list_insert_column(1, "文件大小", 160);
            break;
        case 1:
            leave_held_search_list();
            state.search_mode = 2;
            list_clear();
            forget_told_drift();
            if (list_column_count() == 3) list_delete_column(1);
            break;
        case 3:
            open_in_browser(endpoints::kAuthorUrl);
            break;
        default:
            break;
    }
}

void on_source_button_clicked(int index) {
    if (index >= static_cast<int>(std::size(kSourceOfButton))) {
        if (g_held) g_held_button = index;
        return;
    }
    if (index < 0) return;
    g_held_button = -1;
    search_state().current_source = kSourceOfButton[index];
    if (index == 3) {
        show_message("如果新浪爱问出现长时间没反应，就说明没有搜索到相关的内容，请更换关键字！", 0);
    }
}

void on_start_button_clicked() {
    const SearchState& state = search_state();
    const SearchKind kind = search_kind(state.search_mode, state.current_source);
    if (control_text(Control::搜索框).empty()) {
        show_message("关键字不能为空！", 0);
        return;
    }
    if (state.search_mode == 1 && g_held_button >= 0 && g_held) {
        on_held_search_clicked();
        return;
    }
    const int search = ++g_newest_search;
    const bool starts = control_text(Control::按钮1) == kStartCaption;
    if (starts) {
        show_running_look();
        status_set_text(0, kStatusIdle);
        status_set_text(1, {});  // no pattern has given up in this search yet
        leave_held_search_list();
        list_clear();
        page_counter(kind) = -10;
        running_flag(kind) = true;
        g_newest_start = search;
        forget_markup_drift(kind);
        forget_told_drift();
    } else {
        show_idle_look();
        status_set_text(0, kStatusIdle);
        running_flag(kind) = false;
        page_counter(kind) = -10;
        set_search_page(0);
    }
    // The kind stays the one taken above, whatever is chosen meanwhile. A
    // closed window clears the flags; the shutdown test also ends a loop
    // whose pass sets nothing.
    for (int page = 1; running_flag(kind) && !shutdown_requested(); ++page) {
        if (search == g_newest_search) set_search_page(page);
        run_page_pass(kind);
    }
    // Told also when the user stopped the search; the portal's run-out search
    // keeps it through the click that returns the idle look.
    if (starts && search == g_newest_start) tell_markup_drift(markup_drift(kind));
    if (search == g_newest_search && g_search_page != 0) set_search_page(0);
}

const MarkupDrift& markup_drift_told() {
    return g_drift_told;
}

int search_page() {
    return g_search_page;
}

void watch_search_page(std::function<void()> changed) {
    g_page_watcher = std::move(changed);
}

void on_results_double_clicked() {
    const int32_t mode = search_state().search_mode;
    const int held_link = g_held ? g_held->link_column() : -1;
    const int link_column = held_link >= 0 ? held_link : mode == 1 ? 2 : mode == 2 ? 1 : -1;
    if (link_column < 0) return;
    open_in_browser(list_cell_text(list_selected_row(), link_column));
}

void on_search_box_pressed() {
    set_control_text(Control::搜索框, "");
}

void on_about_clicked() {
    MessageRequest about;
    about.title = "友情提醒";
    about.icon = MessageIcon::question;
    about.text = Text("作者：Tumbrix 开发组　主页：") + endpoints::kAuthorUrl +
                 "\n\n免责声明：本软件只是一个搜索工具，搜索结果全部来自互联网上的公开网页，"
                 "与作者无关。请遵守法律法规，勿用于下载或传播侵权、违法内容。";
    run_modal_message(about);
}

}  // namespace tumbrix
