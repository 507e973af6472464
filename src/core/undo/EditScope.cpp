#include "undo/EditScope.h"

CEditScope::CEditScope(std::span<CKeywordListModel* const> lists, std::u16string_view name, CUndoStep::Merge merge)
    : CEditScope(lists, name, merge, nullptr) {}

CEditScope::CEditScope(std::span<CKeywordListModel* const> lists, std::u16string_view name, CUndoStep::Merge merge,
                       CKeywordListModel* single)
    : m_single(single) {
    if (single) lists = std::span<CKeywordListModel* const>(&m_single, 1);
    // Reserved so that the records the lists write into never move.
    m_open.reserve(lists.size());
    for (CKeywordListModel* list : lists) {
        if (!list || !CUndoHistory::Of(*list) || list->IsRecording()) continue;
        Open& open = m_open.emplace_back();
        open.list = list;
        open.step.m_name = CString(name);
        open.step.m_merge = merge;
        list->BeginRecording(&open.step.m_changes);
    }
}

CEditScope::~CEditScope() {
    const auto now = CUndoStep::Clock::now();
    for (Open& open : m_open) {
        open.list->EndRecording();
        open.step.m_time = now;
        // Looked up again: the command may have detached the list meanwhile.
        if (CUndoHistory* history = CUndoHistory::Of(*open.list)) history->Push(*open.list, std::move(open.step));
    }
}
