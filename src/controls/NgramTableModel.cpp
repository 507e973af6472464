#include "controls/NgramTableModel.h"

#include "core/CharClass.h"
#include "core/operations/CombineListsOperations.h"

#include <QLocale>

void CNgramTableModel::SetCounts(const CNgramCounts* counts, std::size_t entries) {
    beginResetModel();
    m_counts = counts;
    m_entries = entries;
    m_shown.clear();
    if (m_counts) {
        m_shown.resize(m_counts->Size());
        for (std::uint32_t i = 0; i < m_shown.size(); ++i) m_shown[i] = i;
    }
    endResetModel();
}

void CNgramTableModel::SetFilter(std::u16string_view filter, const CCommonWords* hide) {
    beginResetModel();
    m_shown.clear();
    if (m_counts) {
        // The texts are folded already; the filter is folded the same way.
        CString folded(filter);
        FoldAZInPlace(folded);
        for (std::uint32_t i = 0; i < m_counts->Size(); ++i) {
            const std::u16string_view text = m_counts->Text(i);
            if (!folded.empty() && text.find(folded) == std::u16string_view::npos) continue;
            if (hide && hide->Hides(text)) continue;
            m_shown.push_back(i);
        }
    }
    endResetModel();
}

std::u16string_view CNgramTableModel::RowText(int row) const {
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
    case kShare: return QStringLiteral("%1 %").arg(NgramSharePercent(m_counts->Count(row), m_entries), 0, 'f', 2);
    default: return {};
    }
}

QVariant CNgramTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kText: return QStringLiteral("Words");
    case kCount: return QStringLiteral("Entries");
    case kShare: return QStringLiteral("Share");
    default: return {};
    }
}
