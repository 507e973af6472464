#pragma once
// The base of the program's report lists: a virtual list view over a keyword
// list model. The view keeps no rows and no selection of its own: it asks the
// model for the text of the rows it paints, and clicks and keys change the
// model's highlight flags. Rows take alternating colour pairs, the column of
// the last sort is shaded, and colours and font come from the list's
// settings section.
#include <QAbstractItemView>
#include <QFont>

#include "ListCtrlExSettings.h"
#include "LogFont.h"

#include <string>
#include <vector>

class CKeywordListModel;
class CListCtrlExAccessEvents;
class CListCtrlExModel;
class CXTHeaderCtrlEx;

// `text`, or black or white when `text` would hardly show on `back`.
QColor ReadableTextOn(const QColor& back, const QColor& text);

class CXTListCtrlEx : public QAbstractItemView {
    Q_OBJECT
public:
    static constexpr int kListCtrlId = 800;

    CXTListCtrlEx();
    ~CXTListCtrlEx() override;

    // Creates the view as a child of `parent` and reads its colours and font
    // from its settings section. Fails without a parent.
    bool CreateListCtrl(QWidget* parent);

    void SetRegistrySection(const std::string& section);
    std::string GetRegistrySection() const;

    // Reads the six colours and the font from the section and applies them;
    // with `refresh`, RefreshItemCount follows.
    void LoadColorsAndFont(bool refresh);
    void SaveRowColors();
    // Reads the stored font of `section` and builds `font` from it.
    static bool LoadListFont(QFont& font, COLORREF& color, const std::string& section);
    static void ReadListFont(LogFont& lf, COLORREF& color, const std::string& section);
    static void WriteListFont(const LogFont& lf, COLORREF color, const std::string& section);

    // Runs the colours and font dialog for this list; reloads on OK.
    void ShowColorsAndFontDialog();

    // Without a bound table the base sorts nothing.
    virtual void SortByColumn(int column, bool ascending);
    // The base repaints; lists over a phrase array set the item count.
    virtual void RefreshItemCount();

    // Row state, answered from the model (0 without one); while a pass owns
    // the rows, the state from before the pass.
    int GetItemCount() const;
    int GetSelectedCount() const;

    // The table as assistive technology reads and changes it: rows and
    // columns of the model, texts as drawn, a row's highlight as its
    // selected state. A change of highlight is one undoable gesture, like a click.
    int RowCount() const;
    int ColumnCount() const;
    QString CellText(int row, int column) const;
    QString ColumnTitle(int column) const;
    // The cell's place in the viewport; empty when it is not on screen.
    QRect CellRect(int row, int column) const;
    bool IsRowHighlighted(int row) const;
    bool SetRowHighlighted(int row, bool on);
    // The first highlighted row after `after` (-1: from the start), or -1.
    int NextHighlightedRow(int after) const;

    int InsertColumn(int index, const QString& text, Qt::Alignment alignment, int width);
    CXTHeaderCtrlEx* GetHeaderCtrl() const { return m_header; }

    // The last sort request; column 1 ascending before any.
    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSortAscending() const { return m_bSortAscending; }

    // The colours a cell is painted in.
    struct CellColors {
        QColor text;
        QColor back;
    };
    CellColors GetCellColors(int row, int column) const;
    // The shade of the sorted column: the window colour less 8 per channel.
    // Its text keeps the stored colour unless that is unreadable on it.
    QColor SortedColumnColor() const;
    const RowColors& GetRowColors() const { return m_rowColors; }
    const QFont& GetListFont() const { return m_listFont; }
    int RowHeight() const { return m_rowHeight; }

    // True while a pass on another thread owns the rows: the view then shows,
    // greyed, the rows it showed before and reads nothing from the model.
    bool IsShowingPassState() const { return m_busy.active; }

    // The keyboard focus row (-1: none); not a selection.
    int FocusRow() const { return m_focusRow; }
    void SetFocusRow(int row);
    // Scrolls so that `row` is visible.
    void EnsureRowVisible(int row);
    int TopRow() const;
    int RowAt(int y) const;

    // QAbstractItemView
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    // No type-ahead search: it would walk millions of rows.
    void keyboardSearch(const QString& search) override;

protected:
    // Shows the rows of `rows` (not owned); nullptr shows none.
    void AttachRows(CKeywordListModel* rows);
    CKeywordListModel* Rows() const { return m_rows; }
    // Records the sort request and moves the header arrow to it.
    void SetSortState(int column, bool ascending);

    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private slots:
    void OnHeaderItemClick(int column);
    void OnRowCountChanged();
    void OnOwnedByPass(bool owned);

private:
    void ApplyListFont(const QFont& font);
    int VisibleRowCount() const;      // rows that fit fully
    void UpdateRow(int first, int last);
    // Highlights exactly [first, last] (empty range: nothing) with one notification.
    void SelectOnly(int first, int last);
    void ToggleRow(int row);
    void ClickRow(int row, Qt::KeyboardModifiers modifiers);
    void MoveFocusTo(int row, Qt::KeyboardModifiers modifiers);
    bool RowHighlighted(int row) const;
    QString PaintedText(int row, int column) const;

    CXTHeaderCtrlEx* m_header = nullptr;
    CListCtrlExModel* m_adapter = nullptr;
    CListCtrlExAccessEvents* m_accessEvents = nullptr;
    CKeywordListModel* m_rows = nullptr;

    RowColors m_rowColors;
    QFont m_listFont;
    COLORREF m_crFontColor = 0; // stored with the font; the list does not use it
    int m_rowHeight = 18;

    int m_nSortColumn = -1; // none until the list is first sorted
    bool m_bSortAscending = true;

    bool m_inUpdateGeometries = false;
    int m_focusRow = -1;
    int m_anchorRow = -1;

    // What the view showed when a pass took the rows.
    struct PassState {
        bool active = false;
        int itemCount = 0;
        int selectedCount = 0;
        int firstRow = 0;
        std::vector<std::vector<QString>> texts; // by row from firstRow, then column
        std::vector<bool> highlighted;
    };
    PassState m_busy;
};
