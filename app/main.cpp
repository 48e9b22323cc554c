// Program start: the GUI platform, the process-wide values and the exit
// action, the user's source definitions, then the main window and the message
// loop until it is closed.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "app/program.h"
#include "controls/controls.h"
#include "notice/startup_sequence.h"
#include "sources/definitions_file.h"
#include "sources/program_values.h"

int main(int argc, char* argv[]) {
    // WebEngine views and the window share one GL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The desktop entry tumbrix.desktop belongs to this program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(u"tumbrix"));

    tumbrix::prepare_process_values();
    std::atexit(tumbrix::release_process_values);

    // The user's own source definitions; what was refused of them is said
    // once, when the window has opened.
    const tumbrix::Text refused = tumbrix::load_user_source_definitions();
    if (!refused.empty()) QTimer::singleShot(0, [refused] { tumbrix::show_message(refused); });

    // Every wait of the start-up sequence ends once the window is closed; the
    // grace only bounds a step that no shutdown request can interrupt.
    return tumbrix::run_main_window(tumbrix::run_startup_sequence, std::chrono::seconds(3));
}
