#pragma once
// What a benchmark that opens Tumbrix's window sets before its QApplication:
// offscreen unless a platform is chosen, and Chromium's sandbox off as root
// (Chromium refuses it there; the window's browser boxes need it).
#include <unistd.h>

#include <QCoreApplication>

namespace bench {

inline void prepare_window_environment() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace bench
