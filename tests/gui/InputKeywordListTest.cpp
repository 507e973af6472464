// The keyword list control: columns and header, row colours, sorting by
// header clicks and commands, the settings it keeps, and highlight by mouse
// and keyboard acting on the model.
#include "ListTestSupport.h"

#include "controls/HeaderCtrlEx.h"
#include "controls/ListCtrlExModel.h"
#include "core/operations/DeleteOperations.h"
#include "core/operations/MatchTypeOperations.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

namespace {

// Walks the model's highlight flags by calling GetNextSelected from -1, so row 0 is considered
// first, and stops at the first negative result; the rows come back in the order the model yields
// them.
std::vector<int> Highlighted(const CKeywordListModel& m) {
    std::vector<int> rows;
    for (int r = m.GetNextSelected(-1); r >= 0; r = m.GetNextSelected(r)) rows.push_back(r);
    return rows;
}

// Builds n phrases "keyword 0" to "keyword n-1", widening each character of the narrow string into
// the array's element type; n of 0 gives an empty array.
CStringArray Numbered(int n) {
    CStringArray out;
    for (int i = 0; i < n; ++i) {
        const std::string s = "keyword " + std::to_string(i);
        out.emplace_back(s.begin(), s.end());
    }
    return out;
}

using ListControl = ListFixture;

// The number column is frozen at 100 pixels while Keywords stays interactive, and the 50-pixel
// minimum is held both by the header's own GetMinWidth and by Qt's minimumSectionSize.
TEST_F(ListControl, CreatesTheNumberAndKeywordsColumns) {
    CXTHeaderCtrlEx* header = m_list->GetHeaderCtrl();
    ASSERT_EQ(header->count(), 2);
    EXPECT_EQ(m_list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
    EXPECT_EQ(m_list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Keywords"));
    EXPECT_EQ(header->sectionSize(0), 100);
    EXPECT_TRUE(header->IsColumnFrozen(0));
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(header->GetMinWidth(), 50);
    EXPECT_EQ(header->minimumSectionSize(), 50);
    EXPECT_TRUE(header->font().bold());
    EXPECT_EQ(m_list->objectName(), QStringLiteral("800"));
    EXPECT_EQ(m_list->GetItemCount(), 0);
}

// Without a parent window CreateList fails and adds no header sections, so a failed creation
// leaves a list with zero columns rather than a half-built one.
TEST_F(ListControl, CreationNeedsAParent) {
    CInputKeywordList orphan;
    EXPECT_FALSE(orphan.CreateList(nullptr));
    EXPECT_EQ(orphan.GetHeaderCtrl()->count(), 0) << "no columns without a window";
}

TEST_F(ListControl, KeywordsColumnTakesTheRestOfTheWidth) {
    CXTHeaderCtrlEx* header = m_list->GetHeaderCtrl();
    const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list.get());
    for (int width : {400, 640, 260}) {
        m_list->resize(width, 300);
        QApplication::processEvents();
        // The Keywords column fills what is left after the scroll bar and the fixed 100-pixel
        // column: a 396-pixel contents width with a 16-pixel scroll bar gives 396 - 16 - 100 =
        // 280.
        EXPECT_EQ(header->sectionSize(1), m_list->contentsRect().width() - scrollBar - 100) << width;
        EXPECT_EQ(header->sectionSize(0), 100) << width;
    }
    // Too narrow to give the column more than the minimum: it keeps its width.
    const int before = header->sectionSize(1);
    // Here the space left for Keywords is at most 40 pixels, below the 50-pixel minimum, so the
    // column is not shrunk and keeps the width it had before.
    m_list->resize(100 + scrollBar + 40, 300);
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(1), before);
}

// Drags the right edge of `column` by `dx` pixels.
void DragColumnEdge(QHeaderView* header, int column, int dx) {
    // The press goes on the section's last pixel, one short of its right edge, so that it lands on
    // the resize handle of this section and not on the next one.
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    // The drag moves in four steps with integer division: a dx of -40 moves by -10, -20, -30 and
    // then -40.
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(header->viewport(), from + QPoint(dx * step / 4, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(dx, 0));
}

// A drag of -400 would go far below the minimum and is clamped at 50, while the frozen number
// column ignores the drag on its edge.
TEST_F(ListControl, DragsStopAtTheMinimumWidthAndLeaveTheFrozenColumnAlone) {
    CXTHeaderCtrlEx* header = m_list->GetHeaderCtrl();
    const int keywords = header->sectionSize(1);
    DragColumnEdge(header, 1, -40);
    EXPECT_EQ(header->sectionSize(1), keywords - 40) << "an ordinary drag resizes";
    DragColumnEdge(header, 1, -400);
    EXPECT_EQ(header->sectionSize(1), 50);
    DragColumnEdge(header, 0, 60);
    EXPECT_EQ(header->sectionSize(0), 100);
}

// Destroying the list writes its layout to the fixture's List-A section as name:w<width> pairs,
// with f marking the frozen column.
TEST_F(ListControl, ColumnsLayoutIsStoredWhenTheListGoesAway) {
    m_list->GetHeaderCtrl()->resizeSection(1, 340);
    m_list.reset();
    EXPECT_EQ(m_profile.GetProfileString("List-A", "Columns", u"?"), u"#:w100f,Keywords:w340");
}

// Even a list that was never created writes its colours, to the default List Ctrls section, but it
// writes no Columns entry because it has no header to describe.
TEST_F(ListControl, ListNeverCreatedStoresColoursButNoLayout) {
    { CInputKeywordList list; }
    EXPECT_EQ(ProfileInt("List Ctrls", "Row Back Odd"), 0x00D0FFD0);
    EXPECT_FALSE(m_profile.Has("List Ctrls", "Columns"));
}

TEST_F(ListControl, DefaultColoursAreStoredWhenTheListGoesAwayButNotTheFont) {
    m_list.reset();
    const struct {
        const char* entry;
        int value;
    } expected[] = {{"Row Text Odd", 0},           {"Row Text Even", 0},         {"Row Text Special", 0},
                    {"Row Back Odd", 0x00D0FFD0}, {"Row Back Even", 0x00FFFFFF}, {"Row Back Special", 0x00EBEBFF}};
    // Colours are stored as 0x00BBGGRR integers, so 0x00EBEBFF is the special background with red
    // at FF and green and blue at EB.
    for (const auto& e : expected) EXPECT_EQ(ProfileInt("List-A", e.entry), e.value) << e.entry;
    // The font is written only when one has been set, so a fresh profile gets no font entries.
    EXPECT_FALSE(m_profile.Has("List-A", "Font lfHeight"));
    EXPECT_FALSE(m_profile.Has("List-A", "Font Color"));
}

TEST_F(ListControl, SectionIsListCtrlsUntilSet) {
    CInputKeywordList list;
    EXPECT_EQ(list.GetRegistrySection(), "List Ctrls");
    list.SetRegistrySection("List-F");
    EXPECT_EQ(list.GetRegistrySection(), "List-F");
}

// Rows are counted from 1 when choosing the colour pair, so row index 0 is odd and gets the light
// green background, while index 1 is even and gets white.
TEST_F(ListControl, RowsTakeAlternatingColourPairsOnAFreshProfile) {
    SetPhrases(Numbered(4));
    const QColor lightGreen(208, 255, 208);
    for (int column : {0, 1}) {
        EXPECT_EQ(m_list->GetCellColors(0, column).back, lightGreen) << "row 1 is an odd row";
        EXPECT_EQ(m_list->GetCellColors(1, column).back, QColor(Qt::white));
        EXPECT_EQ(m_list->GetCellColors(2, column).back, lightGreen);
        EXPECT_EQ(m_list->GetCellColors(0, column).text, QColor(Qt::black));
        EXPECT_EQ(m_list->GetCellColors(1, column).text, QColor(Qt::black));
    }
    // A highlighted row ignores its stored pair and takes the palette's Highlight and
    // HighlightedText colours.
    m_list->Model().SetSelected(1, true);
    EXPECT_EQ(m_list->GetCellColors(1, 1).back, m_list->palette().color(QPalette::Highlight));
    EXPECT_EQ(m_list->GetCellColors(1, 1).text, m_list->palette().color(QPalette::HighlightedText));
}

TEST_F(ListControl, TheSortedColumnsTextStaysReadableOnADarkPalette) {
    SetPhrases(Numbered(2));
    m_list->SortByColumn(1, true);
    // On the light palette the stored black text stays.
    EXPECT_EQ(m_list->GetCellColors(0, 1).text, QColor(Qt::black));
    QPalette dark = m_list->palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    m_list->setPalette(dark);
    // The sorted column is drawn on the palette's Base colour darkened by 8 per channel, so a base
    // of 30 gives 22, and on that dark shade its text turns white.
    EXPECT_EQ(m_list->GetCellColors(0, 1).back, QColor(22, 22, 22));
    EXPECT_EQ(m_list->GetCellColors(0, 1).text, QColor(Qt::white));
    // The other column keeps its stored pair.
    EXPECT_EQ(m_list->GetCellColors(0, 0).text, QColor(Qt::black));
    EXPECT_EQ(m_list->GetCellColors(0, 0).back, QColor(208, 255, 208));
}

TEST_F(ListControl, StoredColoursAndFontAreReadAtCreation) {
    // In 0x00BBGGRR form 0x000000FF is pure red and 0x00FF0000 is pure blue, which the checks
    // below expect back as QColor(255, 0, 0) and QColor(0, 0, 255).
    m_profile.Set("List-B", "Row Back Odd", int(0x000000FF)); // red
    m_profile.Set("List-B", "Row Text Even", int(0x00FF0000)); // blue
    m_profile.Set("List-B", "Font lfHeight", -20);
    m_profile.Set("List-B", "Font lfFaceName", CString(u"Courier New"));
    CInputKeywordList list;
    list.SetRegistrySection("List-B");
    ASSERT_TRUE(list.CreateList(m_window.get()));
    // The model is filled first and RefreshItemCount is called afterwards, so that the view's row
    // count matches the new contents.
    list.Model().FillUnrecorded(Numbered(2));
    list.RefreshItemCount();
    EXPECT_EQ(list.GetCellColors(0, 1).back, QColor(255, 0, 0));
    EXPECT_EQ(list.GetCellColors(1, 1).text, QColor(0, 0, 255));
    // The stored lfHeight of -20 comes back as a pixel size of 20.
    EXPECT_EQ(list.GetListFont().pixelSize(), 20);
    EXPECT_EQ(list.GetListFont().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(list.GetListFont().weight(), 800);
}

TEST_F(ListControl, SortedColumnIsShadedAfterTheFirstSort) {
    SetPhrases(Numbered(4));
    // Until the first sort the header reports no sorted column (-1), and column 1 shows the plain
    // row pair with no shade.
    EXPECT_EQ(m_list->GetHeaderCtrl()->GetSortedColumn(), -1);
    EXPECT_EQ(m_list->GetCellColors(1, 1).back, QColor(Qt::white)) << "no shade before the first sort";

    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, QColor(250, 5, 100));
    m_list->setPalette(palette);
    m_list->SortByColumn(1, true);
    for (int row : {0, 1}) {
        // Each channel of Base is lowered by 8 and clamped at 0: (250, 5, 100) becomes (242, 0,
        // 92). The shade replaces both odd and even backgrounds in the sorted column.
        EXPECT_EQ(m_list->GetCellColors(row, 1).back, QColor(242, 0, 92)) << row;
        EXPECT_EQ(m_list->GetCellColors(row, 1).text, QColor(Qt::black)) << row;
    }
    EXPECT_EQ(m_list->GetCellColors(1, 0).back, QColor(Qt::white)) << "other columns keep their pair";
    m_list->Model().SetSelected(0, true);
    // The highlight still takes precedence over the sorted-column shade.
    EXPECT_EQ(m_list->GetCellColors(0, 1).back, m_list->palette().color(QPalette::Highlight));
}

// Clicks on the header: the sorted column toggles, another column keeps the
// direction of the arrow. A list never sorted has no arrow; its first click sorts ascending.
TEST_F(ListControl, HeaderClicksFollowTheToggleRule) {
    // The expected orders put "Gamma" after "beta", so the phrase comparison ignores case.
    SetPhrases({u"beta", u"alpha two words", u"Gamma", u"a b c"});
    CXTHeaderCtrlEx* header = m_list->GetHeaderCtrl();
    // Clicks the horizontal middle of the section so that the press is not taken as a resize grab
    // on an edge.
    const auto clickHeader = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    struct Step {
        int column;
        int sortColumn;
        bool ascending;
        CStringArray phrases;
    };
    const Step steps[] = {
        {1, 1, true, {u"a b c", u"alpha two words", u"beta", u"Gamma"}}, // first click on Keywords: A to Z
        {1, 1, false, {u"Gamma", u"beta", u"alpha two words", u"a b c"}},
        {0, 0, false, {u"a b c", u"alpha two words", u"beta", u"Gamma"}}, // keeps the arrow's direction
        {0, 0, true, {u"beta", u"Gamma", u"alpha two words", u"a b c"}},
        {1, 1, true, {u"a b c", u"alpha two words", u"beta", u"Gamma"}},
    };
    // Never sorted: no column carries the arrow.
    EXPECT_EQ(m_list->GetSortColumn(), -1);
    EXPECT_EQ(header->GetSortedColumn(), -1);
    for (const Step& s : steps) {
        clickHeader(s.column);
        EXPECT_EQ(m_list->GetSortColumn(), s.sortColumn);
        EXPECT_EQ(m_list->IsSortAscending(), s.ascending);
        EXPECT_EQ(header->GetSortedColumn(), s.sortColumn);
        EXPECT_EQ(header->GetAscending(), s.ascending);
        // Several phrases here share a word count, so for clicks on the number column only the row
        // count is compared and not the order among equal counts.
        if (s.column == 1) EXPECT_EQ(m_list->Phrases().ToArray(), s.phrases);
        else EXPECT_EQ(m_list->Phrases().size(), s.phrases.size());
    }
}

TEST_F(ListControl, FirstClickOnNumberColumnSortsByWordCountAscending) {
    SetPhrases({u"one two three", u"one", u"one two"});
    CXTHeaderCtrlEx* header = m_list->GetHeaderCtrl();
    // x = 20 falls inside the 100-pixel number column. The phrases have 1, 2 and 3 words, so an
    // ascending sort puts them in that order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, header->height() / 2));
    EXPECT_EQ(m_list->GetSortColumn(), 0);
    EXPECT_TRUE(m_list->IsSortAscending());
    EXPECT_EQ(m_list->Phrases().ToArray(), (CStringArray{u"one", u"one two", u"one two three"}));
}

// Passes that leave the rows sorted move the arrow to that order, so the next
// click on the phrases goes the other way.
TEST_F(ListControl, PassesThatSortTheRowsMoveTheArrowToTheirOrder) {
    struct Pass {
        const char* name;
        std::function<void(CInputKeywordList&)> run;
    };
    // The source list holds the phrases that drive RunMultiplyPhraseMatch, and the list under test
    // receives the results.
    CInputKeywordList source;
    source.Model().FillUnrecorded({u"b", u"a"});
    source.RefreshItemCount();
    CQuietProgress quiet;
    const Pass passes[] = {
        {"duplicate removal", [](CInputKeywordList& l) { RunDeleteDuplicates(l.Model()); }},
        {"match type copies",
         [&](CInputKeywordList& l) { RunMultiplyPhraseMatch(source.Model(), &l.Model(), quiet); }},
    };
    for (const Pass& pass : passes) {
        // The duplicated "c" gives duplicate removal something to do. Sorting by column 0 in
        // descending order beforehand ensures that ending up on column 1 ascending can only come
        // from the pass itself.
        SetPhrases({u"c", u"a", u"c"});
        m_list->SortByColumn(0, false);
        pass.run(*m_list);
        EXPECT_EQ(m_list->GetSortColumn(), 1) << pass.name;
        EXPECT_TRUE(m_list->IsSortAscending()) << pass.name;
        EXPECT_EQ(m_list->GetHeaderCtrl()->GetSortedColumn(), 1) << pass.name;
        EXPECT_TRUE(m_list->GetHeaderCtrl()->GetAscending()) << pass.name;
        // Emitting sectionClicked stands in for a real click. Because column 1 is already the
        // sorted column, the toggle rule flips it to descending.
        emit m_list->GetHeaderCtrl()->sectionClicked(1);
        EXPECT_FALSE(m_list->IsSortAscending()) << pass.name;
    }
}

TEST_F(ListControl, SortingMovesEachHighlightWithItsEntry) {
    SetPhrases({u"c", u"a", u"b"});
    m_list->Model().SetSelected(0, true);
    m_list->SortByColumn(1, true);
    EXPECT_EQ(m_list->Phrases().ToArray(), (CStringArray{u"a", u"b", u"c"}));
    // The highlighted "c" started at row 0 and, after the A to Z sort, sits at row 2, so the flag
    // moved with its entry.
    EXPECT_EQ(Highlighted(m_list->Model()), std::vector<int>{2});
    EXPECT_EQ(m_list->GetItemCount(), 3);
}

TEST_F(ListControl, SortingAnEmptyListOnlyMovesTheArrow) {
    m_list->SortByColumn(0, false);
    EXPECT_EQ(m_list->GetHeaderCtrl()->GetSortedColumn(), 0);
    EXPECT_FALSE(m_list->GetHeaderCtrl()->GetAscending());
    EXPECT_EQ(m_list->GetItemCount(), 0);
}

TEST_F(ListControl, ModelStaysConsistentForQtWhileTheListIsUsed) {
    // ModelCheck watches the model's signals through a sort, a shrink from 50 to 10 rows, a
    // re-sort and a clear.
    ModelCheck check(m_list->model());
    SetPhrases(Numbered(50));
    m_list->SortByColumn(1, false);
    m_list->Model().FillUnrecorded(m_list->Phrases().First(10).ToArray());
    m_list->RefreshItemCount();
    m_list->SortByColumn(0, true);
    SetPhrases({});
    EXPECT_EQ(m_list->model()->rowCount(), 0);
    // Google Test evaluates the streamed message only when the expectation fails, so front() is
    // never called on an empty list of failures.
    EXPECT_TRUE(check.Failures().empty()) << check.Failures().front().toStdString();
}

// A thousand rows are more than fit on screen, so scrolling applies. The focus is set so that key
// clicks reach the list.
class ListHighlight : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        SetPhrases(Numbered(1000));
        m_list->setFocus();
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton) {
        const QRect rect = m_list->visualRect(m_list->model()->index(row, 1));
        // This is a fatal assertion inside a helper, so it returns only from Click and the test
        // carries on.
        ASSERT_TRUE(rect.isValid()) << "row " << row << " is not on screen";
        QTest::mouseClick(m_list->viewport(), button, modifiers, rect.center());
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(m_list.get(), Qt::Key(key), modifiers); }
    std::vector<int> Rows() const { return Highlighted(m_list->Model()); }
};

TEST_F(ListHighlight, ClicksChangeTheModelsFlags) {
    Click(2);
    EXPECT_EQ(Rows(), (std::vector<int>{2}));
    Click(4, Qt::ControlModifier);
    EXPECT_EQ(Rows(), (std::vector<int>{2, 4}));
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(Rows(), (std::vector<int>{4}));
    // Ctrl-clicking row 2 removed its highlight but still made it the anchor, so Shift-click on
    // row 7 replaces the highlight with rows 2 to 7.
    Click(7, Qt::ShiftModifier); // the anchor is the row clicked last with Ctrl
    EXPECT_EQ(Rows(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    Click(1, Qt::ShiftModifier);
    // The anchor stays at 2, so Shift-clicking above it gives rows 1 and 2 only.
    EXPECT_EQ(Rows(), (std::vector<int>{1, 2}));
    Click(9, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift adds the range from the anchor at 2 to row 9 to the existing rows {1, 2}, which
    // gives rows 1 to 9.
    EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Click(3);
    EXPECT_EQ(Rows(), (std::vector<int>{3}));
    EXPECT_EQ(m_list->FocusRow(), 3);
}

// A double-click reaches the list as a press, a release and a double-click
// event: the row changes once, as for a single click with the same keys.
TEST_F(ListHighlight, DoubleClicksChangeARowOnce) {
    // QTest::mouseDClick is sent to the top window's handle, so the window must already have one.
    QWidget* top = m_list->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    const auto doubleClick = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect rect = m_list->visualRect(m_list->model()->index(row, 1));
        // Through the window, as the window system delivers it: the second
        // press becomes the double-click event.
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, modifiers,
                           m_list->viewport()->mapTo(top, rect.center()));
    };
    Click(2);
    doubleClick(4, Qt::ControlModifier);
    // Were the Ctrl double-click to toggle twice, row 4 would end up cleared; only {2, 4} shows it
    // changed once.
    EXPECT_EQ(Rows(), (std::vector<int>{2, 4}));
    doubleClick(2, Qt::ControlModifier);
    EXPECT_EQ(Rows(), (std::vector<int>{4}));
    doubleClick(6, {});
    EXPECT_EQ(Rows(), (std::vector<int>{6}));
    doubleClick(8, Qt::ShiftModifier);
    // The plain double-click on row 6 made it the anchor, so the Shift double-click spans rows 6
    // to 8.
    EXPECT_EQ(Rows(), (std::vector<int>{6, 7, 8}));
}

TEST_F(ListHighlight, RightClickKeepsAHighlightedRowAndMovesToAnother) {
    Click(2);
    Click(3, Qt::ShiftModifier);
    // A right-click on a row that is already highlighted keeps the whole highlighted range. A
    // right-click on any other row replaces the highlight with that row alone.
    Click(3, {}, Qt::RightButton);
    EXPECT_EQ(Rows(), (std::vector<int>{2, 3}));
    Click(6, {}, Qt::RightButton);
    EXPECT_EQ(Rows(), (std::vector<int>{6}));
}

TEST_F(ListHighlight, ClickBelowTheRowsClearsTheHighlight) {
    SetPhrases(Numbered(3));
    Click(1);
    // With only three rows, a point 3 pixels above the viewport's bottom lies below every row.
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, QPoint(50, m_list->viewport()->height() - 3));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ListHighlight, SelectAllIsOneNotification) {
    QSignalSpy changed(m_list->model(), &QAbstractItemModel::dataChanged);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_list->GetSelectedCount(), 1000);
    // Ctrl+A highlights all 1000 rows while emitting a single dataChanged signal.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ListHighlight, KeysMoveTheFocusRowAndExtendWithShift) {
    Click(5);
    Key(Qt::Key_Down);
    EXPECT_EQ(m_list->FocusRow(), 6);
    EXPECT_EQ(Rows(), (std::vector<int>{6}));
    // Down moved both the focus and the highlight to row 6, which is now the anchor, so two
    // Shift+Down presses extend to rows 6 to 8 and Shift+Up takes back row 8.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Rows(), (std::vector<int>{6, 7, 8}));
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Rows(), (std::vector<int>{6, 7}));
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(m_list->FocusRow(), 9) << "Ctrl moves the focus only";
    EXPECT_EQ(Rows(), (std::vector<int>{6, 7}));
    // Ctrl+Space toggles the focus row, 9, which Ctrl+Down had reached without changing the
    // highlight.
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Rows(), (std::vector<int>{6, 7, 9}));
    Key(Qt::Key_Home);
    EXPECT_EQ(Rows(), (std::vector<int>{0}));
    EXPECT_EQ(m_list->TopRow(), 0);
}

TEST_F(ListHighlight, EndAndPageKeysScrollTheFocusRowIntoView) {
    Click(0);
    Key(Qt::Key_End);
    EXPECT_EQ(m_list->FocusRow(), 999);
    EXPECT_EQ(Rows(), (std::vector<int>{999}));
    EXPECT_TRUE(m_list->visualRect(m_list->model()->index(999, 1)).isValid());
    // End moves the focus to the last row, 999, and scrolls it into view, which leaves the top row
    // above 900.
    EXPECT_GT(m_list->TopRow(), 900);
    Key(Qt::Key_PageUp);
    EXPECT_LT(m_list->FocusRow(), 999);
    // PageUp moves the focus up while keeping it at or below the first visible row.
    EXPECT_GE(m_list->FocusRow(), m_list->TopRow());
    Key(Qt::Key_End, Qt::ShiftModifier);
    // Shift+End highlights a contiguous range that ends at row 999, so the count equals 999 minus
    // its first row plus one.
    EXPECT_EQ(m_list->GetSelectedCount(), 999 - Rows().front() + 1);
}

TEST_F(ListHighlight, ShrinkingTheListKeepsFocusInside) {
    Click(0);
    Key(Qt::Key_End);
    SetPhrases(Numbered(10));
    // Replacing 1000 rows with 10 clamps the focus from 999 to the new last row and scrolls back
    // to the top.
    EXPECT_EQ(m_list->FocusRow(), 9);
    EXPECT_EQ(m_list->TopRow(), 0);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    // Shift+Down on the last row cannot go past row 9.
    EXPECT_LE(Rows().back(), 9);
}

// Counts context menu events that reach the window behind the list.
class MenuWatcher : public QWidget {
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

TEST_F(ListControl, NoContextMenuOnTheListOrItsHeader) {
    MenuWatcher window;
    window.resize(300, 200);
    CInputKeywordList list;
    ASSERT_TRUE(list.CreateList(&window));
    list.setGeometry(0, 0, 300, 200);
    list.Model().FillUnrecorded(Numbered(5));
    list.RefreshItemCount();
    window.show();
    QApplication::processEvents();
    // The cast gives both targets the same QWidget* type, which the initializer list needs.
    for (QWidget* target : {list.viewport(), static_cast<QWidget*>(list.GetHeaderCtrl()->viewport())}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 5), target->mapToGlobal(QPoint(20, 5)));
        QApplication::sendEvent(target, &event);
    }
    QApplication::processEvents();
    EXPECT_EQ(window.menus, 0);
    // No popup may open either, so the events are neither passed up to the window nor turned into
    // a menu of the list's own.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
