#pragma once
// The progress contract of every long pass: the GUI passes its progress
// dialog, tests pass a scripted object, the command-line tool a quiet or a
// terminal one. Operations call, in this order: Create, SetProgress(0),
// SetStatusText, then after each entry SetProgress(p) and CancelRequested,
// and finally DestroyWindow.
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual bool Create() = 0;
    virtual void SetStatusText(std::u16string_view text) = 0;
    // Returns the previous position (callers ignore it).
    virtual int SetProgress(int pos) = 0;
    // True once after each cancel request; reading clears it.
    virtual bool CancelRequested() = 0;
    virtual void DestroyWindow() = 0;
    // False once a pass has made its last check and will finish whatever is
    // asked now (moving the rows of a sorted list), so that a window can grey
    // its Cancel button rather than ignore it. Create makes it true again.
    virtual void SetCancellable(bool) {}
};

// Position after entry i of a forward pass over n entries: ends just below 100.
constexpr int ForwardProgressPos(std::size_t i, std::size_t n) {
    return n == 0 ? 0 : int((std::uint64_t(i) * 100u) / n);
}
// Position after entry i of a backward pass (n-1 down to 0): reaches 100 at entry 0.
constexpr int BackwardProgressPos(std::size_t i, std::size_t n) {
    return n == 0 ? 0 : int((std::uint64_t(n - i) * 100u) / n);
}

// Shows nothing and never cancels.
class CQuietProgress final : public IProgress {
public:
    bool Create() override { return true; }
    void SetStatusText(std::u16string_view) override {}
    int SetProgress(int pos) override {
        const int old = m_pos;
        m_pos = pos;
        return old;
    }
    bool CancelRequested() override { return false; }
    void DestroyWindow() override {}

private:
    int m_pos = 0;
};

// One progress session of an operation: Create, position 0 and the status
// text on construction; DestroyWindow when it goes out of scope, also on an
// early return or a cancel.
class CProgressSession {
public:
    CProgressSession(IProgress& progress, std::u16string_view status) : m_progress(progress) {
        m_progress.Create();
        m_progress.SetProgress(0);
        m_progress.SetStatusText(status);
    }
    ~CProgressSession() { m_progress.DestroyWindow(); }
    CProgressSession(const CProgressSession&) = delete;
    CProgressSession& operator=(const CProgressSession&) = delete;

    // Reports the position after an entry; true when the user asked to stop.
    bool Step(int pos) {
        m_progress.SetProgress(pos);
        return m_progress.CancelRequested();
    }
    // The last check: true when the user asked to stop; otherwise the pass
    // finishes from here and Cancel is greyed.
    bool LastStep(int pos) {
        if (Step(pos)) return true;
        m_progress.SetCancellable(false);
        return false;
    }

private:
    IProgress& m_progress;
};

// Passes progress on to another progress object and remembers whether a
// cancel was ever seen, for callers of passes that swallow it (a cancelled
// import or split must leave the list as it was).
class CCancelLatch final : public IProgress {
public:
    explicit CCancelLatch(IProgress& inner) : m_inner(inner) {}
    bool Create() override { return m_inner.Create(); }
    void SetStatusText(std::u16string_view text) override { m_inner.SetStatusText(text); }
    int SetProgress(int pos) override { return m_inner.SetProgress(pos); }
    bool CancelRequested() override {
        const bool requested = m_inner.CancelRequested();
        m_cancelled = m_cancelled || requested;
        return requested;
    }
    void DestroyWindow() override { m_inner.DestroyWindow(); }
    void SetCancellable(bool on) override { m_inner.SetCancellable(on); }
    bool Cancelled() const { return m_cancelled; }

private:
    IProgress& m_inner;
    bool m_cancelled = false;
};
