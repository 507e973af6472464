// Every list command of the Delete, Cleanup, Highlight, Modify and Multiply
// menus, end to end through its dialog: the answers given to the dialog go
// in, the list, its highlight, the messages and the stored settings come out.
#include "commands/CommandContext.h"
#include "commands/CommandStep.h"
#include "commands/ListCommands.h"

#include "commands/MainPopupMenu.h"
#include "core/Profile.h"
#include "core/ScriptedProgress.h"
#include "core/undo/UndoHistory.h"
#include "platform/ModalSeam.h"
#include "platform/PlatformDefs.h"
#include "platform/PlatformProfile.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>

namespace {

// Expected message text and box type; the type is compared after masking with MB_TYPEMASK, and
// MB_OK is the default so most cases can leave it out.
struct ShownText {
    CString text;
    unsigned type = MB_OK;
};

// One profile value, keyed by section and entry name, either to seed the profile or to be found
// afterwards.
struct Stored {
    std::string section;
    std::string entry;
    CMemoryProfile::Value value;
};

// One row of the table, filled positionally in field order. The defaulted fields let a case stop
// after the last field it needs. dialogs and answers are queued in order before the run. titles
// lists every dialog title the run must show, in order. A tab outside the list range makes the
// test use list 0.
struct CommandCase {
    const char* name;
    int id;
    CStringArray before = {};
    std::vector<int> highlightedBefore = {};
    std::vector<DialogScript> dialogs = {};
    std::vector<int> answers = {};
    CStringArray after = {};
    std::vector<int> highlightedAfter = {};
    std::vector<ShownText> messages = {};
    std::vector<CString> titles = {};
    std::vector<Stored> stored = {};        // must hold these values afterwards
    std::vector<Stored> storedBefore = {};  // put into the profile first
    std::vector<std::string> notStored = {}; // "section/entry" that must stay absent
    int tab = 0;
};

// Each helper sets one or two dialog controls by id and presses OK; the cancelled cases build the
// same scripts with IDCANCEL instead.
DialogScript Ok() { return DialogScript().Press(IDOK); }
DialogScript Words(const CString& text) { return DialogScript().SetText(1016, text).Press(IDOK); }
DialogScript Count(const CString& text) { return DialogScript().SetText(1027, text).Press(IDOK); }
DialogScript Chars(const CString& text) { return DialogScript().SetText(1022, text).Press(IDOK); }
DialogScript Word(const CString& text) { return DialogScript().SetText(1031, text).Press(IDOK); }
DialogScript FindReplace(const CString& find, const CString& replace) {
    return DialogScript().SetText(1032, find).SetText(1033, replace).Press(IDOK);
}
DialogScript Rows(const CString& text) { return DialogScript().SetText(1443, text).Press(IDOK); }

// Rows come back in ascending order, the same order the cases write highlightedBefore and
// highlightedAfter in.
std::vector<int> HighlightedRows(const CKeywordListModel& model) {
    std::vector<int> rows;
    for (int r = model.GetNextSelected(-1); r >= 0; r = model.GetNextSelected(r)) rows.push_back(r);
    return rows;
}

const std::vector<CommandCase>& Cases() {
    // The trailing spaces are part of the expected message and are compared exactly.
    const CString delAll = u"Delete all input keywords?    ";
    // Built once on the first call. As an example, DeleteHighlighted starts with 1 to 6 and
    // highlights rows 1 and 4 (the values 2 and 5), so 1, 3, 4, 6 remain with nothing highlighted.
    // MultiplyAddWordsAtStart keeps the originals and appends the new phrases in reverse order,
    // turning a, b into a, b, buy b, buy a.
    static const std::vector<CommandCase> cases = {
        // Delete menu.
        {"DeleteAllYes", ID_DELETE_ALL, {u"a", u"b"}, {1}, {}, {IDYES}, {}, {}, {{delAll, MB_YESNOCANCEL}}},
        {"DeleteAllNo", ID_DELETE_ALL, {u"a", u"b"}, {}, {}, {IDNO}, {u"a", u"b"}, {}, {{delAll, MB_YESNOCANCEL}}},
        {"DeleteAllCancel", ID_DELETE_ALL, {u"a"}, {}, {}, {IDCANCEL}, {u"a"}, {}, {{delAll, MB_YESNOCANCEL}}},
        {"DeleteHighlighted", ID_DELETE_HIGHLIGHTED, {u"1", u"2", u"3", u"4", u"5", u"6"}, {1, 4}, {}, {},
         {u"1", u"3", u"4", u"6"}, {}},
        {"DeleteDuplicates", ID_DELETE_DUPLICATES, {u"b", u"a", u"c", u"a", u"b"}, {}, {}, {}, {u"a", u"b", u"c"}, {},
         {{u"2 duplicates removed.    "}}},
        {"DeleteDuplicatesNoneFoundStillSorts", ID_DELETE_DUPLICATES, {u"b", u"a"}, {}, {}, {}, {u"a", u"b"}, {},
         {{u"No duplicates found    "}}},
        {"DeleteDuplicatesEmptyList", ID_DELETE_DUPLICATES, {}, {}, {}, {}, {}, {}, {{u"No duplicates found    "}}},
        {"DeleteTermsAnywhere", ID_DELETE_TERMSANYWHERE, {u"cheap shoes", u"cheapest flights", u"Cheap shoes"}, {},
         {Words(u"cheap")}, {}, {u"Cheap shoes"}, {}, {}, {u"Unwanted Words"}},
        {"DeleteTermsAtStart", ID_DELETE_TERMSATSTART, {u"shoes", u"shoes red", u"shoestring", u"red shoes"}, {},
         {Words(u"shoes")}, {}, {u"red shoes"}, {}, {}, {u"Unwanted Words"}},
        {"DeleteTermsAtEnd", ID_DELETE_TERMSATEND, {u"red shoes", u"shoes", u"shoes red"}, {},
         {Words(u"shoes")}, {}, {u"shoes red"}, {}, {}, {u"Unwanted Words"}},
        {"DeleteTermsAtMiddle", ID_DELETE_TERMSATMIDDLE, {u"red shoes sale", u"shoes", u"red shoes"}, {},
         {Words(u"shoes")}, {}, {u"shoes", u"red shoes"}, {}, {}, {u"Unwanted Words"}},
        {"DeleteTermsEmptyListShowsNoDialog", ID_DELETE_TERMSANYWHERE, {}, {}, {}, {}, {}, {}, {}, {}},
        {"DeleteTermsCancelled", ID_DELETE_TERMSANYWHERE, {u"shoes"}, {}, {DialogScript().SetText(1016, u"shoes").Press(IDCANCEL)},
         {}, {u"shoes"}, {}, {}, {u"Unwanted Words"}},
        {"DeleteMoreThanN", ID_DELETE_MORETHANN, {u"red running shoes", u"red shoes"}, {}, {Count(u"2")}, {},
         {u"red shoes"}, {}, {}, {u"Delete entries with more than 'N' words"},
         {{"Settings", "Word Count", 2}}, {{"Settings", "Word Count", 5}}},
        {"DeleteLessThanNOffersAtLeastTwo", ID_DELETE_LESSTHANN, {u"shoes", u"   ", u"red shoes"}, {}, {Ok()}, {},
         {u"red shoes"}, {}, {}, {u"Delete entries with less than 'N' words"},
         {{"Settings", "Word Count", 2}}, {{"Settings", "Word Count", 1}}},
        {"DeleteExactlyN", ID_DELETE_EXACTLYN, {u" red   shoes ", u"red running shoes"}, {}, {Count(u"2")}, {},
         {u"red running shoes"}, {}, {}, {u"Delete entries with exactly 'N' words"}, {{"Settings", "Word Count", 2}}},
        {"DeleteByCountCancelledStoresNothing", ID_DELETE_MORETHANN, {u"a b c"}, {},
         {DialogScript().SetText(1027, u"1").Press(IDCANCEL)}, {}, {u"a b c"}, {}, {},
         {u"Delete entries with more than 'N' words"}, {}, {}, {"Settings/Word Count"}},
        // Cleanup menu.
        {"CleanUnwantedCharacters", ID_CLEANUP_UNWANTEDCHARS, {u"shoes, red.", u"a\tb"}, {0}, {Chars(u",.")}, {},
         {u"shoes red", u"ab"}, {0}, {}, {u"Unwanted characters"},
         {{"Settings", "Bad Chars", CString(u",.")}, {"Settings", "Bad Chars - LF", 1}, {"Settings", "Bad Chars - CR", 1},
          {"Settings", "Bad Chars - Tab", 1}}},
        {"CleanUnwantedCharactersEmptyListShowsNoDialog", ID_CLEANUP_UNWANTEDCHARS, {}, {}, {}, {}, {}, {}, {}, {}},
        {"CleanUnwantedCharactersCancelled", ID_CLEANUP_UNWANTEDCHARS, {u"a,b"}, {},
         {DialogScript().SetText(1022, u",").Press(IDCANCEL)}, {}, {u"a,b"}, {}, {}, {u"Unwanted characters"}, {}, {},
         {"Settings/Bad Chars"}},
        {"CleanTrailingLeading", ID_CLEANUP_TRAILINGLEADING, {u"[red shoes]", u"red [shoes] sale"}, {},
         {Chars(u"\"[]")}, {}, {u"red shoes", u"red [shoes] sale"}, {}, {}, {u"Unwanted characters"},
         {{"Settings", "Bad Chars", CString(u"\"[]")}}},
        {"CleanUnwantedTerms", ID_CLEANUP_UNWANTEDTERMS, {u"buy cheap shoes", u"cheapest"}, {},
         {Words(u"cheap\r\nbuy")}, {}, {u"  shoes", u"est"}, {}, {}, {u"Unwanted Words"}},
        {"CleanRepeatedSpaces", ID_CLEANUP_REPEATEDSPACES, {u"a   b", u"  c", u"d \te"}, {}, {}, {},
         {u"a b", u" c", u"d \te"}},
        {"CleanRepeatedCharacters", ID_CLEANUP_REPEATEDCHARS, {u"balloon", u"bookkeeper", u"Aa"}, {}, {}, {},
         {u"balon", u"bokeper", u"Aa"}},
        // Highlight menu.
        {"HighlightWordAtStart", ID_HIGHLIGHT_WORDATSTART, {u"red shoes", u"blue shoes", u"SHOES sale"}, {1},
         {Words(u"red, blue\r\nshoes")}, {}, {u"red shoes", u"blue shoes", u"SHOES sale"}, {0, 2}, {},
         {u"Words To Look For"}},
        {"HighlightWordAtEnd", ID_HIGHLIGHT_WORDATEND, {u"used car", u"Oscar", u"car rental car"}, {2},
         {Words(u"car")}, {}, {u"used car", u"Oscar", u"car rental car"}, {0, 1}, {}, {u"Words To Look For"}},
        {"HighlightWordAnywhere", ID_HIGHLIGHT_WORDANYWHERE, {u"scary movie", u"boat"}, {}, {Words(u"car")}, {},
         {u"scary movie", u"boat"}, {0}, {}, {u"Words To Look For"}},
        {"HighlightMoreThanN", ID_HIGHLIGHT_MORETHANN, {u"red shoes", u"shoes"}, {1}, {Count(u"1")}, {},
         {u"red shoes", u"shoes"}, {0}, {}, {u"Select Number of Words"}, {{"Settings", "Word Count", 1}}},
        {"HighlightLessThanNKeepsTheStoredNumber", ID_HIGHLIGHT_LESSTHANN, {u"", u"shoes", u"red shoes"}, {}, {Ok()},
         {}, {u"", u"shoes", u"red shoes"}, {0}, {}, {u"Select Number of Words"}, {{"Settings", "Word Count", 1}},
         {{"Settings", "Word Count", 1}}},
        {"HighlightEqualN", ID_HIGHLIGHT_EQUALN, {u" red  shoes ", u"red\tshoes", u"red shoes"}, {}, {Count(u"2")},
         {}, {u" red  shoes ", u"red\tshoes", u"red shoes"}, {0, 2}, {}, {u"Select Number of Words"}},
        {"HighlightInvert", ID_HIGHLIGHT_INVERT, {u"a", u"b", u"c", u"d", u"e"}, {0, 2}, {}, {},
         {u"a", u"b", u"c", u"d", u"e"}, {1, 3, 4}},
        {"HighlightAll", ID_HIGHLIGHT_ALL, {u"a", u"b"}, {}, {}, {}, {u"a", u"b"}, {0, 1}},
        {"HighlightNone", ID_HIGHLIGHT_NONE, {u"a", u"b"}, {1}, {}, {}, {u"a", u"b"}, {}},
        // Modify menu.
        {"ModifyPhraseMatch", ID_MODIFY_PHRASEMATCH, {u"red shoes", u"[red shoes]", u"red +shoes"}, {1}, {}, {},
         {u"\"red shoes\"", u"\"red shoes\"", u"\"red shoes\""}, {1}},
        {"ModifyExactMatch", ID_MODIFY_EXACTMATCH, {u"\"red shoes\""}, {}, {}, {}, {u"[red shoes]"}},
        {"ModifyBroadMatch", ID_MODIFY_BROADMATCH, {u"[+red +shoes]", u"\"red \"shoes\""}, {}, {}, {},
         {u"red shoes", u"red \"shoes"}},
        {"ModifyBroadMatchPlus", ID_MODIFY_BROADMATCHPLUS, {u"cheap red shoes", u", ,", u"\"Red Shoes\""}, {},
         {Rows(u"red, shoes")}, {}, {u"cheap +red +shoes", u"+Red +Shoes"}, {}, {}, {u"Google Broad Match +"},
         {{"Settings", "Word Position", 3}}, {{"Settings", "Word Position", 3}}},
        {"ModifyBroadMatchPlusCancelled", ID_MODIFY_BROADMATCHPLUS, {u"[red]"}, {},
         {DialogScript().SetText(1443, u"red").Press(IDCANCEL)}, {}, {u"[red]"}, {}, {}, {u"Google Broad Match +"},
         {}, {}, {"Settings/Word Position"}},
        {"ModifyAddWordsAtStart", ID_MODIFY_ADDATSTART, {u"red shoes", u"[blue]"}, {}, {Word(u"buy ")}, {},
         {u"buy red shoes", u"buy blue"}, {}, {}, {u"Word To Add"},
         {{"Word List", "Selection", CString(u"buy ")}, {"Word List", "1", CString(u"buy ")}, {"Word List", "Count", 1}}},
        {"ModifyAddWordsAtStartEmptyWordOnlyTrims", ID_MODIFY_ADDATSTART, {u"[red shoes]"}, {}, {Word(u"")}, {},
         {u"red shoes"}, {}, {}, {u"Word To Add"}, {{"Word List", "Selection", CString()}}},
        {"ModifyAddWordsAtEnd", ID_MODIFY_ADDATEND, {u"\"red shoes\""}, {}, {Word(u" sale")}, {},
         {u"red shoes sale"}, {}, {}, {u"Word To Add"}},
        {"ModifyAddWordsAtEndEmptyWordChangesNothing", ID_MODIFY_ADDATEND, {u"\"red shoes\""}, {}, {Word(u"")}, {},
         {u"\"red shoes\""}, {}, {}, {u"Word To Add"}},
        {"ModifyAddWordsEmptyListShowsNoDialog", ID_MODIFY_ADDATSTART, {}, {}, {}, {}, {}, {}, {}, {}},
        {"ModifySearchAndReplace", ID_MODIFY_SEARCHREPLACE, {u"red shoes", u"shoelace", u"Shoes"}, {},
         {FindReplace(u"shoe", u"boot")}, {}, {u"red boots", u"bootlace", u"Shoes"}, {}, {}, {u"Replace"},
         {{"Find Combo", "Selection", CString(u"shoe")}, {"Replace Combo", "Selection", CString(u"boot")}}},
        {"ModifySearchAndReplaceCancelledStillRemembersTheBoxes", ID_MODIFY_SEARCHREPLACE, {u"red shoes"}, {},
         {DialogScript().SetText(1032, u"shoe").SetText(1033, u"boot").Press(IDCANCEL)}, {}, {u"red shoes"}, {}, {},
         {u"Replace"}, {{"Find Combo", "Selection", CString(u"shoe")}, {"Replace Combo", "1", CString(u"boot")}}},
        {"ModifyLowercase", ID_MODIFY_LOWERCASE, {u"\u00C9COLE", u"Red"}, {0}, {}, {}, {u"\u00E9cole", u"red"}, {0}},
        {"ModifyUppercase", ID_MODIFY_UPPERCASE, {u"stra\u00DFe"}, {}, {}, {}, {u"STRA\u00DFE"}},
        {"ModifyFirstUpper", ID_MODIFY_FIRSTUPPER, {u"buy CHEAP shoes", u"t-shirt"}, {}, {}, {},
         {u"Buy Cheap Shoes", u"T-shirt"}},
        {"ModifyCaseEmptyList", ID_MODIFY_UPPERCASE, {}, {}, {}, {}, {}},
        // Multiply menu.
        {"MultiplyReplaceWords", ID_MULTIPLY_REPLACEDUPLICATE, {u"red shoes", u"blue boots", u"shoes shoes"}, {},
         {FindReplace(u"shoes", u"sneakers")}, {},
         {u"red shoes", u"blue boots", u"shoes shoes", u"red sneakers", u"sneakers sneakers"}, {}, {}, {u"Replace"}},
        {"MultiplyAddWordsAtStart", ID_MULTIPLY_ADDATSTART, {u"a", u"b"}, {}, {Word(u"buy ")}, {},
         {u"a", u"b", u"buy b", u"buy a"}, {}, {}, {u"Word To Add"}},
        {"MultiplyAddWordsAtEnd", ID_MULTIPLY_ADDATEND, {u"a", u"b", u"c"}, {}, {Word(u" online")}, {},
         {u"a", u"b", u"c", u"c online", u"b online", u"a online"}, {}, {}, {u"Word To Add"}},
        {"MultiplyPhraseMatch", ID_MULTIPLY_PHRASEMATCH, {u"red shoes", u"Blue Shoes"}, {}, {}, {},
         {u"\"Blue Shoes\"", u"\"red shoes\"", u"Blue Shoes", u"red shoes"}},
        {"MultiplyExactMatch", ID_MULTIPLY_EXACTMATCH, {u"[red shoes]", u"red shoes"}, {}, {}, {},
         {u"[red shoes]", u"red shoes"}},
        // The current tab decides; no valid tab means List-A, and the
        // multiply commands then add nothing.
        {"CommandsWorkOnTheCurrentTab", ID_MODIFY_UPPERCASE, {u"b"}, {}, {}, {}, {u"B"}, {}, {}, {}, {}, {}, {}, 3},
        {"NoValidTabMultiplyAddsNothing", ID_MULTIPLY_PHRASEMATCH, {u"red"}, {}, {}, {}, {u"red"}, {}, {}, {}, {}, {},
         {}, -1},
        {"NoValidTabModifiesListA", ID_MODIFY_EXACTMATCH, {u"red"}, {}, {}, {}, {u"[red]"}, {}, {}, {}, {}, {}, {}, -1},
    };
    // Returned by reference to the static table, so every test shares one copy.
    return cases;
}

// Counts every notice of any kind; the test only needs at least one when the list or its highlight
// changed.
struct ChangeCounter final : IRowStateListener {
    void OnItemCountChanged(int) override { ++notices; }
    void OnHighlightChanged(int, int) override { ++notices; }
    void OnRowsChanged() override { ++notices; }
    int notices = 0;
};

class ListCommandsTest : public ::testing::Test {
protected:
    // Same setup as the fixture header: this file's profile becomes the application profile and
    // every list joins the one undo history.
    void SetUp() override {
        SetAppProfile(&m_profile);
        for (CKeywordListModel& list : m_lists) m_history.Attach(list);
    }
    void TearDown() override { SetAppProfile(nullptr); }

    CommandContext Context(int tab) {
        // The lists are filled in by the loop below, so the context always holds all kListCount
        // lists in index order.
        CommandContext ctx{{}, tab, nullptr, m_progress};
        for (int i = 0; i < CommandContext::kListCount; ++i) ctx.lists[std::size_t(i)] = &m_lists[std::size_t(i)];
        return ctx;
    }

    CModalSeamScope m_seam;
    CMemoryProfile m_profile;
    CQuietProgress m_progress;
    CUndoHistory m_history;
    std::array<CKeywordListModel, CommandContext::kListCount> m_lists;
};

} // namespace

// Each command runs the way the main window runs it: as one undo step, which
// gives back exactly the list before it and then exactly its result; a
// command that changed nothing leaves no step.
TEST_F(ListCommandsTest, EveryCommandThroughItsDialogAsOneUndoStep) {
    for (const CommandCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // One fixture runs every case, so the seam, the profile and all lists are reset first;
        // otherwise queued scripts, stored settings or phrases from the previous case would leak
        // in.
        m_seam->Reset();
        m_profile = CMemoryProfile();
        for (CKeywordListModel& list : m_lists) {
            list.FillUnrecorded({});
        }
        // Seeded after the reset. For example, DeleteMoreThanN starts with Word Count 5 and
        // expects 2 afterwards, showing the dialog overwrote it.
        for (const Stored& s : c.storedBefore) m_profile.Set(s.section, s.entry, s.value);

        // Mirrors the tab rule under test: tab -1 falls back to list 0, and tab 3 uses list 3.
        const int listIndex = c.tab >= 0 && c.tab < CommandContext::kListCount ? c.tab : 0;
        CKeywordListModel& list = m_lists[std::size_t(listIndex)];
        list.FillUnrecorded(c.before);
        list.RefreshItemCount();
        // The list is filled and highlighted before the listener is attached, so setup notices are
        // not counted.
        for (int row : c.highlightedBefore) list.SetSelected(row, true);
        ChangeCounter counter;
        // Only the list the command should act on is watched.
        list.SetListener(&counter);
        // Queued dialogs and message box answers are consumed in order; a dialog or box with
        // nothing queued shows up in UnexpectedCount, checked below.
        for (const DialogScript& script : c.dialogs) m_seam->QueueDialog(script);
        for (int answer : c.answers) m_seam->QueueMessageBoxAnswer(answer);

        CommandContext ctx = Context(c.tab);
        // Every listed id is handled, so this returns true even for cancelled dialogs and empty
        // lists.
        EXPECT_TRUE(RunCommandStep(c.id, ctx));
        // Detached right away because counter is a local that dies at the end of this iteration
        // while the list lives on.
        list.SetListener(nullptr);

        EXPECT_EQ(list.Phrases().ToArray(), c.after);
        // The view's row count must match the phrase count after any command, including commands
        // that delete rows.
        EXPECT_EQ(list.GetItemCount(), int(list.Phrases().size())) << "the view must follow the array";
        EXPECT_EQ(HighlightedRows(list), c.highlightedAfter);
        // A notice is required only if phrases or highlight differ; DeleteAllNo changes nothing,
        // so zero notices pass there.
        if (list.Phrases().ToArray() != c.before || HighlightedRows(list) != c.highlightedBefore) {
            EXPECT_GT(counter.notices, 0) << "the view was not told of the change";
        }
        // All other lists were emptied and must stay empty, which shows the command touched only
        // the chosen list.
        for (int i = 0; i < CommandContext::kListCount; ++i) {
            if (i == listIndex) continue;
            EXPECT_TRUE(m_lists[std::size_t(i)].Phrases().empty()) << "list " << i;
        }

        const std::vector<ShownMessage>& shown = m_seam->ShownMessages();
        // ASSERT rather than EXPECT, so the loop below never indexes past c.messages.
        ASSERT_EQ(shown.size(), c.messages.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.messages[i].text);
            // The mask keeps only the button-type bits, so icon or other flags on the box do not
            // affect the match.
            EXPECT_EQ(shown[i].type & MB_TYPEMASK, c.messages[i].type);
        }
        // Compared as a whole ordered list; the empty-list cases expect no title at all, showing
        // that no dialog opened.
        EXPECT_EQ(m_seam->ShownDialogTitles(), c.titles);
        for (const Stored& s : c.stored) {
            SCOPED_TRACE(s.section + "/" + s.entry);
            ASSERT_TRUE(m_profile.Has(s.section, s.entry));
            // Values are compared as CMemoryProfile::Value, so the expected type matters too: an
            // int 2 and the string "2" are not equal.
            EXPECT_EQ(m_profile.Values().at({s.section, s.entry}), s.value);
        }
        for (const std::string& key : c.notStored) {
            // Splits at the first slash, so "Settings/Word Count" becomes section "Settings" and
            // entry "Word Count".
            const std::size_t slash = key.find('/');
            EXPECT_FALSE(m_profile.Has(key.substr(0, slash), key.substr(slash + 1))) << key;
        }
        EXPECT_EQ(m_seam->UnexpectedCount(), 0);

        // A command whose edits cancel out (copies added, then removed as
        // duplicates) may leave a step; undo and redo must still be exact.
        const bool changed = list.Phrases().ToArray() != c.before || HighlightedRows(list) != c.highlightedBefore;
        if (changed) {
            // A change must leave exactly one step; an unchanged list may have zero steps or one,
            // as the comment above allows.
            ASSERT_EQ(m_history.UndoCount(list), 1u);
        }
        ASSERT_LE(m_history.UndoCount(list), 1u);
        // No step means nothing to undo, so the undo and redo checks are skipped.
        if (m_history.UndoCount(list) == 0) continue;
        // The step is named after the command id via CommandStepName.
        EXPECT_EQ(m_history.UndoName(list), CommandStepName(c.id));
        // Undo must restore the phrases, the highlight and the view's item count; redo must then
        // bring back exactly the command's result.
        ASSERT_TRUE(m_history.Undo(list));
        EXPECT_EQ(list.Phrases().ToArray(), c.before);
        EXPECT_EQ(HighlightedRows(list), c.highlightedBefore);
        EXPECT_EQ(list.GetItemCount(), int(c.before.size()));
        ASSERT_TRUE(m_history.Redo(list));
        EXPECT_EQ(list.Phrases().ToArray(), c.after);
        EXPECT_EQ(HighlightedRows(list), c.highlightedAfter);
        EXPECT_EQ(list.GetItemCount(), int(c.after.size()));
    }
}

TEST_F(ListCommandsTest, OtherCommandIdsAreNotHandled) {
    CommandContext ctx = Context(0);
    // These ids belong to other handlers or to none, including 0 and -1; RunListCommand must
    // refuse all of them.
    for (int id : std::vector<int>{ID_SORT_ASCENDING, ID_MULTIPLY_MISSPELL, ID_MULTIPLY_RECOMBINE, ID_EXPORT_ALL_FILE,
                   ID_ADD_KEYWORDS, ID_CONFIG_COLORSFONT, 0, -1})
        EXPECT_FALSE(RunListCommand(id, ctx)) << id;
    // A refused id must not open any dialog.
    EXPECT_TRUE(m_seam->ShownDialogTitles().empty());
}

// A long pass reports its status text and stops where Cancel was pressed.
TEST_F(ListCommandsTest, ProgressAndCancelReachTheOperation) {
    // In this test a progress object built with 2 stops the pass after two rows: a to d becomes A,
    // B, c, d.
    CScriptedProgress progress(2);
    CommandContext ctx{{}, 0, nullptr, progress};
    for (int i = 0; i < CommandContext::kListCount; ++i) ctx.lists[std::size_t(i)] = &m_lists[std::size_t(i)];
    // The command is run directly rather than as a step, so only the operation's own use of
    // progress is tested.
    m_lists[0].FillUnrecorded({u"a", u"b", u"c", u"d"});
    m_lists[0].RefreshItemCount();
    ASSERT_TRUE(RunListCommand(ID_MODIFY_UPPERCASE, ctx));
    EXPECT_EQ(m_lists[0].Phrases().ToArray(), (CStringArray{u"A", u"B", u"c", u"d"}));
    EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Changing Case..."}));
    // Every progress window that was opened is closed again, even when the pass was cancelled.
    EXPECT_EQ(progress.m_creates, progress.m_destroys);
}
