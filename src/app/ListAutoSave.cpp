#include "app/ListAutoSave.h"

#include "app/ListRestoreReport.h"
#include "app/QuilletDlg.h"
#include "dialogs/SettingsNames.h"

#include "MessageBox.h"
#include "PlatformProfile.h"
#include "QtStrings.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QStandardPaths>
#include <QTabWidget>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// How long a list that a command works on is left alone before the next look.
constexpr int kBusyRetryMs = 200;

QString FolderText(const fs::path& folder) { return QDir::toNativeSeparators(QString::fromStdString(folder.string())); }

} // namespace

bool IsRestoreListsAtStartOn() { return AppProfile().GetProfileInt(kSettingsSection, kRestoreListsEntry, 1) != 0; }

void SetRestoreListsAtStart(bool on) { AppProfile().WriteProfileInt(kSettingsSection, kRestoreListsEntry, on ? 1 : 0); }

CListAutoSave::CListAutoSave(CQuilletDlg& dialog, fs::path folder)
    : m_dialog(dialog), m_store(std::move(folder)), m_keeperLock(m_store.Folder() / kKeeperLockName) {
    for (int i = 0; i < kListCount; ++i) {
        QTimer& delay = m_slots[std::size_t(i)].delay;
        delay.setSingleShot(true);
        delay.setInterval(m_delayMs);
        connect(&delay, &QTimer::timeout, this, [this, i] {
            m_wanting[std::size_t(i)] = true;
            ContinueSnapshots();
        });
    }
    m_sliceTimer.setSingleShot(true);
    connect(&m_sliceTimer, &QTimer::timeout, this, &CListAutoSave::ContinueSnapshots);
    m_lockRefresh.setInterval(std::chrono::milliseconds(CKeeperLock::kRefreshEvery));
    connect(&m_lockRefresh, &QTimer::timeout, this, &CListAutoSave::RefreshKeeperLock);
}

CListAutoSave::~CListAutoSave() {
    // A read under way ends (a file cannot be left half-read); the lists not
    // yet read are not, and their files stay as they are for the next start.
    m_stopRestore = true;
    m_restorer.WaitIdle();
    // Jobs still queued use this object: they finish while it is whole.
    m_worker.WaitIdle();
}

fs::path CListAutoSave::DefaultFolder() {
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return location.isEmpty() ? fs::path() : fs::path(location.toStdString());
}

std::string CListAutoSave::ListName(int index) { return "List-" + std::string(1, char('A' + index)); }

bool CListAutoSave::IsListBusy(int index) const { return m_dialog.IsListBusy(index); }

void CListAutoSave::SetDelay(int ms) {
    m_delayMs = ms;
    for (Slot& slot : m_slots) slot.delay.setInterval(ms);
}

void CListAutoSave::Start() {
    m_keeper = TakeKeeperLock();
    // What a write killed half-way left behind goes now, not at that list's next write.
    if (m_keeper) m_store.RemoveStaleTemporaries();
    m_enabled = m_keeper && IsRestoreListsAtStartOn();
    FollowChanges();
    m_started = true;
    if (m_enabled) StartRestore();
}

bool CListAutoSave::TakeKeeperLock() {
    std::error_code ec;
    fs::create_directories(m_store.Folder(), ec);
    switch (m_keeperLock.TryLock()) {
    case CKeeperLock::Result::Taken:
        m_lockRefresh.start();
        return true;
    case CKeeperLock::Result::Failed:
        // A folder that cannot hold the lock file cannot hold the lists
        // either: the store reports that itself when it writes.
        return true;
    case CKeeperLock::Result::HeldByOther: break;
    }
    const QString text = QString::fromStdU16String(std::u16string(kNotKeeperText)) +
                         QStringLiteral("\n\nThe running copy (%1) holds the lock file\n%2")
                             .arg(QString::fromStdString(m_keeperLock.Holder()), FolderText(m_keeperLock.Path()));
    QTimer::singleShot(0, this, [text] { ShowMessageBox(ToCString(text), MB_OK | MB_ICONINFORMATION); });
    return false;
}

void CListAutoSave::RefreshKeeperLock() {
    if (m_keeperLock.Refresh()) return;
    // Another copy judged this one gone and keeps the lists now: writing on
    // would overwrite its lists.
    m_lockRefresh.stop();
    StopBackgroundWork();
    m_keeper = false;
    m_enabled = false;
    const QString text = QStringLiteral("Another copy of Quillet took over the lists kept in\n%1\n\nThe lists of this "
                                        "window are no longer kept: export what you want to keep.")
                             .arg(FolderText(m_store.Folder()));
    ShowMessageBox(ToCString(text), MB_OK | MB_ICONWARNING);
}

bool CListAutoSave::IsAnyRestoring() const {
    return std::find(m_restoring.begin(), m_restoring.end(), true) != m_restoring.end();
}

void CListAutoSave::StartRestore() {
    int first = 0;
    if (const std::optional<int> tab = m_store.ReadWindowState(); tab && *tab >= 0 && *tab < kListCount) {
        if (QTabWidget* tabs = m_dialog.TabControl()) tabs->setCurrentIndex(*tab);
        m_tabWritten = *tab;
        first = *tab;
    }
    // The list in view comes back first.
    for (int k = 0; k < kListCount; ++k) {
        const int i = (first + k) % kListCount;
        const fs::path stored = m_store.ListPath(ListName(i));
        std::error_code ec;
        if (!fs::exists(stored, ec) && !fs::exists(CListStore::BackupPath(stored), ec)) continue;
        m_restoring[std::size_t(i)] = true;
        // Owned as by a pass: greyed, and left alone by commands, input and saves.
        m_dialog.KeywordList(i).Model().SetOwnedByPass(true);
        m_restorer.Post([this, i] {
            if (m_restoreGate) m_restoreGate(i);
            if (m_stopRestore) return;
            auto load = std::make_shared<CListLoad>(m_store.ReadList(ListName(i)));
            // Dropped, with the list, when the store has gone meanwhile.
            QMetaObject::invokeMethod(
                this, [this, i, load] { FinishRestore(i, std::move(*load)); }, Qt::QueuedConnection);
        });
    }
}

void CListAutoSave::FinishRestore(int index, CListLoad load) {
    Slot& slot = m_slots[std::size_t(index)];
    slot.held = load.outcome == CListLoad::Outcome::Held;
    slot.writeBack = load.outcome == CListLoad::Outcome::RestoredFromBackup ||
                     load.outcome == CListLoad::Outcome::RestoredFromPart;
    if (IsReported(load.outcome)) m_restoreNotes.emplace_back(ListName(index), load);
    CKeywordListModel& model = m_dialog.KeywordList(index).Model();
    if (!load.phrases.empty()) {
        model.FillUnrecorded(std::move(load.phrases));
        const std::vector<std::uint8_t> flags = std::move(load.flags);
        model.UpdateHighlight([&flags](std::size_t row, bool) { return row < flags.size() && flags[row] != 0; });
    }
    m_restoring[std::size_t(index)] = false;
    // The view learns of the rows now, and so does this object: what came
    // back from its own file is on the disk already and is not written again.
    model.SetOwnedByPass(false);
    slot.delay.stop();
    m_wanting[std::size_t(index)] = false;
    slot.written.store(slot.changes);
    // A list that came from its previous copy or from part of its file is
    // written back soon, so that the next start finds it in its own file.
    if (slot.writeBack) OnListChanged(index);
    emit listRestored(index);
    if (IsAnyRestoring()) return;
    // In the lists' order, whichever came back first.
    std::sort(m_restoreNotes.begin(), m_restoreNotes.end(),
              [](const CListRestoreNote& a, const CListRestoreNote& b) { return a.name < b.name; });
    if (const QString text = ListRestoreReport(std::exchange(m_restoreNotes, {}), m_store.Folder()); !text.isEmpty())
        ShowRestoreReport(text, index);
}

void CListAutoSave::ShowRestoreReport(const QString& text, int index) {
    // Not over a command under way: its progress alone takes input then.
    if (IsListBusy(index)) {
        QTimer::singleShot(kBusyRetryMs, this, [this, text, index] { ShowRestoreReport(text, index); });
        return;
    }
    ShowMessageBox(ToCString(text), MB_OK | MB_ICONWARNING);
}

void CListAutoSave::FollowChanges() {
    // Every change of a list's rows or highlight reaches its view's item model.
    for (int i = 0; i < kListCount; ++i) {
        QAbstractItemModel* model = m_dialog.KeywordList(i).model();
        if (!model) continue;
        auto changed = [this, i] { OnListChanged(i); };
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::modelReset, this, changed);
    }
}

void CListAutoSave::OnListChanged(int index) {
    Slot& slot = m_slots[std::size_t(index)];
    ++slot.changes;
    if (!m_enabled) return;
    if (m_snapshotIndex == index) {
        // The rows read so far may be stale: start again after the next pause.
        slot.snapshot.reset();
        m_snapshotIndex = -1;
    }
    m_wanting[std::size_t(index)] = false;
    slot.delay.start();
}

void CListAutoSave::ContinueSnapshots() {
    if (!m_enabled) return;
    if (m_snapshotIndex < 0) {
        const auto next = std::find(m_wanting.begin(), m_wanting.end(), true);
        if (next == m_wanting.end()) return;
        *next = false;
        m_snapshotIndex = int(next - m_wanting.begin());
    }
    const int index = m_snapshotIndex;
    Slot& slot = m_slots[std::size_t(index)];
    if (IsListBusy(index)) {
        // Not a row is read while a command works on the list: look again later.
        slot.snapshot.reset();
        m_snapshotIndex = -1;
        m_wanting[std::size_t(index)] = true;
        m_sliceTimer.start(kBusyRetryMs);
        return;
    }
    const CKeywordListModel& model = m_dialog.KeywordList(index).Model();
    if (!slot.snapshot) {
        slot.snapshot = std::make_unique<CListImageBuilder>(model.PhraseCount());
        slot.snapshotOf = slot.changes;
    }
    const auto start = std::chrono::steady_clock::now();
    bool done = false;
    do {
        done = slot.snapshot->Add(model.Phrases(), model.HighlightFlags(), m_sliceRows);
    } while (!done && std::chrono::steady_clock::now() - start < m_sliceBudget);
    m_longestSliceMs = std::max(
        m_longestSliceMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (done) {
        auto image = std::make_shared<CListImage>(slot.snapshot->Take());
        slot.snapshot.reset();
        m_snapshotIndex = -1;
        StartWrite(index, std::move(image), slot.snapshotOf);
    }
    // One turn of the event loop between two slices.
    if (m_snapshotIndex >= 0 || std::find(m_wanting.begin(), m_wanting.end(), true) != m_wanting.end())
        m_sliceTimer.start(0);
}

void CListAutoSave::StartWrite(int index, std::shared_ptr<CListImage> image, std::uint64_t of) {
    Slot& slot = m_slots[std::size_t(index)];
    if (slot.writing) {
        // Never two writes of one list: this one waits, replacing an older waiting one.
        slot.next = std::move(image);
        slot.nextOf = of;
        return;
    }
    slot.writing = true;
    PostWrite(index, std::move(image), of, true);
}

void CListAutoSave::PostWrite(int index, std::shared_ptr<CListImage> image, std::uint64_t of, bool notify) {
    const QTabWidget* tabs = m_dialog.TabControl();
    const int tab = tabs ? tabs->currentIndex() : -1;
    // The file of a list that could not be restored becomes the backup at the
    // list's first write and stays the backup for the rest of the run.
    m_worker.Post([this, index, image = std::move(image), of, tab, notify] {
        Slot& slot = m_slots[std::size_t(index)];
        CFileResult result = m_store.WriteList(ListName(index), *image,
                                               slot.backupKept ? CListStore::Backup::Keep : CListStore::Backup::Rotate);
        if (result.ok) {
            if (slot.held) slot.backupKept = true;
            slot.written.store(of);
            if (tab >= 0 && tab != m_tabWritten.load()) {
                const CFileResult state = m_store.WriteWindowState(tab);
                if (state.ok) m_tabWritten = tab;
            }
        } else {
            std::lock_guard lock(m_failureMutex);
            m_failure = result.reason;
        }
        if (notify)
            QMetaObject::invokeMethod(
                this, [this, index, result] { OnWriteDone(index, result.ok, result.reason); }, Qt::QueuedConnection);
    });
}

void CListAutoSave::OnWriteDone(int index, bool ok, const std::string& reason) {
    Slot& slot = m_slots[std::size_t(index)];
    slot.writing = false;
    if (!ok) ReportWriteFailure(reason);
    if (slot.next && m_enabled) {
        std::shared_ptr<CListImage> next = std::move(slot.next);
        StartWrite(index, std::move(next), slot.nextOf);
    }
}

void CListAutoSave::ReportWriteFailure(const std::string& reason) {
    // One message a run: the program goes on working without saving.
    if (m_failureShown || m_quiet || !m_enabled) return;
    m_failureShown = true;
    const QString text =
        QStringLiteral("The lists cannot be saved in\n%1\n\n%2\n\nThey stay in the program, but until this is "
                       "fixed, changes will not survive the end of the program.")
            .arg(FolderText(m_store.Folder()), QString::fromStdString(reason));
    ShowMessageBox(ToCString(text), MB_OK | MB_ICONWARNING);
}

bool CListAutoSave::IsDirty(int index) const {
    const Slot& slot = m_slots[std::size_t(index)];
    return slot.written.load() != slot.changes;
}

bool CListAutoSave::IsIdle() const {
    if (!m_worker.IsIdle() || m_snapshotIndex >= 0) return false;
    if (std::find(m_wanting.begin(), m_wanting.end(), true) != m_wanting.end()) return false;
    return std::none_of(m_slots.begin(), m_slots.end(),
                        [](const Slot& slot) { return slot.writing || slot.delay.isActive() || slot.next; });
}

void CListAutoSave::StopBackgroundWork() {
    m_sliceTimer.stop();
    for (Slot& slot : m_slots) {
        slot.delay.stop();
        slot.snapshot.reset();
        slot.next.reset();
    }
    m_wanting.fill(false);
    m_snapshotIndex = -1;
}

void CListAutoSave::SaveNow(bool mayAsk) {
    if (!m_started || !m_enabled) return;
    // After a save nobody could be asked about (the session ends), no question at all.
    if (!mayAsk) m_quiet = true;
    StopBackgroundWork();
    // A write under way finishes first; then whatever changed since.
    m_worker.WaitIdle();
    {
        std::lock_guard lock(m_failureMutex);
        m_failure.clear();
    }
    bool posted = false;
    for (int i = 0; i < kListCount; ++i) {
        // A list a command still works on keeps its last stored image.
        if (!IsDirty(i) || IsListBusy(i)) continue;
        const CKeywordListModel& model = m_dialog.KeywordList(i).Model();
        PostWrite(i, std::make_shared<CListImage>(EncodeListImage(model.Phrases(), model.HighlightFlags())),
                  m_slots[std::size_t(i)].changes, false);
        posted = true;
    }
    const QTabWidget* tabs = m_dialog.TabControl();
    const int tab = tabs ? tabs->currentIndex() : -1;
    if (!posted && tab >= 0 && tab != m_tabWritten.load()) {
        m_worker.Post([this, tab] {
            if (m_store.WriteWindowState(tab).ok) m_tabWritten = tab;
        });
    }
    m_worker.WaitIdle();
    std::string failure;
    {
        std::lock_guard lock(m_failureMutex);
        failure = m_failure;
    }
    if (!failure.empty() && mayAsk) ReportWriteFailure(failure);
}

void CListAutoSave::SetEnabled(bool on) {
    if (!m_keeper) return;
    if (on == m_enabled) return;
    m_enabled = on;
    if (!on) {
        StopBackgroundWork();
        return;
    }
    // What is stored stays until the user changes that list: only the lists
    // changed since their last write are written (with the setting off at
    // start, nothing was restored, and an empty list must not bury a kept one).
    for (int i = 0; i < kListCount; ++i)
        if (IsDirty(i)) m_slots[std::size_t(i)].delay.start();
    m_tabWritten = -1;
}
