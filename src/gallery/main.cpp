// quillet-gallery [OUTDIR] [NAME-FILTER]: writes every registered shot as PNG.
#include "Gallery.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace gallery {

std::vector<Shot>& Registry() {
    static std::vector<Shot> shots;
    return shots;
}

QPixmap GrabWindow(QWidget* window) {
    window->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return window->grab();
}

} // namespace gallery

int main(int argc, char* argv[]) {
    // The gallery must not touch the user's own settings.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
    const QString filter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(outDir);
    int written = 0;
    for (const gallery::Shot& shot : gallery::Registry()) {
        if (!filter.isEmpty() && !shot.name.contains(filter)) continue;
        const QPixmap picture = shot.make();
        const QString path = QDir(outDir).filePath(shot.name + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
        ++written;
    }
    std::printf("%d pictures written to %s\n", written, qPrintable(outDir));
    return 0;
}
