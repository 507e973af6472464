/*
 * Wraps a QSystemTrayIcon whose menu actions carry integer command ids in their data. Create must
 * run before Show and Hide, which do nothing until then. A chosen menu item and a click on the
 * icon both end in Send, which passes the command to onCommand when it is set. While the seam is
 * active, availability comes from the test, and Show and Hide change only the visibility flag.
 */
#include "TrayIcon.h"

#include "ModalSeam.h"
#include "QtStrings.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

CTrayIcon::CTrayIcon() = default;

CTrayIcon::~CTrayIcon() = default;

bool CTrayIcon::IsAvailable() {
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) return seam.TrayAvailable();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool CTrayIcon::Create(QWidget* owner, const CString& tip, const QIcon& icon, QMenu* menu, int defaultCmd) {
    if (!IsAvailable()) return false;
    m_icon = std::make_unique<QSystemTrayIcon>(icon, owner);
    m_icon->setToolTip(ToQString(tip));
    m_menu = menu;
    m_defaultCmd = defaultCmd;
    if (menu) {
        for (QAction* action : menu->actions()) {
            // Every action that is not a separator and whose data equals defaultCmd is made bold,
            // and the last such action becomes the menu's default.
            if (!action->isSeparator() && action->data().toInt() == defaultCmd) {
                QFont bold = action->font();
                bold.setBold(true);
                action->setFont(bold);
                menu->setDefaultAction(action);
            }
        }
        QObject::connect(menu, &QMenu::triggered, m_icon.get(), [this](QAction* action) {
            const int cmd = action->data().toInt();
            // An action whose data does not convert reads as 0 and sends nothing.
            if (cmd != 0) Send(cmd);
        });
        m_icon->setContextMenu(menu);
    }
    QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // A single or a double click runs the default command; with defaultCmd 0
                         // nothing happens.
                         if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
                             ActivateDefault();
                     });
    m_created = true;
    m_visible = false;
    return true;
}

void CTrayIcon::Show() {
    if (!m_created) return;
    m_visible = true;
    if (!ModalSeam::Instance().IsActive()) m_icon->show();
}

void CTrayIcon::Hide() {
    if (!m_created) return;
    m_visible = false;
    if (!ModalSeam::Instance().IsActive()) m_icon->hide();
}

void CTrayIcon::ActivateDefault() {
    if (m_created && m_defaultCmd != 0) Send(m_defaultCmd);
}

void CTrayIcon::Send(int cmd) {
    if (onCommand) onCommand(cmd);
}
