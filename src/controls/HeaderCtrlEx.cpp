#include "HeaderCtrlEx.h"

#include "PlatformProfile.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

CXTHeaderCtrlEx::CXTHeaderCtrlEx(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSortIndicatorShown(false); // the arrow is drawn from our own sort state
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QHeaderView::sectionCountChanged, this, &CXTHeaderCtrlEx::OnSectionCountChanged);
}

CXTHeaderCtrlEx::~CXTHeaderCtrlEx() {
    // The layout is kept for whoever wants it; the keyword lists never read it back.
    if (m_installed && !m_registrySection.empty() && model())
        AppProfile().WriteProfileString(m_registrySection, "Columns", GetColumnsString());
}

void CXTHeaderCtrlEx::SetBoldText(bool bold) {
    // The header keeps the interface font even when the list uses another one.
    QFont f = QApplication::font(this);
    f.setBold(bold);
    f.setResolveMask(QFont::AllPropertiesResolved);
    setFont(f);
}

void CXTHeaderCtrlEx::SetMinWidth(int width) {
    m_minWidth = std::max(width, 0);
    setMinimumSectionSize(std::max(m_minWidth, 1));
}

void CXTHeaderCtrlEx::FreezeColumn(int column, bool frozen) {
    if (frozen)
        m_frozen.insert(column);
    else
        m_frozen.erase(column);
    ApplyResizeModes();
}

void CXTHeaderCtrlEx::ApplyResizeModes() {
    for (int i = 0; i < count(); ++i) setSectionResizeMode(i, IsColumnFrozen(i) ? Fixed : Interactive);
}

void CXTHeaderCtrlEx::OnSectionCountChanged() { ApplyResizeModes(); }

void CXTHeaderCtrlEx::FitFieldWidths() {
    const int columns = count();
    if (columns == 0) return;
    int width = this->width();
    if (const auto* view = qobject_cast<const QAbstractScrollArea*>(parentWidget())) {
        // The scroll bar's width is always set aside, so the fit does not
        // change when the bar comes and goes.
        width = view->contentsRect().width() - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    }
    int free = 0;
    for (int i = 0; i < columns; ++i) {
        if (IsColumnFrozen(i))
            width -= sectionSize(i);
        else
            ++free;
    }
    if (free == 0) return;
    const int share = width / free;
    if (share <= m_minWidth) return;
    for (int i = 0; i < columns; ++i)
        if (!IsColumnFrozen(i)) resizeSection(i, share);
}

void CXTHeaderCtrlEx::resizeEvent(QResizeEvent* event) {
    QHeaderView::resizeEvent(event);
    if (m_autoSize) FitFieldWidths();
}

void CXTHeaderCtrlEx::SetSortImage(int column, bool ascending) {
    m_sortColumn = column;
    m_sortAscending = ascending;
    viewport()->update();
}

void CXTHeaderCtrlEx::SetBitmap(int column, const QPixmap& pixmap) {
    m_bitmaps[column] = pixmap;
    viewport()->update();
}

CString CXTHeaderCtrlEx::GetColumnsString() const {
    QString text;
    for (int i = 0; i < count(); ++i) {
        text += model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().left(255);
        const int w = isSectionHidden(i) ? 0 : sectionSize(i);
        if (w > 0) {
            text += QStringLiteral(":w") + QString::number(w);
            if (IsColumnFrozen(i)) text += QLatin1Char('f');
        }
        text += QLatin1Char(',');
    }
    while (text.endsWith(QLatin1Char(','))) text.chop(1);
    return text.toStdU16String();
}

void CXTHeaderCtrlEx::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Qt's convention: an ascending sort is SortDown, and each style draws
    // it the way its platform shows an ascending sort.
    option->sortIndicator = QStyleOptionHeader::None;
    if (logicalIndex == m_sortColumn)
        option->sortIndicator = m_sortAscending ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
    const auto it = m_bitmaps.find(logicalIndex);
    if (it != m_bitmaps.end()) {
        option->icon = QIcon(it->second);
        option->iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void CXTHeaderCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
    // No header menu, and none from the windows behind it either.
    event->accept();
}

QPixmap KeywordsHeaderBitmap() {
    // A small sheet of lines with a green tab: "a list of keywords".
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(2, 1, 11, 13);
    p.fillRect(3, 2, 10, 2, QColor(0x2E, 0x8B, 0x57));
    p.setPen(QColor(0x30, 0x60, 0xB0));
    for (int y = 6; y <= 12; y += 2) p.drawLine(4, y, y == 12 ? 8 : 11, y);
    return pm;
}
