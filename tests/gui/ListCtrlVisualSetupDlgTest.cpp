// The colours and font dialog of a list: what it shows, what OK writes,
// that Cancel writes nothing, and the list reloading after OK.
#include "ListTestSupport.h"

#include "ModalSeam.h"
#include "controls/ListCtrlVisualSetupDlg.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class ColorsDialog : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        CListCtrlVisualSetupDlg::ClearQueuedChoices();
    }
    void TearDown() override {
        CListCtrlVisualSetupDlg::ClearQueuedChoices();
        ListFixture::TearDown();
    }
    // Runs the dialog for `section` with `script` and returns the result.
    int Run(const std::string& section, DialogScript script) {
        ModalSeam::Instance().QueueDialog(std::move(script));
        CListCtrlVisualSetupDlg dlg;
        dlg.SetRegistrySection(section);
        return dlg.DoModal();
    }
    static CListCtrlVisualSetupDlg& Dlg(CDialog& d) { return dynamic_cast<CListCtrlVisualSetupDlg&>(d); }

    CModalSeamScope m_seam;
};

TEST_F(ColorsDialog, ShowsTheStoredColoursOfItsOwnSection) {
    m_profile.Set("List-A", "Row Back Odd", int(0x00112233));
    m_profile.Set("List-B", "Row Back Odd", int(0x00445566));
    m_profile.Set("List-B", "Row Text Even", int(0x000000FF));
    RowColors shown;
    QString title;
    Run("List-B", DialogScript().Do([&](CDialog& d) {
        shown = Dlg(d).Colors();
        title = d.windowTitle();
    }).Press(IDCANCEL));
    EXPECT_EQ(title, QStringLiteral("Colors & Fonts (List-B)"));
    ASSERT_EQ(m_seam->ShownDialogTitles().size(), 1u);
    EXPECT_EQ(m_seam->ShownDialogTitles()[0], u"Colors & Fonts (List-B)");
    EXPECT_EQ(shown.backOdd, 0x00445566u);
    EXPECT_EQ(shown.textEven, 0x000000FFu);
    EXPECT_EQ(shown.backEven, 0x00FFFFFFu);
}

TEST_F(ColorsDialog, PreviewHasFortyAlternatingRowsAndSpecialControlsAreDisabled) {
    bool checked = false;
    Run("List-A", DialogScript().Do([&](CDialog& d) {
        QTreeWidget* preview = Dlg(d).PreviewList();
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->topLevelItemCount(), 40);
        for (int i = 0; i < 40; ++i) {
            const QTreeWidgetItem* item = preview->topLevelItem(i);
            EXPECT_EQ(item->text(0), QString::number(i + 1));
            EXPECT_EQ(item->text(1), i % 2 == 0 ? QStringLiteral("Odd Row") : QStringLiteral("Even Row")) << i;
            EXPECT_EQ(item->background(1).color(), i % 2 == 0 ? QColor(208, 255, 208) : QColor(Qt::white)) << i;
            EXPECT_EQ(item->foreground(1).color(), QColor(Qt::black)) << i;
        }
        // The rows take the list font; the header keeps the bold window font it has in the list.
        EXPECT_EQ(preview->topLevelItem(0)->font(1).pixelSize(), 12);
        EXPECT_EQ(int(preview->topLevelItem(0)->font(1).weight()), 800);
        const QFont header = preview->header()->font();
        EXPECT_TRUE(header.bold());
        EXPECT_EQ(header.family(), d.font().family());
        Dlg(d).OnFontChosen(QFont(QStringLiteral("Courier"), 20));
        EXPECT_EQ(preview->header()->font(), header) << "the header does not follow the list font";
        EXPECT_NE(preview->topLevelItem(3)->font(0).pixelSize(), 12);
        for (int id : {1438, 1439, 1440}) {
            EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << id;
            EXPECT_FALSE(d.GetDlgItem(id)->toolTip().isEmpty()) << id << ": says why it is greyed";
        }
        for (int id : {1423, 1424, 1425, 1426, 1427}) EXPECT_TRUE(d.GetDlgItem(id)->isEnabled()) << id;
        checked = true;
    }).Press(IDCANCEL));
    EXPECT_TRUE(checked);
}

// The font chooser opens on the style nearest the stored weight, not on the
// family's first style: the heavy default list font opens as a bold style.
TEST(ColorsDialogFont, ChooserOpensOnTheStyleNearestTheStoredWeight) {
    for (int weight : {400, 700, 800}) {
        LogFont lf = DefaultListLogFont();
        lf.lfWeight = weight;
        const QFont chosen = CListCtrlVisualSetupDlg::FontForChooser(FontFromLogFont(lf));
        const QString family = QFontInfo(chosen).family();
        if (QFontDatabase::styles(family).size() < 2) GTEST_SKIP() << "no styles for " << family.toStdString();
        const int shownWeight = QFontDatabase::weight(family, chosen.styleName());
        EXPECT_EQ(shownWeight >= QFont::DemiBold, weight >= 600) << weight << " shows " << chosen.styleName().toStdString();
        EXPECT_FALSE(QFontDatabase::italic(family, chosen.styleName())) << weight;
    }
}

TEST_F(ColorsDialog, CancelAfterPickingWritesNothing) {
    CListCtrlVisualSetupDlg::QueueColorChoice(0x000000FF);
    const RowColors before = m_list->GetRowColors();
    const int result = Run("List-A", DialogScript().Click(1424).Press(IDCANCEL));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(m_profile.Values().empty());
    EXPECT_EQ(m_list->GetRowColors(), before);
    EXPECT_EQ(m_seam->UnexpectedCount(), 0);
}

TEST_F(ColorsDialog, OkWritesColoursAndFontWithOddTextAsFontColour) {
    CListCtrlVisualSetupDlg::QueueColorChoice(0x00102030); // odd text
    CListCtrlVisualSetupDlg::QueueColorChoice(0x00405060); // even background
    CListCtrlVisualSetupDlg::QueueColorChoice(std::nullopt); // odd background: cancelled
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    chosen.setPixelSize(16);
    chosen.setWeight(QFont::Normal);
    CListCtrlVisualSetupDlg::QueueFontChoice(chosen);
    QColor previewOddText;
    const int result = Run("List-C", DialogScript()
                                         .Click(1426)
                                         .Click(1423)
                                         .Click(1424)
                                         .Click(1427)
                                         .Do([&](CDialog& d) {
                                             previewOddText =
                                                 Dlg(d).PreviewList()->topLevelItem(0)->foreground(1).color();
                                         })
                                         .Press(IDOK));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_seam->UnexpectedCount(), 0);
    EXPECT_EQ(previewOddText, QColor(0x30, 0x20, 0x10));
    const struct {
        const char* entry;
        int value;
    } expected[] = {{"Row Text Odd", 0x00102030}, {"Row Text Even", 0},          {"Row Text Special", 0},
                    {"Row Back Odd", 0x00D0FFD0}, {"Row Back Even", 0x00405060}, {"Row Back Special", 0x00EBEBFF},
                    {"Font Color", 0x00102030},   {"Font lfHeight", -16},        {"Font lfWeight", 400}};
    for (const auto& e : expected) EXPECT_EQ(ProfileInt("List-C", e.entry), e.value) << e.entry;
    EXPECT_EQ(m_profile.GetProfileString("List-C", "Font lfFaceName", u""), u"DejaVu Sans Mono");
    EXPECT_EQ(m_profile.Values().size(), 6u + 15u);
}

TEST_F(ColorsDialog, PickingThroughTheDialogStepUpdatesPickerAndPreview) {
    COLORREF shown = 0;
    QColor previewBack;
    Run("List-A", DialogScript().Do([&](CDialog& d) {
        Dlg(d).OnColorPicked(1423, 0x00ABCDEF);
        shown = Dlg(d).PickerColor(1423);
        previewBack = Dlg(d).PreviewList()->topLevelItem(1)->background(0).color();
    }).Press(IDCANCEL));
    EXPECT_EQ(shown, 0x00ABCDEFu);
    EXPECT_EQ(previewBack, QColor(0xEF, 0xCD, 0xAB));
}

TEST_F(ColorsDialog, ListReloadsAfterOkAndNotAfterCancel) {
    SetPhrases({u"a", u"b"});
    CListCtrlVisualSetupDlg::QueueColorChoice(0x000000FF);
    m_seam->QueueDialog(DialogScript().Click(1424).Press(IDCANCEL));
    m_list->ShowColorsAndFontDialog();
    EXPECT_EQ(m_list->GetCellColors(0, 1).back, QColor(208, 255, 208));

    CListCtrlVisualSetupDlg::QueueColorChoice(0x000000FF);
    m_seam->QueueDialog(DialogScript().Click(1424).Press(IDOK));
    m_list->ShowColorsAndFontDialog();
    EXPECT_EQ(m_list->GetCellColors(0, 1).back, QColor(255, 0, 0));
    EXPECT_EQ(m_seam->ShownDialogTitles().back(), u"Colors & Fonts (List-A)");
    EXPECT_EQ(m_list->GetItemCount(), 2);
}

TEST_F(ColorsDialog, ChooserWithoutAnAnswerIsReportedAndChangesNothing) {
    Run("List-A", DialogScript().Click(1425).Press(IDOK));
    EXPECT_EQ(m_seam->UnexpectedCount(), 1);
    EXPECT_EQ(ProfileInt("List-A", "Row Text Even"), 0);
}

} // namespace
