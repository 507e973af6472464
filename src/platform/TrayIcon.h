#pragma once
// The notification-area icon: tooltip, context menu, and a default command
// sent on double-click. Hidden until Show().
#include "StringTypes.h"

#include <QIcon>
#include <QPointer>

#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWidget;

class CTrayIcon {
public:
    CTrayIcon();
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Whether the desktop offers a notification area.
    static bool IsAvailable();

    // The menu's actions carry their command in data() (an int); the action
    // of `defaultCmd` is shown as the default item. False when no
    // notification area is available.
    bool Create(QWidget* owner, const CString& tip, const QIcon& icon, QMenu* menu, int defaultCmd);
    bool IsCreated() const { return m_created; }
    void Show();
    void Hide();
    bool IsVisible() const { return m_visible; }
    // What a double-click on the icon does.
    void ActivateDefault();

    // Receives the commands chosen from the icon (default command, menu items).
    std::function<void(int cmd)> onCommand;

private:
    void Send(int cmd);

    std::unique_ptr<QSystemTrayIcon> m_icon;
    QPointer<QMenu> m_menu;
    int m_defaultCmd = 0;
    bool m_created = false;
    bool m_visible = false;
};
