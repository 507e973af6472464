#pragma once
// The base of a program whose main window is a dialog: a tray icon with its
// menu, hiding to and restoring from the tray, the rule that only an explicit
// exit ends the dialog, caption and icons, the stored window placement, a bold
// button font and icon buttons. Resizing with anchored controls comes from
// CResizeDialog.
#include "ResizeDialog.h"
#include "TrayIcon.h"

#include <QFont>
#include <QIcon>
#include <QSize>

#include <memory>

class QMenu;

// Commands of the tray menu and the system menu.
enum : int {
    ID_TRAY_RESTORE = 401,
    ID_APP_ABOUT = 1429,
    ID_APP_TOGGLETRAY = 1430,
    ID_APP_EXIT = 1431,
};

class CAppDialog : public CResizeDialog {
    Q_OBJECT
public:
    CAppDialog(const DialogTemplate& tpl, QWidget* parent = nullptr);
    ~CAppDialog() override;

    // Face, height in logical units (positive: cell height) and weight 0-1000.
    void SetButtonFont(const QString& face, int height, int weight);
    const QFont& ButtonFont() const { return m_fontButtons; }
    // Gives the first `count` buttons the icon of the same table position,
    // the button font and the gap values. Returns the number set up.
    int SetupIconButtons(const int* iconIds, const int* buttonIds, int firstGap, int secondGap, int count,
                         QSize iconSize);

    // Hides the window to the tray, or brings it back from there.
    void ToggleTray();
    bool IsInTray() const { return m_bInTray; }
    // Opens the About box modally.
    virtual void ShowAboutBox();

    void RequestExit() { m_bExitRequested = true; }
    virtual bool IsExitRequested() const { return m_bExitRequested; }

    // Whether a tray icon could be created; without one, "Tray!" minimises.
    bool HasTrayIcon() const { return m_trayCreated; }
    CTrayIcon& TrayIcon() { return m_trayIcon; }
    QMenu* TrayMenu() const { return m_trayMenu.get(); }

    static constexpr const char* kPlacementSection = "CAppDialog";

    bool OnInitDialog() override;
    void OnCancel() override;
    void OnCommand(int id) override;

protected:
    // Creates the tray icon, sets the caption, registers the anchors and
    // restores the placement.
    virtual bool InitAppDialog();
    // Called just before the dialog ends on an exit request.
    virtual void OnAppExit() {}
    // Where a derived dialog registers its control anchors.
    virtual void SetupResize() {}

    // The window system's close (close box, Alt+F4, the window menu) is an
    // exit request; a close that the program itself sends is not.
    void closeEvent(QCloseEvent* event) override;
    // Enter is a command only on a push button that has the focus; in the
    // lists and elsewhere it does nothing, so it can never end the program.
    void keyPressEvent(QKeyEvent* event) override;
#ifdef Q_OS_WIN
    // The system menu's commands: Close is an exit request, "&About..." opens the About box.
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    QIcon m_hIcon;
    QFont m_fontButtons;
    bool m_bExitRequested = false;
    bool m_bInTray = false;
    QRect m_beforeTray;                  // where the window was when it went to the tray
    Qt::WindowStates m_stateBeforeTray;
    bool m_trayCreated = false;
    CTrayIcon m_trayIcon;
    std::unique_ptr<QMenu> m_trayMenu;
};
