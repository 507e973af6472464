// Anchored controls and the stored window placement.
#include "ModalSeam.h"
#include "PlatformProfile.h"
#include "ResizeDialog.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

constexpr int kText = 1443, kLabel = 1442;

DialogTemplate ResizableTemplate() {
    return {1604, "Multiple Row Entry", 187, 187, "MS Shell Dlg", 8, true,
            {
                {kLabel, CtlKind::Static, "Please type in the words", 7, 7, 173, 8},
                {kText, CtlKind::MultiLineEdit, "", 7, 18, 173, 130, CF_WANTRETURN | CF_HSCROLL},
                {IDOK, CtlKind::DefPushButton, "OK", 76, 166, 50, 14},
                {IDCANCEL, CtlKind::PushButton, "Cancel", 130, 166, 50, 14},
            }};
}

class ResizeDialogTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppProfile(&m_profile); }
    void TearDown() override { SetAppProfile(nullptr); }
    CMemoryProfile m_profile;
    CModalSeamScope m_seam;
};

TEST_F(ResizeDialogTest, AnchoredControlsMoveAndStretchByTheirFactors) {
    CResizeDialog dlg(ResizableTemplate());
    const QRect text = dlg.GetDlgItem(kText)->geometry();
    const QRect ok = dlg.GetDlgItem(IDOK)->geometry();
    const QRect label = dlg.GetDlgItem(kLabel)->geometry();
    dlg.SetResize(kText, 0, 0, 1, 1);
    dlg.SetResize(IDOK, 1, 1, 1, 1);
    dlg.SetResize(kLabel, 0.5, 0, 0.5, 0);
    dlg.show();
    dlg.resize(dlg.width() + 100, dlg.height() + 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.GetDlgItem(kText)->geometry(), text.adjusted(0, 0, 100, 60));
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->geometry(), ok.translated(100, 60));
    EXPECT_EQ(dlg.GetDlgItem(kLabel)->geometry(), label.translated(50, 0));
    // Unanchored controls stay where they are.
    EXPECT_EQ(dlg.GetDlgItem(IDCANCEL)->geometry().topLeft(), dlg.MapDialogRect(QRect(130, 166, 50, 14)).topLeft());
    // The template size is the smallest size.
    EXPECT_EQ(dlg.minimumSize(), QSize(dlg.DluToPixelsX(187), dlg.DluToPixelsY(187)));
}

TEST_F(ResizeDialogTest, PlacementIsSavedWhenTheDialogEndsAndRestoredNextTime) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect wanted(avail.left() + 40, avail.top() + 30, 500, 420);
    {
        CResizeDialog dlg(ResizableTemplate());
        EXPECT_FALSE(dlg.LoadPlacement("Multi Row Entry Dlg"));
        m_seam->QueueDialog(DialogScript().Do([&](CDialog& d) { d.setGeometry(wanted); }).Press(IDCANCEL));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    const auto stored = m_profile.GetProfileBinary("Multi Row Entry Dlg", "WindowPlacement");
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), 44u);
    EXPECT_EQ((*stored)[0], 44);
    const auto record = WindowPlacementRecord::FromBytes(*stored);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->showCmd, WindowPlacementRecord::kShowNormal);
    EXPECT_EQ(record->normal, wanted);

    CResizeDialog again(ResizableTemplate());
    EXPECT_TRUE(again.LoadPlacement("Multi Row Entry Dlg"));
    EXPECT_EQ(again.geometry(), wanted);
}

TEST_F(ResizeDialogTest, StoredPlacementOfWrongSizeOrOffScreenIsIgnored) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    WindowPlacementRecord good;
    good.normal = QRect(avail.left() + 10, avail.top() + 10, 600, 500);
    ByteArray shorter = good.ToBytes();
    shorter.pop_back();
    ByteArray longer = good.ToBytes();
    longer.push_back(0);
    WindowPlacementRecord far = good;
    far.normal.moveTo(avail.right() + 5000, avail.bottom() + 5000);
    WindowPlacementRecord inverted = good;
    inverted.normal = QRect(QPoint(300, 300), QPoint(100, 100));
    const std::vector<std::pair<const char*, ByteArray>> cases = {
        {"43 bytes", shorter}, {"45 bytes", longer}, {"off screen", far.ToBytes()},
        {"inverted rectangle", inverted.ToBytes()}, {"empty", {}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        m_profile.WriteProfileBinary("CAppDialog", "WindowPlacement", bytes);
        CResizeDialog dlg(ResizableTemplate());
        const QRect before = dlg.geometry();
        EXPECT_FALSE(dlg.LoadPlacement("CAppDialog"));
        EXPECT_EQ(dlg.geometry(), before);
    }
    m_profile.Set("CAppDialog", "WindowPlacement", 44);  // not a byte array at all
    CResizeDialog dlg(ResizableTemplate());
    EXPECT_FALSE(dlg.LoadPlacement("CAppDialog"));
}

} // namespace
