// The main window's side of keeping the lists between runs: starting the
// store, the exit writes, the "Restore Lists At Start" command.
#include "app/QuilletDlg.h"

#include "app/ListAutoSave.h"

void CQuilletDlg::StartListStore() {
    if (m_listStoreFolder.empty()) return;
    m_listStore = std::make_unique<CListAutoSave>(*this, m_listStoreFolder);
    m_listStore->Start();
}

void CQuilletDlg::SaveListsNow(bool mayAsk) {
    if (m_listStore) m_listStore->SaveNow(mayAsk);
}

bool CQuilletDlg::IsListBusy(int index) const {
    // A command under way may touch any of the lists, and a list owned by a
    // pass is being changed on another thread.
    if (m_commandDepth > 0) return true;
    return index >= 0 && index < kKeywordListCount && m_keywordLists.at(std::size_t(index)).Model().IsOwnedByPass();
}

void CQuilletDlg::OnConfigRestoreLists() {
    const bool on = !IsRestoreListsAtStartOn();
    SetRestoreListsAtStart(on);
    if (m_listStore) m_listStore->SetEnabled(on);
}

std::set<int> CQuilletDlg::CheckedMenuItems() const {
    std::set<int> checked;
    if (IsRestoreListsAtStartOn()) checked.insert(ID_CONFIG_RESTORELISTS);
    return checked;
}
