// Renders the program icon, as the program itself draws it, into the PNG files of an icon theme:
//   uc3842-render-icons <theme folder> <size>...
// writes <theme folder>/<size>x<size>/apps/uc3842.png for every size. Runs at build time on any
// platform plugin; the build uses the offscreen one.
#include "ui/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: uc3842-render-icons <theme folder> <size>...\n");
        return 2;
    }
    const QDir theme(arguments[1]);
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        bool ok = false;
        const int size = arguments[i].toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "uc3842-render-icons: not a size: %s\n", qPrintable(arguments[i]));
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = theme.filePath(folder + QStringLiteral("/uc3842.png"));
        const QImage image = uc3842::DrawProgramIcon(size).convertToFormat(QImage::Format_ARGB32);
        if (!theme.mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "uc3842-render-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
