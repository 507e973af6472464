// The progress dialog: what it shows, how Cancel reaches the operation, and
// the window behind it.
#include "common/ProgressDlg.h"

#include "ModalSeam.h"
#include "PlatformShell.h"
#include "QtStrings.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture that shows a main window and registers it with SetPlatformMainWindow, so a progress
// dialog finds a window to block. TearDown clears the registration before m_main is destroyed.
class ProgressDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_main.resize(600, 400);
        m_main.show();
        SetPlatformMainWindow(&m_main);
        QApplication::processEvents();
    }
    void TearDown() override { SetPlatformMainWindow(nullptr); }

    // Reads through the dialog-item API, which also answers before Create: it shows " 0 %" until
    // the first SetProgress.
    static CString Percent(const CProgressDlg& dlg) { return dlg.GetDlgItemText(IDC_PROGRESS_PERCENT); }

    CModalSeamScope m_seam;
    QWidget m_main;
};

TEST_F(ProgressDlgTest, ShowsTemplateLayoutCaptionAndPercentFromTheFirstPosition) {
    CProgressDlg dlg;
    EXPECT_EQ(Percent(dlg), u" 0 %");
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.GetWindowText(), u"Quillet");
    // The size is the template's 186 by 79 dialog units converted to pixels. Each control's
    // rectangle below is mapped the same way.
    EXPECT_EQ(dlg.size(), QSize(dlg.DluToPixelsX(186), dlg.DluToPixelsY(79)));
    EXPECT_EQ(dlg.GetDlgItem(IDC_PROGRESS_BAR)->geometry(), dlg.MapDialogRect(QRect(15, 34, 154, 13)));
    EXPECT_EQ(dlg.GetDlgItem(IDC_PROGRESS_STATUS)->geometry(), dlg.MapDialogRect(QRect(13, 7, 158, 8)));
    EXPECT_EQ(dlg.GetDlgItem(IDCANCEL)->geometry(), dlg.MapDialogRect(QRect(67, 58, 50, 14)));
    EXPECT_TRUE(static_cast<QPushButton*>(dlg.GetDlgItem(IDCANCEL))->isDefault());
    // The percent text stays where the template puts it and is wide enough for "100%".
    QLabel* percent = dlg.Item<QLabel>(IDC_PROGRESS_PERCENT);
    // A tolerance of one pixel allows for rounding when the centre is mapped from dialog units.
    EXPECT_NEAR(percent->geometry().center().x(), dlg.MapDialogRect(QRect(85, 23, 18, 8)).center().x(), 1);
    EXPECT_GE(percent->width(), percent->fontMetrics().horizontalAdvance(QStringLiteral("100%")));

    dlg.SetProgress(0);
    EXPECT_EQ(Percent(dlg), u"0%");
    // The ampersand must show as a character, not be taken as a mnemonic marker.
    dlg.SetStatusText(u"Search & Replace...");
    EXPECT_EQ(dlg.Item<QLabel>(IDC_PROGRESS_STATUS)->text(), QStringLiteral("Search & Replace..."));
    // SetProgress returns the previous position: 0 here, then 37 when 100 is set.
    EXPECT_EQ(dlg.SetProgress(37), 0);
    EXPECT_EQ(Percent(dlg), u"37%");
    EXPECT_EQ(dlg.Item<QProgressBar>(IDC_PROGRESS_BAR)->value(), 37);
    EXPECT_EQ(dlg.SetProgress(100), 37);
    EXPECT_EQ(Percent(dlg), u"100%");
    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ProgressDlgTest, OneEntryPassesEndAtZeroForwardAndHundredBackward) {
    for (const bool forward : {true, false}) {
        CProgressDlg dlg;
        {
            CProgressSession session(dlg, u"Changing Case...");
            session.Step(forward ? ForwardProgressPos(0, 1) : BackwardProgressPos(0, 1));
            // With a single entry, ForwardProgressPos(0, 1) reads 0% and BackwardProgressPos(0, 1)
            // reads 100%. The session's end closes the dialog.
            EXPECT_EQ(Percent(dlg), forward ? u"0%" : u"100%");
        }
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(ProgressDlgTest, EveryCancelRouteSetsTheFlagOnceAndKeepsTheDialogOpen) {
    using Route = std::function<void(CProgressDlg&)>;
    const std::vector<std::pair<const char*, Route>> routes = {
        {"button", [](CProgressDlg& d) { static_cast<QPushButton*>(d.GetDlgItem(IDCANCEL))->click(); }},
        {"escape", [](CProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"enter", [](CProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"close box", [](CProgressDlg& d) { d.close(); }},
    };
    for (const auto& [name, route] : routes) {
        SCOPED_TRACE(name);
        CProgressDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.SetProgress(0);
        EXPECT_FALSE(dlg.CancelRequested());
        route(dlg);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.CancelRequested());
        // CancelRequested clears the flag when it reads it, so one route gives exactly one true.
        EXPECT_FALSE(dlg.CancelRequested());  // reading clears it
        EXPECT_TRUE(dlg.isVisible());
        dlg.DestroyWindow();
    }
}

// Once the pass has made its last check, Cancel is greyed and no route asks
// for a stop the pass would not make; the next pass can be cancelled again.
TEST_F(ProgressDlgTest, APassPastItsLastCheckGreysCancelUntilTheNextPass) {
    // No button route here: the greyed Cancel button takes no click.
    const std::vector<std::pair<const char*, std::function<void(CProgressDlg&)>>> routes = {
        {"escape", [](CProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"enter", [](CProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"close box", [](CProgressDlg& d) { d.close(); }},
    };
    CProgressDlg dlg;
    for (const auto& [name, route] : routes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dlg.Create());
        auto* cancel = static_cast<QPushButton*>(dlg.GetDlgItem(IDCANCEL));
        EXPECT_TRUE(cancel->isEnabled());
        dlg.SetCancellable(false);
        EXPECT_FALSE(cancel->isEnabled());
        route(dlg);
        EXPECT_FALSE(dlg.CancelRequested());
        EXPECT_TRUE(dlg.isVisible());
        dlg.DestroyWindow();
    }
    // The same dialog is created again, and Create turns Cancel back on after the earlier
    // SetCancellable(false).
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.GetDlgItem(IDCANCEL)->isEnabled());
    dlg.DestroyWindow();
}

// A click through the window system, as a user's click arrives: a window
// blocked by a modal one never sees it.
void SystemClick(QPushButton& button) {
    // The point is in window coordinates because the click goes to the top-level window, not to
    // the button.
    const QPoint at = button.mapTo(button.window(), button.rect().center());
    // Sending to the window handle takes the path a real click takes, where modal blocking
    // applies. A click sent to the widget directly would skip it.
    QTest::mouseClick(button.window()->windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

TEST_F(ProgressDlgTest, WindowBehindKeepsItsLookButTakesNoInputWhileShown) {
    QPushButton button(QStringLiteral("Behind"), &m_main);
    button.setGeometry(10, 10, 120, 30);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QApplication::processEvents();
    SystemClick(button);
    // Without this guard, the unchanged count later on would prove nothing about blocking.
    ASSERT_EQ(clicks, 1) << "the click must reach an unblocked window";

    CProgressDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Not greyed: enabled as before, only unable to take input.
    EXPECT_TRUE(m_main.isEnabled());
    EXPECT_TRUE(button.isEnabled());
    // The window is blocked by modality, not disabled. BlockedWindow names it, and DestroyWindow
    // sets it back to nullptr.
    EXPECT_EQ(dlg.BlockedWindow(), &m_main);
    EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
    SystemClick(button);
    EXPECT_EQ(clicks, 1) << "the window behind took a click during the pass";

    dlg.DestroyWindow();
    EXPECT_EQ(dlg.BlockedWindow(), nullptr);
    EXPECT_NE(QApplication::activeModalWidget(), &dlg);
    SystemClick(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ProgressDlgTest, AnActiveModalDialogIsTheWindowBehind) {
    // An operation run from a dialog's OK handler: that dialog, not the main window, is blocked.
    QDialog parameters(&m_main);
    parameters.setWindowModality(Qt::ApplicationModal);
    parameters.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &parameters);
    CProgressDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The blocked window is whatever widget is active modal at Create, here the parameters dialog.
    // After DestroyWindow, that dialog is active modal again.
    EXPECT_EQ(dlg.BlockedWindow(), &parameters);
    EXPECT_TRUE(parameters.isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
    dlg.DestroyWindow();
    EXPECT_EQ(QApplication::activeModalWidget(), &parameters);
    parameters.hide();
}

TEST_F(ProgressDlgTest, ACancelArrivingDuringAPassIsSeenBetweenEntries) {
    CProgressDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.SetProgress(0);
    // The click waits in the event queue, as a user's click would.
    QMetaObject::invokeMethod(dlg.GetDlgItem(IDCANCEL), "click", Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    long long entries = 0;
    bool cancelled = false;
    while (!cancelled && timer.elapsed() < 5000) {
        ++entries;
        // The remainder keeps the position between 0 and 99 however many entries pass.
        dlg.SetProgress(int(entries % 100));
        cancelled = dlg.CancelRequested();
    }
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(dlg.isVisible());
    dlg.DestroyWindow();
}

TEST_F(ProgressDlgTest, AWindowAlreadyDisabledStaysDisabled) {
    m_main.setEnabled(false);
    CProgressDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.DestroyWindow();
    // DestroyWindow must put back the enabled state found at Create, not simply enable the window.
    EXPECT_FALSE(m_main.isEnabled());
    m_main.setEnabled(true);
}

TEST_F(ProgressDlgTest, AfterAFailedCreateTheCallsDoNothingAndNeverCancel) {
    m_seam->SetFailWindowCreation(true);
    CProgressDlg dlg;
    EXPECT_FALSE(dlg.Create());
    EXPECT_TRUE(m_main.isEnabled());
    EXPECT_FALSE(dlg.isVisible());
    dlg.SetProgress(0);
    dlg.SetStatusText(u"Removing Entries...");
    dlg.OnCancel();
    EXPECT_FALSE(dlg.CancelRequested());
    // After a failed Create, SetProgress and SetStatusText change nothing, so the label still
    // holds its first " 0 %".
    EXPECT_EQ(Percent(dlg), u" 0 %");
    dlg.DestroyWindow();
    EXPECT_TRUE(m_main.isEnabled());
}

TEST_F(ProgressDlgTest, TheDialogClosedByItsOwnerDestructorUnblocksTheWindow) {
    {
        CProgressDlg dlg;
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
    }
    // The destructor alone, without DestroyWindow, releases the modality.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_main.isEnabled());
}

} // namespace
