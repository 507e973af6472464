/*
 * Stores a list's row colours and its font in a profile section, one integer or string entry per
 * value. The font's integer and byte fields are read and written by walking two tables of entry
 * names and LogFont member pointers, so a field added to a table is both read and written, in
 * table order. Colours are kept as plain integers with no checking.
 */
#include "ListCtrlExSettings.h"

namespace {

// These names are the profile keys. A renamed key no longer finds values already stored under the
// old name.
const char* const kRowTextOdd = "Row Text Odd";
const char* const kRowTextEven = "Row Text Even";
const char* const kRowTextSpecial = "Row Text Special";
const char* const kRowBackOdd = "Row Back Odd";
const char* const kRowBackEven = "Row Back Even";
const char* const kRowBackSpecial = "Row Back Special";

COLORREF ReadColor(IProfile& profile, const std::string& section, const char* entry, COLORREF def) {
    // The default is passed as an int so that an absent entry comes back as exactly the default
    // COLORREF.
    return COLORREF(profile.GetProfileInt(section, entry, int(def)));
}

void WriteColor(IProfile& profile, const std::string& section, const char* entry, COLORREF value) {
    profile.WriteProfileInt(section, entry, int(value));
}

// The integer fields in their stored order.
struct IntField {
    const char* entry;
    // A member pointer lets one loop read or write any LogFont field named in the table.
    int LogFont::*field;
};
struct ByteField {
    const char* entry;
    std::uint8_t LogFont::*field;
};
// The table's order is the order in which the fields are read and written.
constexpr IntField kIntFields[] = {
    {"Font lfHeight", &LogFont::lfHeight},         {"Font lfWidth", &LogFont::lfWidth},
    {"Font lfEscapement", &LogFont::lfEscapement}, {"Font lfOrientation", &LogFont::lfOrientation},
    {"Font lfWeight", &LogFont::lfWeight},
};
constexpr ByteField kByteFields[] = {
    {"Font lfItalic", &LogFont::lfItalic},
    {"Font lfUnderline", &LogFont::lfUnderline},
    {"Font lfStrikeOut", &LogFont::lfStrikeOut},
    {"Font lfCharSet", &LogFont::lfCharSet},
    {"Font lfOutPrecision", &LogFont::lfOutPrecision},
    {"Font lfClipPrecision", &LogFont::lfClipPrecision},
    {"Font lfQuality", &LogFont::lfQuality},
    {"Font lfPitchAndFamily", &LogFont::lfPitchAndFamily},
};
const char* const kFaceName = "Font lfFaceName";
const char* const kFontColor = "Font Color";

} // namespace

RowColors ReadRowColors(IProfile& profile, const std::string& section) {
    // A default-constructed RowColors supplies the defaults from its member initialisers.
    const RowColors def;
    RowColors c;
    c.textOdd = ReadColor(profile, section, kRowTextOdd, def.textOdd);
    c.textEven = ReadColor(profile, section, kRowTextEven, def.textEven);
    c.textSpecial = ReadColor(profile, section, kRowTextSpecial, def.textSpecial);
    c.backOdd = ReadColor(profile, section, kRowBackOdd, def.backOdd);
    c.backEven = ReadColor(profile, section, kRowBackEven, def.backEven);
    c.backSpecial = ReadColor(profile, section, kRowBackSpecial, def.backSpecial);
    return c;
}

void WriteRowColors(IProfile& profile, const std::string& section, const RowColors& c) {
    // The write order differs from the member order. The header lists it.
    WriteColor(profile, section, kRowTextOdd, c.textOdd);
    WriteColor(profile, section, kRowTextEven, c.textEven);
    WriteColor(profile, section, kRowBackOdd, c.backOdd);
    WriteColor(profile, section, kRowBackEven, c.backEven);
    WriteColor(profile, section, kRowBackSpecial, c.backSpecial);
    WriteColor(profile, section, kRowTextSpecial, c.textSpecial);
}

LogFont DefaultListLogFont() {
    LogFont lf;
    // The negative value is what the header calls character height 12.
    lf.lfHeight = -12;
    lf.lfWeight = 800;
    lf.lfFaceName = u"Arial";
    return lf;
}

void ReadListFont(IProfile& profile, LogFont& lf, COLORREF& color, const std::string& section) {
    const LogFont def = DefaultListLogFont();
    // Resetting first means fields not in the tables start from a fresh LogFont rather than from
    // the caller's values.
    lf = LogFont{};
    // The face name is read before any number; its default is the default font's face.
    const CString face = profile.GetProfileString(section, kFaceName, def.lfFaceName);
    for (const IntField& f : kIntFields) lf.*f.field = profile.GetProfileInt(section, f.entry, def.*f.field);
    for (const ByteField& f : kByteFields)
        lf.*f.field = std::uint8_t(profile.GetProfileInt(section, f.entry, int(def.*f.field)) & 0xFF);
    lf.lfFaceName = FitFaceName(face);
    // The colour's default is 0, not a value taken from the default font.
    color = COLORREF(profile.GetProfileInt(section, kFontColor, 0));
}

void WriteListFont(IProfile& profile, const LogFont& lf, COLORREF color, const std::string& section) {
    for (const IntField& f : kIntFields) profile.WriteProfileInt(section, f.entry, lf.*f.field);
    for (const ByteField& f : kByteFields) profile.WriteProfileInt(section, f.entry, int(lf.*f.field));
    // The name is fitted on the way out as well, so a stored name never exceeds what a LogFont
    // holds.
    profile.WriteProfileString(section, kFaceName, FitFaceName(lf.lfFaceName));
    profile.WriteProfileInt(section, kFontColor, int(color));
}
