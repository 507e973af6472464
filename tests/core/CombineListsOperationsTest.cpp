#include "ScriptedProgress.h"
#include "operations/CombineListsOperations.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Parts = std::vector<CombinePart>;

CStringArray Combine(const Parts& parts, const CombineOptions& options) {
    CPhraseStore out;
    CQuietProgress quiet;
    EXPECT_TRUE(CombineParts(parts, options, out, quiet));
    return out.ToArray();
}

CombineOptions Options(CString sep, bool allOrders = false, bool skipRepeats = false) {
    CombineOptions o;
    o.m_strSeparator = std::move(sep);
    o.m_bAllOrders = allOrders;
    o.m_bSkipRepeatedWords = skipRepeats;
    return o;
}

const CombinePart kBuy{u"buy", u"cheap"};
const CombinePart kColour{u"red", u"blue"};
const CombinePart kShoe{u"shoes", u"boots"};

TEST(CombineParts, OutputsAndCounts) {
    struct Case {
        const char* name;
        Parts parts;
        CombineOptions options;
        CStringArray expected;
    } cases[] = {
        {"odometer order: the last part changes fastest",
         {kBuy, kColour, kShoe},
         Options(u" "),
         {u"buy red shoes", u"buy red boots", u"buy blue shoes", u"buy blue boots", u"cheap red shoes",
          u"cheap red boots", u"cheap blue shoes", u"cheap blue boots"}},
        {"a separator of several characters", {kBuy, kShoe}, Options(u" - "),
         {u"buy - shoes", u"buy - boots", u"cheap - shoes", u"cheap - boots"}},
        {"no separator", {{u"a", u"b"}, {u"1", u"2"}}, Options(u""), {u"a1", u"a2", u"b1", u"b2"}},
        {"a list chosen twice", {{u"x", u"y"}, {u"x", u"y"}}, Options(u" "), {u"x x", u"x y", u"y x", u"y y"}},
        {"an empty part makes nothing", {kBuy, {}, kShoe}, Options(u" "), {}},
        {"one part alone", {kShoe}, Options(u" "), {u"shoes", u"boots"}},
        {"every order of two parts", {{u"a"}, {u"1", u"2"}}, Options(u" ", true), {u"a 1", u"a 2", u"1 a", u"2 a"}},
        {"every order of three parts, in order of the part positions",
         {{u"a"}, {u"b"}, {u"c"}},
         Options(u"", true),
         {u"abc", u"acb", u"bac", u"bca", u"cab", u"cba"}},
        {"equal parts are not swapped with each other",
         {{u"x"}, {u"x"}, {u"b"}},
         Options(u"", true),
         {u"xxb", u"xbx", u"bxx"}},
        {"equal parts not side by side, the given order first",
         {{u"x"}, {u"b"}, {u"x"}},
         Options(u"", true),
         {u"xbx", u"xxb", u"bxx"}},
        {"all orders of one part", {kShoe}, Options(u" ", true), {u"shoes", u"boots"}},
        {"repeat-word filter, A-Z folded, across parts and inside an entry",
         {{u"new", u"New York", u"old new"}, {u"york", u"city"}},
         Options(u" ", false, true),
         {u"new york", u"new city", u"New York city", u"old new york", u"old new city"}},
        {"repeat-word filter on an entry repeating itself", {{u"red red", u"red"}, {u"car"}},
         Options(u" ", false, true), {u"red car"}},
        {"repeat-word filter: words are what blanks separate, not the separator",
         {{u"a-b", u"a"}, {u"a", u"b"}},
         Options(u"-", false, true),
         {u"a-b-a", u"a-b-b", u"a-b"}},
        {"repeat-word filter with a list chosen twice", {{u"x", u"y"}, {u"x", u"y"}}, Options(u" ", false, true),
         {u"x y", u"y x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Combine(c.parts, c.options), c.expected);
        const CombineCount count = CountCombinations(c.parts, c.options);
        ASSERT_TRUE(count.m_nPhrases.has_value());
        // Exact when nothing is filtered, an upper bound otherwise; the same
        // for the length of all phrases together.
        std::uint64_t units = 0;
        for (const CString& p : c.expected) units += p.size();
        if (c.options.m_bSkipRepeatedWords) {
            EXPECT_GE(*count.m_nPhrases, c.expected.size());
            EXPECT_GE(count.m_nUnits, units);
        } else {
            EXPECT_EQ(*count.m_nPhrases, c.expected.size());
            EXPECT_EQ(count.m_nUnits, units);
        }
    }
}

TEST(CombineParts, AppendsToWhatIsThereAndSkipsEmptyEntries) {
    const CStringArray first{u"a", u"", u"b"};
    const CStringArray second{u"", u"1"};
    CPhraseStore out{u"kept"};
    CQuietProgress quiet;
    EXPECT_TRUE(CombineParts({MakeCombinePart(first), MakeCombinePart(second)}, Options(u" "), out, quiet));
    EXPECT_EQ(out.ToArray(), (CStringArray{u"kept", u"a 1", u"b 1"}));
}

TEST(CombineParts, HighlightedOnlyTakesTheHighlightedNonEmptyRows) {
    CKeywordListModel list;
    list.FillUnrecorded({u"a", u"b", u"", u"d"});
    list.RefreshItemCount();
    for (int row : {1, 2, 3}) list.SetSelected(row, true);
    EXPECT_EQ(MakeCombinePart(list, true), (CombinePart{u"b", u"d"}));
    EXPECT_EQ(MakeCombinePart(list, false), (CombinePart{u"a", u"b", u"d"}));
}

TEST(CombineParts, CancelKeepsWhatWasMade) {
    // Three runs of the last part; each run ends with a check.
    const Parts parts{{u"a", u"b", u"c"}, {u"1", u"2"}};
    for (long cancelAt : {1, 2}) {
        SCOPED_TRACE(cancelAt);
        CScriptedProgress progress(cancelAt);
        CPhraseStore out;
        EXPECT_FALSE(CombineParts(parts, Options(u""), out, progress));
        const CStringArray all{u"a1", u"a2", u"b1", u"b2", u"c1", u"c2"};
        EXPECT_EQ(out.ToArray(), CStringArray(all.begin(), all.begin() + 2 * cancelAt));
        EXPECT_EQ(progress.m_creates, 1);
        EXPECT_FALSE(progress.m_open);
        EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{CString(kCombineListsStatusText)});
    }
}

TEST(CombineParts, LongRunsOfTheLastPartSeeCancelInside) {
    CStringArray many(10000, u"w");
    CScriptedProgress progress(1);
    CPhraseStore out;
    EXPECT_FALSE(CombineParts({{u"a"}, MakeCombinePart(many)}, Options(u""), out, progress));
    EXPECT_EQ(out.size(), 4096u);
}

TEST(CombineParts, ProgressRisesAndIsClosed) {
    CScriptedProgress progress;
    CPhraseStore out;
    EXPECT_TRUE(CombineParts({{u"a", u"b", u"c", u"d"}, {u"1"}}, Options(u""), out, progress));
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 25, 50, 75, 99}));
    EXPECT_EQ(progress.m_destroys, 1);
}

// Parts of `n` entries, made without holding n strings each.
CombinePart PartOf(std::size_t n, std::u16string_view entry) { return CombinePart(n, entry); }

TEST(CountCombinations, CountsAndOverflow) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const std::u16string_view w = u"word";
    struct Case {
        const char* name;
        Parts parts;
        CombineOptions options;
        std::optional<std::uint64_t> phrases;
        const char16_t* text;
    } cases[] = {
        {"the issue's example",
         {PartOf(2713, w), PartOf(120, w), PartOf(35, w)},
         Options(u" "),
         11394600,
         u"2,713 \u00D7 120 \u00D7 35 = 11,394,600 phrases"},
        {"an empty part", {PartOf(5, w), {}, PartOf(7, w)}, Options(u" "), 0, u"5 \u00D7 0 \u00D7 7 = 0 phrases"},
        {"one phrase", {PartOf(1, w), PartOf(1, w)}, Options(u" "), 1, u"1 \u00D7 1 = 1 phrase"},
        {"distinct orders multiply",
         {{u"a", u"b", u"c"}, {u"1", u"2"}, {u"x", u"y"}},
         Options(u" ", true),
         72,
         u"(3 \u00D7 2 \u00D7 2) \u00D7 6 orders = 72 phrases"},
        {"the filter makes it an upper bound", {PartOf(3, w), PartOf(2, w)}, Options(u" ", false, true), 6,
         u"3 \u00D7 2 = at most 6 phrases"},
        // 65,536^4 = 2^64: one more than the largest 64-bit number.
        {"product of 2^64 is reported, not wrapped to 0",
         {PartOf(65536, w), PartOf(65536, w), PartOf(65536, w), PartOf(65536, w)},
         Options(u" "),
         std::nullopt,
         u"65,536 \u00D7 65,536 \u00D7 65,536 \u00D7 65,536 = more than 18,446,744,073,709,551,615 phrases"},
        {"orders push a fitting product past 64 bits",
         {PartOf(65536, u"a"), PartOf(65536, u"b"), PartOf(65536, u"c"), PartOf(32768, u"d")},
         Options(u" ", true),
         std::nullopt,
         u"(65,536 \u00D7 65,536 \u00D7 65,536 \u00D7 32,768) \u00D7 24 orders = more than "
         u"18,446,744,073,709,551,615 phrases"},
        {"an empty part wins over an overflowing product",
         {PartOf(65536, w), PartOf(65536, w), PartOf(65536, w), PartOf(65536, w), {}},
         Options(u" "),
         0,
         u"65,536 \u00D7 65,536 \u00D7 65,536 \u00D7 65,536 \u00D7 0 = 0 phrases"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CombineCount count = CountCombinations(c.parts, c.options);
        EXPECT_EQ(count.m_nPhrases, c.phrases);
        EXPECT_EQ(FormatCombineCount(count), c.text);
        if (!c.phrases) {
            EXPECT_EQ(count.EstimatedBytes(), kMax);
            EXPECT_FALSE(count.FitsIn(CMemoryBudget(kMax - 1)));
        }
    }
}

TEST(CountCombinations, MemoryEstimateDecidesWhetherItFits) {
    // 1,000 × 1,000 phrases of "left right" (10 units) kept in a phrase
    // store: an 8-byte record and 20 bytes of text each.
    const Parts parts{PartOf(1000, u"left"), PartOf(1000, u"right")};
    const CombineCount count = CountCombinations(parts, Options(u" "));
    EXPECT_EQ(count.m_nUnits, 10000000u);
    EXPECT_EQ(count.EstimatedBytes(), 28000000u);
    EXPECT_TRUE(count.FitsIn(CMemoryBudget(28000000)));
    EXPECT_FALSE(count.FitsIn(CMemoryBudget(27999999)));
}

TEST(FormatThousands, GroupsOfThree) {
    struct Case {
        std::uint64_t n;
        const char16_t* text;
    } cases[] = {{0, u"0"}, {999, u"999"}, {1000, u"1,000"}, {1234567, u"1,234,567"}, {100000, u"100,000"}};
    for (const Case& c : cases) EXPECT_EQ(FormatThousands(c.n), c.text);
}

} // namespace

namespace {

TEST(CombineListsSettings, StoredChoicesRoundTripAndBadValuesFallBack) {
    CMemoryProfile profile;
    CombineListsSettings defaults;
    defaults.Load(profile);
    EXPECT_EQ(defaults.m_nParts[0], 0);
    EXPECT_EQ(defaults.m_nParts[1], 1);
    EXPECT_EQ(defaults.m_nParts[2], CombineListsSettings::kNotUsed);
    EXPECT_EQ(defaults.m_nAskAbove, 5000000);
    EXPECT_EQ(defaults.SeparatorText(), u" ");

    CombineListsSettings chosen;
    chosen.m_nParts[0] = 3;
    chosen.m_nParts[1] = 3;
    chosen.m_nParts[5] = 5;
    chosen.m_bHighlightedOnly[1] = 1;
    chosen.m_nSeparator = CombineListsSettings::kTyped;
    chosen.m_strSeparatorText = u" + ";
    chosen.m_bAllOrders = 1;
    chosen.m_nOutputList = 4;
    chosen.m_bClearOutput = 1;
    chosen.m_nAskAbove = 10;
    chosen.Save(profile);
    CombineListsSettings read;
    read.Load(profile);
    EXPECT_EQ(read.m_nParts[0], 3);
    EXPECT_EQ(read.m_nParts[1], 3);
    EXPECT_EQ(read.m_nParts[5], 5);
    EXPECT_EQ(read.m_bHighlightedOnly[1], 1);
    EXPECT_EQ(read.SeparatorText(), u" + ");
    EXPECT_EQ(read.m_bAllOrders, 1);
    EXPECT_EQ(read.m_nOutputList, 4);
    EXPECT_EQ(read.m_bClearOutput, 1);
    EXPECT_EQ(read.m_nAskAbove, 10);

    struct Bad {
        const char* name;
        CMemoryProfile::Value value;
    } bad[] = {
        {"Part 1", -1}, // the first two parts always name a list
        {"Part 3", 6},
        {"Part 2 Highlighted", 2},
        {"Separator", 9},
        {"Output List", -3},
        {"Ask Above", -1},
        {"All Orders", CString(u"yes")},
        {"Separator Text", CString(300, u'x')},
    };
    for (const Bad& b : bad) profile.Set("Combine Lists", b.name, b.value);
    CombineListsSettings fallen;
    fallen.Load(profile);
    EXPECT_EQ(fallen.m_nParts[0], 0);
    EXPECT_EQ(fallen.m_nParts[2], CombineListsSettings::kNotUsed);
    EXPECT_EQ(fallen.m_bHighlightedOnly[1], 0);
    EXPECT_EQ(fallen.m_nSeparator, CombineListsSettings::kBlank);
    EXPECT_EQ(fallen.m_nOutputList, 2);
    EXPECT_EQ(fallen.m_nAskAbove, 5000000);
    EXPECT_EQ(fallen.m_bAllOrders, 0);
    EXPECT_EQ(fallen.m_strSeparatorText, u"");
}

} // namespace
