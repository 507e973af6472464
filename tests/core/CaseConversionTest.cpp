#include "CaseConversion.h"
#include "ScriptedProgress.h"

#include <gtest/gtest.h>

namespace {

struct CaseRow {
    const char* name;
    int mode;
    CString in;
    CString out;
};

TEST(ChangeEntryCase, Modes) {
    const CString long300 = CString(299, u'a') + u'B';
    CString long300Expected = long300;
    long300Expected[0] = u'A'; // characters 2..256 are already lower case; 257..300 keep theirs
    CString mixed300(300, u'X');
    CString mixed300Expected = mixed300;
    for (std::size_t k = 1; k < 256; ++k) mixed300Expected[k] = u'x';

    // A surrogate pair that starts at unit 256 (the 256th unit) is converted whole; one after it is not looked at.
    const CString pairAtEdge = u'x' + CString(253, u'x') + u' ' + u"\U00010428";
    const CString pairAtEdgeExpected = u'X' + CString(253, u'x') + u' ' + u"\U00010400";
    const CString pairPastEdge = u'x' + CString(254, u'x') + u' ' + u"\U00010428";
    const CString pairPastEdgeExpected = u'X' + CString(254, u'x') + u' ' + u"\U00010428";

    const CaseRow rows[] = {
        {"first upper pair at the 256 edge", kCaseFirstUpper, pairAtEdge, pairAtEdgeExpected},
        {"first upper pair past the 256 edge", kCaseFirstUpper, pairPastEdge, pairPastEdgeExpected},
        {"lower", kCaseLower, u"Buy CHEAP Shoes 42!", u"buy cheap shoes 42!"},
        {"upper", kCaseUpper, u"buy cheap shoes 42!", u"BUY CHEAP SHOES 42!"},
        {"first upper", kCaseFirstUpper, u"buy CHEAP shoes", u"Buy Cheap Shoes"},
        {"first upper camel", kCaseFirstUpper, u"iPhone case", u"Iphone Case"},
        {"hyphen starts no word", kCaseFirstUpper, u"t-shirt", u"T-shirt"},
        {"apostrophe starts no word", kCaseFirstUpper, u"o'neil", u"O'neil"},
        {"leading blanks", kCaseFirstUpper, u"  red", u"  Red"},
        {"tab starts no word", kCaseFirstUpper, u"red\tshoes", u"Red\tshoes"},
        {"accented capital", kCaseLower, u"\u00C9COLE", u"\u00E9cole"},
        {"accented small", kCaseUpper, u"caf\u00E9 au lait", u"CAF\u00C9 AU LAIT"},
        {"sharp s has no simple upper case", kCaseUpper, u"stra\u00DFe", u"STRA\u00DFE"},
        {"accented first letter", kCaseFirstUpper, u"\u00E9cole NORMALE", u"\u00C9cole Normale"},
        {"cyrillic lower", kCaseLower, u"\u041C\u041E\u0421\u041A\u0412\u0410", u"\u043C\u043E\u0441\u043A\u0432\u0430"},
        {"cyrillic first upper", kCaseFirstUpper, u"\u043C\u043E\u0441\u043A\u0432\u0430 \u041A\u0420\u0410\u0421",
         u"\u041C\u043E\u0441\u043A\u0432\u0430 \u041A\u0440\u0430\u0441"},
        // Simple mappings know no context: final sigma upper-cases, but a
        // capital sigma always lower-cases to the medial form.
        {"greek upper", kCaseUpper, u"\u03BF\u03B4\u03CC\u03C2", u"\u039F\u0394\u038C\u03A3"},
        {"greek lower", kCaseLower, u"\u039F\u0394\u038C\u03A3", u"\u03BF\u03B4\u03CC\u03C3"},
        // Georgian has capitals (Mtavruli), but a word starts in the title
        // case, which for each Georgian letter is the letter itself.
        {"georgian upper", kCaseUpper, u"\u10D0\u10DC\u10D0", u"\u1C90\u1C9C\u1C90"},
        {"georgian first upper", kCaseFirstUpper, u"\u10D0\u10DC \u1C90\u1C9C", u"\u10D0\u10DC \u1C90\u10DC"},
        {"deseret upper", kCaseUpper, u"\U00010428\U00010429 x", u"\U00010400\U00010401 X"},
        {"deseret first upper", kCaseFirstUpper, u"\U00010400\U00010401", u"\U00010400\U00010429"},
        {"digraph title case", kCaseFirstUpper, u"\u01C6ungla \u01C4EP", u"\u01C5ungla \u01C5ep"},
        {"digraph upper", kCaseUpper, u"\u01C5\u01C6", u"\u01C4\u01C4"},
        {"digraph lower", kCaseLower, u"\u01C4\u01C5", u"\u01C6\u01C6"},
        {"no mapping", kCaseUpper, u"\u4E2D\u6587 42 \u0663 \u2028", u"\u4E2D\u6587 42 \u0663 \u2028"},
        {"unassigned stays", kCaseUpper, u"\u0378\U000E0080", u"\u0378\U000E0080"},
        {"lone surrogates stay", kCaseUpper, u"a\xD800" u"b\xDC00" u"c\xDC00\xD800" u"d",
         u"A\xD800" u"B\xDC00" u"C\xDC00\xD800" u"D"},
        {"lone lead at the end", kCaseLower, u"AB\xD801", u"ab\xD801"},
        {"quoted phrase", kCaseFirstUpper, u"\"airfryer comparison\"", u"\"Airfryer Comparison\""},
        {"bracketed phrase", kCaseFirstUpper, u"[red shoes]", u"[Red Shoes]"},
        {"plus marks", kCaseFirstUpper, u"+red +shoes", u"+Red +Shoes"},
        {"minus marks", kCaseFirstUpper, u"-cheap flights -free", u"-Cheap Flights -Free"},
        {"marks in a row", kCaseFirstUpper, u"\"[red]\" --blue", u"\"[Red]\" --Blue"},
        {"mark inside a word starts nothing", kCaseFirstUpper, u"t-shirt a+b x\"y", u"T-shirt A+b X\"y"},
        {"other marks start nothing", kCaseFirstUpper, u"'red (blue)", u"'red (blue)"},
        {"mark before an accented letter", kCaseFirstUpper, u"[\u00E9t\u00E9]", u"[\u00C9t\u00E9]"},
        {"empty lower", kCaseLower, u"", u""},
        {"empty upper", kCaseUpper, u"", u""},
        {"empty first upper", kCaseFirstUpper, u"", u""},
        {"first upper 256 limit", kCaseFirstUpper, mixed300, mixed300Expected},
        {"first upper keeps tail", kCaseFirstUpper, long300, long300Expected},
        {"lower converts the whole entry", kCaseLower, CString(300, u'Q'), CString(300, u'q')},
        {"unknown mode", 3, u"MiXeD", u"MiXeD"},
        {"negative mode", -1, u"MiXeD", u"MiXeD"},
    };
    for (const CaseRow& r : rows) {
        SCOPED_TRACE(r.name);
        CString s = r.in;
        ChangeEntryCase(s, r.mode);
        EXPECT_EQ(r.out, s);
    }
}

TEST(ChangeCase, ConvertsEveryEntryWithProgress) {
    CStringArray arr{u"red SHOES", u"Blue", u"", u"green hat"};
    CScriptedProgress progress;
    EXPECT_EQ(4u, ChangeCase(arr, kCaseFirstUpper, progress));
    EXPECT_EQ((CStringArray{u"Red Shoes", u"Blue", u"", u"Green Hat"}), arr);
    EXPECT_EQ(1, progress.m_creates);
    EXPECT_EQ(1, progress.m_destroys);
    EXPECT_EQ((std::vector<std::u16string>{u"Changing Case..."}), progress.m_statusTexts);
    EXPECT_EQ((std::vector<int>{0, 0, 25, 50, 75}), progress.m_positions);
}

TEST(ChangeCase, NothingToDoOpensNoProgress) {
    CStringArray empty;
    CScriptedProgress progress;
    EXPECT_EQ(0u, ChangeCase(empty, kCaseLower, progress));
    CStringArray arr{u"AbC", u"dEf"};
    EXPECT_EQ(2u, ChangeCase(arr, 7, progress));
    EXPECT_EQ((CStringArray{u"AbC", u"dEf"}), arr);
    EXPECT_EQ(0, progress.m_creates);
}

TEST(ChangeCase, CancelKeepsEntriesUpToTheCurrentOneConverted) {
    for (long k = 1; k <= 4; ++k) {
        CStringArray arr{u"A", u"B", u"C", u"D"};
        CScriptedProgress progress(k);
        EXPECT_EQ(4u, ChangeCase(arr, kCaseLower, progress));
        for (std::size_t i = 0; i < arr.size(); ++i) {
            const char16_t expected = char16_t((long(i) < k ? u'a' : u'A') + i);
            EXPECT_EQ(CString(1, expected), arr[i]) << "cancel at " << k << ", entry " << i;
        }
        EXPECT_EQ(1, progress.m_destroys);
    }
}

} // namespace
