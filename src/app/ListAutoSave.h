#pragma once
// Keeps the main window's six lists, with their highlight and the current
// tab, in the program's data folder, and brings them back at start, each on
// a worker thread while the window is already up.
//
// A list changed by a command is written a few seconds after its last
// change: its stored image is built on the window's thread in short slices
// between two turns of the event loop (starting again when the list changes
// meanwhile, and never while a command works on it), and written to the disk
// by one background thread, so two writes of one list never overlap. The exit
// writes what changed since, after waiting for a write under way.
//
// Everything depends on the stored setting "Restore Lists At Start": off, the
// lists start empty and nothing is written.
#include "app/ListRestoreReport.h"
#include "store/KeeperLock.h"
#include "store/ListStore.h"
#include "store/SerialWorker.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CQuilletDlg;

// Shown by a second running copy of the program, whose lists are not kept,
// followed by the holder and the path of the lock file.
inline constexpr std::u16string_view kNotKeeperText =
    u"Quillet is already running and keeps its lists.\nThe lists of this window are not kept when it closes:\n"
    u"export what you want to keep.";

// The lock file in the data folder held by the copy that keeps the lists.
inline constexpr char kKeeperLockName[] = "lists.lock";

// Profile value of the setting (in the "Settings" section), 1 by default.
inline constexpr char kRestoreListsEntry[] = "Restore Lists At Start";
bool IsRestoreListsAtStartOn();
void SetRestoreListsAtStart(bool on);

class CListAutoSave : public QObject {
    Q_OBJECT
public:
    static constexpr int kListCount = 6;
    static constexpr int kDefaultDelayMs = 3000;

    CListAutoSave(CQuilletDlg& dialog, std::filesystem::path folder);
    // Waits for a write under way.
    ~CListAutoSave() override;

    // The program's data folder: the application data location of the
    // platform ($XDG_DATA_HOME/<maker>/Quillet on Linux).
    static std::filesystem::path DefaultFolder();

    // Follows the lists' changes and, when the setting is on, selects the
    // kept tab and starts restoring the kept lists, each on a worker thread
    // (the current tab's first), so that the window shows at once. A list
    // being restored is owned as by a pass: its view is greyed and no
    // command, save or input touches it until it is back. A list that could
    // not be restored is named in one message once the last one is back.
    void Start();
    // Whether list `index` is still being restored.
    bool IsRestoring(int index) const { return m_restoring[std::size_t(index)]; }
    bool IsAnyRestoring() const;
    // Called on the worker before each list is read (tests hold a restore with it).
    void SetRestoreGate(std::function<void(int index)> gate) { m_restoreGate = std::move(gate); }
    // Writes every list changed since its last write, and the tab, waiting
    // for them. `mayAsk`: a failure may be shown in a message box.
    void SaveNow(bool mayAsk = true);
    // The setting changed: on, the lists changed since their last write are
    // written soon (what is stored stays until the user changes that list);
    // off, nothing is.
    void SetEnabled(bool on);
    bool IsEnabled() const { return m_enabled; }
    // False when another running copy of the program keeps its lists in the
    // same folder: then this copy neither restores nor writes lists, so the
    // two never overwrite each other's.
    bool IsKeeper() const { return m_keeper; }

    const CListStore& Store() const { return m_store; }
    // Waiting time after the last change, and rows encoded between two
    // checks of the clock (tests use small values).
    void SetDelay(int ms);
    void SetSliceRows(std::size_t rows) { m_sliceRows = rows; }
    // How long one slice may run; zero encodes one batch of rows a slice.
    void SetSliceBudget(std::chrono::microseconds budget) { m_sliceBudget = budget; }
    // The list whose image is being built, or -1.
    int SnapshotIndex() const { return m_snapshotIndex; }
    // True when no list waits to be written and no write runs.
    bool IsIdle() const;
    // The longest the window's thread has spent in one slice, in ms.
    double LongestSliceMs() const { return m_longestSliceMs; }

signals:
    // List `index` is back from its kept file (or nothing could be restored
    // and it stays empty); it takes commands again.
    void listRestored(int index);

private:
    bool TakeKeeperLock();
    void RefreshKeeperLock();

    struct Slot {
        std::uint64_t changes = 0;                 // change notifications seen
        std::atomic<std::uint64_t> written{0};     // the `changes` value the store holds
        QTimer delay;                              // runs from the last change to the snapshot
        std::unique_ptr<CListImageBuilder> snapshot;
        std::uint64_t snapshotOf = 0;
        bool writing = false;                      // a write of this list is queued or runs
        std::shared_ptr<CListImage> next;          // a snapshot waiting for that write
        std::uint64_t nextOf = 0;
        bool held = false;                   // its file could not be used this run and is kept
        std::atomic<bool> backupKept{false}; // written once: its writes keep the backup (that file) as it is
        bool writeBack = false;  // restored from the backup or part of its file: written soon
    };

    void StartRestore();
    // On the window's thread, with what the worker read.
    void FinishRestore(int index, CListLoad load);
    // The one message about lists that did not come back whole, once no
    // command works on list `index` (one that is back).
    void ShowRestoreReport(const QString& text, int index);
    void FollowChanges();
    void OnListChanged(int index);
    void ContinueSnapshots();
    void StartWrite(int index, std::shared_ptr<CListImage> image, std::uint64_t of);
    // Queues the write on the worker, with the tab when it changed; `notify`
    // reports the outcome back to OnWriteDone.
    void PostWrite(int index, std::shared_ptr<CListImage> image, std::uint64_t of, bool notify);
    void StopBackgroundWork();
    void OnWriteDone(int index, bool ok, const std::string& reason);
    void ReportWriteFailure(const std::string& reason);
    bool IsDirty(int index) const;
    // Whether a command works on the list now: its rows must not be read.
    bool IsListBusy(int index) const;
    static std::string ListName(int index);

    CQuilletDlg& m_dialog;
    CListStore m_store;
    bool m_enabled = false;
    bool m_keeper = true;
    CKeeperLock m_keeperLock;
    QTimer m_lockRefresh;
    bool m_started = false;
    std::array<Slot, kListCount> m_slots;
    std::array<bool, kListCount> m_wanting{}; // waits for its snapshot
    int m_snapshotIndex = -1;                 // the list being encoded, or -1
    QTimer m_sliceTimer;
    std::size_t m_sliceRows = 4096;
    std::chrono::microseconds m_sliceBudget{8000}; // keeps every pause of the window short
    double m_longestSliceMs = 0;
    int m_delayMs = kDefaultDelayMs;
    std::atomic<int> m_tabWritten{-1};
    bool m_failureShown = false;
    bool m_quiet = false;
    std::mutex m_failureMutex;
    std::string m_failure; // the last failure of a write, set by the worker
    std::array<bool, kListCount> m_restoring{};
    std::vector<CListRestoreNote> m_restoreNotes;
    // Set when the store goes: the reads not yet begun are skipped.
    std::atomic<bool> m_stopRestore{false};
    std::function<void(int)> m_restoreGate;
    // Reads the kept lists, one after another, apart from the writes: a
    // write of one list never waits for the read of another.
    CSerialWorker m_restorer;
    // Last: it finishes its jobs before the members they use go.
    CSerialWorker m_worker;
};
