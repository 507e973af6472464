/*
 * Maps a resource kind and number to a path in the compiled-in Qt resource tree and loads text,
 * icons and bitmaps from that path. Every loader builds its path through ResourcePath, which
 * registers the resources on first use.
 */
#include "common/ResData.h"

#include "core/CharClass.h"
#include "core/TextFile.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QString>

// The resources are compiled into the program's static GUI library; the
// linker keeps them only when something refers to their initialiser.
static void EnsureResources() {
    // The lambda runs once, on the first call, under the language's thread-safe static
    // initialisation; later calls only read the flag.
    static const bool done = [] {
        Q_INIT_RESOURCE(quillet);
        return true;
    }();
    (void)done;
}

QString ResourcePath(const char* kind, int id) {
    EnsureResources();
    // Example: kind "icon" and id 128 give ":/res/icon/128".
    return QStringLiteral(":/res/%1/%2").arg(QString::fromLatin1(kind)).arg(id);
}

int LoadTextResource(int id, CString& text) {
    text.clear();
    QFile file(ResourcePath("rcdata", id));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return 0;
    // The resource is 8-bit text that ends at its first zero byte.
    const std::string_view raw(bytes.constData(), std::size_t(bytes.size()));
    // With no zero byte, find gives npos and substr keeps the whole buffer.
    const CString decoded = DecodeWindows1252(raw.substr(0, raw.find('\0')));
    text = CString(TrimWhiteSpace(decoded));
    // The full byte count, including bytes after the zero, so a nonzero result only says the
    // resource exists and is not empty.
    return int(bytes.size());
}

QIcon LoadIconResource(int id) {
    const QString path = ResourcePath("icon", id);
    if (!QFile::exists(path)) return {};
    return QIcon(path);
}

QPixmap LoadBitmapResource(int id, QSize size) {
    const QString path = ResourcePath("bitmap", id);
    if (!QFile::exists(path)) return {};
    QImageReader reader(path);
    // A default, invalid size keeps the stored size.
    if (size.isValid()) reader.setScaledSize(size);
    return QPixmap::fromImage(reader.read());
}

std::vector<QPixmap> LoadBitmapStrip(int id) {
    std::vector<QPixmap> images;
    for (int i = 0;; ++i) {
        // Pieces are numbered files from 0, e.g. ":/res/bitmap/129-0", "-1"; the first missing
        // number ends the strip.
        const QString path = ResourcePath("bitmap", id) + QStringLiteral("-%1").arg(i);
        if (!QFile::exists(path)) break;
        QImageReader reader(path);
        reader.setScaledSize(QSize(16, 16));
        images.push_back(QPixmap::fromImage(reader.read()));
    }
    return images;
}
