#include "ProgressDlg.h"

#include "DialogControls.h"
#include "IdentityStrings.h"
#include "PlatformShell.h"
#include "QtStrings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {
// Reading the clock costs more than a whole entry of a fast pass: look at it
// only every few calls.
constexpr int kCallsPerClockCheck = 16;
} // namespace

DialogTemplate CProgressDlg::Template1602() {
    return {IDD_PROGRESS_DLG, QString(), 186, 79, QStringLiteral("Arial"), 8, false,
            {
                {IDC_PROGRESS_STATUS, CtlKind::Static, QString(), 13, 7, 158, 8},
                {IDC_PROGRESS_PERCENT, CtlKind::Static, QStringLiteral(" 0 %"), 85, 23, 18, 8},
                {IDC_PROGRESS_BAR, CtlKind::ProgressBar, QString(), 15, 34, 154, 13},
                {IDCANCEL, CtlKind::DefPushButton, QStringLiteral("Cancel"), 67, 58, 50, 14},
            }};
}

CProgressDlg::CProgressDlg() : CDialog(Template1602()) {}

CProgressDlg::~CProgressDlg() {
    if (m_bCreated) DestroyWindow();
}

bool CProgressDlg::Create() {
    if (m_bCreated) return true;
    // The window behind: an active modal dialog (the operation may run from
    // its OK handler), else the active window, else the main window.
    QWidget* behind = QApplication::activeModalWidget();
    if (!behind || behind == this) behind = QApplication::activeWindow();
    if (!behind || behind == this) behind = PlatformMainWindow();
    if (behind == this) behind = nullptr;
    QWidget* owner = behind ? behind : PlatformMainWindow();
    if (owner == this) owner = nullptr;
    // Modal to the window it belongs to (its transient parent): that window
    // keeps painting and keeps its look, and only this one looks active.
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    if (owner) {
        // Centred over the window it belongs to, kept on its screen.
        const QRect area = owner->window()->frameGeometry();
        QRect r(QPoint(0, 0), size());
        r.moveCenter(area.center());
        if (const QScreen* screen = owner->screen()) {
            const QRect avail = screen->availableGeometry();
            r.moveLeft(std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() - r.width())));
            r.moveTop(std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() - r.height())));
        }
        move(r.topLeft());
    }
    if (!CDialog::Create(owner)) return false;
    m_pBlockedWnd = owner ? owner->window() : nullptr;
    SetWindowText(GetDisplayName());
    if (QWidget* cancel = GetDlgItem(IDCANCEL)) cancel->setFocus(Qt::OtherFocusReason);
    m_bCreated = true;
    m_bCancel = false;
    SetCancellable(true);
    m_bPumpedOnce = false;
    m_nCallsSinceClockCheck = 0;
    return true;
}

bool CProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_progress = Item<QProgressBar>(IDC_PROGRESS_BAR);
    if (m_progress) {
        m_progress->setRange(m_nLower, m_nUpper);
        m_progress->setValue(m_nLower);
    }
    m_nPos = m_nLower;
    // "100%" must fit: widen the percent text about its centre if the font needs it.
    if (QLabel* percent = Item<QLabel>(IDC_PROGRESS_PERCENT)) {
        const int need = QFontMetrics(percent->font()).horizontalAdvance(QStringLiteral("100%")) + 2;
        if (percent->width() < need) {
            QRect r = percent->geometry();
            const int grow = need - r.width();
            r.adjust(-grow / 2, 0, grow - grow / 2, 0);
            percent->setGeometry(r);
        }
        percent->setWordWrap(false);
    }
    m_nPercentShown = INT_MIN;
    return true;
}

void CProgressDlg::SetStatusText(std::u16string_view text) {
    if (!m_bCreated) return;
    // The status is shown as it stands: an ampersand in it ("Search & Replace...")
    // is a character, not a mnemonic marker.
    QLabel* status = Item<QLabel>(IDC_PROGRESS_STATUS);
    if (!status) return;
    const QString shown = ToQString(CString(text));
    status->setProperty(kRawTextProperty, shown);
    status->setText(shown);
}

int CProgressDlg::SetProgress(int pos) {
    if (!m_bCreated || !m_progress) return 0;
    PumpPendingMessages();
    const int old = m_nPos;
    // Most calls repeat the position: only a change touches the bar and the text.
    if (pos != old || m_nPercentShown == INT_MIN) {
        m_nPos = std::clamp(pos, m_nLower, m_nUpper);
        m_progress->setValue(m_nPos);
        UpdatePercentText(m_nPos);
    }
    return old;
}

void CProgressDlg::UpdatePercentText(int pos) {
    int percent = int((static_cast<long long>(pos) - m_nLower) * 100 / (m_nUpper - m_nLower));
    if (percent != 100) percent %= 100;
    // The text is written only when it changes.
    if (percent == m_nPercentShown) return;
    m_nPercentShown = percent;
    const CString text = ToCString(QString::number(percent) + QLatin1Char('%'));
    if (GetDlgItemText(IDC_PROGRESS_PERCENT) != text) SetDlgItemText(IDC_PROGRESS_PERCENT, text);
}

bool CProgressDlg::CancelRequested() {
    if (!m_bCreated) return false;
    PumpPendingMessages();
    const bool requested = m_bCancel;
    m_bCancel = false;
    return requested;
}

void CProgressDlg::PumpPendingMessages() {
    // Dispatching events costs far more than an entry of a fast pass, so it
    // happens on the first call and then at most every kPumpInterval.
    if (!m_bPumpsEvents) return;
    if (m_bPumpedOnce) {
        if (++m_nCallsSinceClockCheck < kCallsPerClockCheck) return;
        m_nCallsSinceClockCheck = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastPump < kPumpInterval) return;
    }
    m_bPumpedOnce = true;
    ++m_nPumps;
    QApplication::processEvents(QEventLoop::AllEvents);
    m_lastPump = std::chrono::steady_clock::now();
}

void CProgressDlg::OnOK() {}

// Escape and the title bar's close button come here too.
void CProgressDlg::OnCancel() { m_bCancel = m_bCancellable; }

void CProgressDlg::SetCancellable(bool on) {
    if (on == m_bCancellable) return;
    m_bCancellable = on;
    if (QWidget* cancel = GetDlgItem(IDCANCEL)) cancel->setEnabled(on);
}

void CProgressDlg::DestroyWindow() {
    if (m_bCreated) {
        m_bCreated = false;
        hide();
        // Focus goes back to the window behind, not to some other program.
        if (m_pBlockedWnd) m_pBlockedWnd->activateWindow();
    }
    m_pBlockedWnd = nullptr;
}
