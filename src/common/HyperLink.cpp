#include "common/HyperLink.h"

#include "common/OpenUrl.h"

#include "PlatformShell.h"
#include "QtStrings.h"

#include <QLabel>

bool CHyperLink::Attach(QWidget* control) {
    auto* label = qobject_cast<QLabel*>(control);
    if (!label) return false;
    if (m_control) disconnect(m_control, nullptr, this, nullptr);
    m_control = label;
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(label, &QLabel::linkActivated, this, [this] { Open(); });
    return true;
}

void CHyperLink::SetTipText(const CString& tip) {
    if (m_control) m_control->setToolTip(ToQString(tip));
}

bool CHyperLink::Open() const {
    if (m_url.empty()) return false;
    if (PlatformOpenUrl(m_url)) return true;
    ReportUrlNotOpened(m_url);
    return false;
}
