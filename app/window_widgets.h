#pragma once
// The widgets of the main window, each under its name in the window's design.
// The window owns them (they are its children); the control operations reach
// them through WindowControls.
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class QWebEngineView;
class QWidget;

namespace tumbrix {

class BusyPicture;
class FlatToolbar;
class HyperlinkLabel;
class ImageButton;
class PeriodTimer;
class ResultsList;
class WindowLayout;

struct WindowWidgets {
    QGroupBox* group_box2 = nullptr;       // 分组框2
    QGroupBox* group_box1 = nullptr;       // 分组框1
    FlatToolbar* mode_bar = nullptr;       // 工具条1
    FlatToolbar* source_bar = nullptr;     // 工具条2
    QToolButton* about_button = nullptr;   // 超级按钮2
    ImageButton* advert_button = nullptr;  // 超级按钮1
    QLineEdit* search_box = nullptr;       // 搜索框
    QPushButton* start_button = nullptr;   // 按钮1
    ResultsList* results = nullptr;        // 超级列表框1
    BusyPicture* busy_picture = nullptr;   // 图片框1
    QStatusBar* status_bar = nullptr;      // 状态条1
    QLabel* status_part0 = nullptr;        //   its parts: the status,
    QLabel* status_count = nullptr;        //   rows listed, page searched
    HyperlinkLabel* link_label = nullptr;  // 超级链接框1
    QWebEngineView* reader_box = nullptr;  // 超文本浏览框1
    QWebEngineView* web_advert = nullptr;  // 超文本浏览框2
    QWebEngineView* popup_box = nullptr;   // 超文本浏览框3
    QPlainTextEdit* memo1 = nullptr;       // 编辑框1
    QPlainTextEdit* memo2 = nullptr;       // 编辑框2
    PeriodTimer* text_ad_roll = nullptr;   // 时钟1
    PeriodTimer* next_text_ad = nullptr;   // 时钟2
    PeriodTimer* spare_timer = nullptr;    // 时钟3
    PeriodTimer* picture_ad = nullptr;     // 时钟4
    PeriodTimer* web_ad = nullptr;         // 时钟5

    std::array<PeriodTimer*, 5> timers() const {
        return {text_ad_roll, next_text_ad, spare_timer, picture_ad, web_ad};
    }
};

// Creates the controls on `window`, each with its kind, name, place, size and
// content at start, and wires the buttons, the toolbars and the timers to
// their handlers. The search box and the results list's viewport report their
// mouse events to `window`'s event filter. The hyperlink label's click is
// left to the window.
WindowWidgets build_window_widgets(QWidget* window);

// How the controls follow a window enlarged beyond their places' size: the
// results list grows both ways and its group box down, the top group box and
// the advert strip grow wider, the bottom area moves down; the rest stays.
// The link column takes the list's extra width.
void follow_enlarged_window(WindowLayout& layout, const WindowWidgets& widgets);

}  // namespace tumbrix
