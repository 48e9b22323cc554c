// The program: its command line, read before any window exists; Qt's own
// texts in Chinese; the whole open phase with the real message loop: the
// first message is owned by the window, and closing the window ends it
// promptly whatever is still under way.
#include <QApplication>
#include <QMessageBox>
#include <QTranslator>
#include <atomic>
#include <sstream>

#include "app/message_box_testing.h"
#include "app/program.h"
#include "app/search_control_testing.h"
#include "platform/lifetime_testing.h"
#include "window_fixture.h"

namespace tumbrix::testing {
namespace {

using namespace std::chrono_literals;

// Returns the first visible MainWindow among the top-level widgets, or null before one is shown.
MainWindow* shown_main_window() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<MainWindow*>(w); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Returns the first visible message box among the top-level widgets, or null when none is shown.
QMessageBox* shown_message_box() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    }
    return nullptr;
}

// Runs `step` on the GUI thread as soon as `ready` holds.
template <typename Ready, typename Step>
void once_ready(Ready ready, Step step) {
    // The timer has no parent. It polls every 5 ms and is stopped and deleted after the first tick
    // where ready holds, so step runs only once.
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, [poll, ready, step] {
        if (!ready()) return;
        poll->stop();
        poll->deleteLater();
        step();
    });
    poll->start(5);
}

class ProgramEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        // Resetting the shutdown state and the page passes both here and in TearDown keeps one
        // test's closed window or installed pass from reaching the next test.
        reset_shutdown_for_tests();
        prepare_process_values();
        reset_page_passes();
        set_message_responder({});
    }
    void TearDown() override {
        reset_page_passes();
        reset_shutdown_for_tests();
    }
};

TEST_F(ProgramEnd, TheFirstMessageIsOwnedByTheWindowAndShownAboveIt) {
    bool owned_by_window = false;
    Text shown;
    once_ready([] { return shown_message_box() != nullptr; },
               [&] {
                   QMessageBox* box = shown_message_box();
                   owned_by_window = box->parentWidget() != nullptr &&
                                     box->parentWidget() == shown_main_window();
                   shown = to_text(box->text());
                   box->accept();
                   // The close is queued, so it runs after accept has ended the box's own loop.
                   QTimer::singleShot(0, [] { shown_main_window()->close(); });
               });

    // The startup message passed to run_main_window must be the first box shown, and its text must
    // arrive unchanged.
    EXPECT_EQ(run_main_window([] {}, 3s, "sources.toml 第 2 行：未知的字段 title.patern"), 0);
    EXPECT_TRUE(owned_by_window);
    EXPECT_EQ(shown, Text("sources.toml 第 2 行：未知的字段 title.patern"));
}

TEST_F(ProgramEnd, ClosingTheWindowDuringASearchEndsTheMessageLoopPromptly) {
    int passes = 0;
    // The engine pass counts its calls, queues a close of the window for its next wait, and then
    // waits up to 10 s. The run must still end within 2 s, so the close has to cut that wait
    // short.
    set_page_pass(SearchKind::engine, [&] {
        ++passes;
        during_next_wait([] { shown_main_window()->close(); });
        wait_in_event_loop(10000);
    });
    once_ready(
        [] { return shown_main_window() != nullptr; },
        [] { shown_main_window()->findChild<QPushButton*>(QStringLiteral(u"按钮1"))->click(); });

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run_main_window([] {}, 3s), 0);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(passes, 1);
    // Exactly one pass ran, and the engine is no longer marked running after the end.
    EXPECT_FALSE(search_state().engine_running);
}

TEST_F(ProgramEnd, ClosingTheWindowWhileTheStartupThreadWaitsForItsBoxEndsPromptly) {
    // The answer starts at -2, a value show_message is not seen to give here, so the check below
    // proves the startup thread set it.
    std::atomic<int> answer{-2};
    once_ready([] { return shown_message_box() != nullptr; }, [] { shown_main_window()->close(); });

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run_main_window(
                  [&] { answer = show_message("版本更新了，是否进行更新？", 1, "提醒"); }, 3s),
              0);
    EXPECT_LT(clock.elapsed(), 2000);
    // Closing the window makes the waiting box answer 1, the Cancel answer, and leaves no box
    // open.
    EXPECT_EQ(answer.load(), 1);
    EXPECT_EQ(shown_message_box(), nullptr);
}

struct CommandLineCase {
    std::vector<std::string> words;
    std::optional<int> ended;
    std::string out_holds;
    std::string err_holds;
};

// Read before the application object exists: nothing here may need a
// display. Qt's options of a window program are left to Qt.
TEST(ProgramCommandLine, HelpVersionAndWhatItCannotFollow) {
    // ended empty means the program goes on to open its window. 0 means help or version was
    // printed. 2 means a usage error. Qt's own options, such as -platform, -style and -reverse,
    // pass through, but -style with no value is an error.
    const std::vector<CommandLineCase> cases = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, "Usage: tumbrix [options]\n", ""},
        {{"-h"}, 0, "  -v, --version", ""},
        {{"--help-all"}, 0, "--platform <name[:options]>", ""},
        {{"--version"}, 0, "tumbrix " TUMBRIX_VERSION "\n", ""},
        {{"-v"}, 0, "tumbrix " TUMBRIX_VERSION "\n", ""},
        {{"-platform", "offscreen", "-style", "fusion", "-reverse"}, std::nullopt, "", ""},
        {{"--bogus"}, 2, "", "tumbrix: Unknown option 'bogus'."},
        {{"-style"}, 2, "", "Missing value after '-style'."},
        {{"movie"}, 2, "", "tumbrix: unexpected argument 'movie'"},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.words.empty() ? "(none)" : c.words.front());
        std::ostringstream out, err;
        const command_line::Reading reading = read_program_command_line(c.words, out, err);
        EXPECT_EQ(reading.ended, c.ended);
        EXPECT_NE(out.str().find(c.out_holds), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err_holds), std::string::npos) << err.str();
        if (c.ended == 2) {
            // Every usage error also points to --help; any other case writes nothing to err.
            EXPECT_NE(err.str().find("Try 'tumbrix --help'"), std::string::npos);
        } else {
            EXPECT_EQ(err.str(), "");
        }
        if (!c.ended) {
            // A run that goes on to open the window prints nothing.
            EXPECT_EQ(out.str(), "");
        }
    }
}

// The file dialog of the CSV export and the standard buttons speak the
// window's language.
TEST(ProgramTranslations, QtsOwnTextsAreChinese) {
    QTranslator* translator = load_qt_translations();
    ASSERT_NE(translator, nullptr) << "Qt's zh_CN translations are missing (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              QStringLiteral(u"查找范围："));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral(u"保存"));
    // The translator is removed and deleted so it does not stay installed after this test.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace
}  // namespace tumbrix::testing
