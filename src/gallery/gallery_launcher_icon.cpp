// The launcher icon at every installed size on one sheet, on a light and a
// dark background, as a launcher or a panel shows it.
#include "Gallery.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

QPixmap LauncherIconSheet() {
    constexpr int kGap = 16;
    int width = kGap;
    for (int size : kSizes) width += size + kGap;
    const int rowHeight = 256 + 2 * kGap;
    QPixmap sheet(width, 2 * rowHeight);
    QPainter painter(&sheet);
    painter.fillRect(0, 0, width, rowHeight, QColor(0xf0, 0xf0, 0xf0));
    painter.fillRect(0, rowHeight, width, rowHeight, QColor(0x2b, 0x2b, 0x2b));
    const QDir dir(QStringLiteral(QUILLET_LAUNCHER_ICON_DIR));
    for (int row = 0; row < 2; ++row) {
        int x = kGap;
        for (int size : kSizes) {
            const QString name = QStringLiteral("%1x%1/com.example.Quillet.png").arg(size);
            const QImage icon(dir.filePath(name));
            if (icon.isNull() || icon.width() != size) return {}; // a missing or wrong size fails the gallery
            painter.drawImage(x, row * rowHeight + kGap + (256 - size), icon);
            x += size + kGap;
        }
    }
    return sheet;
}

} // namespace

QUILLET_GALLERY_SHOT("launcher_icon_sizes") {
    return LauncherIconSheet();
}
