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
    EXPECT_EQ(list.m_arKeywords, (CStringArray{u"a", u"b", u"c"}));
    ASSERT_TRUE(history.Undo(list));
    EXPECT_EQ(list.m_arKeywords, (CStringArray{u"b", u"a", u"c"}));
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
    EXPECT_TRUE(list.m_arKeywords.empty());
    EXPECT_FALSE(history.CanUndo(list));
    ASSERT_TRUE(history.Redo(list));
    ASSERT_TRUE(history.Redo(list));
    EXPECT_EQ(list.m_arKeywords, (CStringArray{u"b", u"a", u"c"}));
    EXPECT_TRUE(list.IsSelected(0));
}

TEST(UndoHistory, StepsOfEachListAreUndoneOnThatListOnly) {
    CKeywordListModel a, b;
    CUndoHistory history;
    history.Push(a, Record(a, u"A", [&] { a.AppendRows({u"x"}); }));
    history.Push(b, Record(b, u"B", [&] { b.AppendRows({u"y"}); }));
    ASSERT_TRUE(history.Undo(a));
    EXPECT_TRUE(a.m_arKeywords.empty());
    EXPECT_EQ(b.m_arKeywords, CStringArray{u"y"});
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
            CPhrasesChanged changes;
            for (std::size_t i = 0; i < l.m_arKeywords.size(); ++i) {
                changes.Add(i, l.m_arKeywords[i]);
                l.m_arKeywords[i][0] = char16_t(l.m_arKeywords[i][0] - 32);
            }
            l.CommitPhraseChanges(std::move(changes));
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
    EXPECT_EQ(a.m_arKeywords[0][0], u'A');
    history.Push(a, Record(a, u"a2", [&] { a.AppendRows({u"new"}); }));
    EXPECT_EQ(history.UndoName(a), u"a2");

    // A step bigger than the whole cap is not kept, nor are older ones.
    history.SetCapBytes(one / 2);
    history.Push(b, Record(b, u"b3", [&] { DeleteAllEntries(b); }));
    EXPECT_FALSE(history.CanUndo(b));
    EXPECT_TRUE(b.m_arKeywords.empty());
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
    EXPECT_TRUE(a.m_arKeywords.empty());
    EXPECT_EQ(a.GetSelectedCount(), 0);
    ASSERT_TRUE(history.Redo(a));
    EXPECT_EQ(a.m_arKeywords, (CStringArray{u"x", u"y"}));
    EXPECT_TRUE(a.IsSelected(1));

    {
        CEditScope step(b, u"Add");
        b.AppendRows({u"z"});
    }
    // A raw fill the history did not see: a's steps no longer fit a.
    a.m_arKeywords = {u"other"};
    a.RefreshItemCount();
    EXPECT_FALSE(history.CanUndo(a));
    EXPECT_FALSE(history.CanRedo(a));
    EXPECT_TRUE(history.CanUndo(b));
    ASSERT_TRUE(history.Undo(b));
    EXPECT_TRUE(b.m_arKeywords.empty());
}

} // namespace
