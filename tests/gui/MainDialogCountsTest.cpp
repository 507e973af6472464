// The counts on screen through the real main window: each tab's entry count
// and the line under the lists, with the locale's digit grouping, after
// commands, gestures in the list and a change of tab.
#include "MainDialogFixture.h"

#include "CharClass.h"
#include "Dialog.h"
#include "dialogs/SelectListDlg.h"

#include <QLabel>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <array>

namespace {

class MainDialogCountsTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        // Wide enough for a count on every tab.
        dlg->resize(1600, dlg->height());
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        MainDialogTest::TearDown();
    }
    QString Tab(int i) const { return dlg->TabControl()->tabText(i); }
    QString Status() const { return dlg->Item<QLabel>(IDC_STATUS_COUNTS)->text(); }
    static CStringArray Numbered(int n) {
        CStringArray phrases;
        for (int i = 0; i < n; ++i) phrases.push_back(u"phrase " + FromUtf8(std::to_string(i)));
        return phrases;
    }
};

struct CountsCase {
    const char* name;
    QLocale locale;
    int entries;
    int highlighted;
    const char16_t* tab;
    const char16_t* status;
};

class MainDialogCountsFormatTest : public MainDialogCountsTest, public ::testing::WithParamInterface<CountsCase> {};

TEST_P(MainDialogCountsFormatTest, TabAndStatusLineShowTheCountsInTheLocalesDigits) {
    const CountsCase& c = GetParam();
    QLocale::setDefault(c.locale);
    Fill(0, Numbered(c.entries), c.highlighted);
    QTRY_COMPARE(Tab(0), QString::fromUtf16(c.tab));
    EXPECT_EQ(Status(), QString::fromUtf16(c.status));
    EXPECT_EQ(Tab(1), QStringLiteral("List-B")); // the other lists stay empty
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MainDialogCountsFormatTest,
    ::testing::Values(
        CountsCase{"GroupedWithHighlight", QLocale(QLocale::English, QLocale::UnitedStates), 2713, 120,
                   u"List-A (2,713)", u"2,713 entries \u00b7 120 highlighted"},
        CountsCase{"GermanGroupingNoneHighlighted", QLocale(QLocale::German, QLocale::Germany), 2713, 0,
                   u"List-A (2.713)", u"2.713 entries"},
        CountsCase{"OneEntryAllHighlighted", QLocale(QLocale::English, QLocale::UnitedStates), 1, 1, u"List-A (1)",
                   u"1 entry \u00b7 1 highlighted"},
        CountsCase{"EmptyListPlainTabNoLine", QLocale(QLocale::English, QLocale::UnitedStates), 0, 0, u"List-A", u""}),
    [](const ::testing::TestParamInfo<CountsCase>& row) { return std::string(row.param.name); });

TEST_F(MainDialogCountsTest, CountsFollowCommandsGesturesAndTheCurrentTab) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ModalSeam& modal = ModalSeam::Instance();
    Fill(0, {u"red shoes", u"cat", u"red shoes", u"dog"});
    QTRY_COMPARE(Tab(0), QStringLiteral("List-A (4)"));
    EXPECT_EQ(Status(), QStringLiteral("4 entries"));

    // A command that removes entries.
    dlg->OnCommand(ID_DELETE_DUPLICATES);
    QTRY_COMPARE(Tab(0), QStringLiteral("List-A (3)"));
    EXPECT_EQ(Status(), QStringLiteral("3 entries"));

    // A command that highlights, then gestures in the view: a click on one
    // row, then Ctrl+A.
    dlg->OnCommand(ID_HIGHLIGHT_ALL);
    QTRY_COMPARE(Status(), QStringLiteral("3 entries \u00b7 3 highlighted"));
    CInputKeywordList& list = dlg->KeywordList(0);
    const QPoint row1 = list.visualRect(list.model()->index(1, 1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row1);
    QTRY_COMPARE(Status(), QStringLiteral("3 entries \u00b7 1 highlighted"));
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QTRY_COMPARE(Status(), QStringLiteral("3 entries \u00b7 3 highlighted"));

    // A command that writes into another list counts there; the line shows
    // the list of the tab in front.
    modal.QueueDialog(DialogScript().ChooseCombo(IDC_SELECT_LIST_COMBO, 1).Press(IDOK));
    dlg->OnCommand(ID_EXPORT_ALL_LIST);
    QTRY_COMPARE(Tab(1), QStringLiteral("List-B (3)"));
    dlg->TabControl()->setCurrentIndex(1);
    QTRY_COMPARE(Status(), QStringLiteral("3 entries"));

    dlg->TabControl()->setCurrentIndex(0);
    dlg->OnCommand(ID_DELETE_HIGHLIGHTED);
    QTRY_COMPARE(Tab(0), QStringLiteral("List-A"));
    EXPECT_EQ(Status(), QString());
    EXPECT_EQ(Tab(1), QStringLiteral("List-B (3)"));

    // Undo brings the entries and their highlight back, and the counts with them.
    dlg->OnEditUndo();
    QTRY_COMPARE(Tab(0), QStringLiteral("List-A (3)"));
    EXPECT_EQ(Status(), QStringLiteral("3 entries \u00b7 3 highlighted"));
}

TEST_F(MainDialogCountsTest, ANarrowWindowDropsTabCountsRatherThanShortenAName) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (int i = 0; i < 6; ++i) Fill(i, Numbered(1234 + i));
    dlg->TabControl()->setCurrentIndex(2);
    QTRY_COMPARE(Tab(5), QStringLiteral("List-F (1,239)"));
    QTabBar* bar = dlg->TabControl()->tabBar();
    // Narrower: the names stay whole, as many counts as fit stay, and the
    // line below still counts the list in front.
    for (int width : {900, 700, 500}) {
        SCOPED_TRACE(width);
        dlg->resize(width, dlg->height());
        QTRY_VERIFY(bar->sizeHint().width() <= dlg->TabControl()->width() - 4);
        bool anyCount = false;
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("List-%1").arg(QChar(u'A' + i));
            EXPECT_TRUE(Tab(i) == name || Tab(i) == QStringLiteral("%1 (1,%2)").arg(name).arg(234 + i) ||
                        Tab(i) == name + QStringLiteral(" \u00b7 1.2k") || Tab(i) == name + QStringLiteral("\n1.2k"))
                << Tab(i).toStdString();
            anyCount = anyCount || Tab(i) != name;
        }
        // The tab in front keeps its count longest.
        if (anyCount) {
            EXPECT_NE(Tab(2), QStringLiteral("List-C"));
        }
        EXPECT_EQ(Status(), QStringLiteral("1,236 entries"));
        EXPECT_EQ(dlg->TabControl()->tabToolTip(4), QStringLiteral("List-E: 1,238 entries"));
    }
    dlg->resize(1600, dlg->height());
    QTRY_COMPARE(Tab(0), QStringLiteral("List-A (1,234)"));
}

TEST_F(MainDialogCountsTest, AtTheFirstSizeEveryTabShowsItsCountInShort) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    dlg->resize(dlg->minimumSize()); // the size the window opens with
    const std::array<int, 6> sizes = {950, 2713, 27130, 127456, 1250000, 3};
    for (int i = 0; i < 6; ++i) {
        CInputKeywordList& list = dlg->KeywordList(i);
        list.Model().FillUnrecorded(CStringArray(std::size_t(sizes[std::size_t(i)]), CString(u"x")));
        list.RefreshItemCount();
    }
    dlg->TabControl()->setCurrentIndex(4);
    // The short count under each name.
    QTRY_COMPARE(Tab(4), QStringLiteral("List-E\n1.3M"));
    EXPECT_EQ(Tab(0), QStringLiteral("List-A\n950"));
    EXPECT_EQ(Tab(1), QStringLiteral("List-B\n2.7k"));
    EXPECT_EQ(Tab(2), QStringLiteral("List-C\n27k"));
    EXPECT_EQ(Tab(3), QStringLiteral("List-D\n127k"));
    EXPECT_EQ(Tab(5), QStringLiteral("List-F\n3"));
    // The full count is in the line below and in the tab's tooltip.
    EXPECT_EQ(Status(), QStringLiteral("1,250,000 entries"));
    EXPECT_EQ(dlg->TabControl()->tabToolTip(1), QStringLiteral("List-B: 2,713 entries"));

    // The widest short counts of lists up to ten million entries fit as well.
    QTabBar* bar = dlg->TabControl()->tabBar();
    for (int widest : {999499, 9949999, 10000000}) {
        for (int i = 0; i < 6; ++i)
            bar->setTabText(i, QStringLiteral("List-%1\n%2").arg(QChar(u'A' + i)).arg(CompactCount(widest)));
        EXPECT_LE(bar->sizeHint().width(), dlg->TabControl()->width() - 4) << CompactCount(widest).toStdString();
    }
}

TEST(CompactCount, TwoOrThreeSignificantDigits) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "0"},         {999, "999"},       {1000, "1k"},         {2713, "2.7k"},      {9949, "9.9k"},
        {9950, "10k"},    {27130, "27k"},     {999499, "999k"},     {999500, "1M"},      {2712345, "2.7M"},
        {9949999, "9.9M"}, {10000000, "10M"}, {123456789, "123M"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(CompactCount(count), QString::fromLatin1(text)) << count;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CompactCount(2713), QStringLiteral("2,7k"));
    QLocale::setDefault(QLocale::c());
}

} // namespace
