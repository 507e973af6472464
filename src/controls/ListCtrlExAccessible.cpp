/*
 * Exposes a report list to assistive technology as a table whose children are laid out header row
 * first, at index columns × (row + 1) + column. Cell and header objects are made on demand,
 * registered with Qt's accessibility registry and cached. Headers stay cached for the table's
 * lifetime. Body cells go in a bounded list that moves each hit to the back and drops the oldest
 * when full. Cells hold only a row and a column, and read text, place and state from the list each
 * time. Selection means the rows' highlight, read and changed through the list. A factory,
 * installed once, makes the table object for each list.
 */
#include "ListCtrlExAccessible.h"

#include "HeaderCtrlEx.h"
#include "ListCtrlEx.h"

#include <QAccessible>

#include <algorithm>
#include <climits>

namespace {

// One cell, or (row -1) one column title. It reads the list each time it is
// asked, so it never shows stale text.
class CListCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CListCellAccessible(CXTListCtrlEx* list, int row, int column) : m_list(list), m_row(row), m_column(column) {}

    // Row -1 is the header. A cell whose row has fallen outside the current row count answers as
    // invalid and reads nothing from the model.
    bool isValid() const override {
        return m_list && m_column >= 0 && m_column < m_list->ColumnCount() && m_row >= -1 &&
               m_row < m_list->RowCount();
    }
    QObject* object() const override { return nullptr; }
    // m_list is a QPointer, so it reads null once the list is destroyed, and the cell then reports
    // no window.
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_list.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        return m_row < 0 ? m_list->ColumnTitle(m_column) : m_list->CellText(m_row, m_column);
    }

    QRect rect() const override {
        if (!isValid()) return {};
        if (m_row < 0) {
            const CXTHeaderCtrlEx* header = m_list->GetHeaderCtrl();
            // A header cell takes its section's place in the header, as the header is scrolled,
            // and is mapped to screen coordinates.
            const QRect r(header->sectionViewportPosition(m_column), 0, header->sectionSize(m_column), header->height());
            return QRect(header->mapToGlobal(r.topLeft()), r.size());
        }
        const QRect r = m_list->CellRect(m_row, m_column);
        // A cell that is not on screen gets an empty rect, which state() reports as invisible and
        // offscreen.
        return r.isEmpty() ? QRect() : QRect(m_list->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (rect().isEmpty()) {
            s.invisible = true;
            s.offscreen = true;
        }
        // Header cells are neither selectable nor focusable. Body cells share their row's
        // highlight and the list's focus row.
        if (m_row >= 0) {
            s.selectable = true;
            s.selected = m_list->IsRowHighlighted(m_row);
            s.focusable = true;
            s.focused = m_list->hasFocus() && m_list->FocusRow() == m_row;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return m_row >= 0 && isValid() && m_list->IsRowHighlighted(m_row); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const auto* t = Table();
        QAccessibleInterface* header = t ? t->HeaderCell(m_column) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // The list's interface comes from ListFactory, which makes a CListCtrlExAccessible; the static
    // cast relies on that.
    CListCtrlExAccessible* Table() const { return static_cast<CListCtrlExAccessible*>(parent()); }

    QPointer<CXTListCtrlEx> m_list;
    int m_row;
    int m_column;
};

QAccessibleInterface* ListFactory(const QString& className, QObject* object) {
    // Any other class name gets nullptr, which leaves the object to other factories.
    if (className != QLatin1String(CXTListCtrlEx::staticMetaObject.className())) return nullptr;
    auto* list = qobject_cast<CXTListCtrlEx*>(object);
    return list ? new CListCtrlExAccessible(list) : nullptr;
}

} // namespace

void InstallListCtrlExAccessibility() {
    // The lambda runs once per process, so the factory is installed a single time however many
    // lists are created.
    static const bool installed = [] {
        QAccessible::installFactory(ListFactory);
        return true;
    }();
    (void)installed;
}

CListCtrlExAccessible::CListCtrlExAccessible(CXTListCtrlEx* list) : QAccessibleWidget(list, QAccessible::Table) {}

CListCtrlExAccessible::~CListCtrlExAccessible() {
    // Cached cells and headers are registered objects, so they are freed through the registry by
    // id.
    for (const CachedCell& c : m_cells) QAccessible::deleteAccessibleInterface(c.id);
    for (const CachedCell& c : m_headers) QAccessible::deleteAccessibleInterface(c.id);
}

CXTListCtrlEx* CListCtrlExAccessible::List() const { return static_cast<CXTListCtrlEx*>(widget()); }

QAccessible::State CListCtrlExAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = true;
    s.extSelectable = true;
    return s;
}

int CListCtrlExAccessible::rowCount() const { return List()->RowCount(); }

int CListCtrlExAccessible::columnCount() const { return List()->ColumnCount(); }

int CListCtrlExAccessible::ChildIndex(int row, int column) const {
    // With three columns, header column 2 is child 2 and row 0, column 0 is child 3. An index past
    // INT_MAX gives -1.
    const long long index = (long long)columnCount() * (row + 1) + column;
    return index > INT_MAX ? -1 : int(index);
}

int CListCtrlExAccessible::childCount() const {
    // Clamped because rows times columns can pass the int range with millions of rows; cells past
    // the clamp have no index.
    return int(std::min<long long>(INT_MAX, (long long)columnCount() * (rowCount() + 1)));
}

QAccessibleInterface* CListCtrlExAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0) return nullptr;
    // This inverts ChildIndex: with three columns, index 5 gives row 0, column 2, and indexes 0 to
    // 2 give header cells.
    const int row = index / columns - 1;
    const int column = index % columns;
    return row < 0 ? HeaderCell(column) : cellAt(row, column);
}

int CListCtrlExAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Only cells of this table are counted. The index comes from the cell's own row and column;
    // header cells give row -1.
    if (!child || child->parent() != this) return -1;
    const QAccessibleTableCellInterface* cell =
        const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? ChildIndex(cell->rowIndex(), cell->columnIndex()) : -1;
}

QAccessibleInterface* CListCtrlExAccessible::childAt(int x, int y) const {
    CXTListCtrlEx* list = List();
    const CXTHeaderCtrlEx* header = list->GetHeaderCtrl();
    const QPoint inHeader = header->mapFromGlobal(QPoint(x, y));
    // The header is tested first. logicalIndexAt gives -1 past the last section, which HeaderCell
    // turns into nullptr.
    if (header->isVisible() && header->rect().contains(inHeader)) return HeaderCell(header->logicalIndexAt(inHeader));
    const QModelIndex index = list->indexAt(list->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* CListCtrlExAccessible::focusChild() const {
    const CXTListCtrlEx* list = List();
    // The keyword column stands for its row.
    if (list->hasFocus() && list->FocusRow() >= 0) return cellAt(list->FocusRow(), columnCount() - 1);
    return nullptr;
}

void* CListCtrlExAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessibleInterface* CListCtrlExAccessible::HeaderCell(int column) const {
    if (column < 0 || column >= columnCount()) return nullptr;
    // There is at most one header object per column index, and header objects are never evicted
    // until the table is destroyed.
    for (const CachedCell& c : m_headers)
        if (c.column == column) return QAccessible::accessibleInterface(c.id);
    auto* cell = new CListCellAccessible(List(), -1, column);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(cell);
    m_headers.push_back({-1, column, id});
    return cell;
}

QAccessibleInterface* CListCtrlExAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    // A hit moves to the back, so the front always holds the least recently used cell.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (it->row != row || it->column != column) continue;
        const CachedCell found = *it;
        m_cells.erase(it);
        m_cells.push_back(found);
        return QAccessible::accessibleInterface(found.id);
    }
    // When the cache is full, the least recently used cell is deleted from the registry, so the
    // cache holds at most kCellCacheSize cells.
    if (int(m_cells.size()) >= kCellCacheSize) {
        QAccessible::deleteAccessibleInterface(m_cells.front().id);
        m_cells.pop_front();
    }
    auto* cell = new CListCellAccessible(List(), row, column);
    m_cells.push_back({row, column, QAccessible::registerAccessibleInterface(cell)});
    return cell;
}

int CListCtrlExAccessible::selectedRowCount() const { return List()->GetSelectedCount(); }

int CListCtrlExAccessible::selectedCellCount() const {
    // Clamped like childCount, since a selection of millions of rows times the columns can pass
    // the int range.
    return int(std::min<long long>(INT_MAX, (long long)selectedRowCount() * columnCount()));
}

QList<int> CListCtrlExAccessible::selectedRows() const {
    QList<int> rows;
    const CXTListCtrlEx* list = List();
    rows.reserve(list->GetSelectedCount());
    for (int row = list->NextHighlightedRow(-1); row >= 0; row = list->NextHighlightedRow(row)) rows.push_back(row);
    return rows;
}

QList<QAccessibleInterface*> CListCtrlExAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    const CXTListCtrlEx* list = List();
    const int columns = columnCount();
    // Stops before a row whose cells would pass kMaxSelectedCells, so a huge selection yields a
    // capped list of whole rows.
    for (int row = list->NextHighlightedRow(-1); row >= 0 && cells.size() + columns <= kMaxSelectedCells;
         row = list->NextHighlightedRow(row))
        for (int column = 0; column < columns; ++column) cells.push_back(cellAt(row, column));
    return cells;
}

QString CListCtrlExAccessible::columnDescription(int column) const { return List()->ColumnTitle(column); }

bool CListCtrlExAccessible::isRowSelected(int row) const { return List()->IsRowHighlighted(row); }

bool CListCtrlExAccessible::selectRow(int row) { return List()->SetRowHighlighted(row, true); }

bool CListCtrlExAccessible::unselectRow(int row) { return List()->SetRowHighlighted(row, false); }

// Any model change drops cached cells of rows at or past the new row count. Cells of rows still
// inside are kept and read fresh text on the next question.
void CListCtrlExAccessible::modelChange(QAccessibleTableModelChangeEvent*) { DropCells(rowCount()); }

void CListCtrlExAccessible::DropCells(int fromRow) {
    // Cells of rows that are gone would answer as invalid; free them now.
    std::erase_if(m_cells, [fromRow](const CachedCell& c) {
        if (c.row < fromRow) return false;
        QAccessible::deleteAccessibleInterface(c.id);
        return true;
    });
}
