// The operation buttons and the popups of the main popup menu they show.
#include "app/QuilletDlg.h"

#include "commands/CommandStep.h"
#include "core/undo/UndoHistory.h"

#include "QtStrings.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMetaObject>
#include <QRegularExpression>

namespace {

// A plain text as a menu item shows it: "&" would mark the next letter as
// the item's key and vanish ("Undo Search & Replace").
QString MenuItemText(const CString& plain) { return ToQString(plain).replace(QLatin1Char('&'), QStringLiteral("&&")); }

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

// Greys an item and, for a sub-popup, every item in it: assistive technology
// reaches the items of a sub-popup without opening it.
void DisableWithItems(QAction* action) {
    action->setEnabled(false);
    if (QMenu* sub = action->menu())
        for (QAction* inner : sub->actions()) DisableWithItems(inner);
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
            if (!action->isSeparator() && !IsHistoryCommand(action->data().toInt())) DisableWithItems(action);
    }
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == ID_EDIT_UNDO) action->setText(MenuItemText(UndoEntryText(model)));
        if (action->data().toInt() == ID_EDIT_REDO) action->setText(MenuItemText(RedoEntryText(model)));
    }
    return menu;
}

void CQuilletDlg::ShowButtonMenu(int buttonId, MenuPopup popup) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(buttonId));
    if (!button) return;
    std::unique_ptr<QMenu> menu = BuildPopupMenu(popup);
    // A screen reader announces the popup by the button that opened it.
    menu->setAccessibleName(QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)"))));
    // The command is the action that was triggered, however that happened:
    // a click, a key, or a "press" from assistive technology. A press does not
    // go through the popup's own input handling, so the popup is closed here.
    int command = 0;
    QMenu* top = menu.get();
    connect(top, &QMenu::triggered, top, [&command, top](QAction* action) {
        if (command != 0) return;
        command = action->data().toInt();
        for (QMenu* sub : top->findChildren<QMenu*>())
            if (sub->isVisible()) sub->hide();
        if (top->isVisible()) top->hide();
    });
    const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    if (m_menuRunner) m_menuRunner(*menu, at);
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
