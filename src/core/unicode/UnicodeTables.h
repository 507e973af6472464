#pragma once
// Character properties from the Unicode Character Database: the general
// category and the simple (one code point to one code point) case mappings of
// every code point. The tables are generated at build time from
// UnicodeData.txt, so no locale and no C library call is involved.
#include <cstdint>

// The 30 two-letter general categories, grouped by their first letter so
// that "is a letter" and the like are range tests.
enum class EGeneralCategory : std::uint8_t {
    Lu, Ll, Lt, Lm, Lo,                 // letters
    Mn, Mc, Me,                         // marks
    Nd, Nl, No,                         // numbers
    Pc, Pd, Ps, Pe, Pi, Pf, Po,         // punctuation
    Sm, Sc, Sk, So,                     // symbols
    Zs, Zl, Zp,                         // separators
    Cc, Cf, Cs, Co, Cn,                 // control, format, surrogate, private use, unassigned
};

inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Values above U+10FFFF are unassigned (Cn) and map to themselves.
EGeneralCategory GeneralCategoryOf(char32_t cp);
char32_t SimpleUpperCase(char32_t cp);
char32_t SimpleLowerCase(char32_t cp);
// The title-case form, as a word's first letter takes it: U+01C6 "dž" and
// U+01C4 "DŽ" both become U+01C5 "Dž".
char32_t SimpleTitleCase(char32_t cp);

// The two-letter name ("Lu", "Nd", ...), for messages and tests.
const char* GeneralCategoryName(EGeneralCategory category);

constexpr bool IsLetterCategory(EGeneralCategory c) { return c <= EGeneralCategory::Lo; }
constexpr bool IsMarkCategory(EGeneralCategory c) { return c >= EGeneralCategory::Mn && c <= EGeneralCategory::Me; }
constexpr bool IsNumberCategory(EGeneralCategory c) { return c >= EGeneralCategory::Nd && c <= EGeneralCategory::No; }
constexpr bool IsPunctuationCategory(EGeneralCategory c) {
    return c >= EGeneralCategory::Pc && c <= EGeneralCategory::Po;
}
constexpr bool IsSymbolCategory(EGeneralCategory c) { return c >= EGeneralCategory::Sm && c <= EGeneralCategory::So; }
constexpr bool IsSeparatorCategory(EGeneralCategory c) {
    return c >= EGeneralCategory::Zs && c <= EGeneralCategory::Zp;
}
constexpr bool IsOtherCategory(EGeneralCategory c) { return c >= EGeneralCategory::Cc; }

inline bool IsLetter(char32_t cp) { return IsLetterCategory(GeneralCategoryOf(cp)); }
inline bool IsMark(char32_t cp) { return IsMarkCategory(GeneralCategoryOf(cp)); }
inline bool IsDecimalDigit(char32_t cp) { return GeneralCategoryOf(cp) == EGeneralCategory::Nd; }
