// The start-up sequence and the advert panels in the real window, offscreen,
// against a notice page on 127.0.0.1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/image_button.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/message_box_testing.h"
#include "app/qt_text.h"
#include "app/web_address.h"
#include "app/web_address_testing.h"
#include "controls/controls.h"
#include "notice/advert_state.h"
#include "notice/startup_sequence.h"
#include "notice_server.h"
#include "platform/files.h"
#include "platform/files_testing.h"
#include "platform/folders.h"
#include "platform/folders_testing.h"
#include "platform/lifetime.h"
#include "platform/lifetime_testing.h"
#include "sources/program_values.h"

namespace tumbrix::testing {
namespace {

// Handles events until `done` holds or five seconds have passed.
template <typename Done>
bool wait_until(Done done) {
    // Each round runs a nested event loop that a 5 ms single-shot timer quits. Timers and queued
    // work run while the condition is polled.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The condition is checked once more after the loop, so one that comes true right at the
    // five-second limit still counts as a pass.
    return done();
}

std::string png(int width, int height) {
    // A solid image whose width and height are the caller's own. The picture button's size then
    // shows which picture it holds.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class AdvertsInTheWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Shutdown, process values and advert state are reset, so no earlier test's state can
        // reach this window.
        reset_shutdown_for_tests();
        prepare_process_values();
        reset_advert_state();
        // The cache and documents folders are redirected into the temporary folder, so the private
        // folder is root/cache/tumbrix.
        folders::override_folders_for_tests(root() / "cache", root() / "documents");
        std::filesystem::create_directories(root() / "documents");
        // Addresses are recorded instead of opened, and reported as opened.
        set_address_opener([this](const Text& address) {
            opened.push_back(address);
            return true;
        });

        server_.set_picture("/img/1", png(30, 20));
        server_.set_picture("/img/2", png(40, 10));
        server_.set_page("/web", "<html><body>web advert</body></html>");
        server_.set_page("/popup", "<html><body>popup advert</body></html>");
        // The settings sit inside <p> and <br> tags, which the piece reading drops. The addresses
        // point back at this server, so the popup, picture and web loads can be counted by their
        // hits.
        server_.set_notice("<p>qwe[弹窗]<br>$弹窗广告=" + server_.url("/popup") +
                           "<br>$[更新]<br>$版本更新=2.3|http://update/<br>$[总数]<br>$次数=2<br>$"
                           "[1]<br>$广告=第一则|http://a/<br>$[2]<br>$广告=第二则|http://b/<br>$"
                           "[图片总数]<br>$计数=2<br>$[图1]<br>$图片广告=" +
                           server_.url("/img/1") +
                           "|http://pic1/|p1.png<br>$[图2]<br>$图片广告=" + server_.url("/img/2") +
                           "|http://pic2/|p2.png<br>$[网页]<br>$网页广告=" + server_.url("/web") +
                           "<br>qwe</p>");
    }
    void TearDown() override {
        // The window is destroyed first, before the message responder, the address opener and the
        // folders are reset.
        window_.reset();
        set_message_responder({});
        set_address_opener({});
        folders::override_folders_for_tests({}, {});
        reset_shutdown_for_tests();
    }

    void open_window() {
        const Text url = server_.url("/notice");
        // The address is copied into the lambda, so the window can run the start-up sequence after
        // `url` has gone out of scope.
        window_ = std::make_unique<MainWindow>([url] { run_startup_sequence_from(url); });
        window_->show();
    }
    std::filesystem::path root() const { return dir_.path().toStdString(); }
    std::filesystem::path private_folder() const { return root() / "cache" / "tumbrix"; }
    ImageButton* picture_button() const {
        // The picture advert's button is found by its object name.
        return window_->findChild<ImageButton*>(QStringLiteral(u"超级按钮1"));
    }

    QTemporaryDir dir_;
    NoticeServer server_;
    std::unique_ptr<MainWindow> window_;
    std::vector<Text> opened;
};

TEST_F(AdvertsInTheWindow, AStartRunsAllThreePanels) {
    open_window();
    // The wait is for 时钟5 at 10000, the last step in the start-up order, so every panel has been
    // started by then.
    ASSERT_TRUE(wait_until([] { return timer_period(Control::时钟5) == 10000; }));

    // The settings went through 编辑框1 into the file, line by line.
    EXPECT_EQ(files::read_whole_file(files::path_in(private_folder(), "配置.ini")),
              "[弹窗]\r\n弹窗广告=" + server_.url("/popup") +
                  "\r\n[更新]\r\n版本更新=2.3|http://update/\r\n[总数]\r\n次数=2\r\n"
                  "[1]\r\n广告=第一则|http://a/\r\n[2]\r\n广告=第二则|http://b/\r\n"
                  "[图片总数]\r\n计数=2\r\n[图1]\r\n图片广告=" +
                  server_.url("/img/1") +
                  "|http://pic1/|p1.png\r\n[图2]\r\n图片广告=" + server_.url("/img/2") +
                  "|http://pic2/|p2.png\r\n[网页]\r\n网页广告=" + server_.url("/web") + "\r\n");
    EXPECT_EQ(files::read_whole_file(private_folder() / "p1.png"), png(30, 20));
    EXPECT_EQ(files::read_whole_file(private_folder() / "p2.png"), png(40, 10));
    // The popup address is set as soon as the sequence starts, but its page load comes later, so
    // this waits for a request to arrive.
    EXPECT_TRUE(wait_until([this] { return server_.hits("/popup") > 0; }));

    // The text advert rolls, rests, then shows advert 1. The rest is cut
    // short rather than waited for.
    EXPECT_TRUE(wait_until([] { return control_top(Control::超级链接框1) != 424; }));
    ASSERT_TRUE(wait_until([] { return timer_period(Control::时钟2) == 4000; }));
    // During the rest the box is back at 424, 时钟1 is stopped, and 时钟2 holds the rest of 4000 ms.
    EXPECT_EQ(control_top(Control::超级链接框1), 424);
    EXPECT_EQ(timer_period(Control::时钟1), 0);
    // A 10 ms period ends the rest early, so the test does not wait out the 4 s.
    set_timer_period(Control::时钟2, 10);
    EXPECT_TRUE(wait_until([] { return control_text(Control::超级链接框1) == "第一则"; }));
    EXPECT_EQ(link_target(Control::超级链接框1), "http://a/");
    EXPECT_EQ(timer_period(Control::时钟1), 10);

    // The picture advert shows picture 1 first, and a click opens its link.
    const QSize placeholder = picture_button()->picture().size();
    set_timer_period(Control::时钟4, 10);
    EXPECT_TRUE(wait_until([] { return advert_state().picture_ad_index == 1; }));
    // The timer is stopped as soon as picture 1 is showing, so the size check and the click cannot
    // meet picture 2.
    set_timer_period(Control::时钟4, 0);
    EXPECT_NE(picture_button()->picture().size(), placeholder);
    // 30x20 is the size of the image served at /img/1.
    EXPECT_EQ(picture_button()->picture().size(), QSize(30, 20));
    QTest::mouseClick(picture_button(), Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<Text>{"http://pic1/"});

    // The web advert is loaded, and loaded again on every tick.
    EXPECT_TRUE(wait_until([this] { return server_.hits("/web") >= 1; }));
    const int loads = server_.hits("/web");
    set_timer_period(Control::时钟5, 50);
    // At a 50 ms period the page is requested at least twice more. Each tick is a fresh load, not
    // a cached one.
    EXPECT_TRUE(wait_until([this, loads] { return server_.hits("/web") >= loads + 2; }));
}

// A bare CR or LF inside a notice line is part of its value: the file holds
// it as it came, and only the line ends are CR LF.
TEST_F(AdvertsInTheWindow, NoticeLinesReachTheSettingsFileByteForByte) {
    // The value holds a bare CR, a bare LF and a CR LF, all inside one "$"-separated line.
    server_.set_notice("qwe[总数]$次数=0$[网页]$网页广告=a\rb\nc\r\nd$qwe");
    open_window();
    const std::filesystem::path file = files::path_in(private_folder(), "配置.ini");
    const Text expected = "[总数]\r\n次数=0\r\n[网页]\r\n网页广告=a\rb\nc\r\nd\r\n";
    // The file is filled in after the window opens, so this polls for the final bytes. On failure
    // it prints what the file held.
    EXPECT_TRUE(wait_until([&] { return files::read_whole_file(file) == expected; }))
        << files::read_whole_file(file);
    EXPECT_EQ(control_text(Control::编辑框1), expected);
}

TEST_F(AdvertsInTheWindow, TheUpdatePromptLeavesTheWindowUsable) {
    // A documents setting of exactly "1" is what makes the start-up sequence ask about the update.
    ASSERT_TRUE(files::write_whole_file(files::path_in(root() / "documents", "配置.ini"),
                                        "[更新]\r\n版本更新=1\r\n"));
    server_.set_notice("qwe[更新]$版本更新=1|http://update/$[总数]$次数=1$[1]$广告=a|http://a/");
    open_window();

    QMessageBox* box = nullptr;
    // The prompt has no handle of its own, so it is found as a visible top-level QMessageBox.
    ASSERT_TRUE(wait_until([&box] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* candidate = qobject_cast<QMessageBox*>(w);
            if (candidate && candidate->isVisible()) box = candidate;
        }
        return box != nullptr;
    }));
    EXPECT_EQ(to_text(box->text()), "版本更新了，是否进行更新？");
    EXPECT_EQ(to_text(box->windowTitle()), "提醒");

    // While the start-up thread waits for the answer, the window takes input
    // and no advert has started yet.
    auto* search_box = window_->findChild<QLineEdit*>(QStringLiteral(u"搜索框"));
    ASSERT_NE(search_box, nullptr);
    search_box->clear();
    QTest::keyClicks(search_box, QStringLiteral(u"abc"));
    EXPECT_EQ(search_box->text(), QStringLiteral(u"abc"));
    // 时钟1 still has no period, so the text advert has not started while the prompt is open.
    EXPECT_EQ(timer_period(Control::时钟1), 0);

    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    // Once OK is clicked the sequence goes on. It opens the address after the "|" and starts the
    // adverts.
    EXPECT_TRUE(wait_until([] { return timer_period(Control::时钟1) == 10; }));
    EXPECT_EQ(opened, std::vector<Text>{"http://update/"});
}

}  // namespace
}  // namespace tumbrix::testing
