#include "undo/UndoHistory.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

void CUndoStep::Undo(CKeywordListModel& list) {
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) list.Undo(*it);
}

void CUndoStep::Redo(CKeywordListModel& list) {
    for (CListChange& change : m_changes) list.Redo(change);
}

bool CUndoStep::Fits(std::size_t rows, bool undo) const {
    if (undo) {
        for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
            if (!ChangeFits(*it, rows, true)) return false;
    } else {
        for (const CListChange& change : m_changes)
            if (!ChangeFits(change, rows, false)) return false;
    }
    return true;
}

namespace {

// Which history keeps each attached list (the GUI thread's business only).
std::unordered_map<const CKeywordListModel*, CUndoHistory*>& Histories() {
    static std::unordered_map<const CKeywordListModel*, CUndoHistory*> histories;
    return histories;
}

// Folds a gesture's flag toggles into one record, so that a long run of
// clicks keeps one bitmap of the rows it touched.
void FoldToggles(CListChanges& changes) {
    CFlagsToggled merged;
    CListChanges others;
    for (CListChange& c : changes) {
        if (auto* t = std::get_if<CFlagsToggled>(&c))
            merged.Merge(*t);
        else
            others.push_back(std::move(c));
    }
    if (!others.empty()) return; // not a pure gesture: leave the records as they are
    changes.clear();
    bool any = false;
    for (std::uint64_t w : merged.m_bits) any = any || w != 0;
    if (any) changes.push_back(std::move(merged));
}

} // namespace

CUndoHistory::~CUndoHistory() {
    for (const CKeywordListModel* list : m_attached) {
        const auto it = Histories().find(list);
        if (it != Histories().end() && it->second == this) Histories().erase(it);
    }
}

void CUndoHistory::Attach(CKeywordListModel& list) {
    if (CUndoHistory* other = Of(list); other && other != this) other->Detach(list);
    Histories()[&list] = this;
    if (std::find(m_attached.begin(), m_attached.end(), &list) == m_attached.end()) m_attached.push_back(&list);
    list.SetChangeObserver([this, &list] {
        if (!m_replaying && !list.IsRecording()) Forget(list);
    });
}

void CUndoHistory::Detach(CKeywordListModel& list) {
    Forget(list);
    const auto it = Histories().find(&list);
    if (it != Histories().end() && it->second == this) Histories().erase(it);
    std::erase(m_attached, &list);
    list.SetChangeObserver({});
}

CUndoHistory* CUndoHistory::Of(const CKeywordListModel& list) {
    const auto it = Histories().find(&list);
    return it == Histories().end() ? nullptr : it->second;
}

const CUndoHistory::PerList* CUndoHistory::Find(const CKeywordListModel& list) const {
    const auto it = m_lists.find(&list);
    return it == m_lists.end() ? nullptr : &it->second;
}

void CUndoHistory::Account(Entry& e) {
    m_bytes -= e.bytes;
    e.bytes = sizeof(Entry) + ChangeBytes(e.step.m_changes) + e.step.m_name.capacity() * sizeof(char16_t);
    m_bytes += e.bytes;
}

void CUndoHistory::DropEntry(std::deque<Entry>& from, bool front) {
    Entry& e = front ? from.front() : from.back();
    m_bytes -= e.bytes;
    if (front)
        from.pop_front();
    else
        from.pop_back();
}

bool CUndoHistory::Push(CKeywordListModel& list, CUndoStep step) {
    if (step.Empty()) return false;
    PerList& per = m_lists[&list];
    while (!per.redo.empty()) DropEntry(per.redo, false);

    const bool sealed = std::exchange(per.sealed, false);
    if (step.m_merge != CUndoStep::Merge::Never && !sealed && !per.undo.empty()) {
        Entry& last = per.undo.back();
        if (last.step.m_merge == step.m_merge && step.m_time >= last.step.m_time &&
            step.m_time - last.step.m_time <= kMergeWindow) {
            for (CListChange& c : step.m_changes) last.step.m_changes.push_back(std::move(c));
            FoldToggles(last.step.m_changes);
            last.step.m_time = step.m_time;
            if (last.step.Empty()) {
                // The gestures undid each other.
                DropEntry(per.undo, false);
            } else {
                Account(last);
            }
            Trim();
            return true;
        }
    }
    Entry e;
    e.step = std::move(step);
    e.sequence = m_nextSequence++;
    per.undo.push_back(std::move(e));
    Account(per.undo.back());
    Trim();
    return true;
}

bool CUndoHistory::CanUndo(const CKeywordListModel& list) const {
    const PerList* per = Find(list);
    return per && !per->undo.empty();
}

bool CUndoHistory::CanRedo(const CKeywordListModel& list) const {
    const PerList* per = Find(list);
    return per && !per->redo.empty();
}

CString CUndoHistory::UndoName(const CKeywordListModel& list) const {
    return CanUndo(list) ? Find(list)->undo.back().step.m_name : CString();
}

CString CUndoHistory::RedoName(const CKeywordListModel& list) const {
    return CanRedo(list) ? Find(list)->redo.back().step.m_name : CString();
}

std::optional<CUndoHistory::CTaken> CUndoHistory::Take(CKeywordListModel& list, bool undo) {
    m_lastDidNotFit = false;
    if (undo ? !CanUndo(list) : !CanRedo(list)) return std::nullopt;
    PerList& per = m_lists[&list];
    std::deque<Entry>& from = undo ? per.undo : per.redo;
    if (!from.back().step.Fits(list.PhraseCount(), undo)) {
        // Applying it would move rows that are not there: the whole history
        // of this list no longer describes it.
        m_lastDidNotFit = true;
        Forget(list);
        return std::nullopt;
    }
    CTaken taken;
    taken.m_list = &list;
    taken.m_undo = undo;
    taken.m_entry = std::move(from.back());
    from.pop_back();
    m_replaying = true;
    return taken;
}

void CUndoHistory::CTaken::Apply() {
    if (m_undo)
        m_entry.step.Undo(*m_list);
    else
        m_entry.step.Redo(*m_list);
}

void CUndoHistory::Finish(CTaken taken) {
    m_replaying = false;
    PerList& per = m_lists[taken.m_list];
    per.sealed = true;
    std::deque<Entry>& to = taken.m_undo ? per.redo : per.undo;
    to.push_back(std::move(taken.m_entry));
    Account(to.back());
    Trim();
}

bool CUndoHistory::Undo(CKeywordListModel& list) {
    std::optional<CTaken> taken = Take(list, true);
    if (!taken) return false;
    taken->Apply();
    Finish(std::move(*taken));
    return true;
}

bool CUndoHistory::Redo(CKeywordListModel& list) {
    std::optional<CTaken> taken = Take(list, false);
    if (!taken) return false;
    taken->Apply();
    Finish(std::move(*taken));
    return true;
}

void CUndoHistory::Forget(const CKeywordListModel& list) {
    const auto it = m_lists.find(&list);
    if (it == m_lists.end()) return;
    for (const Entry& e : it->second.undo) m_bytes -= e.bytes;
    for (const Entry& e : it->second.redo) m_bytes -= e.bytes;
    m_lists.erase(it);
}

void CUndoHistory::SetCapBytes(std::size_t capBytes) {
    m_capBytes = capBytes;
    Trim();
}

std::size_t CUndoHistory::UndoCount(const CKeywordListModel& list) const {
    const PerList* per = Find(list);
    return per ? per->undo.size() : 0;
}

std::size_t CUndoHistory::RedoCount(const CKeywordListModel& list) const {
    const PerList* per = Find(list);
    return per ? per->redo.size() : 0;
}

void CUndoHistory::Trim() {
    while (m_bytes > m_capBytes) {
        // The oldest undo step of any list; redo steps only when no undo
        // step is left, the one that would be redone last first.
        std::deque<Entry>* victim = nullptr;
        bool front = true;
        std::uint64_t oldest = UINT64_MAX;
        for (auto& [model, per] : m_lists)
            if (!per.undo.empty() && per.undo.front().sequence < oldest) {
                oldest = per.undo.front().sequence;
                victim = &per.undo;
            }
        if (!victim) {
            for (auto& [model, per] : m_lists)
                if (!per.redo.empty()) {
                    victim = &per.redo;
                    break;
                }
        }
        if (!victim) break;
        DropEntry(*victim, front);
    }
}
