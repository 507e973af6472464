// quillet-gallery [--scale N] [--dark] [OUTDIR] [NAME-FILTER]: writes every
// registered shot as PNG; --scale renders at N times the size (as on a
// high-density screen), --dark with the Fusion style's dark palette.
#include "Gallery.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A dark palette for the Fusion style, as dark desktop themes set one.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

} // namespace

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
    bool dark = false;
    std::vector<const char*> positional;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dark") == 0) {
            dark = true;
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            // Read by Qt when the application starts.
            qputenv("QT_SCALE_FACTOR", argv[++i]);
        } else {
            positional.push_back(argv[i]);
        }
    }
    QApplication app(argc, argv);
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }

    const QString outDir = !positional.empty() ? QString::fromLocal8Bit(positional[0]) : QStringLiteral("gallery");
    const QString filter = positional.size() > 1 ? QString::fromLocal8Bit(positional[1]) : QString();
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
