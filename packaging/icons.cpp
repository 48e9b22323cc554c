// Renders Tumbrix's mark, the picture the window shows as its icon, into an
// icon theme folder: <folder>/<N>x<N>/apps/tumbrix.png for each size given.
//   tumbrix_icons <folder> <size>...
// Run by the build; needs no display.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "app/pictures.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tumbrix_icons <folder> <size>...\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "tumbrix_icons: no icon of size '%s'\n", argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral(u"%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = dir + QStringLiteral(u"/tumbrix.png");
        if (!QDir().mkpath(dir) || !tumbrix::pictures::app_mark(size).save(file, "PNG")) {
            std::fprintf(stderr, "tumbrix_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
