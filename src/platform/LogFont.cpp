#include "LogFont.h"

#include "QtStrings.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {


// Pitch and family byte: low two bits pitch, high nibble family.
constexpr std::uint8_t kFixedPitch = 1;
constexpr std::uint8_t kVariablePitch = 2;
constexpr std::uint8_t kFamilyRoman = 0x10;
constexpr std::uint8_t kFamilySwiss = 0x20;
constexpr std::uint8_t kFamilyModern = 0x30;
constexpr std::uint8_t kFamilyScript = 0x40;
constexpr std::uint8_t kFamilyDecorative = 0x50;
// Quality byte.
constexpr std::uint8_t kNonAntialiasedQuality = 3;
constexpr std::uint8_t kAntialiasedQuality = 4;

QFont::StyleHint StyleHintFromFamily(std::uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case kFamilyRoman: return QFont::Serif;
    case kFamilySwiss: return QFont::SansSerif;
    case kFamilyModern: return QFont::TypeWriter;
    case kFamilyScript: return QFont::Cursive;
    case kFamilyDecorative: return QFont::Decorative;
    default: return QFont::AnyStyle;
    }
}

std::uint8_t FamilyFromStyleHint(QFont::StyleHint hint) {
    switch (hint) {
    case QFont::Serif: return kFamilyRoman;
    case QFont::SansSerif: return kFamilySwiss;
    case QFont::TypeWriter:
    case QFont::Monospace: return kFamilyModern;
    case QFont::Cursive: return kFamilyScript;
    case QFont::Decorative:
    case QFont::Fantasy: return kFamilyDecorative;
    default: return 0;
    }
}

int ScreenDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? int(std::lround(dpi)) : 96;
}

} // namespace

QColor ColorFromColorRef(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

COLORREF ColorRefFromColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

CString FitFaceName(const CString& face) {
    constexpr std::size_t kMax = LogFont::kFaceSize - 1;
    if (face.size() <= kMax) return face;
    std::size_t n = kMax;
    if (face[n - 1] >= 0xD800 && face[n - 1] <= 0xDBFF) --n; // do not keep half a pair
    return face.substr(0, n);
}

QFont FontFromLogFont(const LogFont& lf) {
    QFont font;
    const QString face = QString::fromStdU16String(FitFaceName(lf.lfFaceName));
    if (!face.isEmpty()) font.setFamily(face);
    font.setStyleHint(StyleHintFromFamily(lf.lfPitchAndFamily));
    if ((lf.lfPitchAndFamily & 3) == kFixedPitch) font.setFixedPitch(true);
    if (lf.lfQuality == kNonAntialiasedQuality)
        font.setStyleStrategy(QFont::NoAntialias);
    else if (lf.lfQuality >= kAntialiasedQuality && lf.lfQuality <= 6)
        font.setStyleStrategy(QFont::PreferAntialias);

    // A negative height asks for the character height, a positive one for
    // the cell height (character plus internal leading), 0 for the default.
    // Either way the cell is kept within what a row can draw.
    const long long height = lf.lfHeight;
    if (height != 0) {
        const int cell = int(std::clamp(height < 0 ? -height : height, 1LL, (long long)kMaxDrawnFontHeight));
        font.setPixelSize(cell);
        const int measured = QFontMetrics(font).height();
        const int limit = height > 0 ? cell : kMaxDrawnFontHeight;
        if (measured > limit) font.setPixelSize(std::max(1, int(double(cell) * limit / measured)));
    }
    if (lf.lfWeight > 0) font.setWeight(QFont::Weight(std::clamp(lf.lfWeight, 1, 1000)));
    else font.setWeight(QFont::Normal);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);

    if (lf.lfWidth != 0) {
        const long long want = std::llabs((long long)lf.lfWidth);
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(int(std::clamp(want * 100 / natural, (long long)kMinDrawnStretch,
                                           (long long)kMaxDrawnStretch)));
    }
    return font;
}

LogFont LogFontFromFont(const QFont& font, const LogFont& base) {
    LogFont lf = base;
    lf.lfFaceName = FitFaceName(font.family().toStdU16String());
    if (font.pixelSize() > 0)
        lf.lfHeight = -font.pixelSize();
    else
        lf.lfHeight = -std::max(1, int(std::lround(font.pointSizeF() * ScreenDpiY() / 72.0)));
    lf.lfWeight = int(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;

    lf.lfWidth = 0;
    if (font.stretch() != 0 && font.stretch() != 100) {
        QFont natural = font;
        natural.setStretch(100);
        lf.lfWidth = int(std::lround(QFontMetrics(natural).averageCharWidth() * font.stretch() / 100.0));
    }
    const bool fixed = font.fixedPitch() || QFontInfo(font).fixedPitch();
    lf.lfPitchAndFamily = std::uint8_t((fixed ? kFixedPitch : kVariablePitch) | FamilyFromStyleHint(font.styleHint()));
    if (font.styleStrategy() & QFont::NoAntialias)
        lf.lfQuality = kNonAntialiasedQuality;
    else if (font.styleStrategy() & QFont::PreferAntialias)
        lf.lfQuality = kAntialiasedQuality;
    return lf;
}

QFont ButtonFontFromLogFont(const QString& face, int height, int weight) {
    LogFont lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfFaceName = ToCString(face);
    // No family hint: where the face is missing, the desktop's own sans
    // face stands in, not a serif one.
    lf.lfPitchAndFamily = 0;
    return FontFromLogFont(lf);
}
