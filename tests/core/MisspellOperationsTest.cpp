/*
 * Tests the misspelling generator and the run that feeds it. GenerateMisspellings appends variants
 * of one phrase position by position, and the Variants helper checks that its return equals the
 * number appended. MisspellRun gathers phrases from highlighted rows, all rows or typed text as
 * MisspellRequest chooses, and follows each with its variants under one progress dialog;
 * AppendResultToTarget then puts the result at the end of a list. MisspellSettings loads and saves
 * its choices under the Settings section of a profile.
 */
#include "ScriptedProgress.h"
#include "operations/MisspellOperations.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Field order is missing, swapped, duplicate, keyboard, the order Variants passes them in.
constexpr MisspellFlags kAll{true, true, true, true};
constexpr MisspellFlags kNone{false, false, false, false};
constexpr MisspellFlags kMissingOnly{true, false, false, false};
constexpr MisspellFlags kSwappedOnly{false, true, false, false};
constexpr MisspellFlags kDuplicateOnly{false, false, true, false};
constexpr MisspellFlags kKeyboardOnly{false, false, false, true};

// Starts from an empty array, so the returned count must equal the array size.
CStringArray Variants(std::u16string_view phrase, const MisspellFlags& f) {
    CStringArray out;
    const int count = GenerateMisspellings(out, phrase, f.m_bMissing, f.m_bSwapped, f.m_bDuplicate, f.m_bKeyboard);
    EXPECT_EQ(count, int(out.size())) << "count returned for the phrase";
    return out;
}

CKeywordListModel MakeList(CStringArray phrases) {
    CKeywordListModel m;
    m.FillUnrecorded(std::move(phrases));
    m.RefreshItemCount();
    return m;
}

TEST(GenerateMisspellings, VariantsInTheirFixedOrder) {
    const CString surrogatePair = u"\xD83D\xDE00"; // an emoji outside the BMP
    struct Case {
        const char* name;
        CString phrase;
        MisspellFlags flags;
        CStringArray variants;
    } cases[] = {
        {"cat", u"cat", kAll,
         {u"at", u"act", u"ccat", u"xat", u"vat", u"dat", u"fat",   // position 0
          u"ct", u"cta", u"caat", u"cst", u"czt", u"cqt", u"cwt",   // position 1
          u"ca", u"catt", u"car", u"cay", u"ca5", u"ca6", u"caf", u"cag"}}, // position 2: no swap
        {"uppercase takes the row in upper case", u"Cat", kAll,
         {u"at", u"aCt", u"CCat", u"Xat", u"Vat", u"Dat", u"Fat",
          u"Ct", u"Cta", u"Caat", u"Cst", u"Czt", u"Cqt", u"Cwt",
          u"Ca", u"Catt", u"Car", u"Cay", u"Ca5", u"Ca6", u"Caf", u"Cag"}},
        {"one letter: no missing, no swap", u"a", kAll, {u"aa", u"s", u"z", u"q", u"w"}},
        {"the blank is only swapped into", u"A b", kAll,
         {u" b", u" Ab", u"AA b", u"S b", u"Z b", u"Q b", u"W b", u"A ", u"A bb", u"A v", u"A n", u"A g", u"A h"}},
        {"swap of equal characters counts", u"ll", kSwappedOnly, {u"ll"}},
        {"digits have no keyboard row", u"42", kKeyboardOnly, {}},
        {"missing only", u"ab", kMissingOnly, {u"b", u"a"}},
        {"no letters or digits", u"--", kAll, {}},
        {"empty phrase", u"", kAll, {}},
        {"no kind chosen", u"cat", kNone, {}},
        {"a digit swaps with what follows", u"1x", kSwappedOnly, {u"x1"}},
        {"swap with punctuation", u"red car", kSwappedOnly,
         {u"erd car", u"rde car", u"re dcar", u"red acr", u"red cra"}},
        {"letters beyond ASCII are doubled", u"\u00e91", kDuplicateOnly, {u"\u00e9\u00e91", u"\u00e911"}},
        {"letters beyond ASCII have no keyboard row", u"\u00e9", kKeyboardOnly, {}},
        {"surrogate units are not letters", surrogatePair + u"a", kDuplicateOnly, {surrogatePair + u"aa"}},
    };
    // Only letters and digits get variants. At each one the order is: drop it, swap it with the
    // next character, double it, then put each keyboard neighbour in its place, with no swap at
    // the last position. Neighbours exist only for ASCII letters, keep their case and may be
    // digits. A blank gets nothing of its own but is swapped with the letter before it, and
    // swapping equal characters still counts as a variant.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Variants(c.phrase, c.flags), c.variants);
    }
}

TEST(GenerateMisspellings, AppendsAfterWhatIsThereAndMayReadFromIt) {
    CStringArray dest{u"ab"};
    // the phrase lives inside the array that grows
    EXPECT_EQ(GenerateMisspellings(dest, dest[0], true, true, false, false), 3);
    // The three variants of "ab" land after it even though the phrase was read from dest[0] while
    // dest grew.
    EXPECT_EQ(dest, (CStringArray{u"ab", u"b", u"ba", u"a"}));
}

TEST(IsLetterOrDigit, UsesUnicodeClasses) {
    struct Case {
        char16_t c;
        bool expected;
    } cases[] = {
        {u'a', true},     {u'Z', true},     {u'7', true},     {u' ', false},     {u'-', false},
        {u'_', false},    {u'\t', false},   {0x00E9, true},   {0x00DF, true},    {0x4E2D, true},
        {0x0416, true},   {0x20AC, false},  {0x00A0, false},  {0x00BF, false},   {0xD83D, false},
        {0xDE00, false},  {0x0000, false},
    };
    // Letters and digits outside ASCII count; currency signs, the no-break space, punctuation and
    // lone surrogate halves do not.
    for (const Case& c : cases) EXPECT_EQ(IsLetterOrDigit(c.c), c.expected) << int(c.c);
}

TEST(MisspellRun, GathersPhrasesFromTheChosenSource) {
    CKeywordListModel list = MakeList({u"red shoes", u"", u"blue"});
    // Rows 0 and 2 are highlighted; row 1 is empty.
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    struct Case {
        const char* name;
        int source;
        const CKeywordListModel* list;
        CString typed;
        CStringArray expected;
    } cases[] = {
        {"highlighted", kSourceHighlighted, &list, u"", {u"red shoes", u"blue"}},
        {"all entries, the empty one too", kSourceAllEntries, &list, u"", {u"red shoes", u"", u"blue"}},
        {"typed: blanks do not split", kSourceTyped, nullptr, u"cat; red car,\r\n a\t\t", {u"cat", u" red car", u" a"}},
        {"typed: only delimiters", kSourceTyped, nullptr, u";,\r\n", {}},
        {"choice below range", -1, &list, u"x", {}},
        {"choice above range", 3, &list, u"x", {}},
        {"huge choice", INT_MAX, &list, u"x", {}},
        {"no list", kSourceAllEntries, nullptr, u"x", {}},
        {"no list, highlighted", kSourceHighlighted, nullptr, u"x", {}},
    };
    // Typed text is split on semicolons, commas and line breaks, keeping blanks inside pieces and
    // dropping empty pieces, and tabs do not survive. A source outside the valid choices, or no
    // list for a list source, gives an empty result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MisspellRequest request;
        request.m_nSource = c.source;
        request.m_pSourceList = c.list;
        request.m_strTyped = c.typed;
        request.m_flags = kNone; // each phrase then stands alone
        CScriptedProgress progress;
        EXPECT_EQ(MisspellRun(request, progress), c.expected);
        // the progress dialog opens and closes also when there is nothing to do
        EXPECT_EQ(progress.m_creates, 1);
        EXPECT_EQ(progress.m_destroys, 1);
        EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Creating Misspelled Words..."}));
    }
}

TEST(MisspellRun, EachPhraseIsFollowedByItsVariantsWithForwardProgress) {
    CKeywordListModel list = MakeList({u"ab", u"--", u"", u"x"});
    MisspellRequest request;
    request.m_pSourceList = &list;
    request.m_flags = kMissingOnly;
    CScriptedProgress progress;
    // "--", the empty phrase and "x" are kept but get no missing-character variants.
    EXPECT_EQ(MisspellRun(request, progress), (CStringArray{u"ab", u"b", u"a", u"--", u"", u"x"}));
    // One position when the dialog opens, then 25 per phrase for four phrases, with one cancel
    // check per phrase.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 25, 50, 75}));
    EXPECT_EQ(progress.m_checks, 4);
}

TEST(MisspellRun, CancelKeepsTheCurrentPhraseAndItsVariants) {
    MisspellRequest request;
    request.m_nSource = kSourceTyped;
    request.m_strTyped = u"ab\r\ncd\r\nef";
    request.m_flags = kMissingOnly;
    // Cancels at the second check, which comes after "cd" and its variants are added, so "ef" is
    // never reached.
    CScriptedProgress progress(2);
    EXPECT_EQ(MisspellRun(request, progress), (CStringArray{u"ab", u"b", u"a", u"cd", u"d", u"c"}));
    EXPECT_EQ(progress.m_checks, 2);
    EXPECT_EQ(progress.m_destroys, 1);

    // an early cancel does not hand the target the room of the whole run
    request.m_strTyped = u"ab;cd;ef;gh;ij;kl;mn;op;qr;st";
    CScriptedProgress early(1);
    const CPhraseStore result = MisspellRun(request, early);
    EXPECT_EQ(result.ToArray(), (CStringArray{u"ab", u"b", u"a"}));
    // Capacity under twice the size shows that no room was reserved for all ten phrases.
    EXPECT_LT(result.Records().capacity(), 2 * result.size());
}

TEST(AppendResultToTarget, AppendsAndLeavesHighlightWhereItWas) {
    CKeywordListModel list = MakeList({u"ab"});
    list.SetSelected(0, true);
    MisspellRequest request; // all entries of the list, into the same list
    request.m_pSourceList = &list;
    request.m_flags = kMissingOnly;
    CQuietProgress quiet;
    // The run reads the list, and its output is appended to that same list; the original row keeps
    // its highlight and the new rows get none.
    AppendResultToTarget(MisspellRun(request, quiet), &list);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"ab", u"ab", u"b", u"a"}));
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_TRUE(list.IsSelected(0));
    EXPECT_EQ(list.GetSelectedCount(), 1);

    CKeywordListModel empty;
    AppendResultToTarget({u"x", u"y"}, &empty);
    EXPECT_EQ(empty.Phrases().ToArray(), (CStringArray{u"x", u"y"}));
    EXPECT_EQ(empty.GetItemCount(), 2);

    AppendResultToTarget({u"lost"}, nullptr); // target outside List-A..List-F
}

TEST(GeneratorTargets, OnlyListAToListFAreTargets) {
    // Valid indexes run from 0 to 5.
    for (int i : {0, 5}) EXPECT_TRUE(IsValidTargetListIndex(i));
    for (int i : {-1, 6, INT_MAX, INT_MIN}) EXPECT_FALSE(IsValidTargetListIndex(i));
}

TEST(MisspellSettings, DefaultsRoundTripAndStrangeStoredValues) {
    CMemoryProfile profile;
    MisspellSettings s;
    // An empty profile gives source 1, output list 1 and every kind switched on.
    s.Load(profile);
    EXPECT_EQ(s.m_nSource, 1);
    EXPECT_EQ(s.m_nOutputList, 1);
    EXPECT_TRUE(s.m_bDuplicate && s.m_bSwapped && s.m_bMissing && s.m_bKeyboard);

    // Aggregate order is source, duplicate, swapped, missing, keyboard, output list, as the stored
    // names below confirm.
    s = {2, 0, 1, 0, 1, 4};
    s.Save(profile);
    const std::pair<const char*, int> stored[] = {{"Misspell Input", 2}, {"Duplicate Chars", 0}, {"Swapped Chars", 1},
                                                  {"Missing Chars", 0},  {"Kbd Proximity", 1},   {"Output List", 4}};
    for (const auto& [name, value] : stored) {
        ASSERT_TRUE(profile.Has("Settings", name)) << name;
        EXPECT_EQ(profile.GetProfileInt("Settings", name, -99), value) << name;
    }
    MisspellSettings back;
    back.Load(profile);
    EXPECT_EQ(back.m_nSource, 2);
    EXPECT_EQ(back.m_nOutputList, 4);
    const MisspellFlags flags = back.Flags();
    EXPECT_FALSE(flags.m_bMissing);
    EXPECT_TRUE(flags.m_bSwapped);
    EXPECT_FALSE(flags.m_bDuplicate);
    EXPECT_TRUE(flags.m_bKeyboard);

    // Values are read as stored; a wrong type reads as the default.
    profile.WriteProfileInt("Settings", "Misspell Input", 77);
    profile.WriteProfileInt("Settings", "Output List", -3);
    profile.WriteProfileString("Settings", "Kbd Proximity", u"yes");
    back.Load(profile);
    EXPECT_EQ(back.m_nSource, 77);
    EXPECT_EQ(back.m_nOutputList, -3);
    EXPECT_EQ(back.m_bKeyboard, 1);
    EXPECT_FALSE(IsValidTargetListIndex(back.m_nOutputList));
}

} // namespace
