// Keys of the main window that the control with the keyboard leaves to it:
// Ctrl+1 ... Ctrl+6 bring List-A ... List-F to the front with the keyboard
// in it, Ctrl+C copies from the list in front and Ctrl+V adds to it, Delete
// in a list removes its highlighted entries.
#include "app/QuilletDlg.h"

#include <QKeyEvent>
#include <QTabWidget>

void CQuilletDlg::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::ControlModifier && key >= Qt::Key_1 && key < Qt::Key_1 + kKeywordListCount) {
        const int index = key - Qt::Key_1;
        if (QTabWidget* tab = TabControl()) {
            tab->setCurrentIndex(index);
            KeywordList(index).setFocus(Qt::ShortcutFocusReason);
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        OnCommand(ID_LIST_COPY);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        OnCommand(ID_LIST_PASTE);
        event->accept();
        return;
    }
    // Only where the list has the keyboard: Delete on a button deletes nothing.
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Delete && GetCurrentList() &&
        GetCurrentList()->hasFocus()) {
        OnCommand(ID_DELETE_HIGHLIGHTED);
        event->accept();
        return;
    }
    CAppDialog::keyPressEvent(event);
}
