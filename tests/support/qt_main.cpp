// The main of a test program whose tests need one Qt application for the
// whole run and nothing before it; the build names the application's class.
#include "support/qt_environment.h"

#if defined(TUMBRIX_QT_MAIN_WIDGETS)
#include <QApplication>
using Application = QApplication;
#elif defined(TUMBRIX_QT_MAIN_GUI)
#include <QGuiApplication>
using Application = QGuiApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

int main(int argc, char** argv) {
    return tumbrix::testing::run_qt_tests<Application>(argc, argv);
}
