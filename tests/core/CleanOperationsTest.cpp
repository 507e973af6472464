#include "CharClass.h"
#include "ScriptedProgress.h"
#include "operations/CleanOperations.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Clean = std::function<int(CStringArray&, IProgress&)>;

// Runs one operation on a single entry and returns what became of it.
CString CleanOne(const Clean& op, CString entry) {
    CStringArray arr{std::move(entry)};
    CQuietProgress quiet;
    EXPECT_EQ(op(arr, quiet), 1);
    return arr[0];
}

Clean RemoveChars(std::u16string_view set) {
    return [set](CStringArray& a, IProgress& p) { return RemoveCharacters(a, set, p); };
}
Clean RemoveWords(std::u16string_view words) {
    return [words](CStringArray& a, IProgress& p) { return RemoveTerms(a, words, p); };
}
Clean Trim(std::u16string_view set) {
    return [set](CStringArray& a, IProgress& p) { return TrimCharacters(a, set, p); };
}
const Clean kSpaces = [](CStringArray& a, IProgress& p) { return CollapseRepeatedSpaces(a, p); };
const Clean kRepeats = [](CStringArray& a, IProgress& p) { return CollapseRepeatedCharacters(a, p); };

// The first half of U+1F600 on its own (no literal can hold it).
constexpr char16_t kLoneHighHalf[] = {0xD83D, 0};

struct Case {
    const char* name;
    Clean op;
    CString in, out;
};

TEST(CleanOperations, ChangeEachEntryAsTheUserExpects) {
    const Case cases[] = {
        {"comma and stop", RemoveChars(u",."), u"shoes, red.", u"shoes red"},
        {"lower-case letters only", RemoveChars(u"abcdefghijklmnopqrstuvwxyz"), u"Red Shoes 42", u"R S 42"},
        {"blanks around stay", RemoveChars(u"&"), u"salt & pepper", u"salt  pepper"},
        {"hyphen", RemoveChars(u"-"), u"t-shirt", u"tshirt"},
        {"entry may become empty", RemoveChars(u",;"), u",;,", u""},
        {"empty set", RemoveChars(u""), u"a,b", u"a,b"},
        {"emoji as a pair", RemoveChars(u"\U0001F600"), u"a\U0001F600b", u"ab"},
        {"line feed and tab", RemoveChars(u"\n\t"), u"a\tb\nc", u"abc"},
        // U+1F600 is D83D DE00 and U+20200 is D840 DE00: one half in common.
        {"emoji leaves a letter with the same low half", RemoveChars(u"\U0001F600"), u"\U00020200\U0001F600",
         u"\U00020200"},
        {"emoji leaves an emoji with the same high half", RemoveChars(u"\U0001F600!"), u"\U0001F601!\U0001F600",
         u"\U0001F601"},
        {"lone half in the set takes only lone halves", RemoveChars(kLoneHighHalf),
         u"\U0001F600" + CString(1, char16_t(0xD83D)) + u"x", u"\U0001F600x"},

        {"terms in order", RemoveWords(u"cheap\r\nbuy"), u"buy cheap shoes", u"  shoes"},
        {"joined text not searched again", RemoveWords(u"ab"), u"aabb", u"ab"},
        {"later terms see the result", RemoveWords(u"ab\r\nb"), u"aabb", u"a"},
        {"no overlap", RemoveWords(u"aa"), u"aaa", u"a"},
        {"inside words", RemoveWords(u"cheap"), u"cheapest", u"est"},
        {"whole entry", RemoveWords(u"cheap"), u"cheap", u""},
        {"case-sensitive", RemoveWords(u"Cheap"), u"cheap shoes", u"cheap shoes"},
        {"blank is part of the term", RemoveWords(u" shoes"), u"shoes red shoes", u"shoes red"},
        {"every occurrence", RemoveWords(u"ab"), u"abxabyab", u"xy"},

        {"run between words", kSpaces, u"red   shoes", u"red shoes"},
        {"leading run keeps one", kSpaces, u"  red", u" red"},
        {"trailing run keeps one", kSpaces, u"red  ", u"red "},
        {"tab next to blank stays", kSpaces, u"red \t shoes", u"red \t shoes"},
        {"only blanks", kSpaces, u"    ", u" "},

        {"balloon", kRepeats, u"balloon", u"balon"},
        {"bookkeeper", kRepeats, u"bookkeeper", u"bokeper"},
        {"accommodate", kRepeats, u"accommodate", u"acomodate"},
        {"digits", kRepeats, u"1000", u"10"},
        {"case matters", kRepeats, u"Aa", u"Aa"},
        {"blanks too", kRepeats, u"a   b", u"a b"},
        {"emoji pairs stay whole", kRepeats, u"\U0001F600\U0001F600", u"\U0001F600\U0001F600"},

        {"brackets", Trim(u"\"[]"), u"[red shoes]", u"red shoes"},
        {"inner characters stay", Trim(u"\"[]"), u"red [shoes] sale", u"red [shoes] sale"},
        {"only set characters", Trim(u"\"[]"), u"[\"]", u""},
        {"empty set", Trim(u""), u"[a]", u"[a]"},
        {"emoji at both ends", Trim(u"\U0001F600"), u"\U0001F600a\U0001F600\U0001F600", u"a"},
        {"letter sharing a half stays", Trim(u"\U0001F600"), u"\U00020200a\U00020200", u"\U00020200a\U00020200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CleanOne(c.op, c.in), c.out);
    }
}

TEST(CleanOperations, RemovedTermsThenRepeatedSpacesKeepOneLeadingBlank) {
    CStringArray arr{u"buy cheap shoes"};
    CQuietProgress quiet;
    RemoveTerms(arr, u"cheap\nbuy", quiet);
    CollapseRepeatedSpaces(arr, quiet);
    EXPECT_EQ(arr[0], u" shoes");
}

TEST(CleanOperations, CollapseLooksAtTheFirst256CharactersAndKeepsTheRest) {
    // Head: 254 letters and two blanks; after it two more blanks and a tail.
    CString head;
    for (int i = 0; i < 127; ++i) head += u"ab";
    const CString entry = head + u"  " + u"  tail  end";
    EXPECT_EQ(CleanOne(kSpaces, entry), head + u" " + u"  tail  end");

    const CString as(300, u'a');
    EXPECT_EQ(CleanOne(kRepeats, as), CString(45, u'a'));

    // The 256th unit is the high half of an emoji: the tail keeps the low half
    // right after it, so the pair stays whole.
    const CString split = CString(255, u'x') + u"\U0001F600" + u"yy";
    const CString collapsed = CleanOne(kRepeats, split);
    EXPECT_EQ(collapsed, u"x\U0001F600yy");
    EXPECT_EQ(FromUtf8(ToUtf8(collapsed)), collapsed);

    // Exactly 256 characters: the last pair is inside the head.
    EXPECT_EQ(CleanOne(kRepeats, CString(254, u'q') + u"zz"), u"qz");
}

TEST(RemoveCharacters, RefusesASetOfAThousandCharacters) {
    CString set999;
    for (char16_t c = 0x100; set999.size() < 999; ++c) set999 += c;
    set999[0] = u'a';
    CStringArray arr{u"abc"};
    CScriptedProgress progress;
    RemoveCharacters(arr, set999, progress);
    EXPECT_EQ(arr[0], u"bc");
    EXPECT_EQ(progress.m_creates, 1);

    const CString set1000 = set999 + u"b";
    CScriptedProgress refused;
    EXPECT_EQ(RemoveCharacters(arr, set1000, refused), 1);
    EXPECT_EQ(arr[0], u"bc");
    EXPECT_EQ(refused.m_creates, 0);

    // An empty set still runs its pass (and changes nothing).
    CScriptedProgress empty;
    RemoveCharacters(arr, u"", empty);
    EXPECT_EQ(empty.m_creates, 1);
    EXPECT_EQ(arr[0], u"bc");
}

TEST(CleanOperations, StatusTextsAndNothingOnAnEmptyListOrParameter) {
    struct Status {
        const char* name;
        Clean op;
        std::u16string_view status;
    } ops[] = {
        {"characters", RemoveChars(u","), u"Removing Characters..."},
        {"terms", RemoveWords(u"x"), u"Removing Words..."},
        {"spaces", kSpaces, u"Removing Duplicate Spaces..."},
        {"repeats", kRepeats, u"Removing Duplicate Characters..."},
        {"trim", Trim(u","), u"Trimming Entries..."},
    };
    for (const Status& s : ops) {
        SCOPED_TRACE(s.name);
        CStringArray arr{u"a", u"b"};
        CScriptedProgress progress;
        EXPECT_EQ(s.op(arr, progress), 2);
        EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{CString(s.status)});
        EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 50}));
        EXPECT_EQ(progress.m_destroys, 1);

        CStringArray empty;
        CScriptedProgress none;
        EXPECT_EQ(s.op(empty, none), 0);
        EXPECT_EQ(none.m_creates, 0);
    }
    CStringArray arr{u" a "};
    CScriptedProgress noTerms;
    RemoveTerms(arr, u"\r\n\r\n", noTerms);
    EXPECT_EQ(noTerms.m_creates, 0);
    CScriptedProgress noTrimSet;
    TrimCharacters(arr, u"", noTrimSet);
    EXPECT_EQ(noTrimSet.m_creates, 0);
    EXPECT_EQ(arr[0], u" a ");
}

TEST(CleanOperations, CancelLeavesEntriesUpToTheCurrentOneChanged) {
    CStringArray arr{u"a-1", u"a-2", u"a-3", u"a-4", u"a-5"};
    CScriptedProgress progress(2); // after entry 1
    EXPECT_EQ(RemoveCharacters(arr, u"-", progress), 5);
    EXPECT_EQ(arr, (CStringArray{u"a1", u"a2", u"a-3", u"a-4", u"a-5"}));
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 20}));
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{u"Removing Characters..."});
    EXPECT_EQ(progress.m_destroys, 1);
}

struct RowsChangedCounter final : IRowStateListener {
    void OnItemCountChanged(int) override { ++counts; }
    void OnHighlightChanged(int, int) override {}
    void OnRowsChanged() override { ++rowsChanged; }
    int counts = 0;
    int rowsChanged = 0;
};

TEST(RunCleanCommands, RepaintRowsAndKeepTheHighlight) {
    CKeywordListModel list;
    list.FillUnrecorded({u"a  b", u"[c]"});
    list.RefreshItemCount();
    list.SetSelected(1, true);
    RowsChangedCounter listener;
    list.SetListener(&listener);
    CQuietProgress quiet;
    RunCollapseRepeatedSpaces(list, quiet);
    RunTrimCharacters(list, u"[]", quiet);
    RunRemoveCharacters(list, u"a", quiet);
    RunRemoveTerms(list, u"b", quiet);
    RunCollapseRepeatedCharacters(list, quiet);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u" ", u"c"}));
    EXPECT_EQ(listener.rowsChanged, 5);
    EXPECT_EQ(listener.counts, 0);
    EXPECT_TRUE(list.IsSelected(1));
    list.SetListener(nullptr);
}

} // namespace
