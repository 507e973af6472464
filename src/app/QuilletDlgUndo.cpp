// Undo and redo in the main window: one history for the six lists under one
// memory cap, the keys, and the two commands at the top of the Modify popup.
#include "app/QuilletDlg.h"

#include "commands/CommandStep.h"
#include "commands/PassRunner.h"
#include "dialogs/GeneratorDialogSetup.h"
#include "platform/MessageBox.h"

#include <QKeySequence>
#include <QScopeGuard>
#include <QShortcut>

#include <optional>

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

namespace {

// A step that no longer fits its list is never applied; the user hears why
// Undo and Redo now have nothing to offer for it.
void TellStepDidNotFit(const CUndoHistory& history, int listIndex) {
    if (!history.LastStepDidNotFit()) return;
    ShowMessageBox(u"The undo history of " + ListLetterName(listIndex) +
                       u" no longer matched the list and was dropped. The list was left as it is.",
                   MB_OK | MB_ICONWARNING);
}

} // namespace

void CQuilletDlg::OnEditUndo() { RunUndoStep(true); }

void CQuilletDlg::OnEditRedo() { RunUndoStep(false); }

void CQuilletDlg::RunUndoStep(bool undo) {
    // Never in the middle of a command that lets events through.
    if (m_commandDepth > 0) return;
    const int index = int(GetCurrentList() - &m_keywordLists[0]);
    if (RefusedWhileRestoring(index, false)) return;
    CKeywordListModel& list = GetCurrentList()->Model();
    std::optional<CUndoHistory::CTaken> taken = m_undoHistory.Take(list, undo);
    if (!taken) {
        TellStepDidNotFit(m_undoHistory, index);
        return;
    }
    // A big step (millions of rows moved back) runs as a pass: the view
    // greys, the progress window shows when it lasts, and no key reaches the
    // window until it is done. It cannot stop halfway.
    const CString status = (undo ? u"Undoing " : u"Redoing ") + taken->Name() + u"...";
    bool applied = false;
    const auto finish = qScopeGuard([&] {
        m_undoHistory.Finish(std::move(*taken));
        // A step that failed halfway (out of memory) left the list between two states.
        if (!applied) m_undoHistory.Forget(list);
    });
    RunInCommandContext(index, [&](CommandContext& context) {
        RunPass(context, {&list}, [&](IProgress& progress) {
            CProgressSession session(progress, status);
            progress.SetCancellable(false);
            taken->Apply();
            applied = true;
        });
    });
}
