// Highlight by mouse and keyboard: clicks and keys change the keyword list
// model's flags, as in any list view; the focus row is the view's own.
#include "ListCtrlEx.h"

#include "KeywordListModel.h"
#include "ListCtrlExModel.h"
#include "undo/EditScope.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {
// Clicks and keys that change the highlight, merged while they come quickly.
constexpr std::u16string_view kHighlightGestureName = u"Highlight";
} // namespace

QModelIndex CXTListCtrlEx::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int n = m_adapter->rowCount();
    if (n == 0) return {};
    const int page = VisibleRowCount();
    const int focus = m_focusRow;
    long long target = focus;
    switch (action) {
    case MoveUp:
    case MovePrevious: target = focus < 0 ? 0 : focus - 1; break;
    case MoveDown:
    case MoveNext: target = focus < 0 ? 0 : (long long)focus + 1; break;
    case MovePageUp: target = focus < 0 ? 0 : (long long)focus - page; break;
    case MovePageDown: target = focus < 0 ? 0 : (long long)focus + page; break;
    case MoveHome: target = 0; break;
    case MoveEnd: target = n - 1; break;
    default: break;
    }
    return m_adapter->index(int(std::clamp(target, 0LL, (long long)n - 1)), 0);
}

void CXTListCtrlEx::SelectOnly(int first, int last) {
    if (!m_rows) return;
    const int n = m_rows->GetItemCount();
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    if (m_rows->GetSelectedCount() == 0) {
        if (first <= last) m_rows->SetSelectedRange(first, last, true);
        return;
    }
    // One pass over the flags and one notification, however many rows change.
    const std::size_t from = std::size_t(std::max(first, 0));
    const std::size_t to = std::size_t(std::max(last, -1) + 1);
    m_rows->UpdateHighlight([from, to](std::size_t r, bool) { return r >= from && r < to; });
}

bool CXTListCtrlEx::SetRowHighlighted(int row, bool on) {
    if (!m_rows || row < 0 || row >= GetItemCount() || m_rows->IsOwnedByPass()) return false;
    CEditScope gesture(*m_rows, kHighlightGestureName, CUndoStep::Merge::HighlightGesture);
    m_rows->SetSelected(row, on);
    return true;
}

void CXTListCtrlEx::ToggleRow(int row) {
    if (m_rows) m_rows->SetSelected(row, !m_rows->IsSelected(row));
}

void CXTListCtrlEx::ClickRow(int row, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (row < 0) {
        // A click beside the rows clears the highlight, as in any list view.
        if (!ctrl && !shift && m_rows && GetItemCount() > 0 && GetSelectedCount() > 0)
            m_rows->SetSelectedRange(0, GetItemCount() - 1, false);
        return;
    }
    if (shift) {
        if (m_anchorRow < 0) m_anchorRow = m_focusRow >= 0 ? m_focusRow : row;
        const int first = std::min(m_anchorRow, row);
        const int last = std::max(m_anchorRow, row);
        if (ctrl)
            m_rows->SetSelectedRange(first, last, true);
        else
            SelectOnly(first, last);
    } else if (ctrl) {
        ToggleRow(row);
        m_anchorRow = row;
    } else {
        SelectOnly(row, row);
        m_anchorRow = row;
    }
    SetFocusRow(row);
}

void CXTListCtrlEx::MoveFocusTo(int row, Qt::KeyboardModifiers modifiers) {
    if (row < 0 || !m_rows) return;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (shift) {
        if (m_anchorRow < 0) m_anchorRow = m_focusRow >= 0 ? m_focusRow : row;
        SelectOnly(std::min(m_anchorRow, row), std::max(m_anchorRow, row));
    } else if (!ctrl) {
        SelectOnly(row, row);
        m_anchorRow = row;
    }
    SetFocusRow(row);
    EnsureRowVisible(row);
}

void CXTListCtrlEx::mousePressEvent(QMouseEvent* event) {
    if (!m_rows) return;
    CEditScope gesture(*m_rows, kHighlightGestureName, CUndoStep::Merge::HighlightGesture);
    const int row = RowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton) {
        ClickRow(row, event->modifiers());
    } else if (event->button() == Qt::RightButton && row >= 0) {
        // A right click moves the highlight to an unhighlighted row and keeps a highlighted one.
        if (!m_rows->IsSelected(row)) {
            SelectOnly(row, row);
            m_anchorRow = row;
        }
        SetFocusRow(row);
    }
    event->accept();
}

void CXTListCtrlEx::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void CXTListCtrlEx::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CXTListCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press before the double-click already toggled a Ctrl-clicked row;
    // toggling again would leave it as it was.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->button() == Qt::LeftButton && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier)) {
        event->accept();
        return;
    }
    mousePressEvent(event);
}

void CXTListCtrlEx::keyPressEvent(QKeyEvent* event) {
    if (!m_rows) {
        event->ignore();
        return;
    }
    // Keys that only move the focus change no flag and leave no step.
    CEditScope gesture(*m_rows, kHighlightGestureName, CUndoStep::Merge::HighlightGesture);
    if (event->matches(QKeySequence::SelectAll)) {
        // One range for the whole list: instant on millions of rows.
        if (m_rows && GetItemCount() > 0) m_rows->SetSelectedRange(0, GetItemCount() - 1, true);
        event->accept();
        return;
    }
    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    case Qt::Key_Space:
        if (m_focusRow >= 0) {
            if (event->modifiers() & Qt::ControlModifier) {
                ToggleRow(m_focusRow);
            } else {
                SelectOnly(m_focusRow, m_focusRow);
            }
            m_anchorRow = m_focusRow;
        }
        event->accept();
        return;
    default:
        // Enter, Escape and the rest belong to the dialog around the list.
        event->ignore();
        return;
    }
    const QModelIndex target = moveCursor(action, event->modifiers());
    if (target.isValid()) MoveFocusTo(target.row(), event->modifiers());
    event->accept();
}
