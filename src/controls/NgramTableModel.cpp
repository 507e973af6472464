/*
 * Keeps the shown n-grams as row numbers into the caller's counts. SetCounts and SetFilter rebuild
 * m_passing through Filter inside one model reset, and Filter ends in Order, which builds m_shown
 * from m_passing for the current sort column and order. sort only reorders m_shown between layout
 * signals and moves the persistent indexes with their n-grams, so the filter and the sort change
 * independently of each other. data, RowText and rowCount all read through m_shown, and each
 * checks m_counts, since the model starts without counts.
 */
#include "controls/NgramTableModel.h"

#include "core/CharClass.h"
#include "core/operations/CombineListsOperations.h"

#include <QLocale>

#include <algorithm>

void CNgramTableModel::SetCounts(const CNgramCounts* counts, const std::vector<std::uint32_t>* textOrder,
                                 std::size_t entries, std::u16string_view filter, const CCommonWords* hide) {
    beginResetModel();
    m_counts = counts;
    // A text order whose size differs from the counts is dropped, so a sort by the words falls
    // back to the count order in Order instead of reading row numbers from an order that does not
    // match.
    m_textOrder = textOrder && counts && textOrder->size() == counts->Size() ? textOrder : nullptr;
    m_entries = entries;
    Filter(filter, hide);
    endResetModel();
}

void CNgramTableModel::SetFilter(std::u16string_view filter, const CCommonWords* hide) {
    beginResetModel();
    Filter(filter, hide);
    endResetModel();
}

void CNgramTableModel::Filter(std::u16string_view filter, const CCommonWords* hide) {
    m_passing.clear();
    if (m_counts) {
        // The texts are folded already; the filter is folded the same way.
        CString folded(filter);
        FoldAZInPlace(folded);
        m_passing.reserve(m_counts->Size());
        for (std::uint32_t i = 0; i < m_counts->Size(); ++i) {
            const std::u16string_view text = m_counts->Text(i);
            // An empty filter passes every row; rows are visited in ascending number, so m_passing
            // stays in the counted order.
            if (!folded.empty() && text.find(folded) == std::u16string_view::npos) continue;
            if (hide && hide->Hides(text)) continue;
            m_passing.push_back(i);
        }
    }
    Order();
}

void CNgramTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kColumns) return;
    // The share is the count over the same number of entries: one order.
    if (column == kShare) column = kCount;
    // The mapping comes first, so choosing Share after Count in the same direction returns here
    // without a layout change.
    if (column == m_sortColumn && order == m_sortOrder) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> rowsBefore;
    rowsBefore.reserve(std::size_t(before.size()));
    // Each persistent index is recorded as the counts row it shows, read before Order rebuilds
    // m_shown.
    for (const QModelIndex& index : before) rowsBefore.push_back(m_shown[std::size_t(index.row())]);
    m_sortColumn = column;
    m_sortOrder = order;
    Order();
    // The selection and the current row follow their n-grams.
    if (!before.isEmpty() && m_counts) {
        // place maps a counts row to its new shown row, with -1 for rows that are not shown.
        std::vector<int> place(m_counts->Size(), -1);
        for (std::size_t r = 0; r < m_shown.size(); ++r) place[m_shown[r]] = int(r);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.push_back(index(place[rowsBefore[std::size_t(i)]], before[i].column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CNgramTableModel::Order() {
    m_shown.clear();
    if (!m_counts) return;
    m_shown.reserve(m_passing.size());
    // Marks the passing rows, then walks the caller's text order once and keeps only the marked
    // ones: linear in the counts, with no sort of the texts.
    if (m_sortColumn == kText && m_textOrder) {
        // The passing rows picked out of the text order.
        std::vector<bool> passes(m_counts->Size());
        for (std::uint32_t row : m_passing) passes[row] = true;
        for (std::uint32_t row : *m_textOrder)
            if (passes[row]) m_shown.push_back(row);
        // Descending words are the whole ascending list reversed.
        if (m_sortOrder == Qt::DescendingOrder) std::reverse(m_shown.begin(), m_shown.end());
        return;
    }
    if (m_sortOrder == Qt::DescendingOrder) {
        m_shown = m_passing; // the counted order: count down, words up
        return;
    }
    // Count up: the runs of equal counts from the last, each still in
    // ascending words.
    std::size_t end = m_passing.size();
    // For passing counts 5, 3, 3, 1 on rows a, b, c, d the runs are taken from the end as d, then
    // b c, then a, giving d, b, c, a: the counts rise while b stays before c.
    while (end > 0) {
        std::size_t start = end - 1;
        const std::uint32_t count = m_counts->Count(m_passing[start]);
        while (start > 0 && m_counts->Count(m_passing[start - 1]) == count) --start;
        m_shown.insert(m_shown.end(), m_passing.begin() + std::ptrdiff_t(start), m_passing.begin() + std::ptrdiff_t(end));
        end = start;
    }
}

std::u16string_view CNgramTableModel::RowText(int row) const {
    // No counts, or a row outside the shown rows, gives an empty view.
    if (!m_counts || row < 0 || std::size_t(row) >= m_shown.size()) return {};
    return m_counts->Text(m_shown[std::size_t(row)]);
}

int CNgramTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_shown.size());
}

int CNgramTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant CNgramTableModel::data(const QModelIndex& index, int role) const {
    if (!m_counts || !index.isValid() || index.row() >= int(m_shown.size())) return {};
    const std::uint32_t row = m_shown[std::size_t(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == kText ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case kText: return QString::fromStdU16String(CString(m_counts->Text(row)));
    case kCount: return QString::fromStdU16String(FormatThousands(m_counts->Count(row)));
    // The share is the count's percent of m_entries from NgramSharePercent, with two decimals
    // followed by a space and a percent sign.
    case kShare: return QStringLiteral("%1 %").arg(NgramSharePercent(m_counts->Count(row), m_entries), 0, 'f', 2);
    default: return {};
    }
}

QVariant CNgramTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole)
        // A first click on a number column shows the most frequent first.
        return section == kText ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kText: return QStringLiteral("Words");
    case kCount: return QStringLiteral("Entries");
    case kShare: return QStringLiteral("Share");
    default: return {};
    }
}
