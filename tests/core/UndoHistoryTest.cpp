// The history of steps over several lists: redo cleared by a new step, the
// shared memory cap dropping the oldest steps, highlight gestures merging.
#include "KeywordListModel.h"
#include "operations/DeleteOperations.h"
#include "operations/HighlightOperations.h"
#include "undo/EditScope.h"
#include "undo/UndoHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace std::chrono_literals;

// Records one step on `list` by running `edit`.
template <class Edit>
CUndoStep Record(CKeywordListModel& list, const CString& name, Edit edit,
                 CUndoStep::Merge merge = CUndoStep::Merge::Never,
                 CUndoStep::Clock::time_point time = CUndoStep::Clock::time_point{}) {
    CUndoStep step;
    step.m_name = name;
    step.m_merge = merge;
    step.m_time = time;
    list.BeginRecording(&step.m_changes);
    edit();
    list.EndRecording();
    return step;
}

CStringArray Phrases(int n, const std::u16string& prefix = u"p") {
    CStringArray out;
    for (int i = 0; i < n; ++i) {
        const std::string digits = std::to_string(i);
        out.push_back(prefix + CString(digits.begin(), digits.end()) + u" some longer phrase text");
    }
    return out;
}

TEST(UndoHistory, UndoRedoWalkTheStepsAndANewStepDropsRedo) {
    CKeywordListModel list;
    CUndoHistory history;
    EXPECT_FALSE(history.CanUndo(list));
    EXPECT_FALSE(history.Undo(list));

    history.Push(list, Record(list, u"Add", [&] { list.AppendRows({u"b", u"a", u"c"}); }));
    history.Push(list, Record(list, u"Sort", [&] { SortListPhrases(list, true, false); }));
    history.Push(list, Record(list, u"Delete", [&] { DeleteAllEntries(list); }));
    EXPECT_EQ(history.UndoName(list), u"Delete");

    ASSERT_TRUE(history.Undo(list));
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"a", u"b", u"c"}));
    ASSERT_TRUE(history.Undo(list));
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"b", u"a", u"c"}));
    EXPECT_EQ(history.UndoName(list), u"Add");
    EXPECT_EQ(history.RedoName(list), u"Sort");
    EXPECT_EQ(history.RedoCount(list), 2u);

    // A step that changes nothing adds nothing and keeps redo.
    EXPECT_FALSE(history.Push(list, Record(list, u"Nothing", [&] { SelectNone(list); })));
    EXPECT_EQ(history.RedoCount(list), 2u);

    history.Push(list, Record(list, u"Highlight", [&] { list.SetSelected(0, true); }));
    EXPECT_FALSE(history.CanRedo(list));
    EXPECT_EQ(history.UndoName(list), u"Highlight");
    ASSERT_TRUE(history.Undo(list));
    ASSERT_TRUE(history.Undo(list));
    EXPECT_TRUE(list.Phrases().empty());
    EXPECT_FALSE(history.CanUndo(list));
    ASSERT_TRUE(history.Redo(list));
    ASSERT_TRUE(history.Redo(list));
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"b", u"a", u"c"}));
    EXPECT_TRUE(list.IsSelected(0));
}

TEST(UndoHistory, StepsOfEachListAreUndoneOnThatListOnly) {
    CKeywordListModel a, b;
    CUndoHistory history;
    history.Push(a, Record(a, u"A", [&] { a.AppendRows({u"x"}); }));
    history.Push(b, Record(b, u"B", [&] { b.AppendRows({u"y"}); }));
    ASSERT_TRUE(history.Undo(a));
    EXPECT_TRUE(a.Phrases().empty());
    EXPECT_EQ(b.Phrases().ToArray(), CStringArray{u"y"});
    EXPECT_FALSE(history.CanUndo(a));
    EXPECT_TRUE(history.CanUndo(b));
}

TEST(UndoHistory, TheMemoryCapDropsTheOldestStepsOfAnyList) {
    CKeywordListModel a, b;
    a.AppendRows(Phrases(1000, u"a"));
    b.AppendRows(Phrases(1000, u"b"));
    CUndoHistory history;
    // Each step keeps about 1000 changed phrases.
    const auto upper = [](CKeywordListModel& l) {
        return [&l] {
            l.EditPhrasesInPlace([](CEditablePhrases arr, CPhrasesChanged* changes) {
                for (std::size_t i = 0; i < arr.size(); ++i) {
                    if (changes) changes->Add(i, arr[i]);
                    CString raised(arr[i]);
                    raised[0] = char16_t(raised[0] - 32);
                    arr.Set(i, raised);
                }
                return 0;
            });
        };
    };
    history.Push(a, Record(a, u"a1", upper(a)));
    const std::size_t one = history.Bytes();
    history.Push(b, Record(b, u"b1", [&] { b.SetSelected(3, true); }));
    history.Push(b, Record(b, u"b2", upper(b)));
    EXPECT_GT(history.Bytes(), 2 * one - one / 10);

    // Room for one big step and a half: the oldest, a1 on list A, goes.
    history.SetCapBytes(one + one / 2);
    EXPECT_FALSE(history.CanUndo(a));
    EXPECT_EQ(history.UndoCount(b), 2u);
    EXPECT_LE(history.Bytes(), history.CapBytes());
    // The list itself is untouched and still works.
    EXPECT_EQ(a.Phrases()[0][0], u'A');
    history.Push(a, Record(a, u"a2", [&] { a.AppendRows({u"new"}); }));
    EXPECT_EQ(history.UndoName(a), u"a2");

    // A step bigger than the whole cap is not kept, nor are older ones.
    history.SetCapBytes(one / 2);
    history.Push(b, Record(b, u"b3", [&] { DeleteAllEntries(b); }));
    EXPECT_FALSE(history.CanUndo(b));
    EXPECT_TRUE(b.Phrases().empty());
    EXPECT_LE(history.Bytes(), history.CapBytes());
}

TEST(UndoHistory, HighlightGesturesWithinASecondMergeIntoOneStep) {
    CKeywordListModel list;
    list.AppendRows(Phrases(200));
    CUndoHistory history;
    const auto t0 = CUndoStep::Clock::now();
    const auto gesture = CUndoStep::Merge::HighlightGesture;
    const auto click = [&](int row, CUndoStep::Clock::time_point t) {
        history.Push(list, Record(list, u"Highlight", [&] { list.SetSelected(row, !list.IsSelected(row)); }, gesture, t));
    };
    click(5, t0);
    click(150, t0 + 600ms);
    click(7, t0 + 1500ms); // within a second of the previous click
    EXPECT_EQ(history.UndoCount(list), 1u);
    click(9, t0 + 2600ms); // more than a second later: a step of its own
    EXPECT_EQ(history.UndoCount(list), 2u);

    ASSERT_TRUE(history.Undo(list));
    EXPECT_EQ(list.GetSelectedCount(), 3);
    ASSERT_TRUE(history.Undo(list));
    EXPECT_EQ(list.GetSelectedCount(), 0);
    ASSERT_TRUE(history.Redo(list));
    EXPECT_TRUE(list.IsSelected(5) && list.IsSelected(150) && list.IsSelected(7));

    // After an undo or redo the next gesture starts a step of its own.
    click(11, t0 + 2700ms);
    EXPECT_EQ(history.UndoCount(list), 2u);
    EXPECT_FALSE(history.CanRedo(list));

    // Clicks that cancel each other out leave no step.
    click(20, t0 + 5000ms);
    click(20, t0 + 5100ms);
    EXPECT_EQ(history.UndoCount(list), 2u);

    // A command between gestures is never merged into.
    history.Push(list, Record(list, u"Invert", [&] { InvertSelection(list); }));
    click(30, t0 + 5200ms);
    EXPECT_EQ(history.UndoCount(list), 4u);
}

TEST(UndoHistory, AScopeMakesOneStepPerChangedListAndAnEditOutsideAnyScopeForgetsTheList) {
    CUndoHistory history;
    CKeywordListModel a, b, loose;
    history.Attach(a);
    history.Attach(b);
    std::array<CKeywordListModel*, 3> lists{&a, &b, &loose};
    {
        CEditScope outer(lists, u"Outer");
        a.AppendRows({u"x", u"y"});
        {
            // The outer scope already records `a`: the inner one leaves it to it.
            CEditScope inner(a, u"Inner");
            a.SetSelected(1, true);
        }
        EXPECT_EQ(history.UndoCount(a), 0u);
        loose.AppendRows({u"nobody keeps this"});
    }
    EXPECT_EQ(history.UndoCount(a), 1u);
    EXPECT_EQ(history.UndoName(a), u"Outer");
    EXPECT_FALSE(history.CanUndo(b)) << "b did not change";
    ASSERT_TRUE(history.Undo(a));
    EXPECT_TRUE(a.Phrases().empty());
    EXPECT_EQ(a.GetSelectedCount(), 0);
    ASSERT_TRUE(history.Redo(a));
    EXPECT_EQ(a.Phrases().ToArray(), (CStringArray{u"x", u"y"}));
    EXPECT_TRUE(a.IsSelected(1));

    {
        CEditScope step(b, u"Add");
        b.AppendRows({u"z"});
    }
    // A raw fill the history did not see: a's steps no longer fit a.
    a.FillUnrecorded({u"other"});
    a.RefreshItemCount();
    EXPECT_FALSE(history.CanUndo(a));
    EXPECT_FALSE(history.CanRedo(a));
    EXPECT_TRUE(history.CanUndo(b));
    ASSERT_TRUE(history.Undo(b));
    EXPECT_TRUE(b.Phrases().empty());
}

// A step that does not fit the list it would be applied to (the list was
// changed behind the history's back) is never applied: the list stays as it
// is and its history goes, so that no later step meets the wrong rows either.
TEST(UndoHistory, AStepThatDoesNotFitItsListIsDroppedWithTheListsHistoryAndNeverApplied) {
    struct Case {
        const char* name;
        CListChange change;
        bool undo;
    };
    const std::vector<Case> cases = {
        {"order of another length", CRowsReordered{{1, 0, 3, 2}}, true},
        {"append of another length", CRowsAppended{1, {}, 1}, true},
        {"removed rows past the end", CRowsRemoved{{1, 7}, {u"x", u"y"}, {0}}, true},
        {"changed phrase past the end", CPhrasesChanged{{0, 3}, {u"x", u"y"}}, true},
        {"flags past the end", CFlagsToggled{0, {std::uint64_t(1) << 9}}, true},
        {"clear taken back on a list that is not empty", CListCleared{{u"x"}, {0}}, true},
        {"append done again on a list of another length", CRowsAppended{1, {u"x"}, 1}, false},
        {"removal done again past the end", CRowsRemoved{{0, 3}, {}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordListModel list;
        list.FillUnrecorded({u"a", u"b", u"c"});
        CUndoHistory history;
        history.Push(list, Record(list, u"Add", [&] { list.AppendRows({u"d"}); }));
        ASSERT_TRUE(history.Undo(list)); // the list: a b c; "Add" may be done again
        if (c.undo) {
            CUndoStep wrong;
            wrong.m_name = u"Wrong";
            wrong.m_changes.push_back(c.change);
            history.Push(list, std::move(wrong));
            EXPECT_FALSE(history.Undo(list));
        } else {
            // Done again on a list of another shape than it left.
            CUndoStep undone;
            undone.m_changes.push_back(c.change);
            EXPECT_FALSE(undone.Fits(list.PhraseCount(), false));
            continue;
        }
        EXPECT_TRUE(history.LastStepDidNotFit());
        EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"a", u"b", u"c"}));
        EXPECT_EQ(list.GetSelectedCount(), 0);
        EXPECT_FALSE(history.CanUndo(list));
        EXPECT_FALSE(history.CanRedo(list));
    }
}

TEST(UndoHistory, EveryRecordedStepFitsTheListItWasRecordedOn) {
    CKeywordListModel list;
    list.FillUnrecorded({u"b", u"a", u"c", u"a"});
    const CUndoStep step = Record(list, u"Mixed", [&] {
        list.SetSelected(1, true);
        SortListPhrases(list, true, false);
        list.AppendRows({u"z"});
        RemoveListDuplicates(list);
        list.ReplaceRows({u"q"});
    });
    EXPECT_TRUE(step.Fits(list.PhraseCount(), true));
    EXPECT_FALSE(step.Fits(list.PhraseCount() + 1, true));
}

// A pass cancelled in a later stage takes back what its earlier stages did.
TEST(ListAttempt, EditsAreTakenBackUnlessKept) {
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "inside a record" : "alone");
        CKeywordListModel list;
        list.FillUnrecorded({u"b", u"a", u"b"});
        list.SetSelected(2, true);
        CListChanges outer;
        if (recording) list.BeginRecording(&outer);
        {
            CListAttempt attempt(list);
            list.AppendRows({u"c", u"a"});
            RemoveListDuplicates(list);
            EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"a", u"b", u"c"}));
        }
        EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"b", u"a", u"b"}));
        EXPECT_TRUE(list.IsSelected(2));
        EXPECT_EQ(list.GetSelectedCount(), 1);
        EXPECT_TRUE(outer.empty());
        EXPECT_EQ(list.IsRecording(), recording);
        {
            CListAttempt attempt(list);
            list.AppendRows({u"c"});
            attempt.Keep();
        }
        EXPECT_EQ(list.PhraseCount(), 4u);
        EXPECT_EQ(outer.size(), recording ? 1u : 0u);
        list.EndRecording();
    }
}

} // namespace
