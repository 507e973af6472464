#include "CaseConversion.h"

#include "TransformPass.h"

#include "CharClass.h"
#include "unicode/UnicodeTables.h"
#include "unicode/Utf16.h"

#include <algorithm>

namespace {

// ASCII takes the short way; the tables agree with it there.
char32_t Lower(char32_t c) { return c < 0x80 ? FoldAZ(char16_t(c)) : SimpleLowerCase(c); }
char32_t Upper(char32_t c) { return c < 0x80 ? UpperAZ(char16_t(c)) : SimpleUpperCase(c); }
char32_t Title(char32_t c) { return c < 0x80 ? UpperAZ(char16_t(c)) : SimpleTitleCase(c); }

constexpr bool IsWordStartMark(char32_t c) { return c == U'"' || c == U'[' || c == U'+' || c == U'-'; }

// Maps the whole entry: ASCII characters in a plain loop (most entries are
// nothing else), the rest of the entry from the first other character on
// through the tables.
template <char16_t (*AsciiMap)(char16_t), char32_t (*Map)(char32_t)>
void MapWholeEntry(CString& entry) {
    const std::size_t n = entry.size();
    for (std::size_t k = 0; k < n; ++k) {
        const char16_t c = entry[k];
        if (c >= 0x80) {
            MapCodePointsInPlace(entry, k, n, Map);
            return;
        }
        entry[k] = AsciiMap(c);
    }
}

constexpr char16_t AsciiLower(char16_t c) { return FoldAZ(c); }
constexpr char16_t AsciiUpper(char16_t c) { return UpperAZ(c); }

void FirstLettersUpper(CString& entry) {
    // Each decision looks at the character before as it was; blanks and
    // marks never change, so that is also how it is now.
    bool wordStart = true;
    const std::size_t n = std::min(entry.size(), kFirstUpperLimit);
    for (std::size_t k = 0; k < n; ++k) {
        const char16_t c = entry[k];
        if (c >= 0x80) {
            MapCodePointsInPlace(entry, k, kFirstUpperLimit, [&wordStart](char32_t cp) {
                const char32_t mapped = wordStart ? Title(cp) : Lower(cp);
                wordStart = cp == U' ' || (wordStart && IsWordStartMark(cp));
                return mapped;
            });
            return;
        }
        entry[k] = wordStart ? UpperAZ(c) : FoldAZ(c);
        wordStart = c == u' ' || (wordStart && IsWordStartMark(c));
    }
}

} // namespace

void ChangeEntryCase(CString& entry, int mode) {
    switch (mode) {
    case kCaseLower:
        MapWholeEntry<AsciiLower, Lower>(entry);
        break;
    case kCaseUpper:
        MapWholeEntry<AsciiUpper, Upper>(entry);
        break;
    case kCaseFirstUpper:
        FirstLettersUpper(entry);
        break;
    default:
        break;
    }
}

std::size_t ChangeCase(CEditablePhrases arr, int mode, IProgress& progress, CPhrasesChanged* changes) {
    const std::size_t n = arr.size();
    if (n == 0 || mode < kCaseLower || mode > kCaseFirstUpper) return n;
    return std::size_t(TransformEntries(
        arr, progress, u"Changing Case...", [mode](CString& entry) { ChangeEntryCase(entry, mode); }, changes));
}

std::size_t RunChangeCase(CKeywordListModel& list, int mode, IProgress& progress) {
    return std::size_t(TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return int(ChangeCase(arr, mode, progress, changes));
    }));
}
