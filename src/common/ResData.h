#pragma once
// The program's built-in resources (icons, bitmaps, the demo list), addressed
// by their resource numbers as the rest of the program knows them.
#include "core/StringTypes.h"

#include <QIcon>
#include <QPixmap>

#include <vector>

// Resource numbers used across the program.
enum : int {
    IDR_MAINFRAME = 128,     // application icon
    IDB_TAB_IMAGES = 129,    // six 16x16 tab images
    IDB_HEADER = 130,        // 16x16 picture in the "Keywords" header
    IDR_DEMO_KEYWORDS = 156, // the demo list
    IDI_ABOUT_CLOSE = 1301,
    IDB_ABOUT_LOGO = 1500,   // 100x23
    IDB_LOGO = 1536,         // 100x27
};

// Reads text resource `id` into `text`: the bytes up to the first zero byte,
// read as 8-bit text, trimmed of white space at both ends. Returns the
// resource's size in bytes, or 0 when there is no such resource (then `text`
// is left empty).
int LoadTextResource(int id, CString& text);

// Icon resource `id` (scalable; a null icon when there is none).
QIcon LoadIconResource(int id);

// Bitmap resource `id` at its own size, or scaled to `size` when one is given.
// A null pixmap when there is none.
QPixmap LoadBitmapResource(int id, QSize size = {});

// The images of a strip bitmap (the tab images), each 16x16, in order.
std::vector<QPixmap> LoadBitmapStrip(int id);

// Qt resource path of resource `kind` ("icon", "bitmap", "rcdata") number `id`.
QString ResourcePath(const char* kind, int id);
