// The control operations on the real window, as sources/ and notice/ use them.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QWebEngineView>

#include "app/busy_picture_testing.h"
#include "app/hyperlink_label.h"
#include "app/image_button.h"
#include "app/message_box_testing.h"
#include "app/period_timer.h"
#include "app/period_timer_testing.h"
#include "window_fixture.h"

namespace tumbrix::testing {
namespace {

using ControlOperations = WindowTest;

TEST_F(ControlOperations, ListRowsAndCellsKeepTheirBytes) {
    EXPECT_EQ(list_insert_row(), 0);
    EXPECT_EQ(list_insert_row(), 1);
    EXPECT_EQ(list_row_count(), 2);
    EXPECT_EQ(list_cell_text(0, 0), "");  // a new row's first cell is empty

    // A 5000-byte run followed by Chinese text shows that long cells come back whole, with no cut
    // at any width.
    const Text long_title = Text(5000, 'x') + "很长的标题";
    const Text odd_bytes("a\xFF\x81z");  // not valid GBK: still read back as written
    list_set_cell(0, 0, long_title);
    list_set_cell(0, 2, "http://u.115.com/file/abc");
    list_set_cell(1, 1, odd_bytes);
    EXPECT_EQ(list_cell_text(0, 0), long_title);
    EXPECT_EQ(list_cell_text(0, 2), "http://u.115.com/file/abc");
    EXPECT_EQ(list_cell_text(1, 1), odd_bytes);
    // The model is read only after show_new_rows, and the row's first cell shows the same bytes
    // that were written.
    show_new_rows();
    EXPECT_EQ(to_text(results()->model()->index(0, 0).data().toString()), long_title);

    // Out of range: writes do nothing, reads give the empty text.
    for (auto [row, column] : {std::pair{-1, 0}, {2, 0}, {0, 3}, {0, -1}}) {
        // Labels each failure with its row and column, so the failing pair can be seen.
        SCOPED_TRACE(::testing::Message() << row << "," << column);
        list_set_cell(row, column, "lost");
        EXPECT_EQ(list_cell_text(row, column), "");
    }
    // The rejected writes added no rows.
    EXPECT_EQ(list_row_count(), 2);

    list_clear();
    EXPECT_EQ(list_row_count(), 0);
    // Clearing removes every row, but the three columns remain.
    EXPECT_EQ(list_column_count(), 3);  // columns stay
}

TEST_F(ControlOperations, SelectedRowFollowsTheSelection) {
    for (int i = 0; i < 3; ++i) list_insert_row();
    show_new_rows();
    // With no row selected, the selection reads -1. It reads -1 again after a clear, even though
    // row 2 was selected before.
    EXPECT_EQ(list_selected_row(), -1);
    results()->selectRow(2);
    EXPECT_EQ(list_selected_row(), 2);
    list_clear();
    EXPECT_EQ(list_selected_row(), -1);
}

TEST_F(ControlOperations, ColumnsAreInsertedAndDeletedByIndex) {
    // Starting from the window's three default columns, deleting index 1 removes the size column.
    // An index past the end is then ignored.
    list_delete_column(1);
    EXPECT_EQ(column_titles(), (std::vector<Text>{"资源文件名称", "地址"}));
    list_delete_column(5);  // no such column
    EXPECT_EQ(list_column_count(), 2);
    list_insert_column(1, "文件大小", 160);
    EXPECT_EQ(column_titles(), (std::vector<Text>{"资源文件名称", "文件大小", "地址"}));
    // The third argument of the insert sets the new column's width.
    EXPECT_EQ(results()->columnWidth(1), 160);
    list_insert_column(9, "尾", 50);  // past the end: appended
    EXPECT_EQ(column_titles().back(), "尾");
}

TEST_F(ControlOperations, StatusBarHasOnePart) {
    status_set_text(0, "状态：搜索完毕！");
    status_set_text(1, "状态：无处可写");
    status_set_text(-1, "状态：无处可写");
    // Only part 0 writes into this label. Part 1 goes to the separate line checked below, and -1
    // is ignored, so the label keeps the first text.
    EXPECT_EQ(to_text(find<QLabel>(u"状态条1.0")->text()), "状态：搜索完毕！");
}

// Part 1, the patterns that gave up, is a line of its own below the rows: the
// status beside it keeps its whole text and no row is covered.
TEST_F(ControlOperations, GaveUpLineLeavesTheStatusWholeAndCoversNoRow) {
    status_set_text(0, "状态：已经搜索完毕！");
    status_set_text(1, "pattern gave up: 115.title");
    auto* part0 = find<QLabel>(u"状态条1.0");
    auto* line = find<QLabel>(u"超级列表框1.警告");
    ASSERT_TRUE(line->isVisibleTo(window.get()));
    EXPECT_EQ(to_text(line->text()), "pattern gave up: 115.title");
    // The label is wide enough for the whole advance of its text in its own font, so nothing is
    // elided.
    EXPECT_GE(part0->width(), part0->fontMetrics().horizontalAdvance(part0->text()));
    // The line starts below the bottom of the list's viewport, so it covers no row.
    EXPECT_GT(line->geometry().top(), results()->viewport()->geometry().bottom());
    EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
    status_set_text(1, "");
    // Empty text hides the line again.
    EXPECT_FALSE(line->isVisibleTo(window.get()));
}

TEST_F(ControlOperations, EditAppendGrowsTheBoxTextLineByLine) {
    edit_append_text(Control::编辑框1, "[总数]\r\n");
    edit_append_text(Control::编辑框1, "次数=3\r\n");
    EXPECT_EQ(control_text(Control::编辑框1), "[总数]\r\n次数=3\r\n");
    auto* box = find<QPlainTextEdit>(u"编辑框1");
    // QTextDocument counts a final paragraph separator, so characterCount()-1 is the end of the
    // text. The cursor is left after the appended text.
    EXPECT_EQ(box->textCursor().position(), box->document()->characterCount() - 1);
    // Appending to one box leaves the other one empty.
    EXPECT_EQ(control_text(Control::编辑框2), "");
}

TEST_F(ControlOperations, PropertiesByName) {
    set_control_text(Control::按钮1, "停止搜索");
    EXPECT_EQ(to_text(start_button()->text()), "停止搜索");
    EXPECT_EQ(control_text(Control::按钮1), "停止搜索");

    set_control_text(Control::搜索框, "电影");
    EXPECT_EQ(control_text(Control::搜索框), "电影");

    set_control_enabled(Control::搜索框, false);
    EXPECT_FALSE(control_enabled(Control::搜索框));
    EXPECT_FALSE(search_box()->isEnabled());

    set_control_visible(Control::图片框1, true);
    EXPECT_TRUE(control_visible(Control::图片框1));
    EXPECT_TRUE(find<BusyPicture>(u"图片框1")->isVisible());
    // Showing the busy picture starts its animation; hiding it stops the animation.
    EXPECT_TRUE(is_playing(*find<BusyPicture>(u"图片框1")));
    set_control_visible(Control::图片框1, false);
    EXPECT_FALSE(is_playing(*find<BusyPicture>(u"图片框1")));

    // The text advert rolls the label up and down.
    EXPECT_EQ(control_top(Control::超级链接框1), 424);
    set_control_top(Control::超级链接框1, 400);
    // Setting the top changes only the label's y; its x, width and height stay at their starting
    // values.
    EXPECT_EQ(find<HyperlinkLabel>(u"超级链接框1")->geometry(), QRect(208, 400, 320, 24));
    set_control_text(Control::超级链接框1, "招聘信息");
    set_link_target(Control::超级链接框1, "http://ad.example.invalid/");
    EXPECT_EQ(control_text(Control::超级链接框1), "招聘信息");
    EXPECT_EQ(link_target(Control::超级链接框1), "http://ad.example.invalid/");
}

TEST_F(ControlOperations, BrowserAddressMakesTheBoxLoadIt) {
    set_browser_address(Control::超文本浏览框3, "http://127.0.0.1:9/popup");
    EXPECT_EQ(browser_address(Control::超文本浏览框3), "http://127.0.0.1:9/popup");
    auto* view = find<QWebEngineView>(u"超文本浏览框3");
    // The load is asynchronous, so the test polls until the view's URL reaches the address. A box
    // that was never given an address reads as empty.
    EXPECT_TRUE(wait_until(
        [&] { return view->url() == QUrl(QStringLiteral(u"http://127.0.0.1:9/popup")); }));
    EXPECT_EQ(browser_address(Control::超文本浏览框2), "");
}

// Encodes a solid red image of the given size as PNG bytes in memory, giving set_picture real
// image data of a known size.
QByteArray png_of(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(ControlOperations, PictureOfTheAdvertButtonComesFromImageBytes) {
    auto* button = find<ImageButton>(u"超级按钮1");
    const QByteArray png = png_of({120, 60});
    set_picture(Control::超级按钮1, Bytes(png.constData(), static_cast<size_t>(png.size())));
    EXPECT_EQ(button->picture().size(), QSize(120, 60));

    set_picture(Control::超级按钮1, "not an image");
    // Bytes that are not an image clear the picture that was set before rather than keeping it.
    // The same goes for a PNG cut to its first 40 bytes, and for empty bytes.
    EXPECT_TRUE(button->picture().isNull());
    set_picture(Control::超级按钮1, png.left(40).toStdString());  // cut short
    EXPECT_TRUE(button->picture().isNull());
    set_picture(Control::超级按钮1, "");
    EXPECT_TRUE(button->picture().isNull());
}

TEST_F(ControlOperations, TimerPeriodRules) {
    auto* timer = find<PeriodTimer>(u"时钟1");
    set_timer_period(Control::时钟1, 0);
    EXPECT_FALSE(is_running(*timer));
    set_timer_period(Control::时钟1, -5);
    EXPECT_FALSE(is_running(*timer));
    // Zero and negative periods both stop the timer, and a negative period reads back as 0.
    EXPECT_EQ(timer_period(Control::时钟1), 0);

    set_timer_period(Control::时钟1, 400);
    EXPECT_TRUE(is_running(*timer));
    EXPECT_EQ(timer_period(Control::时钟1), 400);

    // The same period again: no restart, the phase goes on.
    wait_in_event_loop(150);
    const int left = remaining_ms(*timer);
    set_timer_period(Control::时钟1, 400);
    EXPECT_TRUE(is_running(*timer));
    EXPECT_LE(remaining_ms(*timer), left);
    EXPECT_LT(remaining_ms(*timer), 300);

    // Another period restarts it with that period.
    set_timer_period(Control::时钟1, 1000);
    EXPECT_EQ(timer_period(Control::时钟1), 1000);
    // A restart with 1000 leaves more than 900 ms remaining.
    EXPECT_GT(remaining_ms(*timer), 900);

    set_timer_period(Control::时钟1, 0);
    EXPECT_FALSE(is_running(*timer));
    EXPECT_EQ(timer_period(Control::时钟1), 0);
}

TEST_F(ControlOperations, OpenInBrowserPassesOnlyWebAddresses) {
    open_in_browser("");
    open_in_browser("/bin/sh");
    open_in_browser("https://example.invalid/x");
    // opened records what was passed on. The empty address and the file path were dropped, and
    // only the https address got through.
    EXPECT_EQ(opened, std::vector<Text>{"https://example.invalid/x"});
}

// A real box, closed by the test as a user would.
class RealMessageBox : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // An empty responder makes show_message open a real QMessageBox rather than answering by
        // itself.
        set_message_responder({});
    }

    // Presses `button` of the box that opens next and records its title.
    void press_when_shown(QMessageBox::StandardButton button) {
        // A zero-delay shot runs once the event loop turns, which happens inside the box's own
        // modal loop, so activeModalWidget is the box by then.
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = to_text(box->windowTitle());
            // NoButton closes the box without making a choice.
            if (button == QMessageBox::NoButton) {
                box->close();
            } else {
                click(box->button(button));
            }
        });
    }

    Text title;
};

TEST_F(RealMessageBox, AnswersOkAndCancelUnderTheDefaultTitle) {
    press_when_shown(QMessageBox::Ok);
    // Ok answers 0 and Cancel answers 1. Type 0 with no title gives the default title "信息：".
    EXPECT_EQ(show_message("关键字不能为空！", 0), 0);
    EXPECT_EQ(title, "信息：");

    press_when_shown(QMessageBox::Cancel);
    EXPECT_EQ(show_message("版本更新了，是否进行更新？", 1, "提醒"), 1);
    EXPECT_EQ(title, "提醒");

    press_when_shown(QMessageBox::Ok);
    EXPECT_EQ(show_message("版本更新了，是否进行更新？", 1, "提醒"), 0);

    // Closed without a choice: Cancel where there is one.
    press_when_shown(QMessageBox::NoButton);
    // Closing the box without a choice gives the Cancel answer, 1.
    EXPECT_EQ(show_message("版本更新了，是否进行更新？", 1, "提醒"), 1);
}

}  // namespace
}  // namespace tumbrix::testing
