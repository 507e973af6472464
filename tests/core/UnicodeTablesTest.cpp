#include "unicode/UnicodeTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using C = EGeneralCategory;

struct CharRow {
    const char* name;
    char32_t cp;
    EGeneralCategory category;
    char32_t upper; // expected simple mappings; the code point itself where none
    char32_t lower;
    char32_t title;
};

std::string Hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
    return buf;
}

// Known values from the Unicode Character Database, chosen where a table
// built wrongly would differ: mappings in both directions, an empty title
// field that means "as upper case", explicit title-case forms, ranges given
// by their first and last code point, astral planes and unassigned points.
TEST(UnicodeTables, KnownCodePoints) {
    const CharRow rows[] = {
        {"ascii small a", U'a', C::Ll, U'A', U'a', U'A'},
        {"ascii capital Z", U'Z', C::Lu, U'Z', U'z', U'Z'},
        {"ascii digit", U'7', C::Nd, U'7', U'7', U'7'},
        {"ascii blank", U' ', C::Zs, U' ', U' ', U' '},
        {"ascii NUL", 0x0000, C::Cc, 0x0000, 0x0000, 0x0000},
        {"ascii DEL", 0x007F, C::Cc, 0x007F, 0x007F, 0x007F},
        {"ascii quote", U'"', C::Po, U'"', U'"', U'"'},
        {"ascii hyphen", U'-', C::Pd, U'-', U'-', U'-'},
        {"ascii bracket", U'[', C::Ps, U'[', U'[', U'['},
        {"ascii close paren", U')', C::Pe, U')', U')', U')'},
        {"ascii plus", U'+', C::Sm, U'+', U'+', U'+'},
        {"ascii dollar", U'$', C::Sc, U'$', U'$', U'$'},
        {"ascii caret", U'^', C::Sk, U'^', U'^', U'^'},
        {"ascii low line", U'_', C::Pc, U'_', U'_', U'_'},
        {"latin-1 e acute", 0x00E9, C::Ll, 0x00C9, 0x00E9, 0x00C9},
        {"latin-1 E acute", 0x00C9, C::Lu, 0x00C9, 0x00E9, 0x00C9},
        {"latin-1 sharp s has no simple upper", 0x00DF, C::Ll, 0x00DF, 0x00DF, 0x00DF},
        {"latin-1 y diaeresis leaves the block", 0x00FF, C::Ll, 0x0178, 0x00FF, 0x0178},
        {"latin-1 micro sign", 0x00B5, C::Ll, 0x039C, 0x00B5, 0x039C},
        {"latin-1 no-break space", 0x00A0, C::Zs, 0x00A0, 0x00A0, 0x00A0},
        {"latin-1 soft hyphen", 0x00AD, C::Cf, 0x00AD, 0x00AD, 0x00AD},
        {"latin-1 opening guillemet", 0x00AB, C::Pi, 0x00AB, 0x00AB, 0x00AB},
        {"latin-1 closing guillemet", 0x00BB, C::Pf, 0x00BB, 0x00BB, 0x00BB},
        {"latin-1 superscript two", 0x00B2, C::No, 0x00B2, 0x00B2, 0x00B2},
        {"capital sharp s", 0x1E9E, C::Lu, 0x1E9E, 0x00DF, 0x1E9E},
        {"dotted capital I", 0x0130, C::Lu, 0x0130, U'i', 0x0130},
        {"dotless small i", 0x0131, C::Ll, U'I', 0x0131, U'I'},
        {"kelvin sign", 0x212A, C::Lu, 0x212A, U'k', 0x212A},
        {"greek capital sigma", 0x03A3, C::Lu, 0x03A3, 0x03C3, 0x03A3},
        {"greek small sigma", 0x03C3, C::Ll, 0x03A3, 0x03C3, 0x03A3},
        {"greek final sigma", 0x03C2, C::Ll, 0x03A3, 0x03C2, 0x03A3},
        {"greek capital with prosgegrammeni", 0x1F88, C::Lt, 0x1F88, 0x1F80, 0x1F88},
        {"cyrillic capital zhe", 0x0416, C::Lu, 0x0416, 0x0436, 0x0416},
        {"cyrillic small zhe", 0x0436, C::Ll, 0x0416, 0x0436, 0x0416},
        {"cyrillic small io", 0x0451, C::Ll, 0x0401, 0x0451, 0x0401},
        {"georgian mkhedruli titles as itself", 0x10D0, C::Ll, 0x1C90, 0x10D0, 0x10D0},
        {"georgian mtavruli", 0x1C90, C::Lu, 0x1C90, 0x10D0, 0x1C90},
        {"georgian asomtavruli", 0x10A0, C::Lu, 0x10A0, 0x2D00, 0x10A0},
        {"georgian nuskhuri", 0x2D00, C::Ll, 0x10A0, 0x2D00, 0x10A0},
        {"deseret capital long i", 0x10400, C::Lu, 0x10400, 0x10428, 0x10400},
        {"deseret small long i", 0x10428, C::Ll, 0x10400, 0x10428, 0x10400},
        {"digraph DZ caron", 0x01C4, C::Lu, 0x01C4, 0x01C6, 0x01C5},
        {"digraph Dz caron", 0x01C5, C::Lt, 0x01C4, 0x01C6, 0x01C5},
        {"digraph dz caron", 0x01C6, C::Ll, 0x01C4, 0x01C6, 0x01C5},
        {"digraph lj", 0x01C9, C::Ll, 0x01C7, 0x01C9, 0x01C8},
        {"roman numeral one", 0x2160, C::Nl, 0x2160, 0x2170, 0x2160},
        {"arabic-indic three", 0x0663, C::Nd, 0x0663, 0x0663, 0x0663},
        {"combining acute", 0x0301, C::Mn, 0x0301, 0x0301, 0x0301},
        {"devanagari visarga", 0x0903, C::Mc, 0x0903, 0x0903, 0x0903},
        {"enclosing circle", 0x20DD, C::Me, 0x20DD, 0x20DD, 0x20DD},
        {"line separator", 0x2028, C::Zl, 0x2028, 0x2028, 0x2028},
        {"paragraph separator", 0x2029, C::Zp, 0x2029, 0x2029, 0x2029},
        {"cjk range first", 0x4E00, C::Lo, 0x4E00, 0x4E00, 0x4E00},
        {"cjk range inside", 0x4E2D, C::Lo, 0x4E2D, 0x4E2D, 0x4E2D},
        {"cjk range last", 0x9FFF, C::Lo, 0x9FFF, 0x9FFF, 0x9FFF},
        {"hangul syllable", 0xAC01, C::Lo, 0xAC01, 0xAC01, 0xAC01},
        {"cjk extension b last", 0x2A6DF, C::Lo, 0x2A6DF, 0x2A6DF, 0x2A6DF},
        {"after cjk extension b", 0x2A6E0, C::Cn, 0x2A6E0, 0x2A6E0, 0x2A6E0},
        {"high surrogate", 0xD800, C::Cs, 0xD800, 0xD800, 0xD800},
        {"low surrogate", 0xDFFF, C::Cs, 0xDFFF, 0xDFFF, 0xDFFF},
        {"private use", 0xE000, C::Co, 0xE000, 0xE000, 0xE000},
        {"plane 15 private use", 0xF1234, C::Co, 0xF1234, 0xF1234, 0xF1234},
        {"unassigned in greek", 0x0378, C::Cn, 0x0378, 0x0378, 0x0378},
        {"noncharacter", 0xFFFF, C::Cn, 0xFFFF, 0xFFFF, 0xFFFF},
        {"last code point", 0x10FFFF, C::Cn, 0x10FFFF, 0x10FFFF, 0x10FFFF},
        {"beyond unicode", 0x110000, C::Cn, 0x110000, 0x110000, 0x110000},
        {"far beyond unicode", 0xFFFFFFFF, C::Cn, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const CharRow& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + Hex(r.cp));
        EXPECT_STREQ(GeneralCategoryName(r.category), GeneralCategoryName(GeneralCategoryOf(r.cp)));
        EXPECT_EQ(Hex(r.upper), Hex(SimpleUpperCase(r.cp)));
        EXPECT_EQ(Hex(r.lower), Hex(SimpleLowerCase(r.cp)));
        EXPECT_EQ(Hex(r.title), Hex(SimpleTitleCase(r.cp)));
    }
}

TEST(UnicodeTables, CategoryGroups) {
    struct Row {
        char32_t cp;
        bool letter, mark, decimalDigit;
    };
    const Row rows[] = {
        {U'q', true, false, false},     {0x01C5, true, false, false}, {0x02B0, true, false, false},
        {0x4E2D, true, false, false},   {0x0301, false, true, false}, {0x0903, false, true, false},
        {0x20DD, false, true, false},   {U'0', false, false, true},   {0x0663, false, false, true},
        {0x1D7CE, false, false, true},  {0x2160, false, false, false}, {0x00B2, false, false, false},
        {U' ', false, false, false},    {0x0378, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Hex(r.cp));
        EXPECT_EQ(r.letter, IsLetter(r.cp));
        EXPECT_EQ(r.mark, IsMark(r.cp));
        EXPECT_EQ(r.decimalDigit, IsDecimalDigit(r.cp));
    }
    // Each category belongs to exactly one group, and the names are the two letters.
    for (int i = 0; i <= int(C::Cn); ++i) {
        const auto c = C(i);
        const int groups = IsLetterCategory(c) + IsMarkCategory(c) + IsNumberCategory(c) + IsPunctuationCategory(c) +
                           IsSymbolCategory(c) + IsSeparatorCategory(c) + IsOtherCategory(c);
        EXPECT_EQ(1, groups) << GeneralCategoryName(c);
        const char group = GeneralCategoryName(c)[0];
        EXPECT_EQ(group == 'L', IsLetterCategory(c)) << GeneralCategoryName(c);
        EXPECT_EQ(group == 'M', IsMarkCategory(c)) << GeneralCategoryName(c);
        EXPECT_EQ(group == 'N', IsNumberCategory(c)) << GeneralCategoryName(c);
        EXPECT_EQ(group == 'P', IsPunctuationCategory(c)) << GeneralCategoryName(c);
        EXPECT_EQ(group == 'S', IsSymbolCategory(c)) << GeneralCategoryName(c);
        EXPECT_EQ(group == 'Z', IsSeparatorCategory(c)) << GeneralCategoryName(c);
        EXPECT_EQ(group == 'C', IsOtherCategory(c)) << GeneralCategoryName(c);
    }
}

} // namespace
