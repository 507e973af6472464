// Undo and redo in the main window: one history for the six lists under one
// memory cap, the keys, and the two commands at the top of the Modify popup.
#include "app/QuilletDlg.h"

#include "commands/CommandStep.h"

#include <QKeySequence>
#include <QShortcut>

void CQuilletDlg::SetupUndo() {
    m_undoHistory.SetCapBytes(UndoMemoryCapBytes());
    for (CInputKeywordList& list : m_keywordLists) m_undoHistory.Attach(list.Model());
    const auto bind = [this](const QKeySequence& keys, void (CQuilletDlg::*handler)()) {
        // Owned by the window.
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_Z), &CQuilletDlg::OnEditUndo);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Y), &CQuilletDlg::OnEditRedo);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &CQuilletDlg::OnEditRedo);
}

void CQuilletDlg::OnEditUndo() {
    // Never in the middle of a command that lets events through.
    if (m_commandDepth > 0) return;
    m_undoHistory.Undo(GetCurrentList()->Model());
}

void CQuilletDlg::OnEditRedo() {
    if (m_commandDepth > 0) return;
    m_undoHistory.Redo(GetCurrentList()->Model());
}
