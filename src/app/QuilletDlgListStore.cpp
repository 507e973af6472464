// The main window's side of keeping the lists between runs: starting the
// store, the exit writes, the "Restore Lists At Start" command.
#include "app/QuilletDlg.h"

#include "app/ListAutoSave.h"
#include "app/RestoreNote.h"

#include "MessageBox.h"
#include "QtStrings.h"

namespace {

// Index 0 gives "List-A" and 3 gives "List-D": the letter is 'A' plus the index.
QString ListName(int index) { return QStringLiteral("List-%1").arg(QChar(u'A' + index)); }

} // namespace

void CQuilletDlg::StartListStore() {
    // Without a folder no store is made, so IsListRestoring stays false and SaveListsNow does
    // nothing.
    if (m_listStoreFolder.empty()) return;
    m_listStore = std::make_unique<CListAutoSave>(*this, m_listStoreFolder);
    m_listStore->SetRestoreGate(m_restoreGate);
    // The connection is made before Start, so a restore that finishes during Start still reaches
    // OnListRestored.
    connect(m_listStore.get(), &CListAutoSave::listRestored, this, &CQuilletDlg::OnListRestored);
    m_listStore->Start();
    // Each list still restoring when Start returns gets a note over its view, which OnListRestored
    // removes.
    for (int i = 0; i < kKeywordListCount; ++i)
        if (m_listStore->IsRestoring(i))
            m_restoreNotes[std::size_t(i)] = std::make_unique<CRestoreNote>(*KeywordList(i).viewport(), ListName(i));
    ScheduleCounts();
}

bool CQuilletDlg::IsListRestoring(int index) const {
    return m_listStore && index >= 0 && index < kKeywordListCount && m_listStore->IsRestoring(index);
}

void CQuilletDlg::OnListRestored(int index) {
    m_restoreNotes[std::size_t(index)].reset();
    ScheduleCounts();
}

bool CQuilletDlg::RefusedWhileRestoring(int currentTab, bool anyList) {
    // A tab index outside the lists counts as List-A.
    const int current = currentTab >= 0 && currentTab < kKeywordListCount ? currentTab : 0;
    QStringList waiting;
    for (int i = 0; i < kKeywordListCount; ++i)
        if (IsListRestoring(i) && (anyList || i == current)) waiting << ListName(i);
    if (waiting.isEmpty()) return false;
    QString text;
    // When the front list waits, the message names only that list, even if other lists wait too.
    if (IsListRestoring(current)) {
        text = QStringLiteral("%1 is still being restored from the kept lists.\nIts commands can be used as soon as it is back.")
                   .arg(ListName(current));
    } else {
        // The names join as "List-B", "List-B and List-D", or "List-B, List-D and List-F".
        const QString names = waiting.size() == 1 ? waiting.front()
                                                  : waiting.mid(0, waiting.size() - 1).join(QStringLiteral(", ")) +
                                                        QStringLiteral(" and ") + waiting.back();
        text = QStringLiteral("%1 %2 still being restored from the kept lists.\nThis command may use any list: it can be used "
                  "as soon as they are back.")
                   .arg(names, waiting.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    }
    ShowMessageBox(ToCString(text), MB_OK | MB_ICONINFORMATION);
    // True tells the caller that a message was shown and the command must not run.
    return true;
}

void CQuilletDlg::SaveListsNow(bool mayAsk) {
    if (m_listStore) m_listStore->SaveNow(mayAsk);
}

bool CQuilletDlg::IsListBusy(int index) const {
    // A command under way may touch any of the lists, and a list owned by a
    // pass is being changed on another thread.
    if (m_commandDepth > 0) return true;
    // An index outside the lists is busy only while a command runs.
    return index >= 0 && index < kKeywordListCount && m_keywordLists.at(std::size_t(index)).Model().IsOwnedByPass();
}

void CQuilletDlg::OnConfigRestoreLists() {
    // Flips the setting and, if a store runs, enables or disables it to match.
    const bool on = !IsRestoreListsAtStartOn();
    SetRestoreListsAtStart(on);
    if (m_listStore) m_listStore->SetEnabled(on);
}

std::set<int> CQuilletDlg::CheckedMenuItems() const {
    std::set<int> checked;
    if (IsRestoreListsAtStartOn()) checked.insert(ID_CONFIG_RESTORELISTS);
    return checked;
}
