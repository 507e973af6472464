#pragma once
// The rows of the Word Frequencies window: n-gram, entries that contain it
// and their share of the list. Only the rows that pass the filter are shown,
// most frequent first unless a column header chose another order; the model
// keeps their numbers, never copies of the texts, so a table of hundreds of
// thousands of n-grams is one small array next to the counts.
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
    // for a list of `entries` entries, filtered as SetFilter does, in one
    // reset of the view (each costs a walk over every row in the view).
    // `textOrder` is NgramTextOrder(counts), kept by the caller too: with it
    // a sort by the words is a walk over the rows, not a sort of hundreds of
    // thousands of texts on the GUI thread.
    void SetCounts(const CNgramCounts* counts, const std::vector<std::uint32_t>* textOrder, std::size_t entries,
                   std::u16string_view filter = {}, const CCommonWords* hide = nullptr);
    // Shows the rows whose text holds `filter` (A-Z folded; empty: all) and,
    // when `hide` is given, that it does not hide.
    void SetFilter(std::u16string_view filter, const CCommonWords* hide);

    // Row numbers in the counts of the rows shown, in order.
    const std::vector<std::uint32_t>& ShownRows() const { return m_shown; }
    std::u16string_view RowText(int row) const;
    std::size_t Entries() const { return m_entries; }
    const CNgramCounts* Counts() const { return m_counts; }
    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The words in code-unit order (folded, so A-Z fold together), the
    // numbers by count; equal counts keep the words in ascending order
    // either way. The order stays through a new filter and new counts.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // m_passing from the filter, then m_shown from it in the chosen order.
    void Filter(std::u16string_view filter, const CCommonWords* hide);
    void Order();

    const CNgramCounts* m_counts = nullptr;
    const std::vector<std::uint32_t>* m_textOrder = nullptr;
    std::size_t m_entries = 0;
    // The rows passing the filter, in count order (ascending row numbers).
    std::vector<std::uint32_t> m_passing;
    std::vector<std::uint32_t> m_shown;
    int m_sortColumn = kCount;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};
