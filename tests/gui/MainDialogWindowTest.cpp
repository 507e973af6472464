// The main window as a window: anchors, the exit rule, the tray and the
// stored placement.
#include "MainDialogFixture.h"

#include "core/IdentityStrings.h"

#include "QtStrings.h"
#include "ResizeDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <map>

namespace {

// Sends a close as the window system does (close box, Alt+F4).
void CloseFromWindowSystem(QWidget& window) {
    // The dialog tells a close the window system sends from one the program sends by the
    // spontaneous flag: the exit test below expects a plain close() to be ignored and this one to
    // end the program.
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Delivered straight to the window rather than posted, so the test can check the result on the
    // next line without running the event loop.
    QApplication::instance()->notify(&window, &event);
}

} // namespace

// Each factor is the share of the size change added to that edge: with dx = 200, a control with l
// = r = 1 and left 500 moves to 700 at the same width, while 0, 0, 1, 1 keeps its corner and grows
// by 200 × 120.
TEST_F(MainDialogTest, ResizingMovesAndSizesEachControlByItsFactors) {
    struct Anchor {
        int id;
        double l, t, r, b;
    };
    const std::vector<Anchor> anchors = {
        // Group boxes keep their size: only the lists grow.
        {1002, 0, 0, 0, 0}, {1018, 0, 0, 0, 0}, {1019, 0, 0, 0, 0}, {1000, 0, 0, 1, 1}, {1, 1, 1, 1, 1},
        {1015, 1, 1, 1, 1}, {1008, 1, 1, 1, 1}, {1009, 1, 0, 1, 0}, {1057, 1, 0, 1, 0}, {1020, 1, 0, 1, 0},
        {1010, 1, 1, 1, 1}, {1012, 1, 0, 1, 0}, {1014, 1, 0, 1, 0}, {1013, 1, 0, 1, 0},
        // Operation buttons stay where they are.
        {1003, 0, 0, 0, 0}, {1004, 0, 0, 0, 0}, {1021, 0, 0, 0, 0}, {1005, 0, 0, 0, 0}, {1007, 0, 0, 0, 0},
        {1006, 0, 0, 0, 0}, {1016, 0, 0, 0, 0}, {1011, 0, 0, 0, 0},
    };
    // Geometries are read before the resize and keyed by id, so each control is checked against
    // its own starting rectangle.
    std::map<int, QRect> before;
    for (const Anchor& a : anchors) before[a.id] = dlg->GetDlgItem(a.id)->geometry();
    const QRect listBefore = dlg->KeywordList(0).geometry();

    // With factors of only 0 or 1, int(a.l * dx) is exactly 0 or dx, so the checks need no
    // rounding allowance.
    const int dx = 200, dy = 120;
    dlg->resize(dlg->width() + dx, dlg->height() + dy);
    // Lets the resize handling run before any geometry is read back.
    QApplication::processEvents();

    for (const Anchor& a : anchors) {
        const QRect b = before[a.id];
        const QRect now = dlg->GetDlgItem(a.id)->geometry();
        SCOPED_TRACE(a.id);
        // QRect::right() is left + width - 1, so a right factor of 1 and a left factor of 0 means
        // the width grew by exactly dx.
        EXPECT_EQ(now.left(), b.left() + int(a.l * dx));
        EXPECT_EQ(now.top(), b.top() + int(a.t * dy));
        EXPECT_EQ(now.right(), b.right() + int(a.r * dx));
        EXPECT_EQ(now.bottom(), b.bottom() + int(a.b * dy));
    }
    // The logo keeps the size of its bitmap.
    auto* logo = dlg->Item<QLabel>(1012);
    // The logo moves with its 1, 0, 1, 0 anchor but is never stretched past its pixmap.
    EXPECT_EQ(logo->size(), logo->pixmap().size());
    // The list pages grow with the tab control.
    const QRect listAfter = dlg->KeywordList(0).geometry();
    // The list page is not in the anchor table; it grows only through the tab control 1000, whose
    // 0, 0, 1, 1 anchor takes the whole change.
    EXPECT_EQ(listAfter.width(), listBefore.width() + dx);
    EXPECT_EQ(listAfter.height(), listBefore.height() + dy);
}

// The buttons share one bold font in the family of the group labels.
TEST_F(MainDialogTest, ButtonsShareOneFontWithTheGroupLabelsFamily) {
    // The family comes from a group box, and the first button sets the font every other listed
    // button must match exactly, size included.
    const QFont groups = dlg->GetDlgItem(1002)->font();
    const QFont first = dlg->GetDlgItem(1003)->font();
    EXPECT_EQ(first.family(), groups.family());
    EXPECT_EQ(first.weight(), QFont::Bold);
    for (int id : {1003, 1004, 1021, 1005, 1007, 1006, 1016, 1011, 1009, 1057, 1015, 1008, 1})
        EXPECT_EQ(dlg->GetDlgItem(id)->font(), first) << id;
}

TEST_F(MainDialogTest, OnlyAnExplicitExitEndsTheProgram) {
    // The title comes from GetDisplayName, the same string the no-tray case checks.
    EXPECT_EQ(dlg->windowTitle(), ToQString(GetDisplayName()));
    // Escape and a close the program did not ask for leave it open.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    // A close the program sends, and Escape before it, must both leave the dialog running and
    // visible.
    dlg->close();
    QApplication::processEvents();
    EXPECT_FALSE(dlg->IsEnded());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->IsExitRequested());

    // The close box (and Alt+F4) end it.
    CloseFromWindowSystem(*dlg);
    // Only the window-system close ends it, and it ends with IDCANCEL and hides the window.
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(dlg->GetResult(), IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(MainDialogTest, CloseButtonEndsWithOk) {
    // The Close button ends with IDOK, unlike the close box, which gives IDCANCEL.
    Click(IDOK);
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(dlg->GetResult(), IDOK);
}

TEST_F(MainDialogTest, TrayHidesAndRestoresTheWindowAndItsExitEndsTheProgram) {
    // The tray icon exists from the start but shows only while the window is in the tray.
    ASSERT_TRUE(dlg->HasTrayIcon());
    EXPECT_FALSE(dlg->TrayIcon().IsVisible());

    Click(1008);
    EXPECT_TRUE(dlg->IsInTray());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(dlg->TrayIcon().IsVisible());
    EXPECT_FALSE(dlg->IsEnded());

    // Double-click on the icon, or "&Restore Window...": the default command.
    dlg->TrayIcon().onCommand(ID_TRAY_RESTORE);
    // Restoring shows the window and hides the icon again, so the icon and the window are never
    // shown together.
    EXPECT_FALSE(dlg->IsInTray());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->TrayIcon().IsVisible());

    // The tray menu: "&Restore Window...", a separator, "E&xit".
    QStringList items;
    // Separators are written as "-" and texts keep their "&" marks, so the joined string checks
    // order, labels and mnemonics at once.
    for (QAction* a : dlg->TrayMenu()->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items.join(u'|'), "&Restore Window...|-|E&xit");

    Click(1008);
    // Exit from the tray menu ends the program with IDCANCEL, as the close box does.
    dlg->TrayIcon().onCommand(ID_APP_EXIT);
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(dlg->GetResult(), IDCANCEL);
}

// The icon's click and double-click arrive together: the window comes back
// once and stays; a window not in the tray is left where it is.
TEST_F(MainDialogTest, TrayClicksRestoreOnlyAHiddenWindow) {
    // Emitting activated on the icon itself feeds clicks in the order the window system would,
    // without a real notification area.
    auto* icon = dlg->findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    struct Row {
        const char* name;
        bool startInTray;
        std::vector<QSystemTrayIcon::ActivationReason> clicks;
    };
    // The first row checks that a click followed by a double-click restores once and stays up; the
    // last checks that clicks on a shown window do not send it to the tray.
    const Row rows[] = {
        {"click then double-click", true, {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}},
        {"double-click alone", true, {QSystemTrayIcon::DoubleClick}},
        {"click on a shown window", false, {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}},
    };
    for (const Row& row : rows) {
        if (row.startInTray) Click(1008);
        ASSERT_EQ(dlg->IsInTray(), row.startInTray) << row.name;
        for (QSystemTrayIcon::ActivationReason reason : row.clicks) emit icon->activated(reason);
        EXPECT_FALSE(dlg->IsInTray()) << row.name;
        EXPECT_TRUE(dlg->isVisible()) << row.name;
        EXPECT_FALSE(dlg->TrayIcon().IsVisible()) << row.name;
    }
}

// The dialog is destroyed before the seam changes, so the one opened next is built without a tray.
TEST_F(MainDialogTest, WithoutANotificationAreaTrayMinimisesAndTheRestStays) {
    dlg.reset();
    seam->SetTrayAvailable(false);
    OpenDialog();
    EXPECT_FALSE(dlg->HasTrayIcon());
    EXPECT_EQ(dlg->windowTitle(), ToQString(GetDisplayName()));
    Click(1008);
    // Without a tray, the tray button minimises instead and the program keeps running.
    EXPECT_TRUE(dlg->isMinimized());
    EXPECT_FALSE(dlg->IsInTray());
    EXPECT_FALSE(dlg->IsEnded());
    // Anchors are registered all the same.
    const QRect close = dlg->GetDlgItem(IDOK)->geometry();
    dlg->showNormal();
    dlg->resize(dlg->width() + 50, dlg->height() + 40);
    QApplication::processEvents();
    // The Close button has a 1, 1, 1, 1 anchor, so after growing by 50 × 40 it moves by exactly
    // that amount.
    EXPECT_EQ(dlg->GetDlgItem(IDOK)->geometry(), close.translated(50, 40));
}

TEST_F(MainDialogTest, PlacementIsKeptAcrossARestart) {
    const QRect avail = dlg->screen()->availableGeometry();
    // The min() calls keep the window inside the available area, so the window manager has no
    // cause to move or shrink it.
    const QRect placed(avail.left() + 30, avail.top() + 40, std::min(dlg->width() + 150, avail.width() - 60),
                       std::min(dlg->height() + 80, avail.height() - 80));
    dlg->setGeometry(placed);
    QApplication::processEvents();
    Click(IDOK);
    // Ending with Close writes the placement under CAppDialog / WindowPlacement; the record must
    // be 44 bytes.
    const auto stored = profile.GetProfileBinary("CAppDialog", "WindowPlacement");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), 44u);

    OpenDialog();
    // The restored geometry must match exactly, and the check below reads the tab control's right
    // edge as 7 DLU plus 267 DLU minus one pixel plus however much wider the window is than 364
    // DLU.
    EXPECT_EQ(dlg->geometry(), placed);
    // The anchors start from the restored size: the tab control fills it.
    EXPECT_EQ(dlg->GetDlgItem(1000)->geometry().right(),
              dlg->DluToPixelsX(7) + dlg->DluToPixelsX(267) - 1 + dlg->width() - dlg->DluToPixelsX(364));
}

TEST_F(MainDialogTest, APlacementFromAnotherScreenSetUpIsFittedToTheScreen) {
    // One stored rectangle is larger than the screen and starts near its bottom-right corner; the
    // other puts the top edge above the screen.
    const QRect avail = dlg->screen()->availableGeometry();
    // Closed at 100 % on a large screen, started at 200 % or on a smaller one.
    const std::vector<QRect> stored = {
        QRect(avail.right() - 100, avail.bottom() - 100, avail.width() + 400, avail.height() + 300),
        QRect(avail.left() + 20, avail.top() - 60, dlg->width(), dlg->height()), // title bar above the screen
    };
    for (const QRect& placement : stored) {
        // Only the normal rectangle is set, and the record is written before OpenDialog so the new
        // dialog reads it at start-up.
        WindowPlacementRecord record;
        record.normal = placement;
        profile.WriteProfileBinary("CAppDialog", "WindowPlacement", record.ToBytes());
        OpenDialog();
        const QRect now = dlg->geometry();
        EXPECT_TRUE(avail.contains(now)) << now.x() << "," << now.y() << " " << now.width() << "x" << now.height();
        // Room above for the title bar, and the Close button on the screen.
        EXPECT_GT(now.top(), avail.top());
        const QWidget* close = dlg->GetDlgItem(IDOK);
        // The Close button's rectangle is mapped to screen coordinates so it can be compared with
        // the available area.
        EXPECT_TRUE(avail.contains(QRect(close->mapToGlobal(QPoint()), close->size())));
    }
}

TEST_F(MainDialogTest, TrayAndBackKeepsThePlaceAndMakesTheWindowActive) {
    ASSERT_TRUE(dlg->HasTrayIcon());
    const QRect avail = dlg->screen()->availableGeometry();
    const QRect placed(avail.left() + 37, avail.top() + 61, dlg->width(), dlg->height());
    dlg->setGeometry(placed);
    dlg->show();
    QApplication::processEvents();
    // Two routes back from the tray, each of which must restore the same place and activate the
    // window.
    for (const int command : {int(ID_TRAY_RESTORE), int(ID_APP_TOGGLETRAY)}) {
        Click(1008);
        ASSERT_TRUE(dlg->IsInTray());
        EXPECT_FALSE(dlg->isVisible());
        // Back by the tray icon's Restore, or by the tray command itself.
        if (command == ID_TRAY_RESTORE)
            dlg->TrayIcon().onCommand(ID_TRAY_RESTORE);
        else
            dlg->OnCommand(ID_APP_TOGGLETRAY);
        EXPECT_FALSE(dlg->IsInTray());
        EXPECT_EQ(dlg->geometry(), placed);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
}

TEST_F(MainDialogTest, IsANormalTopLevelWindowWithMinimiseAndMaximise) {
    // A plain top-level window with no parent and no transient parent, and it stays that way after
    // a round trip through the tray.
    EXPECT_EQ(dlg->windowType(), Qt::Window);
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(dlg->parentWidget(), nullptr);
    ASSERT_NE(dlg->windowHandle(), nullptr);
    EXPECT_EQ(dlg->windowHandle()->transientParent(), nullptr);
    // The tray still takes it away and brings it back as such a window.
    Click(1008);
    dlg->TrayIcon().onCommand(ID_TRAY_RESTORE);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowType(), Qt::Window);
}

TEST_F(MainDialogTest, OpensWithTheKeyboardInTheCurrentList) {
    // The keyboard starts in the current list, and no button is a default, so Enter in the list
    // presses nothing.
    EXPECT_EQ(dlg->focusWidget(), dlg->GetCurrentList());
    for (QPushButton* button : dlg->findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_FALSE(button->isDefault());
    }
}

TEST_F(MainDialogTest, EnterOutsideAButtonDoesNothing) {
    const CStringArray phrases{u"red shoes", u"blue shoes", u"green hat"};
    Fill(0, phrases);
    CInputKeywordList& list = dlg->KeywordList(0);
    list.setFocus();
    // Clicking a row gives the list a current item, so Enter has something it could act on.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
    QWidget* tabBar = dlg->TabControl()->tabBar();
    for (QWidget* target : {static_cast<QWidget*>(&list), tabBar}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
            QApplication::processEvents();
            EXPECT_FALSE(dlg->IsEnded()) << target->metaObject()->className() << " " << key;
        }
    }
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(list.Phrases().ToArray(), phrases);
    // No command ran, no dialog opened and no message showed for any of the four key presses.
    EXPECT_TRUE(dlg->commands.empty());
    EXPECT_TRUE(seam->ShownDialogTitles().empty());
    EXPECT_TRUE(seam->ShownMessages().empty());
}

TEST_F(MainDialogTest, CloseWithTheFocusEndsOnEnterOrSpace) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        // Each key ends the dialog, so a fresh one is opened for each.
        dlg.reset();
        OpenDialog();
        auto* close = dlg->Item<QPushButton>(IDOK);
        close->setFocus();
        QTest::keyClick(close, key);
        EXPECT_TRUE(dlg->IsEnded());
        EXPECT_EQ(dlg->GetResult(), IDOK);
    }
}

TEST_F(MainDialogTest, EnterOnAFocusedOperationButtonOpensItsMenu) {
    auto* deleteButton = dlg->Item<QPushButton>(1021);
    deleteButton->setFocus();
    // Enter on a focused operation button opens its popup instead of ending the dialog; the
    // fixture records each popup shown.
    QTest::keyClick(deleteButton, Qt::Key_Return);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(dlg->IsEnded());
}
