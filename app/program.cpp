/*
 * Runs the program's Qt side: it reads the command line with the Qt window options, installs
 * Chinese translations of Qt's own texts, and runs the main window's event loop. After the loop
 * ends it gives the start-up thread a grace period to finish.
 */
#include "app/program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/message_box.h"

namespace tumbrix {

command_line::Reading read_program_command_line(const std::vector<std::string>& words,
                                                std::ostream& out, std::ostream& err) {
    command_line::Syntax syntax;
    syntax.program = "tumbrix";
    syntax.description =
        "Searches files shared on network-disk services and a BT index, in one window.";
    syntax.options = command_line::qt_window_options();
    return command_line::read(syntax, words, out, err);
}

QTranslator* load_qt_translations() {
    // The application object is the translator's parent. The pointer is released only once loading
    // and installing both succeed; on failure the unique_ptr deletes it.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral(u"qtbase"),
                          QStringLiteral(u"_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

int run_main_window(MainWindow::StartupSequence startup, std::chrono::milliseconds grace,
                    const Text& first_message) {
    auto window = std::make_unique<MainWindow>(std::move(startup));
    window->show();
    if (!first_message.empty()) {
        MainWindow* owner = window.get();
        // The zero-delay timer opens the first message only after the event loop runs and the
        // window is showing, with the window as its owner.
        QTimer::singleShot(0, owner, [owner, first_message] {
            run_modal_message({first_message, 0, {}}, owner);
        });
    }
    const int code = QApplication::exec();
    if (!window->finish_startup_thread(grace)) {
        std::fflush(nullptr);
        // _Exit skips destructors, so the window and the still running start-up thread are never
        // torn down. Output is flushed first because _Exit does not flush stdio.
        std::_Exit(code);
    }
    return code;
}

}  // namespace tumbrix
