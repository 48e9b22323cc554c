// The control operations of the main window. Each may be called from the GUI
// thread or from the start-up thread; calls from another thread are carried
// to the GUI thread and wait there for their result.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QWebEngineView>
#include <memory>

#include "app/busy_picture.h"
#include "app/gui_thread_inbox.h"
#include "app/hyperlink_label.h"
#include "app/image_button.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/period_timer.h"
#include "app/qt_text.h"
#include "app/web_address.h"
#include "platform/lifetime.h"

namespace tumbrix {
namespace {

// The text a cell was given is kept byte for byte beside its shown form.
constexpr int kCellBytesRole = Qt::UserRole + 1;

}  // namespace

// From the window's own thread the work runs directly; from another thread the caller blocks on
// the inbox, or gets the fallback at shutdown.
template <typename R, typename Work>
R MainWindow::on_gui_thread(R fallback, Work work) {
    if (QThread::currentThread() == thread()) return work();
    if (shutdown_requested()) return fallback;
    // A call dropped at shutdown leaves the fallback in place.
    R result = fallback;
    // Capturing result and work by reference holds because run_and_wait returns only after the
    // call has run or been dropped.
    inbox_->run_and_wait([&result, &work] { result = work(); });
    return result;
}

template <typename Work>
void MainWindow::on_gui_thread(Work work) {
    // The void form rides on the valued one, with a bool result that is thrown away.
    on_gui_thread(false, [&work] {
        work();
        return true;
    });
}

// Any control without a widget gives nullptr, which the callers turn into false, 0 or no action.
QWidget* MainWindow::widget_of(Control control) const {
    switch (control) {
        case Control::按钮1:
            return start_button_;
        case Control::搜索框:
            return search_box_;
        case Control::图片框1:
            return busy_picture_;
        case Control::超级链接框1:
            return link_label_;
        case Control::超级按钮1:
            return advert_button_;
        case Control::编辑框1:
            return memo1_;
        case Control::编辑框2:
            return memo2_;
        case Control::超文本浏览框1:
        case Control::超文本浏览框2:
        case Control::超文本浏览框3:
            return browser_of(control);
        default:
            return nullptr;
    }
}

// Timers come from a map keyed by control; a control missing from it has no timer, so its period
// reads 0 and setting it does nothing.
PeriodTimer* MainWindow::timer_of(Control control) const {
    auto it = timers_.find(control);
    return it == timers_.end() ? nullptr : it->second;
}

QWebEngineView* MainWindow::browser_of(Control control) const {
    switch (control) {
        case Control::超文本浏览框1:
            return reader_box_;
        case Control::超文本浏览框2:
            return web_advert_;
        case Control::超文本浏览框3:
            return popup_box_;
        default:
            return nullptr;
    }
}

QPlainTextEdit* MainWindow::memo_of(Control control) const {
    if (control == Control::编辑框1) return memo1_;
    if (control == Control::编辑框2) return memo2_;
    return nullptr;
}

void MainWindow::list_clear() {
    // Setting the row count to zero drops every row and its items; columns and headers stay.
    on_gui_thread([&] { results_->setRowCount(0); });
}

int MainWindow::list_insert_row() {
    return on_gui_thread(-1, [&] {
        // Rows are appended at the end and the new index is returned: with 3 rows, the new row is
        // 3.
        const int row = results_->rowCount();
        results_->insertRow(row);
        return row;
    });
}

void MainWindow::list_set_cell(int row, int column, const Text& text) {
    on_gui_thread([&] {
        // Cells outside the current rows and columns are ignored rather than growing the table.
        if (row < 0 || row >= results_->rowCount() || column < 0 ||
            column >= results_->columnCount())
            return;
        auto* item = new QTableWidgetItem(to_qstring(text));
        // The given bytes are stored in a role of their own beside the displayed string, so
        // list_cell_text returns them exactly even when the shown text differs.
        item->setData(kCellBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        results_->setItem(row, column, item);
    });
}

Text MainWindow::list_cell_text(int row, int column) {
    return on_gui_thread(Text(), [&] {
        const QTableWidgetItem* item = results_->item(row, column);
        // A cell never set has no item and reads as empty text.
        if (!item) return Text();
        const QByteArray bytes = item->data(kCellBytesRole).toByteArray();
        return Text(bytes.constData(), static_cast<size_t>(bytes.size()));
    });
}

int MainWindow::list_row_count() {
    return on_gui_thread(0, [&] { return results_->rowCount(); });
}

int MainWindow::list_selected_row() {
    return on_gui_thread(-1, [&] {
        // With several rows selected, the first one the selection model lists is returned; -1 when
        // none is.
        const QModelIndexList rows = results_->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    });
}

int MainWindow::list_column_count() {
    return on_gui_thread(0, [&] { return results_->columnCount(); });
}

void MainWindow::list_insert_column(int index, const Text& title, int width) {
    on_gui_thread([&] {
        const int count = results_->columnCount();
        // An index below 0 or past the end appends: with 2 columns, index -1 or 5 inserts at 2.
        const int at = index < 0 || index > count ? count : index;
        results_->insertColumn(at);
        results_->setHorizontalHeaderItem(at, new QTableWidgetItem(to_qstring(title)));
        results_->setColumnWidth(at, width);
    });
}

void MainWindow::list_delete_column(int index) {
    on_gui_thread([&] {
        if (index >= 0 && index < results_->columnCount()) results_->removeColumn(index);
    });
}

void MainWindow::status_set_text(int part, const Text& text) {
    on_gui_thread([&] {
        // Only part 0 has a label here; other parts are accepted and dropped.
        if (part == 0) status_part0_->setText(to_qstring(text));
    });
}

void MainWindow::edit_append_text(Control box, const Text& text) {
    on_gui_thread([&] {
        if (QPlainTextEdit* memo = memo_of(box)) {
            // The kept bytes grow by the same text, so text() returns exactly what was appended,
            // line breaks untouched.
            memo_bytes_[box] += text;
            memo->moveCursor(QTextCursor::End);
            memo->insertPlainText(to_qstring(text));
            memo->ensureCursorVisible();
        } else if (box == Control::搜索框) {
            // end(false) moves the cursor to the end without selecting, so insert appends rather
            // than replacing a selection.
            search_box_->end(false);
            search_box_->insert(to_qstring(text));
        }
    });
}

Text MainWindow::text(Control control) {
    return on_gui_thread(Text(), [&] {
        switch (control) {
            case Control::搜索框:
                return to_text(search_box_->text());
            case Control::按钮1:
                return to_text(start_button_->text());
            case Control::超级链接框1:
                return to_text(link_label_->text());
            case Control::编辑框1:
            case Control::编辑框2:
                // Memos answer from the kept bytes, not the widget; a memo never written reads
                // empty, and operator[] adds its entry.
                return memo_bytes_[control];
            default:
                return Text();
        }
    });
}

void MainWindow::set_text(Control control, const Text& text) {
    on_gui_thread([&] {
        const QString shown = to_qstring(text);
        switch (control) {
            case Control::搜索框:
                search_box_->setText(shown);
                break;
            case Control::按钮1:
                start_button_->setText(shown);
                break;
            case Control::超级链接框1:
                link_label_->setText(shown);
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

bool MainWindow::enabled(Control control) {
    return on_gui_thread(false, [&] {
        QWidget* w = widget_of(control);
        return w && w->isEnabled();
    });
}

void MainWindow::set_enabled(Control control, bool enabled) {
    on_gui_thread([&] {
        if (QWidget* w = widget_of(control)) w->setEnabled(enabled);
    });
}

bool MainWindow::visible(Control control) {
    return on_gui_thread(false, [&] {
        QWidget* w = widget_of(control);
        // isHidden is the control's own flag, so a control reads as visible even while the window
        // is not shown.
        return w && !w->isHidden();
    });
}

void MainWindow::set_visible(Control control, bool visible) {
    on_gui_thread([&] {
        if (QWidget* w = widget_of(control)) w->setVisible(visible);
    });
}

int MainWindow::top(Control control) {
    return on_gui_thread(0, [&] {
        QWidget* w = widget_of(control);
        // Tops are the widget's plain y within its parent, with no layout shift applied.
        return w ? w->y() : 0;
    });
}

void MainWindow::set_top(Control control, int top) {
    on_gui_thread([&] {
        if (QWidget* w = widget_of(control)) w->move(w->x(), top);
    });
}

Text MainWindow::link_target(Control control) {
    return on_gui_thread(Text(),
                         [&] { return control == Control::超级链接框1 ? link_target_ : Text(); });
}

void MainWindow::set_link_target(Control control, const Text& address) {
    on_gui_thread([&] {
        // Only the hyperlink label has a target; for any other control it is neither stored nor
        // read.
        if (control == Control::超级链接框1) link_target_ = address;
    });
}

int MainWindow::timer_period(Control timer) {
    return on_gui_thread(0, [&] {
        PeriodTimer* t = timer_of(timer);
        return t ? t->period() : 0;
    });
}

void MainWindow::set_timer_period(Control timer, int milliseconds) {
    on_gui_thread([&] {
        if (PeriodTimer* t = timer_of(timer)) t->set_period(milliseconds);
    });
}

Text MainWindow::browser_address(Control box) {
    return on_gui_thread(Text(), [&] {
        // Returns the address last requested for the box, not where the page may have navigated
        // since; empty when none was set.
        auto it = browser_addresses_.find(box);
        return it == browser_addresses_.end() ? Text() : it->second;
    });
}

void MainWindow::set_browser_address(Control box, const Text& address) {
    on_gui_thread([&] {
        QWebEngineView* view = browser_of(box);
        if (!view) return;
        browser_addresses_[box] = address;
        // An empty address shows a blank page; TolerantMode lets QUrl accept addresses with common
        // slips such as spaces.
        view->load(address.empty() ? QUrl(QStringLiteral(u"about:blank"))
                                   : QUrl(to_qstring(address), QUrl::TolerantMode));
    });
}

void MainWindow::set_picture(Control button, const Bytes& image) {
    on_gui_thread([&] {
        // Only the advert button shows pictures; an empty image leaves the pixmap null, and that
        // is still passed to the button.
        if (button != Control::超级按钮1) return;
        QPixmap picture;
        if (!image.empty())
            picture.loadFromData(reinterpret_cast<const uchar*>(image.data()),
                                 static_cast<uint>(image.size()));
        advert_button_->set_picture(picture);
    });
}

int MainWindow::show_message(const Text& text, int buttons, const Text& title) {
    const MessageRequest request{text, buttons, title};
    // On the GUI thread the box is modal and its answer comes back directly.
    if (QThread::currentThread() == thread()) return run_modal_message(request);
    const int dismissed = dismissed_answer(buttons);
    if (shutdown_requested()) return dismissed;
    // Another thread's box is modeless: the window stays usable and only the
    // asking thread waits, until the answer comes or shutdown is requested.
    auto answer = std::make_shared<MessageAnswer>();
    // The call is posted, not run and waited on; the asking thread waits on the shared answer,
    // which the posted call and the box's callback both hold.
    inbox_->post([this, request, answer] {
        // Shutdown may have been requested by the time the posted call runs; the box is then not
        // opened and the dismissed answer is set.
        if (shutdown_requested()) {
            answer->set(dismissed_answer(request.buttons));
            return;
        }
        QMessageBox* box =
            open_modeless_message(request, [answer](int given) { answer->set(given); });
        // Kept so the window can close boxes other threads opened.
        if (box) open_messages_.emplace_back(box);
    });
    return answer->wait(dismissed);
}

void MainWindow::open_in_browser(const Text& address) {
    // The result is dropped: an address no program took goes unreported, and non-web addresses are
    // ignored.
    on_gui_thread([&] { open_web_address(address); });
}

}  // namespace tumbrix
