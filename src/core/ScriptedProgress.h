#pragma once
// A progress object for tests: records every call and asks to cancel at a
// chosen check, so that tests can see exactly what a cancel leaves.
#include "Progress.h"

#include <string>
#include <vector>

class CScriptedProgress final : public IProgress {
public:
    // cancelAtCheck: the 1-based call of CancelRequested that answers true
    // (after the entry handled just before it); 0 never cancels.
    explicit CScriptedProgress(long cancelAtCheck = 0) : m_cancelAtCheck(cancelAtCheck) {}

    bool Create() override {
        ++m_creates;
        m_open = true;
        return true;
    }
    void SetStatusText(std::u16string_view text) override { m_statusTexts.emplace_back(text); }
    int SetProgress(int pos) override {
        const int old = m_positions.empty() ? 0 : m_positions.back();
        m_positions.push_back(pos);
        return old;
    }
    bool CancelRequested() override {
        ++m_checks;
        return m_cancelAtCheck > 0 && m_checks == m_cancelAtCheck;
    }
    void DestroyWindow() override {
        ++m_destroys;
        m_open = false;
    }
    // The number of checks made when the pass said it would finish (0: never).
    void SetCancellable(bool on) override { m_lastCheck = on ? 0 : m_checks; }

    int m_creates = 0;
    int m_destroys = 0;
    bool m_open = false;
    long m_checks = 0;
    long m_lastCheck = 0;
    std::vector<std::u16string> m_statusTexts;
    std::vector<int> m_positions;

private:
    long m_cancelAtCheck;
};
