// Gallery shots of the main window, its popup menus, the About box and the
// program's own artwork.
#include "Gallery.h"

#include "common/ResData.h"

#include <QPainter>

// Every icon and bitmap at its own size and enlarged three times, on light
// and dark ground, so that blurred edges and poor contrast show.
QUILLET_GALLERY_SHOT("shell_artwork") {
    const std::vector<int> icons = {128, 131, 132, 135, 134, 136, 133, 137, 138, 139, 140, 142, 152, 155, 1301};
    std::vector<QPixmap> small;
    for (int id : icons) small.push_back(LoadIconResource(id).pixmap(16, 16));
    for (const QPixmap& p : LoadBitmapStrip(IDB_TAB_IMAGES)) small.push_back(p);
    small.push_back(LoadBitmapResource(IDB_HEADER));

    const int cell = 56;
    QPixmap sheet(int(small.size()) * cell + 20, 2 * cell + 120);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.fillRect(0, cell, sheet.width(), cell, QColor(0x30, 0x34, 0x3a));
    for (std::size_t i = 0; i < small.size(); ++i) {
        const int x = 10 + int(i) * cell;
        for (int row = 0; row < 2; ++row) {
            painter.drawPixmap(x, row * cell + 4, small[i]);
            painter.drawPixmap(x, row * cell + 4 + 20, small[i].scaled(48, 48).copy(0, 0, 48, 30));
        }
    }
    painter.drawPixmap(10, 2 * cell + 10, LoadBitmapResource(IDB_LOGO));
    painter.drawPixmap(130, 2 * cell + 10, LoadBitmapResource(IDB_ABOUT_LOGO));
    painter.drawPixmap(250, 2 * cell + 10, LoadBitmapResource(IDB_LOGO, {300, 81}));
    painter.drawPixmap(10, 2 * cell + 50, LoadIconResource(128).pixmap(32, 32));
    painter.drawPixmap(50, 2 * cell + 50, LoadIconResource(128).pixmap(64, 64));
    painter.end();
    return sheet;
}
