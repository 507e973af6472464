// The Qt adapter over the keyword list model: consistent for Qt's model
// checker through resets and size changes, and the text the list shows.
#include "ListTestSupport.h"

#include "controls/ListCtrlExModel.h"
#include "KeywordListModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CStringArray Phrases(int n) {
    CStringArray out;
    // Names cycle through a to z, so from 27 entries on the names repeat, as in "phrase a" again
    // at index 26.
    for (int i = 0; i < n; ++i) out.push_back(u"phrase " + std::u16string(1, char16_t(u'a' + i % 26)));
    return out;
}

class AdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Column 0 shows the 1-based row number and column 1 the phrase, as
        // CellsOutsideTheListShowNothing shows.
        m_adapter.InsertColumn(0, QStringLiteral("#"), Qt::AlignLeft);
        m_adapter.InsertColumn(1, QStringLiteral("Keywords"), Qt::AlignLeft);
    }
    CKeywordListModel m_rows;
    CListCtrlExModel m_adapter;
};

TEST_F(AdapterTest, StaysConsistentThroughSourceAndSizeChanges) {
    // The checker is attached before the source is set, so it also sees the switch from no source
    // to one.
    ModelCheck check(&m_adapter);
    m_adapter.SetSource(&m_rows);
    EXPECT_EQ(m_adapter.rowCount(), 0);

    m_rows.FillUnrecorded(Phrases(10));
    m_rows.RefreshItemCount();
    EXPECT_EQ(m_adapter.rowCount(), 10);

    // Rows 2 to 5 are highlighted, then the list shrinks to 4 rows, leaving highlighted rows past
    // the new end; the checker must still pass.
    m_rows.SetSelectedRange(2, 5, true);
    m_rows.FillUnrecorded(m_rows.Phrases().First(4).ToArray());
    m_rows.RefreshItemCount();
    EXPECT_EQ(m_adapter.rowCount(), 4);

    m_rows.FillUnrecorded(Phrases(25));
    m_rows.RefreshItemCount();
    m_rows.UpdateHighlight([](std::size_t, bool) { return true; });
    m_rows.NotifyRowsChanged();
    EXPECT_EQ(m_adapter.rowCount(), 25);

    m_rows.FillUnrecorded({});
    m_rows.RefreshItemCount();
    EXPECT_EQ(m_adapter.rowCount(), 0);

    // Once detached, the adapter ignores the list; reattaching picks up the 3 rows the list has by
    // then.
    m_adapter.SetSource(nullptr);
    m_rows.FillUnrecorded(Phrases(3));
    m_rows.RefreshItemCount(); // no longer attached: not seen
    EXPECT_EQ(m_adapter.rowCount(), 0);
    m_adapter.SetSource(&m_rows);
    EXPECT_EQ(m_adapter.rowCount(), 3);

    // The streamed message is only built when the expectation fails, so front() is never read on
    // an empty list.
    EXPECT_TRUE(check.Failures().empty()) << check.Failures().front().toStdString();
}

TEST_F(AdapterTest, HighlightChangesReportTheirRangeOnce) {
    m_rows.FillUnrecorded(Phrases(100));
    m_rows.RefreshItemCount();
    m_adapter.SetSource(&m_rows);
    QSignalSpy changed(&m_adapter, &QAbstractItemModel::dataChanged);

    // One contiguous range gives a single dataChanged from row 10 to row 60, ending at column 1 so
    // both columns are covered.
    m_rows.SetSelectedRange(10, 60, true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 10);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 60);
    EXPECT_EQ(changed[0][1].toModelIndex().column(), 1);

    // Changing the highlight of all rows in one call adds exactly one more signal, not one per
    // row.
    m_rows.UpdateHighlight([](std::size_t, bool) { return true; });
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AdapterTest, GrowingAndShrinkingAreRowInsertionsAndRemovalsAtTheEnd) {
    m_adapter.SetSource(&m_rows);
    QSignalSpy inserted(&m_adapter, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m_adapter, &QAbstractItemModel::rowsRemoved);
    m_rows.FillUnrecorded(Phrases(8));
    m_rows.RefreshItemCount();
    // Growing from 0 to 8 rows is one insertion; the signal arguments are parent, first and last,
    // with last inclusive, so 0 to 7.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 7);
    m_rows.FillUnrecorded(m_rows.Phrases().First(3).ToArray());
    m_rows.RefreshItemCount();
    // Shrinking from 8 to 3 rows removes rows 3 to 7 inclusive.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 3);
    EXPECT_EQ(removed[0][2].toInt(), 7);
}

TEST_F(AdapterTest, DisplayTextFollowsTheRowTextRule) {
    struct Case {
        const char* name;
        std::size_t length;
        std::size_t shown;
    };
    // Text up to 256 characters is shown whole; anything longer is cut to 255, while the stored
    // phrase always keeps its full length.
    const Case cases[] = {{"short", 10, 10}, {"256 shown whole", 256, 256}, {"257 cut to 255", 257, 255},
                          {"long", 5000, 255}};
    m_adapter.SetSource(&m_rows);
    for (const Case& c : cases) {
        m_rows.FillUnrecorded({CString(c.length, u'x')});
        m_rows.RefreshItemCount();
        const QString text = m_adapter.data(m_adapter.index(0, 1)).toString();
        EXPECT_EQ(std::size_t(text.size()), c.shown) << c.name;
        EXPECT_EQ(m_rows.Phrases()[0].size(), c.length) << c.name << ": the stored phrase is kept whole";
    }
}

TEST_F(AdapterTest, CellsOutsideTheListShowNothing) {
    m_adapter.SetSource(&m_rows);
    m_rows.FillUnrecorded({u"red shoes", u"blue shoes", u"green hat"});
    ASSERT_EQ(m_adapter.rowCount(), 3);
    EXPECT_EQ(m_adapter.data(m_adapter.index(0, 0)).toString(), QStringLiteral("1"));
    EXPECT_EQ(m_adapter.data(m_adapter.index(1, 1)).toString(), QStringLiteral("blue shoes"));
    // Row 3 is just past the three rows, -1 is before the first row and column 2 is past the two
    // columns; each gives an empty string.
    EXPECT_EQ(m_adapter.CellText(3, 0), QString());
    EXPECT_EQ(m_adapter.CellText(3, 1), QString());
    EXPECT_EQ(m_adapter.CellText(-1, 1), QString());
    EXPECT_EQ(m_adapter.CellText(0, 2), QString());
}

TEST_F(AdapterTest, HeaderTitlesAreTheColumns) {
    EXPECT_EQ(m_adapter.columnCount(), 2);
    EXPECT_EQ(m_adapter.headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
    EXPECT_EQ(m_adapter.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Keywords"));
    // Only horizontal headers carry titles; a vertical header returns an invalid QVariant.
    EXPECT_FALSE(m_adapter.headerData(0, Qt::Vertical).isValid());
}

} // namespace
