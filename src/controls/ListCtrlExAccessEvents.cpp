/*
 * Gathers the list model's change signals into pending bits and, once the event loop runs again,
 * sends one accessibility event for the lot, first to the optional test observer and then to Qt's
 * accessibility bus. The constructor connects the adapter's row, phrase and highlight signals to
 * Note. Flush reports the broadest change it finds: row changes over phrase changes, and phrase
 * changes over highlight changes. Focus moves are not gathered but sent at once.
 */
#include "ListCtrlExAccessEvents.h"

#include "ListCtrlEx.h"
#include "ListCtrlExAccessible.h"
#include "ListCtrlExModel.h"

#include <QAccessible>
#include <QTimer>

namespace {
// A function-local static is built on first use, so SetObserver and Send work in whatever order
// static objects start.
CListCtrlExAccessEvents::Observer& TheObserver() {
    static CListCtrlExAccessEvents::Observer observer;
    return observer;
}
} // namespace

void CListCtrlExAccessEvents::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

bool CListCtrlExAccessEvents::Listening() { return QAccessible::isActive() || TheObserver(); }

void CListCtrlExAccessEvents::Send(QAccessibleEvent& event) {
    if (TheObserver()) TheObserver()(event);
    QAccessible::updateAccessibility(&event);
}

CListCtrlExAccessEvents::CListCtrlExAccessEvents(CXTListCtrlEx* list, CListCtrlExModel* adapter)
    : QObject(list), m_list(list) {
    InstallListCtrlExAccessibility();
    connect(adapter, &QAbstractItemModel::rowsInserted, this, [this] { Note(kRows); });
    connect(adapter, &QAbstractItemModel::rowsRemoved, this, [this] { Note(kRows); });
    connect(adapter, &QAbstractItemModel::modelReset, this, [this] { Note(kRows); });
    connect(adapter, &CListCtrlExModel::phrasesChanged, this, [this] { Note(kPhrases); });
    connect(adapter, &CListCtrlExModel::highlightChanged, this, [this] { Note(kHighlight); });
}

void CListCtrlExAccessEvents::Note(unsigned change) {
    // Without a listener there is nobody to tell, and nothing to gather.
    if (!Listening()) return;
    // Only the first change since the last flush queues a timer; later changes only add their bit,
    // so one flush covers them all.
    if (m_pending == kNone) QTimer::singleShot(0, this, &CListCtrlExAccessEvents::Flush);
    m_pending |= change;
}

void CListCtrlExAccessEvents::Flush() {
    const unsigned pending = m_pending;
    // Cleared before sending, so changes noted while listeners react start a new batch and a new
    // timer.
    m_pending = kNone;
    if (!Listening()) return;
    if (pending & kRows) {
        // Rows went or came anywhere in the list: listeners read it afresh.
        QAccessibleTableModelChangeEvent event(m_list, QAccessibleTableModelChangeEvent::ModelReset);
        Send(event);
    } else if (pending & kPhrases) {
        QAccessibleTableModelChangeEvent event(m_list, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(0);
        // With no rows the last row is -1, so the range holds no rows.
        event.setLastRow(m_list->RowCount() - 1);
        event.setFirstColumn(0);
        event.setLastColumn(m_list->ColumnCount() - 1);
        Send(event);
    } else if (pending & kHighlight) {
        QAccessibleEvent event(m_list, QAccessible::SelectionWithin);
        Send(event);
    }
}

void CListCtrlExAccessEvents::FocusRowChanged() {
    if (!Listening() || !m_list->hasFocus() || m_list->FocusRow() < 0) return;
    auto* table = dynamic_cast<CListCtrlExAccessible*>(QAccessible::queryAccessibleInterface(m_list));
    if (!table) return;
    // The keyword column stands for its row.
    QAccessibleEvent event(m_list, QAccessible::Focus);
    // ChildIndex counts the header row first: with three columns, the keyword cell of row 0 is
    // child 5.
    event.setChild(table->ChildIndex(m_list->FocusRow(), m_list->ColumnCount() - 1));
    Send(event);
}
