#pragma once
// The program: its command line, Qt's own translations, and the open phase:
// the main window shown, the message loop until the window is closed, then
// the end of the start-up thread.
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/command_line.h"
#include "text/text.h"

class QTranslator;

namespace tumbrix {

// Tumbrix's command line: --help, --version and Qt's options of a window
// program. Read before the application object exists, so it needs no display;
// an ended reading's status is the program's exit status.
command_line::Reading read_program_command_line(const std::vector<std::string>& words,
                                                std::ostream& out, std::ostream& err);

// Installs Qt's own texts (the file dialog, the standard buttons) in the
// language the window speaks, Simplified Chinese, owned by the application.
// nullptr when the translations are missing (Debian: qt6-translations-l10n);
// the texts then stay English.
QTranslator* load_qt_translations();

// Returns the message loop's exit code. When the start-up thread has not
// ended `grace` after the window closed, it is stuck where no shutdown
// request reaches it (a name lookup, say): the process then ends at once,
// without tearing down anything the thread might still touch.
// `first_message`, when not empty, is shown once the window has opened, in a
// box owned by the window, so that it stays above it.
int run_main_window(MainWindow::StartupSequence startup, std::chrono::milliseconds grace,
                    const Text& first_message = {});

}  // namespace tumbrix
