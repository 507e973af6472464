/*
 * Tests the match-type commands that turn keyword list entries into phrase, exact, broad and
 * broad-plus forms, and the multiply commands that add converted copies. Each case builds a
 * CKeywordListModel through MakeList, runs a command with a CQuietProgress or a CScriptedProgress,
 * and checks the resulting phrases, row count, highlight flags and progress calls.
 * CScriptedProgress records status texts, positions, dialog creates and destroys, and can cancel
 * at a chosen check, which the cancel tests use to show what a partial run leaves behind. The
 * lower-level helpers WrapEntries and MarkBroadMatchWords are tested directly on string arrays.
 */
#include "CharClass.h"
#include "ScriptedProgress.h"
#include "operations/MatchTypeOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Builds a list model from plain phrases and refreshes the item count, so GetItemCount agrees with
// the phrases the commands will see.
CKeywordListModel MakeList(const CStringArray& phrases) {
    CKeywordListModel list;
    list.FillUnrecorded(phrases);
    list.RefreshItemCount();
    return list;
}

using Command = std::function<int(CKeywordListModel&, IProgress&)>;

TEST(MatchTypeCommands, ModifyFormsAsTheUserExpects) {
    const Command phrase = RunModifyPhraseMatch;
    const Command exact = RunModifyExactMatch;
    const Command broad = RunModifyBroadMatch;
    // A second exact run on an entry it already bracketed must give the same text, not brackets
    // inside brackets, as the "phrase from exact" case also relies on.
    const Command exactTwice = [](CKeywordListModel& l, IProgress& p) {
        RunModifyExactMatch(l, p);
        return RunModifyExactMatch(l, p);
    };
    struct Case {
        const char* name;
        Command command;
        CString in, out;
    } cases[] = {
        {"phrase", phrase, u"red shoes", u"\"red shoes\""},
        {"phrase from exact", phrase, u"[red shoes]", u"\"red shoes\""},
        {"phrase drops plus signs", phrase, u"red +shoes", u"\"red shoes\""},
        {"phrase keeps inner quote", phrase, u"red \"big\" shoes", u"\"red \"big\" shoes\""},
        {"phrase trims control characters", phrase, u"\t red shoes;\r\n", u"\"red shoes\""},
        {"empty after trimming", phrase, u" ;' ", u"\"\""},
        {"exact from phrase", exact, u"\"red shoes\"", u"[red shoes]"},
        {"exact twice", exactTwice, u"\"red shoes\"", u"[red shoes]"},
        {"broad from exact with plus", broad, u"[+red +shoes]", u"red shoes"},
        {"broad from phrase", broad, u"\"red shoes\"", u"red shoes"},
        {"broad keeps inner quote", broad, u"red \"big\" shoes", u"red \"big\" shoes"},
        {"broad keeps line feed at the ends", broad, u"\nred shoes ", u"\nred shoes"},
    };
    // Every command must return 1, the size of the one-entry list. The cases show that only the
    // phrase and exact forms drop plus signs, that blanks, semicolons and apostrophes are trimmed
    // (" ;' " becomes empty quotes), and that broad leaves line feeds at the ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordListModel list = MakeList({c.in});
        CQuietProgress quiet;
        EXPECT_EQ(c.command(list, quiet), 1);
        EXPECT_EQ(list.Phrases().ToArray(), CStringArray{c.out});
    }
}

// Broad trimming may differ from wrap trimming only by keeping line feeds; sorting both sets makes
// the order the characters are listed in irrelevant.
TEST(MatchTypeCommands, BroadTrimSetIsTheWrapSetWithoutLineFeed) {
    CString wrap(kWrapTrimSet), broad(kBroadTrimSet);
    wrap.erase(std::remove(wrap.begin(), wrap.end(), u'\n'), wrap.end());
    std::sort(wrap.begin(), wrap.end());
    std::sort(broad.begin(), broad.end());
    EXPECT_EQ(wrap, broad);
}

TEST(WrapEntries, TrimsThenKeepsAtMost256CharactersBetweenThePair) {
    // Entry 0 has its blanks and brackets trimmed before the cut, so 300 'a' become 256; entry 1
    // is exactly 256 long and only gains the pair; entry 2 is 257 units long, so the cut splits
    // its surrogate pair.
    CStringArray arr{u"  [" + CString(300, u'a') + u"]", CString(256, u'b'), CString(255, u'x') + u"\U0001F600"};
    CScriptedProgress progress;
    EXPECT_EQ(WrapEntries(arr, u'[', u']', kWrapTrimSet, progress), 3);
    EXPECT_EQ(arr[0], u"[" + CString(256, u'a') + u"]");
    EXPECT_EQ(arr[1], u"[" + CString(256, u'b') + u"]");
    // The cut falls inside the emoji: its high half is kept alone. It must
    // still convert safely.
    EXPECT_EQ(arr[2].size(), 258u);
    EXPECT_EQ(arr[2][256], char16_t(0xD83D));
    EXPECT_EQ(ToUtf8(arr[2]).substr(256), "\xEF\xBF\xBD]");
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{u"Wrapping Data..."});
    // One position is set when the dialog opens, then index times 100 over 3 before each entry: 0,
    // 33, 66.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 33, 66}));

    CStringArray empty;
    CScriptedProgress none;
    EXPECT_EQ(WrapEntries(empty, u'"', u'"', kWrapTrimSet, none), 0);
    // With no entries the progress dialog is never created.
    EXPECT_EQ(none.m_creates, 0);
}

TEST(WrapEntries, CancelLeavesLaterEntriesAsTheyWere) {
    CStringArray arr{u"a", u"b", u"c"};
    // Cancels at the first check, which comes after entry 0 is wrapped, so only that entry
    // changes; the dialog is still destroyed.
    CScriptedProgress progress(1);
    WrapEntries(arr, u'"', u'"', kWrapTrimSet, progress);
    EXPECT_EQ(arr, (CStringArray{u"\"a\"", u"b", u"c"}));
    EXPECT_EQ(progress.m_destroys, 1);
}

TEST(MarkBroadMatchWords, MarksNamedWordsAndRebuildsEveryEntry) {
    struct Case {
        const char* name;
        std::u16string_view words;
        CStringArray in, out;
    } cases[] = {
        {"two words", u"red, shoes", {u"cheap red shoes"}, {u"cheap +red +shoes"}},
        {"case ignored, kept", u"red, shoes", {u"Red Shoes"}, {u"+Red +Shoes"}},
        {"comma between words", u"red, shoes", {u"red,shoes"}, {u"+red +shoes"}},
        {"already marked, two blanks", u"red, shoes", {u"+red  shoes"}, {u"+red +shoes"}},
        {"trailing plus is part of the word", u"red, shoes", {u"shoes+"}, {u"shoes+"}},
        {"delimiters vanish", u"red", {u"cheap,  blue; shoes"}, {u"cheap blue shoes"}},
        {"entry without words is dropped", u"red", {u"a", u" , ;", u"b"}, {u"a", u"b"}},
        {"typed plus is a delimiter", u"+red", {u"red car"}, {u"+red car"}},
        {"upper-case word list", u"RED\r\nSHOES", {u"red shoes"}, {u"+red +shoes"}},
        {"no substring marks", u"red", {u"redder shoes"}, {u"redder shoes"}},
        {"no words: nothing changes", u" ,;\r\n+", {u"a,,b", u" "}, {u"a,,b", u" "}},
        {"other white space is trimmed", u"x", {u"\v"}, {}},
    };
    // The word list is split on commas, line breaks, plus signs and blanks, and words match whole
    // and case-insensitively while the entry keeps its own case. Each entry is rebuilt from its
    // words joined by single blanks, so commas and semicolons vanish, and an entry left with no
    // words is removed; the return is the number of entries left. When the word list holds no
    // words at all, the array is left untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray arr = c.in;
        EXPECT_EQ(MarkBroadMatchWords(arr, c.words), int(c.out.size()));
        EXPECT_EQ(arr, c.out);
    }
}

TEST(MatchTypeCommands, BroadMatchPlusTrimsMarksAndFollowsTheCount) {
    CKeywordListModel list = MakeList({u"\"Red Shoes\"", u" , ", u"[cheap red]"});
    // Rows 1 and 2 are highlighted. Row 1, " , ", trims to nothing and is removed, so the flag of
    // the surviving "[cheap red]" row moves with it to row 1 and only one flag remains.
    list.SetSelected(2, true);
    list.SetSelected(1, true);
    CQuietProgress quiet;
    // Quotes and brackets come off before the words are marked, and the return is the 2 entries
    // left.
    EXPECT_EQ(RunModifyBroadMatchPlus(list, u"red\r\nshoes", quiet), 2);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"+Red +Shoes", u"cheap +red"}));
    EXPECT_EQ(list.GetItemCount(), 2);
    // Row 1 keeps its flag; row 2 is gone with its flag.
    EXPECT_TRUE(list.IsSelected(1));
    EXPECT_EQ(list.GetSelectedCount(), 1);

    // No words typed: the entries are only trimmed, and one trimmed to
    // nothing goes as it does when words are typed.
    CKeywordListModel trimmed = MakeList({u"[a,,b]", u"\"\"", u"[]"});
    EXPECT_EQ(RunModifyBroadMatchPlus(trimmed, u"", quiet), 1);
    EXPECT_EQ(trimmed.Phrases().ToArray(), CStringArray{u"a,,b"});
    EXPECT_EQ(trimmed.GetItemCount(), 1);
}

TEST(MatchTypeCommands, MultiplyAddsConvertedCopiesAndRemovesDuplicates) {
    CQuietProgress quiet;
    CKeywordListModel list = MakeList({u"red shoes", u"Blue Shoes"});
    // Into the same list, each entry gains a quoted copy, and the list comes back in code-unit
    // order: quote before capital before lower case. The return is the new size.
    EXPECT_EQ(RunMultiplyPhraseMatch(list, &list, quiet), 4);
    EXPECT_EQ(list.Phrases().ToArray(),
              (CStringArray{u"\"Blue Shoes\"", u"\"red shoes\"", u"Blue Shoes", u"red shoes"}));
    EXPECT_EQ(list.GetItemCount(), 4);

    CKeywordListModel exact = MakeList({u"[red shoes]", u"red shoes"});
    // The bracketed copy of each entry equals "[red shoes]", which is already there, so duplicate
    // removal leaves 2.
    EXPECT_EQ(RunMultiplyExactMatch(exact, &exact, quiet), 2);
    EXPECT_EQ(exact.Phrases().ToArray(), (CStringArray{u"[red shoes]", u"red shoes"}));

    // Plus signs are not removed by the multiply forms.
    CKeywordListModel plus = MakeList({u"+red"});
    RunMultiplyExactMatch(plus, &plus, quiet);
    EXPECT_EQ(plus.Phrases().ToArray(), (CStringArray{u"+red", u"[+red]"}));

    // Into another list; the source stays as it was.
    CKeywordListModel source = MakeList({u"b"});
    CKeywordListModel target = MakeList({u"zz", u"a"});
    target.SetSelected(0, true);
    // The target gains the quoted copy of the source's one entry and is re-sorted; the return is
    // the target's new size, 3.
    EXPECT_EQ(RunMultiplyPhraseMatch(source, &target, quiet), 3);
    EXPECT_EQ(target.Phrases().ToArray(), (CStringArray{u"\"b\"", u"a", u"zz"}));
    EXPECT_EQ(target.GetItemCount(), 3);
    EXPECT_EQ(target.GetNextSelected(-1), 2); // "zz" keeps its highlight
    EXPECT_EQ(target.GetSelectedCount(), 1);
    EXPECT_EQ(source.Phrases().ToArray(), CStringArray{u"b"});

    // No valid tab: nothing is added anywhere.
    EXPECT_EQ(RunMultiplyPhraseMatch(source, nullptr, quiet), 1);
    EXPECT_EQ(source.Phrases().ToArray(), CStringArray{u"b"});
}

// A cancel in either stage (wrapping the copies, removing duplicates) leaves
// the target exactly as it was, its highlight included.
TEST(MatchTypeCommands, CancelledMultiplyLeavesTheTargetAsItWas) {
    // A duplicate "b" and an already quoted "a" give the duplicate removal stage something to
    // remove.
    const CStringArray phrases = {u"b", u"a", u"c", u"b", u"\"a\""};
    CQuietProgress quiet;
    CKeywordListModel probe = MakeList(phrases);
    CScriptedProgress counting;
    RunMultiplyPhraseMatch(probe, &probe, counting);
    // An uncancelled run first counts how many cancel checks the command makes, so every cancel
    // point from 1 up to that count can be tried below.
    ASSERT_GT(counting.m_checks, 3);
    for (long cancelAt = 1; cancelAt <= counting.m_checks; ++cancelAt) {
        // Each cancel point is tried both with the source as its own target and with a separate
        // target, each with row 1 highlighted.
        for (const bool sameList : {true, false}) {
            SCOPED_TRACE(std::to_string(cancelAt) + (sameList ? " into itself" : " into another list"));
            CKeywordListModel source = MakeList(phrases);
            CKeywordListModel other = MakeList({u"z", u"b"});
            CKeywordListModel& target = sameList ? source : other;
            target.SetSelected(1, true);
            const CStringArray before = target.Phrases().ToArray();
            const std::vector<std::uint8_t> flags = target.HighlightFlags();
            CScriptedProgress progress(cancelAt);
            RunMultiplyPhraseMatch(source, &target, progress);
            // A cancel point after the command's last check lets the run finish, so the target may
            // legitimately change and is not compared.
            if (progress.m_lastCheck != 0 && cancelAt > progress.m_lastCheck) continue; // past its last look
            EXPECT_EQ(target.Phrases().ToArray(), before);
            EXPECT_EQ(target.HighlightFlags(), flags);
            EXPECT_EQ(target.GetSelectedCount(), 1);
            // Every dialog the command opened must also be closed, whichever stage was cancelled.
            EXPECT_EQ(progress.m_creates, progress.m_destroys);
        }
    }
}

// A negative keyword keeps its minus in front of the marks.
TEST(MatchTypeCommands, NegativeKeywordsKeepTheirMinusInFront) {
    struct Case {
        const char* name;
        CString in, phrase, exact;
    } cases[] = {
        {"broad negative", u"-red shoes", u"-\"red shoes\"", u"-[red shoes]"},
        {"phrase negative", u"-\"cheap boots\"", u"-\"cheap boots\"", u"-[cheap boots]"},
        {"exact negative", u"-[red shoes]", u"-\"red shoes\"", u"-[red shoes]"},
        {"blanks around", u"  -red  ", u"-\"red\"", u"-[red]"},
        {"minus inside stays", u"t-shirt", u"\"t-shirt\"", u"[t-shirt]"},
    };
    // The leading minus is set aside, the rest is converted as usual, and the minus goes back in
    // front; a minus inside a word is left alone. For multiply, only the presence of the exact
    // copy is checked, because the original stays in the list too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuietProgress quiet;
        CKeywordListModel phrase = MakeList({c.in});
        RunModifyPhraseMatch(phrase, quiet);
        EXPECT_EQ(phrase.Phrases().ToArray(), CStringArray{c.phrase});
        CKeywordListModel exact = MakeList({c.in});
        RunModifyExactMatch(exact, quiet);
        EXPECT_EQ(exact.Phrases().ToArray(), CStringArray{c.exact});
        CKeywordListModel multiplied = MakeList({c.in});
        RunMultiplyExactMatch(multiplied, &multiplied, quiet);
        EXPECT_NE(std::find(multiplied.Phrases().begin(), multiplied.Phrases().end(), c.exact),
                  multiplied.Phrases().end());
    }
}

TEST(MatchTypeCommands, CancelledFirstStepStillRunsTheSecond) {
    CKeywordListModel list = MakeList({u"+a", u"+b"});
    CScriptedProgress progress(1); // cancels the plus removal after entry 0
    RunModifyPhraseMatch(list, progress);
    // The plus removal stopped after entry 0, so "+b" keeps its plus, yet the wrapping stage still
    // ran over both entries with its own dialog.
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"\"a\"", u"\"+b\""}));
    EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Removing Characters...", u"Wrapping Data..."}));
    EXPECT_EQ(progress.m_creates, 2);
    EXPECT_EQ(progress.m_destroys, 2);
}

TEST(MatchTypeCommands, EmptyListDoesNothing) {
    const std::function<int(CKeywordListModel&, IProgress&)> commands[] = {
        RunModifyPhraseMatch,
        RunModifyExactMatch,
        RunModifyBroadMatch,
        [](CKeywordListModel& l, IProgress& p) { return RunModifyBroadMatchPlus(l, u"red", p); },
        [](CKeywordListModel& l, IProgress& p) { return RunMultiplyPhraseMatch(l, &l, p); },
        [](CKeywordListModel& l, IProgress& p) { return RunMultiplyExactMatch(l, &l, p); },
    };
    for (const auto& command : commands) {
        CKeywordListModel list;
        CScriptedProgress progress;
        // Every command on an empty list returns 0, opens no progress dialog and adds nothing.
        EXPECT_EQ(command(list, progress), 0);
        EXPECT_EQ(progress.m_creates, 0);
        EXPECT_TRUE(list.Phrases().empty());
    }
}

} // namespace
