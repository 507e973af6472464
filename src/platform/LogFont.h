#pragma once
// The stored description of a list font, field for field as the settings keep
// it, and its translation to and from a Qt font. Colours travel as COLORREF
// values (0x00BBGGRR) because that is how the settings store them.
#include "StringTypes.h"

#include <QColor>
#include <QFont>

#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF RGBColor(int r, int g, int b) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
// The top byte of a stored value is ignored for drawing.
QColor ColorFromColorRef(COLORREF c);
COLORREF ColorRefFromColor(const QColor& c);

struct LogFont {
    static constexpr std::size_t kFaceSize = 32; // face name holds at most kFaceSize - 1 characters

    int lfHeight = 0; // negative: character height in pixels; positive: cell height
    int lfWidth = 0;  // average character width, 0 = the face's own
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0; // 0 = normal, else 1..1000
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    CString lfFaceName;

    bool operator==(const LogFont&) const = default;
};

// A face name as a LogFont can hold it: longer names are cut, never split
// inside a surrogate pair.
CString FitFaceName(const CString& face);

// What is drawn, whatever the stored values say (they are kept as stored):
// rows a person can read, from 8 to 200 pixels tall, and characters from half
// to twice their natural width. A font's cell stays low enough that a row
// with its padding keeps within the row limit.
inline constexpr int kMinDrawnRowHeight = 8;
inline constexpr int kMaxDrawnRowHeight = 200;
inline constexpr int kMaxDrawnFontHeight = 192;
inline constexpr int kMinDrawnStretch = 50;
inline constexpr int kMaxDrawnStretch = 200;

// Builds the Qt font for a description. Rotation (escapement, orientation)
// and the character set are not used for drawing list rows. The size and the
// stretch are held within the limits above.
QFont FontFromLogFont(const LogFont& lf);
// Describes a Qt font, e.g. the one chosen in the font dialog. Fields Qt has
// no notion of (rotation, character set, precisions) are taken from `base`.
LogFont LogFontFromFont(const QFont& font, const LogFont& base = {});

// A bold button or title font from a face, a height in logical units
// (positive: the character cell) and a weight of 1-1000.
QFont ButtonFontFromLogFont(const QString& face, int height, int weight);
