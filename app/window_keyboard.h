#pragma once
// The main window for the keyboard and for screen readers, added to the
// controls as the window's design gives them.
#include "app/window_widgets.h"

class QWidget;

namespace tumbrix {

// Enter in the search box clicks 按钮1; Escape stops a running search. The
// Tab chain runs 工具条1, 超级按钮2, 超级按钮1, 工具条2, 搜索框, 按钮1,
// 超级列表框1; the browser boxes (the advert strip included) stay out of it.
void set_up_keyboard(QWidget* window, const WindowWidgets& widgets);

// Accessible names for the controls whose kind gives them none.
void name_for_screen_readers(const WindowWidgets& widgets);

}  // namespace tumbrix
