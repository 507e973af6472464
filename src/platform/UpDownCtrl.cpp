/*
 * Pairs two auto-repeating arrow buttons, stacked in the widget's halves, with a buddy line edit
 * whose text holds the value. Clicks and the buddy's Up/Down keys all go to Step, which reads the
 * value through GetPos, clamps it to the range and writes it back through SetPos. The buddy is
 * watched by an event filter, which SetBuddy moves from the old buddy to the new one.
 */
#include "UpDownCtrl.h"

#include "ScanInt.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

CUpDownCtrl::CUpDownCtrl(QWidget* parent) : QWidget(parent) {
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(6, 6));
    }
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    setFocusPolicy(Qt::NoFocus);
}

void CUpDownCtrl::SetBuddy(QLineEdit* buddy) {
    if (m_buddy) m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy) m_buddy->installEventFilter(this);
}

void CUpDownCtrl::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

void CUpDownCtrl::SetPos(int pos) {
    m_pos = pos;
    if (m_buddy) m_buddy->setText(QString::number(pos));
}

int CUpDownCtrl::GetPos() const {
    if (m_buddy) {
        // Text that does not scan as an integer, such as an empty box, falls back to the last
        // position set or stepped.
        if (const std::optional<int> v = ScanInt(m_buddy->text())) return *v;
    }
    return m_pos;
}

void CUpDownCtrl::Step(int delta) {
    // The bounds may come in either order; after SetRange(10, 0), stepping +1 from 3 still gives
    // 4.
    const int lo = std::min(m_lower, m_upper);
    const int hi = std::max(m_lower, m_upper);
    // The sum is formed in long long, so stepping +1 from INT_MAX cannot overflow before the clamp
    // brings it back into [lo, hi].
    const long long next = std::clamp<long long>(static_cast<long long>(GetPos()) + delta, lo, hi);
    SetPos(int(next));
    if (m_buddy) m_buddy->selectAll();
}

bool CUpDownCtrl::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach Step only while this control is enabled; other keys and events go on to the
    // buddy.
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up) {
            Step(+1);
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            Step(-1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CUpDownCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height() / 2;
    m_up->setGeometry(0, 0, width(), h);
    // The down button takes the odd pixel: at a height of 21, the up button gets rows 0 to 9 and
    // the down button 11 rows.
    m_down->setGeometry(0, h, width(), height() - h);
}
