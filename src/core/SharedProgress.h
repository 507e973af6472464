#pragma once
// A progress object that a pass on a worker thread reports to and the GUI
// thread reads: the position and the cancel request are atomics, the status
// text is kept under a lock. The GUI looks at it on a timer and shows what it
// finds; nothing here waits for the GUI.
#include "Progress.h"
#include "StringTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CSharedProgress final : public IProgress {
public:
    // ---- The pass's side ----
    bool Create() override {
        m_cancellable.store(true, std::memory_order_release);
        m_open.store(true, std::memory_order_release);
        return true;
    }
    void SetStatusText(std::u16string_view text) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_status.assign(text);
        ++m_statusSerial;
    }
    int SetProgress(int pos) override { return m_pos.exchange(pos, std::memory_order_relaxed); }
    bool CancelRequested() override { return m_cancel.exchange(false, std::memory_order_acq_rel); }
    void DestroyWindow() override { m_open.store(false, std::memory_order_release); }
    void SetCancellable(bool on) override { m_cancellable.store(on, std::memory_order_release); }

    // ---- The GUI's side ----
    // Asks the pass to stop at its next check.
    void RequestCancel() {
        m_everCancelled.store(true, std::memory_order_release);
        m_cancel.store(true, std::memory_order_release);
    }
    bool WasCancelled() const { return m_everCancelled.load(std::memory_order_acquire); }
    // Whether the pass wants its progress shown now.
    bool IsOpen() const { return m_open.load(std::memory_order_acquire); }
    int Position() const { return m_pos.load(std::memory_order_relaxed); }
    bool IsCancellable() const { return m_cancellable.load(std::memory_order_acquire); }
    // The status text when it changed since `seen` (which is then updated).
    bool TakeStatus(CString& text, std::uint64_t& seen) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_statusSerial == seen) return false;
        seen = m_statusSerial;
        text = m_status;
        return true;
    }

private:
    std::atomic<bool> m_open{false};
    std::atomic<int> m_pos{0};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_cancellable{true};
    std::atomic<bool> m_everCancelled{false};
    mutable std::mutex m_mutex;
    CString m_status;
    std::uint64_t m_statusSerial = 0;
};
