// Whole searches through the real window, offscreen, against the simulated
// web on 127.0.0.1. One QApplication for the run; the simulated web starts
// before it, so that Chromium learns the host rule that leads Google to it.
#include <QApplication>
#include <cstdio>

#include "simulated_web.h"
#include "support/qt_environment.h"

int main(int argc, char** argv) {
    tumbrix::testing::QtTestOptions options;
    options.chromium_flags = tumbrix::testing::start_simulated_web();
    if (options.chromium_flags.empty()) {
        std::fprintf(stderr, "e2e_test: the simulated web cannot listen on 127.0.0.1\n");
        return 1;
    }
    const int code = tumbrix::testing::run_qt_tests<QApplication>(argc, argv, options);
    tumbrix::testing::stop_simulated_web();
    return code;
}
