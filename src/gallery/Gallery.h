#pragma once
// Renders windows to PNG files offscreen so anyone can look at them. Each
// gallery_*.cpp registers its shots with QUILLET_GALLERY_SHOT; the gallery
// program runs every shot and writes <name>.png into the output folder.
#include <QPixmap>
#include <QString>

#include <functional>
#include <vector>

namespace gallery {

// A shot builds its window(s), brings them into the state to show and
// returns the picture; it cleans up its own windows.
using ShotFunction = std::function<QPixmap()>;

struct Shot {
    QString name;
    ShotFunction make;
};

std::vector<Shot>& Registry();

struct Registrar {
    Registrar(const QString& name, ShotFunction make) { Registry().push_back({name, std::move(make)}); }
};

// Grabs a top-level widget after it has been shown and laid out.
QPixmap GrabWindow(class QWidget* window);

} // namespace gallery

#define QUILLET_GALLERY_CONCAT2(a, b) a##b
#define QUILLET_GALLERY_CONCAT(a, b) QUILLET_GALLERY_CONCAT2(a, b)
#define QUILLET_GALLERY_SHOT(name)                                                                                   \
    static QPixmap QUILLET_GALLERY_CONCAT(galleryShot_, __LINE__)();                                                 \
    static const ::gallery::Registrar QUILLET_GALLERY_CONCAT(galleryReg_, __LINE__)(                                 \
        QStringLiteral(name), &QUILLET_GALLERY_CONCAT(galleryShot_, __LINE__));                                      \
    static QPixmap QUILLET_GALLERY_CONCAT(galleryShot_, __LINE__)()
