/*
 * Implements the control host over the main window's widgets and its layout. Every operation wraps
 * its widget work in on_gui_thread: on the window's thread it runs at once, and from another
 * thread it goes through the inbox and blocks until it has run or been dropped. After shutdown is
 * requested, a call from another thread returns its fallback instead. Four switch lookups map
 * controls to widgets, timers, browsers and memos, and an unknown control gives a neutral answer.
 * Memo bytes, link target and browser addresses live in members, so reads return exactly what was
 * written.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QWebEngineView>
#include <memory>

#include "app/busy_picture.h"
#include "app/gui_thread_inbox.h"
#include "app/hyperlink_label.h"
#include "app/image_button.h"
#include "app/message_box.h"
#include "app/period_timer.h"
#include "app/qt_text.h"
#include "app/results_list.h"
#include "app/results_model.h"
#include "app/web_address.h"
#include "app/window_controls.h"
#include "platform/lifetime.h"
#include "web/browser_page.h"

namespace tumbrix {

// The inbox is parented to the window, so the window deletes it; this object only keeps the
// pointer.
WindowControls::WindowControls(QWidget& window, const WindowWidgets& widgets,
                               const WindowLayout& layout)
    : window_(window), w_(widgets), layout_(layout), inbox_(new GuiThreadInbox(&window)) {}

void WindowControls::drop_waiting_calls() {
    inbox_->drop_waiting();
}

// QPointer turns null once a box is destroyed, so boxes the user already closed are skipped; the
// list is emptied either way.
void WindowControls::close_open_messages() {
    for (QPointer<QMessageBox>& box : open_messages_) {
        if (box) box->close();
    }
    open_messages_.clear();
}

template <typename R, typename Work>
R WindowControls::on_gui_thread(R fallback, Work work) {
    // On the window's own thread the work runs directly; posting it and waiting would block the
    // very thread that has to run it.
    if (QThread::currentThread() == window_.thread()) return work();
    if (shutdown_requested()) return fallback;
    // A call dropped at shutdown leaves the fallback in place.
    R result = fallback;
    // Capturing result and work by reference holds because run_and_wait returns only after the
    // call has run or been dropped.
    inbox_->run_and_wait([&result, &work] { result = work(); });
    return result;
}

template <typename Work>
void WindowControls::on_gui_thread(Work work) {
    on_gui_thread(false, [&work] {
        work();
        return true;
    });
}

// Controls without a widget give nullptr, so enabled and visible answer false, top answers 0 and
// the setters do nothing.
QWidget* WindowControls::widget_of(Control control) const {
    switch (control) {
        case Control::按钮1:
            return w_.start_button;
        case Control::搜索框:
            return w_.search_box;
        case Control::图片框1:
            return w_.busy_picture;
        case Control::超级链接框1:
            return w_.link_label;
        case Control::超级按钮1:
            return w_.advert_button;
        case Control::编辑框1:
            return w_.memo1;
        case Control::编辑框2:
            return w_.memo2;
        case Control::超文本浏览框1:
        case Control::超文本浏览框2:
        case Control::超文本浏览框3:
            return browser_of(control);
        default:
            return nullptr;
    }
}

// Each clock control maps to a named timer of the window; anything else has no timer, so its
// period reads 0.
PeriodTimer* WindowControls::timer_of(Control control) const {
    switch (control) {
        case Control::时钟1:
            return w_.text_ad_roll;
        case Control::时钟2:
            return w_.next_text_ad;
        case Control::时钟3:
            return w_.spare_timer;
        case Control::时钟4:
            return w_.picture_ad;
        case Control::时钟5:
            return w_.web_ad;
        default:
            return nullptr;
    }
}

QWebEngineView* WindowControls::browser_of(Control control) const {
    switch (control) {
        case Control::超文本浏览框1:
            return w_.reader_box;
        case Control::超文本浏览框2:
            return w_.web_advert;
        case Control::超文本浏览框3:
            return w_.popup_box;
        default:
            return nullptr;
    }
}

QPlainTextEdit* WindowControls::memo_of(Control control) const {
    if (control == Control::编辑框1) return w_.memo1;
    if (control == Control::编辑框2) return w_.memo2;
    return nullptr;
}

void WindowControls::list_clear() {
    on_gui_thread([&] { w_.results->rows().clear_rows(); });
}

// -1 is the row a call from another thread gets when it is skipped at shutdown.
int WindowControls::list_insert_row() {
    return on_gui_thread(-1, [&] { return w_.results->rows().append_row(); });
}

void WindowControls::list_set_cell(int row, int column, const Text& text) {
    on_gui_thread([&] { w_.results->rows().set_cell(row, column, text); });
}

Text WindowControls::list_cell_text(int row, int column) {
    return on_gui_thread(Text(), [&] { return w_.results->rows().cell_bytes(row, column); });
}

int WindowControls::list_row_count() {
    return on_gui_thread(0, [&] { return w_.results->rows().size(); });
}

int WindowControls::list_selected_row() {
    return on_gui_thread(-1, [&] { return w_.results->selected_row(); });
}

int WindowControls::list_column_count() {
    return on_gui_thread(0, [&] { return w_.results->rows().columnCount(); });
}

void WindowControls::list_insert_column(int index, const Text& title, int width) {
    on_gui_thread([&] {
        ResultsModel& rows = w_.results->rows();
        const int count = rows.columnCount();
        // Out-of-range indices append: with 3 columns, index -1 or 7 inserts at 3, while index 1
        // inserts at 1 and shifts the rest right.
        const int at = index < 0 || index > count ? count : index;
        rows.insert_column(at, to_qstring(title));
        w_.results->setColumnWidth(at, width);
    });
}

void WindowControls::list_delete_column(int index) {
    on_gui_thread([&] { w_.results->rows().remove_column(index); });
}

void WindowControls::status_set_text(int part, const Text& text) {
    on_gui_thread([&] {
        if (part == 0) {
            QLabel* part0 = w_.status_part0;
            part0->setText(to_qstring(text));
            // The window's own count stands back at once from a text that
            // needs its room; its watcher places it again once there is room.
            QLabel* count = w_.status_count;
            // Example: part 0 at x 8 with text 200 pixels wide ends at 208, so a count label at x
            // 150 overlaps it and is hidden.
            if (count->isVisible() &&
                count->x() < part0->x() + part0->fontMetrics().horizontalAdvance(part0->text()))
                count->hide();
            // The watcher runs only for part 0, after the text and the count's visibility are
            // settled.
            if (status_changed_) status_changed_();
        }
        // Part 1, the patterns that gave up on a page, has no room in the
        // bar beside the status: it is a line of its own below the rows,
        // shown only while it has something to say.
        if (part == 1) w_.results->set_warning(to_qstring(text));
    });
}

void WindowControls::edit_append_text(Control box, const Text& text) {
    on_gui_thread([&] {
        if (QPlainTextEdit* memo = memo_of(box)) {
            // The kept bytes grow by the same text, so text() still returns exactly what was given
            // after the widget reshapes line breaks.
            memo_bytes_[box] += text;
            // Moving to the end first makes the text land after the existing content, wherever the
            // user left the cursor.
            memo->moveCursor(QTextCursor::End);
            memo->insertPlainText(to_qstring(text));
            memo->ensureCursorVisible();
        } else if (box == Control::搜索框) {
            // end(false) places the cursor at the end without selecting, so insert appends rather
            // than replacing a selection.
            w_.search_box->end(false);
            w_.search_box->insert(to_qstring(text));
        }
    });
}

Text WindowControls::text(Control control) {
    return on_gui_thread(Text(), [&] {
        switch (control) {
            case Control::搜索框:
                return to_text(w_.search_box->text());
            case Control::按钮1:
                return to_text(w_.start_button->text());
            case Control::超级链接框1:
                return to_text(w_.link_label->text());
            case Control::编辑框1:
            case Control::编辑框2:
                return memo_bytes_[control];
            default:
                return Text();
        }
    });
}

void WindowControls::set_text(Control control, const Text& text) {
    on_gui_thread([&] {
        const QString shown = to_qstring(text);
        switch (control) {
            case Control::搜索框:
                w_.search_box->setText(shown);
                break;
            case Control::按钮1:
                w_.start_button->setText(shown);
                break;
            case Control::超级链接框1:
                w_.link_label->setText(shown);
                break;
            case Control::编辑框1:
            case Control::编辑框2:
                memo_bytes_[control] = text;
                memo_of(control)->setPlainText(shown);
                break;
            default:
                break;
        }
    });
}

bool WindowControls::enabled(Control control) {
    return on_gui_thread(false, [&] {
        QWidget* w = widget_of(control);
        return w && w->isEnabled();
    });
}

void WindowControls::set_enabled(Control control, bool enabled) {
    on_gui_thread([&] {
        if (QWidget* w = widget_of(control)) w->setEnabled(enabled);
    });
}

bool WindowControls::visible(Control control) {
    return on_gui_thread(false, [&] {
        QWidget* w = widget_of(control);
        // isHidden reports the control's own hidden flag, so a control counts as visible even
        // while the window itself is not shown yet.
        return w && !w->isHidden();
    });
}

void WindowControls::set_visible(Control control, bool visible) {
    on_gui_thread([&] {
        if (QWidget* w = widget_of(control)) w->setVisible(visible);
    });
}

int WindowControls::top(Control control) {
    return on_gui_thread(0, [&] {
        QWidget* w = widget_of(control);
        // Tops are in design coordinates: with a layout offset of 40, a widget at y 340 reads as
        // top 300, and set_top(300) puts it back at 340.
        return w ? w->y() - layout_.offset(w).y() : 0;
    });
}

void WindowControls::set_top(Control control, int top) {
    on_gui_thread([&] {
        if (QWidget* w = widget_of(control)) w->move(w->x(), top + layout_.offset(w).y());
    });
}

Text WindowControls::link_target(Control control) {
    return on_gui_thread(Text(),
                         [&] { return control == Control::超级链接框1 ? link_target_ : Text(); });
}

void WindowControls::set_link_target(Control control, const Text& address) {
    on_gui_thread([&] {
        // Only the hyperlink label has a target; other controls ignore it and read back empty.
        if (control == Control::超级链接框1) link_target_ = address;
    });
}

int WindowControls::timer_period(Control timer) {
    return on_gui_thread(0, [&] {
        PeriodTimer* t = timer_of(timer);
        return t ? t->period() : 0;
    });
}

void WindowControls::set_timer_period(Control timer, int milliseconds) {
    on_gui_thread([&] {
        if (PeriodTimer* t = timer_of(timer)) t->set_period(milliseconds);
    });
}

Text WindowControls::browser_address(Control box) {
    return on_gui_thread(Text(), [&] {
        auto it = browser_addresses_.find(box);
        // The address returned is the one last requested, not the page the view may have navigated
        // to since.
        return it == browser_addresses_.end() ? Text() : it->second;
    });
}

void WindowControls::set_browser_address(Control box, const Text& address) {
    on_gui_thread([&] {
        QWebEngineView* view = browser_of(box);
        if (!view) return;
        browser_addresses_[box] = address;
        // An empty address loads a blank page; TolerantMode lets QUrl accept addresses with common
        // slips such as stray spaces.
        view->load(address.empty() ? QUrl(QStringLiteral(u"about:blank"))
                                   : QUrl(to_qstring(address), QUrl::TolerantMode));
    });
}

Text WindowControls::read_browser_page(Control box, const Text& url) {
    return on_gui_thread(Text(), [&] { return tumbrix::read_browser_page(browser_of(box), url); });
}

void WindowControls::set_picture(Control button, const Bytes& image) {
    on_gui_thread([&] {
        if (button != Control::超级按钮1) return;
        QPixmap picture;
        // An empty image leaves the pixmap null, and that null pixmap is still passed to the
        // button.
        if (!image.empty())
            picture.loadFromData(reinterpret_cast<const uchar*>(image.data()),
                                 static_cast<uint>(image.size()));
        w_.advert_button->set_picture(picture);
    });
}

int WindowControls::show_message(const Text& text, int buttons, const Text& title) {
    const MessageRequest request{text, buttons, title};
    // On the GUI thread the box is modal and its answer is returned directly.
    if (QThread::currentThread() == window_.thread()) return run_modal_message(request);
    const int dismissed = dismissed_answer(buttons);
    if (shutdown_requested()) return dismissed;
    // Another thread's box is modeless: the window stays usable and only the
    // asking thread waits, until the answer comes or shutdown is requested.
    auto answer = std::make_shared<MessageAnswer>();
    // The answer is shared so it outlives this call: the posted call and the box's callback each
    // hold it.
    inbox_->post([this, request, answer] {
        // Shutdown is checked again because the posted call may run after it was requested; the
        // waiting thread then gets the dismissed answer.
        if (shutdown_requested()) {
            answer->set(dismissed_answer(request.buttons));
            return;
        }
        QMessageBox* box =
            open_modeless_message(request, [answer](int given) { answer->set(given); });
        if (box) open_messages_.emplace_back(box);
    });
    // Blocks until the box answers; `dismissed` is passed along for a wait that ends at shutdown
    // instead.
    return answer->wait(dismissed);
}

// With no browser to take it, the address is copied, and the window says so.
void WindowControls::open_in_browser(const Text& address) {
    on_gui_thread([&] {
        // A non-web address reports success, so only a web address that no program took gets
        // copied.
        if (open_web_address(address)) return;
        QApplication::clipboard()->setText(to_qstring(address));
        w_.results->show_note(QStringLiteral(u"无法打开浏览器，链接已复制"));
    });
}

}  // namespace tumbrix
