#pragma once
// A progress object that counts its calls, so benchmarks show what the
// progress calls cost against the quiet one.
#include "Progress.h"

class CCountingProgress final : public IProgress {
public:
    bool Create() override { return true; }
    void SetStatusText(std::u16string_view) override {}
    int SetProgress(int pos) override {
        ++m_calls;
        if (pos != m_pos) ++m_changes;
        const int old = m_pos;
        m_pos = pos;
        return old;
    }
    bool CancelRequested() override {
        ++m_calls;
        return false;
    }
    void DestroyWindow() override {}

    long long m_calls = 0;
    long long m_changes = 0;

private:
    int m_pos = 0;
};
