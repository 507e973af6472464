/*
 * Adapts a keyword list model to a Qt table model without copying its rows: SetSource registers
 * the adapter as the source's listener, and each listener callback turns a change of count,
 * highlight, phrases or order into Qt's row insertion or removal, dataChanged, and the adapter's
 * own signals. m_rowCount is the count Qt has been told about, and it only changes inside a
 * begin/end pair. Cell text is read from the source on every data() call, and the columns live
 * only here.
 */
#include "ListCtrlExModel.h"

#include <algorithm>

CListCtrlExModel::CListCtrlExModel(QObject* parent) : QAbstractTableModel(parent) {}

CListCtrlExModel::~CListCtrlExModel() {
    // Unregisters so the source keeps no pointer to the adapter being destroyed.
    if (m_rows) m_rows->SetListener(nullptr);
}

void CListCtrlExModel::SetSource(CKeywordListModel* rows) {
    // The same source again sends no notifications and does not register twice.
    if (rows == m_rows) return;
    // Rows go and come as removals and insertions, never as a reset: a reset
    // would make the header forget its column widths.
    if (m_rowCount > 0) {
        // The old rows are removed while the old count is still known. With 500 rows this removes
        // 0..499, and m_rowCount is zeroed inside the pair.
        beginRemoveRows(QModelIndex(), 0, m_rowCount - 1);
        m_rowCount = 0;
        endRemoveRows();
    }
    // The old source is detached before the new one is attached, so only the current source calls
    // back.
    if (m_rows) m_rows->SetListener(nullptr);
    m_rows = rows;
    if (m_rows) m_rows->SetListener(this);
    // The new count is read after registering, so a change reported from here on goes through
    // OnItemCountChanged.
    const int count = m_rows ? m_rows->GetItemCount() : 0;
    if (count > 0) {
        beginInsertRows(QModelIndex(), 0, count - 1);
        m_rowCount = count;
        endInsertRows();
    }
}

void CListCtrlExModel::InsertColumn(int index, const QString& text, Qt::Alignment alignment) {
    // Out-of-range positions are clamped: -3 inserts first, and 10 with 4 columns appends at 4.
    index = std::clamp(index, 0, ColumnCount());
    beginInsertColumns(QModelIndex(), index, index);
    m_columns.insert(m_columns.begin() + index, Column{text, alignment});
    endInsertColumns();
}

QString CListCtrlExModel::ColumnText(int column) const {
    return column >= 0 && column < ColumnCount() ? m_columns[std::size_t(column)].text : QString();
}

Qt::Alignment CListCtrlExModel::ColumnAlignment(int column) const {
    return column >= 0 && column < ColumnCount() ? m_columns[std::size_t(column)].alignment
                                                 : Qt::Alignment(Qt::AlignLeft);
}

void CListCtrlExModel::SetHeaderFont(const QFont& font) {
    m_headerFont = font;
    m_hasHeaderFont = true;
    // The whole header repaints in the new font. With no columns nothing is emitted, since the
    // range would be 0..-1.
    if (ColumnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
}

QString CListCtrlExModel::CellText(int row, int column) const {
    // Rows owned by a pass are being changed on another thread.
    if (!m_rows || m_rows->IsOwnedByPass() || column < 0 || column >= ColumnCount()) return {};
    if (column == 0) {
        // Row numbers exist only for rows that hold a phrase.
        return row >= 0 && std::size_t(row) < m_rows->PhraseCount() ? QString::number(row + 1) : QString();
    }
    // Every column after the first shows the same phrase text of the row. The UTF-16 units are
    // copied into a QString of the same length.
    const std::u16string_view text = m_rows->GetPhraseRowText(row);
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// A flat table: no index has child rows.
int CListCtrlExModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

int CListCtrlExModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QVariant CListCtrlExModel::data(const QModelIndex& index, int role) const {
    // Invalid or out-of-range indexes get an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    switch (role) {
    case Qt::DisplayRole: return CellText(index.row(), index.column());
    // The column's horizontal alignment is combined with vertical centring.
    case Qt::TextAlignmentRole: return QVariant::fromValue(ColumnAlignment(index.column()) | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant CListCtrlExModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the columns give nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount()) return {};
    switch (role) {
    case Qt::DisplayRole: return ColumnText(section);
    case Qt::TextAlignmentRole: return QVariant::fromValue(ColumnAlignment(section) | Qt::AlignVCenter);
    // An empty QVariant leaves the view's own font until SetHeaderFont is called.
    case Qt::FontRole: return m_hasHeaderFont ? QVariant(m_headerFont) : QVariant();
    default: return {};
    }
}

Qt::ItemFlags CListCtrlExModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Every valid cell is selectable, but the highlight itself is kept in the source model, not
    // here.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void CListCtrlExModel::OnItemCountChanged(int count) {
    count = std::max(count, 0);
    // Order is only lost when rows come in, and orderLost is emitted before Qt hears of the new
    // rows.
    if (count > m_rowCount) emit orderLost();
    if (count > m_rowCount) {
        // New rows are appended: going from 10 to 15 inserts rows 10..14. Going from 15 to 10
        // removes the same range.
        beginInsertRows(QModelIndex(), m_rowCount, count - 1);
        m_rowCount = count;
        endInsertRows();
    } else if (count < m_rowCount) {
        beginRemoveRows(QModelIndex(), count, m_rowCount - 1);
        m_rowCount = count;
        endRemoveRows();
    }
    // The phrases of the remaining rows may have changed as well (a sort, a deletion).
    EmitAllRowsChanged();
}

void CListCtrlExModel::OnHighlightChanged(int firstRow, int lastRow) {
    // Clamped to the rows Qt knows: (-2, 99) with 20 rows becomes 0..19. An empty range, or a
    // table with no columns, emits nothing.
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, m_rowCount - 1);
    if (firstRow > lastRow || ColumnCount() == 0) return;
    emit highlightChanged(firstRow, lastRow);
    // Whole rows repaint, across every column.
    emit dataChanged(index(firstRow, 0), index(lastRow, ColumnCount() - 1));
}

void CListCtrlExModel::OnRowsChanged() {
    emit orderLost();
    EmitAllRowsChanged();
}

void CListCtrlExModel::OnRowsSorted(int column, bool ascending) {
    // A sort repaints every row but does not emit orderLost, because the rows are now in the order
    // the sort left them.
    EmitAllRowsChanged();
    emit rowsSorted(column, ascending);
}

void CListCtrlExModel::OnOwnedByPass(bool owned) { emit ownedByPass(owned); }

void CListCtrlExModel::EmitAllRowsChanged() {
    // phrasesChanged is always emitted; dataChanged only when the table has both rows and columns.
    emit phrasesChanged();
    if (m_rowCount > 0 && ColumnCount() > 0) emit dataChanged(index(0, 0), index(m_rowCount - 1, ColumnCount() - 1));
}
