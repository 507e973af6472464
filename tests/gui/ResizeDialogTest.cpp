// Anchored controls and the stored window placement.
#include "ModalSeam.h"
#include "PlatformProfile.h"
#include "ResizeDialog.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Control IDs of the edit box and its label in the template below.
constexpr int kText = 1443, kLabel = 1442;

// Positions and sizes are in dialog units; the 187 by 187 size is what the dialog takes as its
// minimum.
DialogTemplate ResizableTemplate() {
    return {1604, "Multiple Row Entry", 187, 187, "MS Shell Dlg", 8, true,
            {
                {kLabel, CtlKind::Static, "Please type in the words", 7, 7, 173, 8},
                {kText, CtlKind::MultiLineEdit, "", 7, 18, 173, 130, CF_WANTRETURN | CF_HSCROLL},
                {IDOK, CtlKind::DefPushButton, "OK", 76, 166, 50, 14},
                {IDCANCEL, CtlKind::PushButton, "Cancel", 130, 166, 50, 14},
            }};
}

// An in-memory profile is the application profile for each test, so stored placements stay out of
// real settings; TearDown clears it before the fixture's profile is destroyed.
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
    // From the expectations, the four factors are the shares of the width and height growth given
    // to the left, top, right and bottom edges: with the window 100 wider and 60 taller, (0,0,1,1)
    // stretches by 100 by 60, (1,1,1,1) moves by (100,60), and (0.5,0,0.5,0) moves right by 50.
    dlg.SetResize(kText, 0, 0, 1, 1);
    dlg.SetResize(IDOK, 1, 1, 1, 1);
    dlg.SetResize(kLabel, 0.5, 0, 0.5, 0);
    dlg.show();
    dlg.resize(dlg.width() + 100, dlg.height() + 60);
    // Lets the resize reach the dialog so the controls are placed before their geometry is read.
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
        // Nothing is stored under this section yet, so nothing is restored.
        EXPECT_FALSE(dlg.LoadPlacement("Multi Row Entry Dlg"));
        // The placement is stored even though the dialog ends with Cancel.
        m_seam->QueueDialog(DialogScript().Do([&](CDialog& d) { d.setGeometry(wanted); }).Press(IDCANCEL));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    const auto stored = m_profile.GetProfileBinary("Multi Row Entry Dlg", "WindowPlacement");
    ASSERT_TRUE(stored.has_value());
    // The record is 44 bytes and its first byte holds that same length.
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

// Wrong lengths, an inverted rectangle and no bytes are refused and the window is centred; an
// off-screen or oversized record is used but moved and shrunk into the available area.
TEST_F(ResizeDialogTest, AStoredPlacementThatIsNoneOrOutOfReachGivesAWindowOnTheScreen) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    WindowPlacementRecord good;
    good.normal = QRect(avail.left() + 10, avail.top() + 30, 600, 500);
    ByteArray shorter = good.ToBytes();
    shorter.pop_back();
    ByteArray longer = good.ToBytes();
    longer.push_back(0);
    WindowPlacementRecord far = good;
    far.normal.moveTo(avail.right() + 5000, avail.bottom() + 5000);
    WindowPlacementRecord inverted = good;
    inverted.normal = QRect(QPoint(300, 300), QPoint(100, 100));
    WindowPlacementRecord huge = good;
    huge.normal = QRect(avail.left() - 300, avail.top() - 200, avail.width() * 2, avail.height() * 2);
    struct Case {
        const char* name;
        ByteArray bytes;
        bool used;
    };
    const std::vector<Case> cases = {
        {"43 bytes", shorter, false}, {"45 bytes", longer, false},         {"inverted rectangle", inverted.ToBytes(), false},
        {"empty", {}, false},         {"off screen", far.ToBytes(), true}, {"larger than the screen", huge.ToBytes(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_profile.WriteProfileBinary("CAppDialog", "WindowPlacement", c.bytes);
        CResizeDialog dlg(ResizableTemplate());
        EXPECT_EQ(dlg.LoadPlacement("CAppDialog"), c.used);
        // Wholly inside the available area, with room for the title bar above.
        EXPECT_TRUE(avail.contains(dlg.geometry())) << dlg.geometry().x() << "," << dlg.geometry().y();
        // Strictly below the top, leaving room for the title bar above the client area.
        EXPECT_GT(dlg.geometry().top(), avail.top());
        if (!c.used) {
            EXPECT_EQ(dlg.geometry().center(), avail.center());
        }
    }
    // A value of another type under the key is refused like a malformed record.
    m_profile.Set("CAppDialog", "WindowPlacement", 44);  // not a byte array at all
    CResizeDialog dlg(ResizableTemplate());
    EXPECT_FALSE(dlg.LoadPlacement("CAppDialog"));
}

// The client rectangle plus the frame margins must end up inside the area, whose bottom is 30 +
// 970 = 1000.
TEST(FitWindowToArea, MovesAndShrinksTheFramedWindowIntoTheArea) {
    const QRect area(0, 30, 1600, 970); // a panel at the top
    const QMargins frame(4, 24, 4, 4);
    struct Case {
        const char* name;
        QRect client;
        QSize minimum;
        QRect fitted;
    };
    // Traced: the title bar at 40 - 24 = 16 is above 30, so the top moves to 30 + 24 = 54; off the
    // bottom right gives x = 1600 - 4 - 1274 = 322 and y = 1000 - 4 - 832 = 164; too large gives
    // 1600 - 8 = 1592 by 970 - 28 = 942 at (4,54); a minimum larger than the area keeps its size
    // and only the top-left is fitted.
    const std::vector<Case> cases = {
        {"inside stays", QRect(100, 100, 600, 400), {}, QRect(100, 100, 600, 400)},
        {"title bar under the panel", QRect(100, 40, 600, 400), {}, QRect(100, 54, 600, 400)},
        {"off the bottom right", QRect(944, 474, 1274, 832), {}, QRect(1600 - 4 - 1274, 1000 - 4 - 832, 1274, 832)},
        {"larger than the area", QRect(-50, -50, 2000, 1200), {}, QRect(4, 54, 1592, 942)},
        {"minimum larger than the area: title bar and left edge win", QRect(0, 0, 1000, 900), QSize(1000, 1100),
         QRect(4, 54, 1000, 1100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitWindowToArea(c.client, frame, area, c.minimum), c.fitted);
    }
}

} // namespace
