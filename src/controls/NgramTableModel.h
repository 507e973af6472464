#pragma once
// The rows of the Word Frequencies window: n-gram, entries that contain it
// and their share of the list, in the counted order (most frequent first).
// Only the rows that pass the filter are shown; the model keeps their
// numbers, never copies of the texts, so a table of hundreds of thousands of
// n-grams is one small array next to the counts.
#include "core/StringTypes.h"
#include "core/operations/NgramOperations.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

class CNgramTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column : int { kText = 0, kCount = 1, kShare = 2, kColumns = 3 };

    using QAbstractTableModel::QAbstractTableModel;

    // Shows `counts` (kept by the caller, which must outlive its use here)
    // for a list of `entries` entries, all rows passing.
    void SetCounts(const CNgramCounts* counts, std::size_t entries);
    // Shows the rows whose text holds `filter` (A-Z folded; empty: all) and,
    // when `hide` is given, that it does not hide.
    void SetFilter(std::u16string_view filter, const CCommonWords* hide);

    // Row numbers in the counts of the rows shown, in order.
    const std::vector<std::uint32_t>& ShownRows() const { return m_shown; }
    std::u16string_view RowText(int row) const;
    std::size_t Entries() const { return m_entries; }
    const CNgramCounts* Counts() const { return m_counts; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CNgramCounts* m_counts = nullptr;
    std::size_t m_entries = 0;
    std::vector<std::uint32_t> m_shown;
};
