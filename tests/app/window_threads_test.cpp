// The start-up thread's calls into the window, and the end of the program
// while a search or the start-up thread is still under way.
#include <QApplication>
#include <QMessageBox>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "app/message_box_testing.h"
#include "app/period_timer.h"
#include "app/period_timer_testing.h"
#include "app/search_control_testing.h"
#include "window_fixture.h"

namespace tumbrix::testing {
namespace {

using namespace std::chrono_literals;

// Visible modeless boxes, as the start-up thread's boxes are.
std::vector<QMessageBox*> open_boxes() {
    std::vector<QMessageBox*> boxes;
    // Only top-level widgets are scanned, and only visible boxes are kept; boxes appear at all
    // only once the responder has been cleared.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes.push_back(box);
    }
    return boxes;
}

class StartupThreadCalls : public WindowTest {
  protected:
    // Both fields are written by the start-up thread and read on the GUI thread, hence atomic; -2
    // marks an answer that never came.
    std::atomic<bool> done{false};
    std::atomic<int> answer_seen{-2};
};

TEST_F(StartupThreadCalls, ReachTheWindowOnTheGuiThread) {
    // The mutex guards sequence_thread and memo, which are plain values shared between the two
    // threads.
    std::mutex mutex;
    std::thread::id sequence_thread;
    Text memo;
    answer = 1;  // the responder answers on the GUI thread
    open_window([&] {
        {
            std::lock_guard lock(mutex);
            sequence_thread = std::this_thread::get_id();
        }
        edit_append_text(Control::编辑框1, "[网页]\r\n");
        edit_append_text(Control::编辑框1, "网页广告=http://127.0.0.1:9/ad\r\n");
        set_browser_address(Control::超文本浏览框2, "http://127.0.0.1:9/ad");
        set_timer_period(Control::时钟5, 10000);
        // The call blocks the start-up thread until the responder, running on the GUI thread,
        // returns 1.
        answer_seen = show_message("版本更新了，是否进行更新？", 1, "提醒");
        const Text read_back = control_text(Control::编辑框1);
        std::lock_guard lock(mutex);
        memo = read_back;
        done = true;
    });
    // wait_until keeps handling events; without that, none of the start-up thread's calls into the
    // window could be served and the thread would never finish.
    ASSERT_TRUE(wait_until([&] { return done.load(); }));

    std::lock_guard lock(mutex);
    EXPECT_NE(sequence_thread, std::this_thread::get_id());
    EXPECT_EQ(memo, "[网页]\r\n网页广告=http://127.0.0.1:9/ad\r\n");
    EXPECT_EQ(browser_address(Control::超文本浏览框2), "http://127.0.0.1:9/ad");
    EXPECT_TRUE(is_running(*find<PeriodTimer>(u"时钟5")));
    EXPECT_EQ(answer_seen.load(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "提醒");
}

TEST_F(StartupThreadCalls, MessageBoxWaitsForTheUserWhileTheWindowStaysUsable) {
    // With no responder, the window shows a real modeless box and the start-up thread waits for
    // the user's choice.
    set_message_responder({});
    open_window([&] {
        answer_seen = show_message("版本更新了，是否进行更新？", 1, "提醒");
        done = true;
    });
    ASSERT_TRUE(wait_until([] { return open_boxes().size() == 1; }));
    QMessageBox* box = open_boxes().front();
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_EQ(to_text(box->windowTitle()), "提醒");

    // Button 2 gives source 3 while the start-up thread is still blocked, which shows the window
    // handling events.
    click_source(2);  // the window handles its events meanwhile
    EXPECT_EQ(search_state().current_source, 3);
    EXPECT_FALSE(done.load());

    // The OK button reports 0 back to the waiting thread.
    click(box->button(QMessageBox::Ok));
    ASSERT_TRUE(wait_until([&] { return done.load(); }));
    EXPECT_EQ(answer_seen.load(), 0);
}

TEST_F(StartupThreadCalls, ClosingTheWindowReleasesAThreadWaitingForItsAnswer) {
    set_message_responder({});
    open_window([&] {
        answer_seen = show_message("版本更新了，是否进行更新？", 1, "提醒");
        set_timer_period(Control::时钟1, 10);  // after the close: ignored at once
        done = true;
    });
    ASSERT_TRUE(wait_until([] { return open_boxes().size() == 1; }));

    QElapsedTimer clock;
    clock.start();
    window->close();
    window.reset();
    // Under a second shows that the close did not wait for the box to be answered.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(done.load());
    EXPECT_EQ(answer_seen.load(), 1);  // as if closed without a choice
    EXPECT_TRUE(wait_until([] { return open_boxes().empty(); }));
}

TEST_F(StartupThreadCalls, DestroyingTheWindowReleasesACallWaitingForTheGuiThread) {
    std::atomic<bool> calling{false};
    std::atomic<int> rows_seen{-2};
    open_window([&] {
        calling = true;
        // The GUI thread below sleeps without handling events, so this call cannot be answered
        // until the window is destroyed.
        rows_seen = list_row_count();  // blocked: the GUI thread handles no events
        while (!shutdown_requested()) list_insert_row();
        done = true;
    });
    list_insert_row();
    // The created event has started the thread; wait without handling events.
    while (!calling.load()) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);

    QElapsedTimer clock;
    clock.start();
    window.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(done.load());
    EXPECT_EQ(rows_seen.load(), 0);  // dropped unanswered: the fallback
}

TEST_F(StartupThreadCalls, StuckThreadIsReportedWithinTheLimit) {
    std::atomic<bool> release{false};
    open_window([&] {
        while (!release.load()) std::this_thread::sleep_for(1ms);  // deaf to shutdown
    });
    QElapsedTimer clock;
    clock.start();
    // The thread ignores shutdown, so the 100 ms wait runs out and the call returns false, but it
    // has already requested shutdown; once the thread is released, a second call joins it and
    // returns true.
    EXPECT_FALSE(window->finish_startup_thread(100ms));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(shutdown_requested());
    release = true;
    EXPECT_TRUE(window->finish_startup_thread(5s));
}

using ClosingTheWindow = WindowTest;

TEST_F(ClosingTheWindow, EndsARunningSearchAfterThePassUnderWay) {
    int pass_count = 0;
    set_page_pass(SearchKind::engine, [&] {
        ++pass_count;
        // The close runs inside the long wait below; the shutdown request it causes ends that wait
        // early.
        during_next_wait([&] { window->close(); });
        wait_in_event_loop(10000);  // a page that would take long
        list_insert_row();
    });
    set_timer_period(Control::时钟4, 4000);

    QElapsedTimer clock;
    clock.start();
    click_start();
    // The pass runs inside the click, so the time measured is the pass itself, well under its
    // 10000 ms wait.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(pass_count, 1);
    EXPECT_TRUE(shutdown_requested());
    EXPECT_FALSE(search_state().engine_running);
    EXPECT_EQ(list_row_count(), 1);  // the page under way still lands
    EXPECT_FALSE(is_running(*find<PeriodTimer>(u"时钟4")));
}

}  // namespace
}  // namespace tumbrix::testing
