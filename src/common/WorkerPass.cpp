#include "common/WorkerPass.h"

#include "common/ProgressDlg.h"

#include "core/SharedProgress.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace {

// Keeps user input away from every window but the progress dialog while a
// pass runs, also before the dialog shows (it is window-modal once it is up).
class CInputBlocker final : public QObject {
public:
    explicit CInputBlocker(QWidget* allowed) : m_allowed(allowed) { qApp->installEventFilter(this); }
    ~CInputBlocker() override { qApp->removeEventFilter(this); }
    CInputBlocker(const CInputBlocker&) = delete;
    CInputBlocker& operator=(const CInputBlocker&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsUserInput(event->type())) return false;
        // Shortcuts (undo, tab keys) act on the lists: none while a pass runs.
        if (event->type() == QEvent::Shortcut) return true;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        if (m_allowed && widget->window() == m_allowed->window()) return false;
        // A close box clicked now would take the lists away from the pass.
        if (event->type() == QEvent::Close) {
            if (event->spontaneous()) event->ignore();
            return event->spontaneous();
        }
        return true;
    }

private:
    static bool IsUserInput(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::ToolTip:
        case QEvent::Close: return true;
        default: return false;
        }
    }

    QPointer<QWidget> m_allowed;
};

// Shows on the GUI thread what the pass reported: opens and closes the
// progress window as the pass asks, copies position and status, and passes
// Cancel on.
class CPassFollower {
public:
    CPassFollower(CSharedProgress& shared, IProgress& shown) : m_shared(shared), m_shown(shown) {}

    void Sync() {
        if (m_shared.IsOpen() && !m_open) {
            m_open = m_shown.Create();
            m_shown.SetProgress(0);
            m_pos = 0;
        }
        if (!m_open) return;
        CString status;
        if (m_shared.TakeStatus(status, m_statusSeen)) m_shown.SetStatusText(status);
        const int pos = m_shared.Position();
        if (pos != m_pos) m_shown.SetProgress(m_pos = pos);
        m_shown.SetCancellable(m_shared.IsCancellable());
        if (m_shown.CancelRequested()) m_shared.RequestCancel();
        if (!m_shared.IsOpen()) Close();
    }
    void Close() {
        if (!m_open) return;
        m_open = false;
        m_shown.DestroyWindow();
    }

private:
    CSharedProgress& m_shared;
    IProgress& m_shown;
    bool m_open = false;
    int m_pos = 0;
    std::uint64_t m_statusSeen = 0;
};

} // namespace

bool RunPassHere(IProgress& shown, const std::function<void(IProgress&)>& work) {
    CCancelLatch latch(shown);
    work(latch);
    return !latch.Cancelled();
}

bool RunWorkerPass(IProgress& shown, std::initializer_list<CKeywordListModel*> lists,
                   const std::function<void(IProgress&)>& work) {
    auto* dialog = dynamic_cast<CProgressDlg*>(&shown);
    // The dialog is driven from the timer below; it must not run the event
    // loop itself from inside it.
    if (dialog) dialog->SetPumpsEvents(false);
    CInputBlocker blocker(dialog);
    std::vector<CKeywordListModel*> owned;
    for (CKeywordListModel* list : lists)
        if (list && !list->IsOwnedByPass()) {
            list->SetOwnedByPass(true);
            owned.push_back(list);
        }

    CSharedProgress shared;
    CPassFollower follower(shared, shown);
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(kPassPollInterval);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        follower.Sync();
        if (done.load(std::memory_order_acquire)) loop.quit();
    });
    tick.start();
    std::thread worker([&] {
        try {
            work(shared);
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true, std::memory_order_release);
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    // The loop also ends when the program is told to quit: then the pass is
    // asked to stop and waited for, so it never outlives its lists.
    loop.exec();
    if (!done.load(std::memory_order_acquire)) shared.RequestCancel();
    worker.join();
    tick.stop();
    follower.Sync();
    follower.Close();
    if (dialog) dialog->SetPumpsEvents(true);
    // Back on this thread: the views learn what changed.
    for (CKeywordListModel* list : owned) list->SetOwnedByPass(false);
    if (failure) std::rethrow_exception(failure);
    return !shared.WasCancelled();
}
