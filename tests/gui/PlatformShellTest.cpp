// Clipboard, browser and tray under the seam: recorded, never real.
#include "ModalSeam.h"
#include "PlatformShell.h"
#include "TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(PlatformShellTest, ClipboardAndBrowserAreRecorded) {
    CModalSeamScope seam;
    // The CR LF line endings must come back unchanged from the recorded clipboard.
    EXPECT_TRUE(PlatformSetClipboardText(u"shoes\r\nboots\r\n"));
    EXPECT_EQ(seam->ClipboardText(), u"shoes\r\nboots\r\n");
    EXPECT_TRUE(PlatformOpenUrl(u"https://www.example.com/go?page=more"));
    EXPECT_EQ(seam->OpenedUrls(), std::vector<CString>{u"https://www.example.com/go?page=more"});
}

TEST(PlatformShellTest, TrayIconFollowsAvailabilityAndSendsCommands) {
    CModalSeamScope seam;
    QWidget owner;
    QMenu menu;
    QAction* restore = menu.addAction(QStringLiteral("&Restore Window..."));
    // Each action carries its command id in its data. The tray reports that id through onCommand.
    restore->setData(401);
    menu.addSeparator();
    QAction* exitAction = menu.addAction(QStringLiteral("E&xit"));
    exitAction->setData(1431);

    seam->SetTrayAvailable(false);
    CTrayIcon unavailable;
    EXPECT_FALSE(CTrayIcon::IsAvailable());
    // With the tray unavailable, Create refuses, whatever icon and menu it is given.
    EXPECT_FALSE(unavailable.Create(&owner, u"Quillet", QIcon(), &menu, 401));

    seam->SetTrayAvailable(true);
    CTrayIcon tray;
    std::vector<int> commands;
    tray.onCommand = [&](int cmd) { commands.push_back(cmd); };
    ASSERT_TRUE(tray.Create(&owner, u"Quillet", QIcon(), &menu, 401));
    EXPECT_FALSE(tray.IsVisible());
    // Create makes the action whose data matches the id it was given (401) the menu's default. It
    // leaves the icon hidden until Show.
    EXPECT_EQ(menu.defaultAction(), restore);
    tray.Show();
    EXPECT_TRUE(tray.IsVisible());
    tray.ActivateDefault();
    exitAction->trigger();
    tray.Hide();
    EXPECT_FALSE(tray.IsVisible());
    // ActivateDefault sends 401 and triggering Exit sends 1431, in that order. Hide sends nothing.
    EXPECT_EQ(commands, (std::vector<int>{401, 1431}));
}

} // namespace
