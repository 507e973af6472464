#include "controls/AppDialog.h"

#include "common/AboutDlg.h"
#include "common/ResData.h"
#include "core/IdentityStrings.h"

#include "LogFont.h"
#include "PlatformShell.h"
#include "QtStrings.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifdef Q_OS_WIN
// The system menu item of the About box.
static constexpr unsigned kSysCommandAbout = 0x0010;
#endif

CAppDialog::CAppDialog(const DialogTemplate& tpl, QWidget* parent)
    : CResizeDialog(tpl, parent), m_hIcon(LoadIconResource(IDR_MAINFRAME)) {
    SetButtonFont(QStringLiteral("Arial"), 14, 700);
    // A normal application window: its own task-bar entry and Alt+Tab place,
    // minimise and maximise boxes, and no owner (a dialog without a parent
    // would be made transient for a hidden window on some desktops).
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // No button is the default one: Enter typed in a list must not press "Close".
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

CAppDialog::~CAppDialog() {
    m_trayIcon.Hide();
    if (PlatformMainWindow() == this) SetPlatformMainWindow(nullptr);
}

void CAppDialog::SetButtonFont(const QString& face, int height, int weight) {
    m_fontButtons = ButtonFontFromLogFont(face, height, weight);
    // One family for the whole window: the buttons take the one of the group
    // labels beside them (the face asked for is often not installed, and a
    // stand-in would differ from button to button across desktops).
    m_fontButtons.setFamily(font().family());
}

int CAppDialog::SetupIconButtons(const int* iconIds, const int* buttonIds, int firstGap, int secondGap, int count,
                                 QSize iconSize) {
    int done = 0;
    for (int i = 0; i < count; ++i) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(buttonIds[i]));
        if (!button) continue;
        button->setIcon(LoadIconResource(iconIds[i]));
        button->setIconSize(iconSize);
        button->setFont(m_fontButtons);
        // The style draws icon and text with its own spacing; the gaps are
        // kept with the button for styles that use them.
        button->setProperty("imageGap", firstGap);
        button->setProperty("borderGap", secondGap);
        ++done;
    }
    return done;
}

bool CAppDialog::OnInitDialog() {
    CResizeDialog::OnInitDialog();
#ifdef Q_OS_WIN
    if (HMENU systemMenu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE)) {
        AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(systemMenu, MF_STRING, kSysCommandAbout, L"&About...");
    }
#endif
    // Elsewhere the desktop owns the window menu: About is on the dialog's
    // own About button.
    setWindowIcon(m_hIcon);
    // Helper windows (the progress dialog) stay above the main window.
    SetPlatformMainWindow(this);
    return InitAppDialog();
}

bool CAppDialog::InitAppDialog() {
    if (QWidget* cancel = GetDlgItem(IDCANCEL)) cancel->hide();
    const CString name = GetDisplayName();

    m_trayMenu = std::make_unique<QMenu>();
    QAction* restore = m_trayMenu->addAction(QStringLiteral("&Restore Window..."));
    restore->setData(int(ID_TRAY_RESTORE));
    QFont bold = restore->font();
    bold.setBold(true);
    restore->setFont(bold);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(QStringLiteral("E&xit"))->setData(int(ID_APP_EXIT));
    m_trayIcon.onCommand = [this](int cmd) { OnCommand(cmd); };
    m_trayCreated = m_trayIcon.Create(this, name, m_hIcon, m_trayMenu.get(), ID_TRAY_RESTORE);
    // Without a notification area the window still gets its caption, anchors
    // and placement; "Tray!" then minimises it instead.
    if (m_trayCreated) m_trayIcon.Hide();

    SetupResize();
    SetWindowText(name);
    // Read now, written again when the dialog ends.
    LoadPlacement(kPlacementSection);
    return true;
}

void CAppDialog::ToggleTray() {
    if (!m_trayCreated) {
        showMinimized();
        return;
    }
    m_bInTray = !m_bInTray;
    if (m_bInTray) {
        // A hidden window forgets its place on some desktops, which then
        // centre it when it shows again.
        m_beforeTray = geometry();
        m_stateBeforeTray = windowState() & ~(Qt::WindowMinimized | Qt::WindowActive);
        hide();
        m_trayIcon.Show();
    } else {
        if (!m_stateBeforeTray.testFlag(Qt::WindowMaximized) && m_beforeTray.isValid()) setGeometry(m_beforeTray);
        setWindowState(m_stateBeforeTray);
        show();
        raise();
        activateWindow();
        m_trayIcon.Hide();
    }
}

void CAppDialog::ShowAboutBox() {
    CAboutDlg about(this);
    about.DoModal();
}

void CAppDialog::OnCommand(int id) {
    switch (id) {
    case ID_APP_ABOUT:
        ShowAboutBox();
        break;
    case ID_TRAY_RESTORE:
        // A click and a double-click on the icon arrive together: only the
        // first brings the window back, none sends it to the tray again.
        if (m_bInTray) ToggleTray();
        break;
    case ID_APP_TOGGLETRAY:
        ToggleTray();
        break;
    case ID_APP_EXIT:
        RequestExit();
        OnCancel();
        break;
    default:
        CResizeDialog::OnCommand(id);
        break;
    }
}

void CAppDialog::OnCancel() {
    // Escape and a close nobody asked for leave the program running.
    if (!IsExitRequested()) return;
    OnAppExit();
    EndDialog(IDCANCEL);
}

void CAppDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
#ifndef Q_OS_WIN
    // The desktop sends the same close for the close box, Alt+F4 and its
    // window menu; only a close of the program's own making is not a request.
    if (event->spontaneous()) RequestExit();
#endif
    OnCancel();
}

void CAppDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button && button->isVisible() && button->isEnabled() && !event->isAutoRepeat()) button->click();
        event->accept();
        return;
    }
    CResizeDialog::keyPressEvent(event);
}

#ifdef Q_OS_WIN
bool CAppDialog::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SYSCOMMAND) {
        const WPARAM command = msg->wParam & 0xFFF0;
        if (command == SC_CLOSE) {
            RequestExit();
        } else if (command == kSysCommandAbout) {
            QMetaObject::invokeMethod(this, [this] { OnCommand(ID_APP_ABOUT); }, Qt::QueuedConnection);
            *result = 0;
            return true;
        }
    }
    return CResizeDialog::nativeEvent(eventType, message, result);
}
#endif
