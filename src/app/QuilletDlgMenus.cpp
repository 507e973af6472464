// The operation buttons and the popups of the main popup menu they show.
#include "app/QuilletDlg.h"

#include "commands/CommandStep.h"
#include "core/undo/UndoHistory.h"

#include "QtStrings.h"

#include <QMenu>
#include <QMetaObject>
#include <QPushButton>

namespace {

void AddItems(QMenu& menu, const std::vector<CMenuItem>& items, const std::set<int>& greyedIds,
              const std::set<int>& checkedIds) {
    for (const CMenuItem& item : items) {
        switch (item.kind) {
        case CMenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case CMenuItem::Kind::Command: {
            QAction* action = menu.addAction(ToQString(item.text));
            action->setData(item.id);
            action->setEnabled(!greyedIds.count(item.id));
            action->setCheckable(item.checkable);
            action->setChecked(item.checkable && checkedIds.count(item.id));
            break;
        }
        case CMenuItem::Kind::Popup: {
            QMenu* sub = menu.addMenu(ToQString(item.text));
            AddItems(*sub, item.items, greyedIds, checkedIds);
            break;
        }
        }
    }
}

} // namespace

std::unique_ptr<QMenu> CQuilletDlg::BuildPopupMenu(MenuPopup popup) {
    CInputKeywordList* list = GetCurrentList();
    const CKeywordListModel& model = list->Model();
    const CMenuGreying greying = GreyedMenuItems(popup, list->GetItemCount(), list->GetSelectedCount(),
                                                 m_undoHistory.CanUndo(model), m_undoHistory.CanRedo(model));
    auto menu = std::make_unique<QMenu>(this);
    const CMenuItem& source = MainPopupMenuPopup(popup);
    menu->setTitle(ToQString(source.text));
    AddItems(*menu, source.items, greying.ids, CheckedMenuItems());
    if (greying.wholePopup) {
        // Every item by position, the sub-popups with them.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && !IsHistoryCommand(action->data().toInt())) action->setEnabled(false);
    }
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == ID_EDIT_UNDO) action->setText(ToQString(UndoEntryText(model)));
        if (action->data().toInt() == ID_EDIT_REDO) action->setText(ToQString(RedoEntryText(model)));
    }
    return menu;
}

void CQuilletDlg::ShowButtonMenu(int buttonId, MenuPopup popup) {
    QWidget* button = GetDlgItem(buttonId);
    if (!button) return;
    std::unique_ptr<QMenu> menu = BuildPopupMenu(popup);
    const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    const int command = m_menuRunner ? m_menuRunner(*menu, at) : 0;
    menu.reset();
    if (command != 0) OnCommand(command);
}

void CQuilletDlg::OnAddButton() {
    if (GetCurrentList()->GetItemCount() > 0) {
        // Queued like a posted command: it runs after this handler returns.
        QMetaObject::invokeMethod(this, [this] { OnCommand(ID_ADD_KEYWORDS); }, Qt::QueuedConnection);
        return;
    }
    ShowButtonMenu(IDC_BTN_ADD, MenuPopup::Add);
}

void CQuilletDlg::OnCleanButton() { ShowButtonMenu(IDC_BTN_CLEAN, MenuPopup::Cleanup); }
void CQuilletDlg::OnDeleteButton() { ShowButtonMenu(IDC_BTN_DELETE, MenuPopup::Delete); }
void CQuilletDlg::OnModifyButton() { ShowButtonMenu(IDC_BTN_MODIFY, MenuPopup::Modify); }
void CQuilletDlg::OnMultiplyButton() { ShowButtonMenu(IDC_BTN_MULTIPLY, MenuPopup::Multiply); }
void CQuilletDlg::OnHighlightButton() { ShowButtonMenu(IDC_BTN_HIGHLIGHT, MenuPopup::Highlight); }
void CQuilletDlg::OnExportButton() { ShowButtonMenu(IDC_BTN_EXPORT, MenuPopup::Export); }
void CQuilletDlg::OnConfigButton() { ShowButtonMenu(IDC_BTN_CONFIG, MenuPopup::Config); }
