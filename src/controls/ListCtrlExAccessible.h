#pragma once
// The report list as assistive technology sees it: a table whose rows and
// columns are the model's, with the column titles as header cells and each
// row's highlight as its selected state. Nothing is built per row: a cell's
// interface is made when it is asked for, and only the most recent few are
// kept.
#include <QAccessibleWidget>
#include <QPointer>

#include <deque>

class CXTListCtrlEx;

// Makes the report lists answer through CListCtrlExAccessible; once per process.
void InstallListCtrlExAccessibility();

class CListCtrlExAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // Cell interfaces kept at most; older ones are dropped.
    static constexpr int kCellCacheSize = 256;

    explicit CListCtrlExAccessible(CXTListCtrlEx* list);
    ~CListCtrlExAccessible() override;

    // QAccessibleInterface. Children: the header cells, then the cells row by row.
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The interface of a column title (nullptr outside the columns).
    QAccessibleInterface* HeaderCell(int column) const;
    // The child index of a cell: header cells come first.
    int ChildIndex(int row, int column) const;
    int CachedCellCount() const { return int(m_cells.size()); }

    // At most this many cells are handed out by selectedCells(), so that
    // every pointer of one answer is still alive while it is read.
    static constexpr int kMaxSelectedCells = kCellCacheSize / 2;

private:
    struct CachedCell {
        int row;
        int column;
        QAccessible::Id id;
    };
    CXTListCtrlEx* List() const;
    void DropCells(int fromRow);

    mutable std::deque<CachedCell> m_cells; // most recent last
    mutable std::deque<CachedCell> m_headers;
};
