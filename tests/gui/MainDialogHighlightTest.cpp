// A highlight belongs to its entry: through the real main window, entries
// highlighted by a term stay highlighted when the list is sorted by a click
// on its header, and "Delete > Only Highlighted Entries" removes exactly them.
#include "MainDialogFixture.h"

#include "controls/HeaderCtrlEx.h"
#include "core/CharClass.h"

#include <QTest>

#include <algorithm>

namespace {

// Collects the highlighted entries' texts and sorts them with the string type's own ordering, so
// the comparison ignores row order, which the header sort changes; uppercase sorts first, which is
// why "Insurance brokers" leads the expected list.
CStringArray HighlightedTexts(const CKeywordListModel& model) {
    CStringArray out;
    model.GetHighlightedEntries(out);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(MainDialogTest, HighlightedEntriesStayHighlightedThroughAHeaderSortAndAreTheOnesDeleted) {
    ModalSeam& modal = ModalSeam::Instance();
    Fill(0, {u"car insurance", u"blue shoes", u"home insurance quote", u"red shoes", u"Insurance brokers",
             u"cheap flights", u"travel insurance", u"zebra print"});
    CInputKeywordList& list = dlg->KeywordList(0);

    // The term dialog and the popup answer are queued before the click because both run inside it:
    // the script types "insurance" into control 1016 and presses OK, and the popup runner triggers
    // the word-anywhere item.
    modal.QueueDialog(DialogScript().SetText(1016, u"insurance").Press(IDOK));
    nextMenuAnswer = ID_HIGHLIGHT_WORDANYWHERE;
    Click(IDC_BTN_HIGHLIGHT);
    const CStringArray insurance{u"Insurance brokers", u"car insurance", u"home insurance quote",
                                 u"travel insurance"};
    // Four of the eight entries match, "Insurance brokers" among them, so the match ignores case.
    ASSERT_EQ(HighlightedTexts(list.Model()), insurance);

    CXTHeaderCtrlEx* header = list.GetHeaderCtrl();
    // Each click sorts by column 1 again; the order check follows IsSortAscending, so it holds
    // whichever direction a click picks, and the highlighted texts must come through unchanged.
    for (int click = 0; click < 2; ++click) {
        const QPoint at(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        const CStringArray& phrases = list.Phrases().ToArray();
        ASSERT_TRUE(std::is_sorted(phrases.begin(), phrases.end(), [&](const CString& a, const CString& b) {
            return list.IsSortAscending() ? CompareFoldedAZ(a, b) < 0 : CompareFoldedAZ(a, b) > 0;
        })) << "click " << click;
        EXPECT_EQ(HighlightedTexts(list.Model()), insurance) << "click " << click;
    }

    // Deleting through the popup must leave exactly the four unmatched entries; they are sorted
    // before comparing because the list keeps whatever order the last click chose.
    nextMenuAnswer = ID_DELETE_HIGHLIGHTED;
    Click(IDC_BTN_DELETE);
    CStringArray left = list.Phrases().ToArray();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (CStringArray{u"blue shoes", u"cheap flights", u"red shoes", u"zebra print"}));
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

} // namespace
