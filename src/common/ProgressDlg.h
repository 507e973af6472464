#pragma once
// The progress dialog of long passes: status line, bar, percent text and a
// Cancel button. It is modeless; the operation drives it through IProgress
// and looks for Cancel between entries. It is window-modal over the window
// behind it: that window takes no input while it is up but keeps its look
// (disabling it would grey every control of it).
#include "Dialog.h"
#include "Progress.h"

#include <QPointer>

#include <chrono>
#include <climits>

class QProgressBar;

constexpr int IDD_PROGRESS_DLG = 1602;
constexpr int IDC_PROGRESS_BAR = 1416;
constexpr int IDC_PROGRESS_PERCENT = 1417;
constexpr int IDC_PROGRESS_STATUS = 1418;

class CProgressDlg : public CDialog, public IProgress {
    Q_OBJECT
public:
    CProgressDlg();
    ~CProgressDlg() override;

    static DialogTemplate Template1602();

    // IProgress
    bool Create() override;
    void SetStatusText(std::u16string_view text) override;
    int SetProgress(int pos) override;
    bool CancelRequested() override;
    void DestroyWindow() override;
    void SetCancellable(bool on) override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool IsCreated() const { return m_bCreated; }
    // The window whose input is blocked while the dialog is up.
    QWidget* BlockedWindow() const { return m_pBlockedWnd; }
    // Off while a pass on another thread drives the dialog from a timer of the
    // event loop: the dialog then never processes events itself.
    void SetPumpsEvents(bool on) { m_bPumpsEvents = on; }
    // How often events were processed (for measurements).
    long long PumpCount() const { return m_nPumps; }

    // Events are processed at most this often while a pass runs.
    static constexpr std::chrono::milliseconds kPumpInterval{15};

private:
    void PumpPendingMessages();
    void UpdatePercentText(int pos);

    QProgressBar* m_progress = nullptr;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    bool m_bCancel = false;
    bool m_bCancellable = true;
    QPointer<QWidget> m_pBlockedWnd;
    bool m_bCreated = false;
    int m_nPercentShown = INT_MIN;
    int m_nCallsSinceClockCheck = 0;
    bool m_bPumpedOnce = false;
    bool m_bPumpsEvents = true;
    std::chrono::steady_clock::time_point m_lastPump;
    long long m_nPumps = 0;
};
