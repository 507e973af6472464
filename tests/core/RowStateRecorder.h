#pragma once
// Test helpers for operations on a keyword list: a model filled with
// entries, and a listener that records what the view would be told.
#include "KeywordListModel.h"

#include <initializer_list>
#include <vector>

struct CRowStateRecorder final : IRowStateListener {
    void OnItemCountChanged(int count) override { m_itemCounts.push_back(count); }
    void OnHighlightChanged(int firstRow, int lastRow) override { m_highlightRanges.push_back({firstRow, lastRow}); }
    void OnRowsChanged() override { ++m_rowsChanged; }

    std::vector<int> m_itemCounts;
    std::vector<std::pair<int, int>> m_highlightRanges;
    int m_rowsChanged = 0;
};

inline void FillList(CKeywordListModel& model, CStringArray entries, std::initializer_list<int> highlighted = {}) {
    model.FillUnrecorded(std::move(entries));
    model.RefreshItemCount();
    for (int r : highlighted) model.SetSelected(r, true);
}

inline std::vector<int> HighlightedRows(const CKeywordListModel& model) {
    std::vector<int> rows;
    for (int r = model.GetNextSelected(-1); r >= 0; r = model.GetNextSelected(r)) rows.push_back(r);
    return rows;
}
