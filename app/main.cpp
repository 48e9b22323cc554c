// Program start: the command line (answered before anything needs a
// display), the GUI platform and Qt's own translations, the process-wide
// values and the exit action, the user's source definitions, then the main
// window and the message loop until it is closed.
#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/program.h"
#include "notice/startup_sequence.h"
#include "sources/definitions_file.h"
#include "sources/program_values.h"

int main(int argc, char* argv[]) {
    const tumbrix::command_line::Reading command_line = tumbrix::read_program_command_line(
        tumbrix::command_line::words_of(argc, argv), std::cout, std::cerr);
    if (command_line.ended) return *command_line.ended;

    // WebEngine views and the window share one GL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The desktop entry tumbrix.desktop belongs to this program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(u"tumbrix"));
    tumbrix::load_qt_translations();

    tumbrix::prepare_process_values();
    std::atexit(tumbrix::release_process_values);

    // The user's own source definitions; what was refused of them is said
    // once, when the window has opened, in a box the window owns.
    const tumbrix::Text refused = tumbrix::load_user_source_definitions();

    // Every wait of the start-up sequence ends once the window is closed; the
    // grace only bounds a step that no shutdown request can interrupt.
    return tumbrix::run_main_window(tumbrix::run_startup_sequence, std::chrono::seconds(3),
                                    refused);
}
