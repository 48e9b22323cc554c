#include "support/qt_environment.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QStandardPaths>

namespace tumbrix::testing {

void prepare_qt_environment(const QtTestOptions& options) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium refuses its sandbox as root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")
                           ? qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")
                           : QByteArray(TUMBRIX_HEADLESS_CHROMIUM_FLAGS);
    if (!options.chromium_flags.empty())
        flags += ' ' + QByteArray::fromStdString(options.chromium_flags);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    if (options.test_standard_paths) QStandardPaths::setTestModeEnabled(true);
    // The browser boxes and the window share one GL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

std::string chromium_host_rule(std::string_view host, int port) {
    // The rule holds spaces, so it stands in quotes among the flags.
    return "\"--host-resolver-rules=MAP " + std::string(host) +
           " 127.0.0.1:" + std::to_string(port) + "\"";
}

}  // namespace tumbrix::testing
