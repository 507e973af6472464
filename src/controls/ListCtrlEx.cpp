/*
 * Paints a report list row by row under a CXTHeaderCtrlEx, with one fixed row height and a
 * vertical scroll bar whose value is the top row index. Pixel positions, dirty rects and scroll
 * ranges are all worked out from these two. Cell text comes through a CListCtrlExModel adapter
 * over the attached CKeywordListModel, and highlight comes from that keyword model rather than a
 * Qt selection model. While a pass owns the rows, the view paints a snapshot of the visible rows
 * under a grey veil and answers counts from it. Row colours and font are read from the profile
 * section kept in the header, and the colours are written back when the list is destroyed.
 */
#include "ListCtrlEx.h"

#include "HeaderCtrlEx.h"
#include "KeywordListModel.h"
#include "ListCtrlExAccessEvents.h"
#include "ListCtrlExModel.h"
#include "ListCtrlVisualSetupDlg.h"
#include "PlatformProfile.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kTextMargin = 6; // space left and right of a cell's text
constexpr int kRowPadding = 4; // row height = font height + this
constexpr int kSortShade = 8;  // the sorted column is the window colour less this per channel

// A stored font of any size still gives rows a person can use.
int RowHeightFor(const QFont& font) {
    // Example: a font 13 px high gives 17, which is then kept inside the drawn range; RowAt,
    // visualRect, paintEvent and the scroll range all divide by this one height.
    return std::clamp(QFontMetrics(font).height() + kRowPadding, kMinDrawnRowHeight, kMaxDrawnRowHeight);
}
} // namespace

CXTListCtrlEx::CXTListCtrlEx() {
    m_adapter = new CListCtrlExModel(this);
    setModel(m_adapter);
    m_header = new CXTHeaderCtrlEx(this);
    m_header->setModel(m_adapter);
    // The header and the access events share the adapter, so they see the same columns and rows as
    // the view.
    m_accessEvents = new CListCtrlExAccessEvents(this, m_adapter);

    setSelectionMode(NoSelection); // the highlight lives in the keyword list model
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    connect(m_header, &QHeaderView::sectionClicked, this, &CXTListCtrlEx::OnHeaderItemClick);
    // A column drag changes the content width, so the horizontal scroll range is recomputed and
    // the rows repaint at the new column positions.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    // Any change in the row count re-clamps focus and anchor and resizes the vertical scroll
    // range.
    connect(m_adapter, &QAbstractItemModel::rowsInserted, this, &CXTListCtrlEx::OnRowCountChanged);
    connect(m_adapter, &QAbstractItemModel::rowsRemoved, this, &CXTListCtrlEx::OnRowCountChanged);
    connect(m_adapter, &QAbstractItemModel::modelReset, this, &CXTListCtrlEx::OnRowCountChanged);
    // A pass that sorts the rows (duplicate removal) moves the arrow to the order it left.
    connect(m_adapter, &CListCtrlExModel::rowsSorted, this, &CXTListCtrlEx::SetSortState);
    // No arrow and no shaded column over rows that are not in that order.
    connect(m_adapter, &CListCtrlExModel::orderLost, this, [this] {
        // Clears only when an arrow is shown, and keeps the direction, so a later click on a
        // column sorts the same way.
        if (m_nSortColumn >= 0) SetSortState(-1, m_bSortAscending);
    });
    // The snapshot is taken or dropped here when a pass takes or gives back the rows.
    connect(m_adapter, &CListCtrlExModel::ownedByPass, this, &CXTListCtrlEx::OnOwnedByPass);

    // A default font until CreateListCtrl reads the stored one.
    m_listFont = FontFromLogFont(DefaultListLogFont());
    m_rowHeight = RowHeightFor(m_listFont);
}

CXTListCtrlEx::~CXTListCtrlEx() {
    // The section name lives in the header, which stores the column layout
    // while the column titles still exist; then the list stores its colours.
    const std::string section = GetRegistrySection();
    delete m_header;
    m_header = nullptr;
    // Uses the section copied earlier, because GetRegistrySection returns an empty string once the
    // header is gone.
    WriteRowColors(AppProfile(), section, m_rowColors);
}

bool CXTListCtrlEx::CreateListCtrl(QWidget* parent) {
    // Without a parent the header is never installed, so it stores no layout.
    if (!parent) {
        qDebug("Failed to create listbox control.\n");
        return false;
    }
    setParent(parent);
    setObjectName(QString::number(kListCtrlId));
    setProperty("ctlId", kListCtrlId);
    // false: the colours and font are read without RefreshItemCount.
    LoadColorsAndFont(false);
    // Only an installed header writes its Columns layout when it is destroyed.
    m_header->Install();
    m_header->SetMinWidth(50);
    m_header->SetBoldText(true);
    updateGeometries();
    show();
    return true;
}

void CXTListCtrlEx::SetRegistrySection(const std::string& section) { m_header->SetRegistrySection(section); }

// Empty after the destructor has deleted the header.
std::string CXTListCtrlEx::GetRegistrySection() const { return m_header ? m_header->GetRegistrySection() : std::string(); }

void CXTListCtrlEx::LoadColorsAndFont(bool refresh) {
    const std::string section = GetRegistrySection();
    m_rowColors = ReadRowColors(AppProfile(), section);
    QFont font;
    LoadListFont(font, m_crFontColor, section);
    ApplyListFont(font);
    if (refresh) RefreshItemCount();
    viewport()->update();
}

void CXTListCtrlEx::SaveRowColors() { WriteRowColors(AppProfile(), GetRegistrySection(), m_rowColors); }

bool CXTListCtrlEx::LoadListFont(QFont& font, COLORREF& color, const std::string& section) {
    LogFont lf;
    ReadListFont(lf, color, section);
    font = FontFromLogFont(lf);
    // Always true; the font is built from whatever ReadListFont left in lf.
    return true;
}

// This and WriteListFont forward to the free functions of the same name with the application
// profile.
void CXTListCtrlEx::ReadListFont(LogFont& lf, COLORREF& color, const std::string& section) {
    ::ReadListFont(AppProfile(), lf, color, section);
}

void CXTListCtrlEx::WriteListFont(const LogFont& lf, COLORREF color, const std::string& section) {
    ::WriteListFont(AppProfile(), lf, color, section);
}

void CXTListCtrlEx::ShowColorsAndFontDialog() {
    // Owned by the main window, so it opens centred on it.
    CListCtrlVisualSetupDlg dlg(window());
    dlg.SetRegistrySection(GetRegistrySection());
    // Only OK reloads the colours and font from the section the dialog was given, recounting and
    // repainting.
    if (dlg.DoModal() == IDOK) LoadColorsAndFont(true);
}

// Does nothing here; header clicks reach it through OnHeaderItemClick.
void CXTListCtrlEx::SortByColumn(int, bool) {}

// Only repaints; the row count itself comes from the adapter.
void CXTListCtrlEx::RefreshItemCount() { viewport()->update(); }

int CXTListCtrlEx::GetItemCount() const {
    // During a pass the counts are those taken when it began, so the GUI thread does not read rows
    // the worker is changing.
    if (m_busy.active) return m_busy.itemCount;
    return m_rows ? m_rows->GetItemCount() : 0;
}

int CXTListCtrlEx::GetSelectedCount() const {
    if (m_busy.active) return m_busy.selectedCount;
    return m_rows ? m_rows->GetSelectedCount() : 0;
}

void CXTListCtrlEx::OnOwnedByPass(bool owned) {
    // Reset first, so a release (owned false) drops the snapshot and painting goes back to the
    // live model.
    m_busy = PassState{};
    if (owned && m_rows) {
        // Only the rows on screen are kept: a few dozen texts, however long the list.
        m_busy.itemCount = m_rows->GetItemCount();
        m_busy.selectedCount = m_rows->GetSelectedCount();
        const int n = m_adapter->rowCount();
        m_busy.firstRow = TopRow();
        // Example: 200 rows, top row 50, 20 rows fitting whole: rows 50 to 71 are kept, a margin
        // past the whole rows; an empty list gives last -1 and no rows.
        const int last = std::min(n - 1, m_busy.firstRow + VisibleRowCount() + 1);
        for (int row = m_busy.firstRow; row <= last; ++row) {
            std::vector<QString> cells;
            for (int column = 0; column < m_adapter->ColumnCount(); ++column)
                cells.push_back(m_adapter->CellText(row, column));
            m_busy.texts.push_back(std::move(cells));
            m_busy.highlighted.push_back(m_rows->IsSelected(row));
        }
        m_busy.active = true;
    }
    viewport()->update();
}

bool CXTListCtrlEx::RowHighlighted(int row) const {
    if (!m_busy.active) return m_rows && m_rows->IsSelected(row);
    // Rows outside the snapshot read as not highlighted; the difference is taken in long long so
    // extreme row numbers cannot overflow.
    const long long at = (long long)row - m_busy.firstRow;
    return at >= 0 && at < (long long)m_busy.highlighted.size() && m_busy.highlighted[std::size_t(at)];
}

QString CXTListCtrlEx::PaintedText(int row, int column) const {
    if (!m_busy.active) return m_adapter->CellText(row, column);
    const long long at = (long long)row - m_busy.firstRow;
    // Rows outside the snapshot paint blank.
    if (at < 0 || at >= (long long)m_busy.texts.size()) return {};
    const std::vector<QString>& cells = m_busy.texts[std::size_t(at)];
    return column >= 0 && std::size_t(column) < cells.size() ? cells[std::size_t(column)] : QString();
}

int CXTListCtrlEx::RowCount() const { return m_adapter->rowCount(); }

int CXTListCtrlEx::ColumnCount() const { return m_adapter->ColumnCount(); }

// While a pass on another thread owns the rows, nobody else may read them.
QString CXTListCtrlEx::CellText(int row, int column) const {
    return m_rows && m_rows->IsOwnedByPass() ? QString() : m_adapter->CellText(row, column);
}

QString CXTListCtrlEx::ColumnTitle(int column) const { return m_adapter->ColumnText(column); }

QRect CXTListCtrlEx::CellRect(int row, int column) const {
    // Out-of-range and scrolled-away cells give an empty rect; a partly visible cell is clipped to
    // the viewport.
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
    return visualRect(m_adapter->index(row, column)).intersected(viewport()->rect());
}

bool CXTListCtrlEx::IsRowHighlighted(int row) const {
    // False while a pass owns the rows, whatever the model holds.
    return m_rows && !m_rows->IsOwnedByPass() && m_rows->IsSelected(row);
}

int CXTListCtrlEx::NextHighlightedRow(int after) const {
    // -1 both when no highlighted row follows and while a pass owns the rows.
    return m_rows && !m_rows->IsOwnedByPass() ? m_rows->GetNextSelected(after) : -1;
}

int CXTListCtrlEx::InsertColumn(int index, const QString& text, Qt::Alignment alignment, int width) {
    // An index past the end appends and a negative one inserts first; the index actually used is
    // returned.
    index = std::clamp(index, 0, m_adapter->ColumnCount());
    m_adapter->InsertColumn(index, text, alignment);
    m_header->resizeSection(index, width);
    updateGeometries();
    return index;
}

void CXTListCtrlEx::AttachRows(CKeywordListModel* rows) {
    m_rows = rows;
    // m_rows is used directly for highlight and counts, the adapter for texts and columns.
    m_adapter->SetSource(rows);
}

void CXTListCtrlEx::SetSortState(int column, bool ascending) {
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    // Column -1 removes the arrow, and GetCellColors then shades no column.
    m_header->SetSortImage(column, ascending);
    viewport()->update();
}

void CXTListCtrlEx::OnHeaderItemClick(int column) {
    // The sorted column toggles; another column keeps the arrow's direction,
    // which is ascending for a list never sorted.
    if (column == m_nSortColumn)
        SortByColumn(column, !m_bSortAscending);
    else
        SortByColumn(column, m_header->GetAscending());
}

QColor CXTListCtrlEx::SortedColumnColor() const {
    const QColor w = palette().color(QPalette::Base).toRgb();
    // Example: a white base 255,255,255 gives 247,247,247; on a near-black base each channel stops
    // at 0.
    return QColor(std::max(0, w.red() - kSortShade), std::max(0, w.green() - kSortShade),
                  std::max(0, w.blue() - kSortShade));
}

CXTListCtrlEx::CellColors CXTListCtrlEx::GetCellColors(int row, int column) const {
    if (RowHighlighted(row))
        return {palette().color(QPalette::HighlightedText), palette().color(QPalette::Highlight)};
    // Zero-based even rows are the odd-numbered rows 1, 3, 5 … of the "#" column.
    const bool odd = row % 2 == 0;
    CellColors c{ColorFromColorRef(odd ? m_rowColors.textOdd : m_rowColors.textEven),
                 ColorFromColorRef(odd ? m_rowColors.backOdd : m_rowColors.backEven)};
    // Column -1, as the focus frame asks for, never matches, so the frame gets the plain row
    // background.
    if (m_header && column >= 0 && column == m_header->GetSortedColumn()) {
        // The shade follows the window's palette, the stored text colour does
        // not: on a dark palette, black text would vanish into it.
        c.back = SortedColumnColor();
        c.text = ReadableTextOn(c.back, c.text);
    }
    return c;
}

QColor ReadableTextOn(const QColor& back, const QColor& text) {
    // Contrast as the web's accessibility guidelines measure it: from 1 (the
    // same colour) to 21 (black on white); 3 still reads in a list.
    const auto luminance = [](const QColor& c) {
        const QColor rgb = c.toRgb();
        const auto channel = [](int v) {
            const double s = v / 255.0;
            // The sRGB transfer curve turns each 0–255 channel into linear light from 0 to 1.
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
    };
    const auto contrast = [&luminance](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        // Example: white (luminance 1) against black (0) gives 1.05 / 0.05 = 21.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    if (contrast(back, text) >= 3.0) return text;
    // Below 3 the stored colour is dropped for whichever of black or white contrasts more; a tie
    // picks black.
    return contrast(back, Qt::black) >= contrast(back, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

void CXTListCtrlEx::ApplyListFont(const QFont& font) {
    m_listFont = font;
    // A new height changes how many rows fit, so the scroll ranges are recomputed.
    m_rowHeight = RowHeightFor(m_listFont);
    updateGeometries();
    viewport()->update();
}

// The vertical bar counts rows, not pixels: its value is the index of the top row.
int CXTListCtrlEx::TopRow() const { return verticalScrollBar()->value(); }

// Counts only rows that fit whole, at least 1; e.g. a 100 px viewport with 17 px rows gives 5.
int CXTListCtrlEx::VisibleRowCount() const { return std::max(1, viewport()->height() / m_rowHeight); }

int CXTListCtrlEx::RowAt(int y) const {
    if (y < 0) return -1;
    // Example: row height 17, top row 10, y 40 gives 10 + 2 = 12; a y past the last row gives -1.
    const long long row = (long long)TopRow() + y / m_rowHeight;
    return row < m_adapter->rowCount() ? int(row) : -1;
}

void CXTListCtrlEx::SetFocusRow(int row) {
    const int n = m_adapter->rowCount();
    // Kept within -1 to n-1, and always -1 on an empty list; the old and new rows repaint and the
    // access events hear of it only on a real change.
    row = n == 0 ? -1 : std::clamp(row, -1, n - 1);
    if (row == m_focusRow) return;
    const int old = m_focusRow;
    m_focusRow = row;
    if (old >= 0) UpdateRow(old, old);
    if (row >= 0) UpdateRow(row, row);
    m_accessEvents->FocusRowChanged();
}

void CXTListCtrlEx::EnsureRowVisible(int row) {
    if (row < 0) return;
    const int top = TopRow();
    const int page = VisibleRowCount();
    // Scrolls as little as needed. Example: 20 rows fit, top 10, row 35 sets the top to 16, so
    // rows 16 to 35 show.
    if (row < top)
        verticalScrollBar()->setValue(row);
    else if (row >= top + page)
        verticalScrollBar()->setValue(row - page + 1);
}

QRect CXTListCtrlEx::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != m_adapter) return {};
    // The row's offset from the top row times the row height; x comes from the header, so
    // horizontal scrolling is already in it.
    const long long y = ((long long)index.row() - TopRow()) * m_rowHeight;
    // A row more than one row height above the viewport, or starting below it, has no rect; a row
    // partly above gets a negative y.
    if (y < -m_rowHeight || y > viewport()->height()) return {};
    return QRect(m_header->sectionViewportPosition(index.column()), int(y), m_header->sectionSize(index.column()),
                 m_rowHeight);
}

void CXTListCtrlEx::scrollTo(const QModelIndex& index, ScrollHint) {
    if (index.isValid()) EnsureRowVisible(index.row());
}

QModelIndex CXTListCtrlEx::indexAt(const QPoint& point) const {
    const int row = RowAt(point.y());
    // The header maps the viewport x, giving -1 past the last column.
    const int column = m_header->logicalIndexAt(point.x());
    if (row < 0 || column < 0) return {};
    return m_adapter->index(row, column);
}

int CXTListCtrlEx::horizontalOffset() const { return horizontalScrollBar()->value(); }

// In pixels, as the base class expects, although the scroll bar counts rows.
int CXTListCtrlEx::verticalOffset() const { return TopRow() * m_rowHeight; }

bool CXTListCtrlEx::isIndexHidden(const QModelIndex&) const { return false; }

// The Qt selection is not used, so rectangle selection, its region and type-ahead search do
// nothing.
void CXTListCtrlEx::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) {}

QRegion CXTListCtrlEx::visualRegionForSelection(const QItemSelection&) const { return {}; }

void CXTListCtrlEx::keyboardSearch(const QString&) {}

void CXTListCtrlEx::updateGeometries() {
    // The guard stops re-entry, as changing the margins and ranges below can lead back here
    // through a resize.
    if (m_inUpdateGeometries || !m_header) return;
    m_inUpdateGeometries = true;
    // The header sits in the top viewport margin, outside the area where rows are drawn.
    const int headerHeight = m_header->isHidden() ? 0 : m_header->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect vg = viewport()->geometry();
    m_header->setGeometry(vg.left(), vg.top() - headerHeight, vg.width(), headerHeight);

    const int n = m_adapter->rowCount();
    const int page = VisibleRowCount();
    QScrollBar* vsb = verticalScrollBar();
    // Example: 100 rows with 20 fitting whole gives a range of 0 to 80, so the last page shows
    // rows 80 to 99.
    vsb->setRange(0, std::max(0, n - page));
    vsb->setPageStep(page);
    vsb->setSingleStep(1);

    QScrollBar* hsb = horizontalScrollBar();
    // The horizontal bar counts pixels: the columns' total width less the visible width.
    hsb->setRange(0, std::max(0, m_header->length() - vg.width()));
    hsb->setPageStep(std::max(1, vg.width()));
    hsb->setSingleStep(20);
    m_header->setOffset(hsb->value());

    QAbstractItemView::updateGeometries();
    m_inUpdateGeometries = false;
}

void CXTListCtrlEx::scrollContentsBy(int dx, int) {
    // A vertical move only repaints, since rows are painted from TopRow; the header follows
    // horizontal moves.
    if (dx != 0) m_header->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void CXTListCtrlEx::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>&) {
    // An invalid range repaints the whole viewport.
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        viewport()->update();
        return;
    }
    UpdateRow(topLeft.row(), bottomRight.row());
}

void CXTListCtrlEx::UpdateRow(int first, int last) {
    // Only rows on screen need painting, however long the changed range is.
    const int top = TopRow();
    const int bottom = top + VisibleRowCount();
    first = std::max(first, top);
    // Example: top 10 with 20 rows fitting, a change to rows 0–500 repaints only rows 10–30, the
    // partly shown row included.
    last = std::min(last, bottom);
    if (first > last) return;
    viewport()->update(0, (first - top) * m_rowHeight, viewport()->width(), (last - first + 1) * m_rowHeight);
}

void CXTListCtrlEx::OnRowCountChanged() {
    const int n = m_adapter->rowCount();
    // After rows are removed, focus and anchor fall to the new last row, or to -1 on an empty
    // list.
    if (m_focusRow >= n) m_focusRow = n - 1;
    if (m_anchorRow >= n) m_anchorRow = n - 1;
    updateGeometries();
    viewport()->update();
}

void CXTListCtrlEx::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    // The base colour goes first, so the space below the last row and right of the last column
    // stays plain.
    painter.fillRect(area, palette().color(QPalette::Base));
    const int n = m_adapter->rowCount();
    if (n == 0 || m_header->count() == 0) return;

    const int top = TopRow();
    // Only rows meeting the dirty rect are painted. Example: top 10, height 17 and an area from 34
    // to 60 give rows 12 to 13.
    const int first = top + std::max(0, area.top()) / m_rowHeight;
    const int last = int(std::min<long long>(n - 1, (long long)top + area.bottom() / m_rowHeight));
    // The right edge of the last visual column, so the focus frame spans the columns rather than
    // the whole viewport.
    const int columnsRight = m_header->sectionViewportPosition(m_header->logicalIndex(m_header->count() - 1)) +
                             m_header->sectionSize(m_header->logicalIndex(m_header->count() - 1));
    painter.setFont(m_listFont);
    const QFontMetrics fm(m_listFont);

    for (int row = first; row <= last; ++row) {
        const int y = (row - top) * m_rowHeight;
        // Columns are walked in visual order, so each paints where the header shows it; hidden
        // columns are skipped.
        for (int visual = 0; visual < m_header->count(); ++visual) {
            const int column = m_header->logicalIndex(visual);
            if (m_header->isSectionHidden(column)) continue;
            const QRect cell(m_header->sectionViewportPosition(column), y, m_header->sectionSize(column), m_rowHeight);
            if (!cell.intersects(area)) continue;
            const CellColors colors = GetCellColors(row, column);
            painter.fillRect(cell, colors.back);
            const QString text = PaintedText(row, column);
            // An empty cell keeps only its background.
            if (text.isEmpty()) continue;
            const QRect textRect = cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
            painter.setPen(colors.text);
            // Text is cut with an ellipsis at the cell width less both margins; viewportEvent
            // shows the full text as a tip.
            painter.drawText(textRect, int(m_adapter->ColumnAlignment(column) | Qt::AlignVCenter) | Qt::TextSingleLine,
                             fm.elidedText(text, Qt::ElideRight, textRect.width(), Qt::TextSingleLine));
        }
        // The focus frame shows only while the list has the keyboard focus.
        if (row == m_focusRow && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = QRect(0, y, std::max(columnsRight, 0), m_rowHeight);
            option.backgroundColor = GetCellColors(row, -1).back;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
    // The veil covers the whole dirty area, the blank space included.
    if (m_busy.active) {
        // Greyed: the rows are those from before the pass that is working on the list.
        QColor veil = palette().color(QPalette::Disabled, QPalette::Window);
        veil.setAlpha(150);
        painter.fillRect(area, veil);
    }
}

void CXTListCtrlEx::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
    // Once the viewport size is known, the free columns are fitted to it when auto-size is on.
    if (m_header->IsAutoSizeEnabled()) m_header->FitFieldWidths();
}

void CXTListCtrlEx::focusInEvent(QFocusEvent* event) {
    // The base would make a current index and scroll to it; the focus row is ours.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Gaining focus repaints the focus frame and reports the focus row to the access events.
    m_accessEvents->FocusRowChanged();
}

void CXTListCtrlEx::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CXTListCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
    // The keyword lists have no context menu, and the window behind them shows none either.
    event->accept();
}

bool CXTListCtrlEx::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Label tips: a cell whose text is cut shows it whole on hover.
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? m_adapter->CellText(index.row(), index.column()) : QString();
        // With no cell under the pointer the column is -1 and is read as 0 here; the text is empty
        // then, so no tip shows.
        const int room = m_header->sectionSize(std::max(index.column(), 0)) - 2 * kTextMargin;
        if (!text.isEmpty() && QFontMetrics(m_listFont).horizontalAdvance(text) > room)
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        else
            QToolTip::hideText();
        // The event is taken either way, so the base class shows no tip of its own.
        return true;
    }
    return QAbstractItemView::viewportEvent(event);
}
