#pragma once
// The window port's implementation: the control operations on the main
// window's widgets. Each may be called from the GUI thread or from the
// start-up thread; calls from another thread are carried to the GUI thread
// and wait there for their result.
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "app/window_layout.h"
#include "app/window_widgets.h"
#include "controls/controls.h"

class QMessageBox;

namespace tumbrix {

class GuiThreadInbox;

class WindowControls : public ControlHost {
  public:
    // `window` owns the widgets; it and `layout` must outlive this object.
    // Tops are read and written in the places the window's design gives,
    // whatever shift `layout` has given an enlarged window's bottom area.
    WindowControls(QWidget& window, const WindowWidgets& widgets, const WindowLayout& layout);

    // GUI thread. Releases the start-up thread's calls still waiting for the
    // GUI thread: each returns its fallback at once.
    void drop_waiting_calls();
    // GUI thread. Closes the message boxes other threads opened.
    void close_open_messages();
    // `changed` is called on the GUI thread after each change of the status
    // text (part 0); one watcher, an empty one watches nothing.
    void watch_status(std::function<void()> changed) { status_changed_ = std::move(changed); }

    void list_clear() override;
    int list_insert_row() override;
    void list_set_cell(int row, int column, const Text& text) override;
    Text list_cell_text(int row, int column) override;
    int list_row_count() override;
    int list_selected_row() override;
    int list_column_count() override;
    void list_insert_column(int index, const Text& title, int width) override;
    void list_delete_column(int index) override;
    void status_set_text(int part, const Text& text) override;
    void edit_append_text(Control box, const Text& text) override;
    Text text(Control control) override;
    void set_text(Control control, const Text& text) override;
    bool enabled(Control control) override;
    void set_enabled(Control control, bool enabled) override;
    bool visible(Control control) override;
    void set_visible(Control control, bool visible) override;
    int top(Control control) override;
    void set_top(Control control, int top) override;
    Text link_target(Control control) override;
    void set_link_target(Control control, const Text& address) override;
    int timer_period(Control timer) override;
    void set_timer_period(Control timer, int milliseconds) override;
    Text browser_address(Control box) override;
    void set_browser_address(Control box, const Text& address) override;
    Text read_browser_page(Control box, const Text& url) override;
    void set_picture(Control button, const Bytes& image) override;
    int show_message(const Text& text, int buttons, const Text& title) override;
    void open_in_browser(const Text& address) override;

  private:
    // Runs `work` on the GUI thread and returns its result; from another
    // thread once shutdown is requested, returns `fallback` at once.
    template <typename R, typename Work>
    R on_gui_thread(R fallback, Work work);
    template <typename Work>
    void on_gui_thread(Work work);

    QWidget* widget_of(Control control) const;
    PeriodTimer* timer_of(Control control) const;
    QWebEngineView* browser_of(Control control) const;
    QPlainTextEdit* memo_of(Control control) const;

    QWidget& window_;
    const WindowWidgets w_;
    const WindowLayout& layout_;
    GuiThreadInbox* inbox_ = nullptr;  // calls of the start-up thread; a child of the window
    // The bytes each multi-line box was given, exactly: its text. The box
    // shows them, but would turn a bare CR or LF into a line break of its own.
    std::map<Control, Text> memo_bytes_;
    Text link_target_;
    std::map<Control, Text> browser_addresses_;
    std::vector<QPointer<QMessageBox>> open_messages_;
    std::function<void()> status_changed_;
};

}  // namespace tumbrix
