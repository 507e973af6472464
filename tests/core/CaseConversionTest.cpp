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

    const CaseRow rows[] = {
        {"lower", kCaseLower, u"Buy CHEAP Shoes 42!", u"buy cheap shoes 42!"},
        {"upper", kCaseUpper, u"buy cheap shoes 42!", u"BUY CHEAP SHOES 42!"},
        {"first upper", kCaseFirstUpper, u"buy CHEAP shoes", u"Buy Cheap Shoes"},
        {"first upper camel", kCaseFirstUpper, u"iPhone case", u"Iphone Case"},
        {"hyphen starts no word", kCaseFirstUpper, u"t-shirt", u"T-shirt"},
        {"apostrophe starts no word", kCaseFirstUpper, u"o'neil", u"O'neil"},
        {"leading blanks", kCaseFirstUpper, u"  red", u"  Red"},
        {"tab starts no word", kCaseFirstUpper, u"red\tshoes", u"Red\tshoes"},
        {"accented capital stays", kCaseLower, u"\u00C9COLE", u"\u00C9cole"},
        {"sharp s stays", kCaseUpper, u"stra\u00DFe", u"STRA\u00DFE"},
        {"accented first letter stays", kCaseFirstUpper, u"\u00E9cole NORMALE", u"\u00E9cole Normale"},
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
