#include "commands/CombineListsCommands.h"

#include "commands/IoCommands.h"
#include "commands/MainPopupMenu.h"
#include "dialogs/CombineListsDlg.h"
#include "dialogs/WordFrequencyDlg.h"

#include "MessageBox.h"

#include "core/operations/MisspellOperations.h"

#include <new>

void OnMultiplyCombineLists(CommandContext& ctx) {
    CCombineListsDlg dlg(ctx.progress, ctx.owner);
    for (std::size_t i = 0; i < dlg.m_lists.size(); ++i) dlg.m_lists[i] = ctx.lists[i];
    if (dlg.DoModal() != IDOK) return;
    CKeywordListModel* target = ListAt(ctx, dlg.m_settings.m_nOutputList);
    if (!target) return;
    try {
        if (dlg.m_settings.m_bClearOutput) {
            ReplaceAllEntries(*target, std::move(dlg.m_arResult));
        } else {
            target->AppendRows(std::move(dlg.m_arResult));
        }
    } catch (const std::bad_alloc&) {
        // Adding at the end either happens whole or not at all.
        ShowMessageBox(u"Not enough memory to add the combined phrases to the list.", MB_OK | MB_ICONWARNING);
    }
}

void OnHighlightWordFrequencies(CommandContext& ctx) {
    CWordFrequencyDlg dlg(ctx.progress, ctx.owner);
    for (std::size_t i = 0; i < dlg.m_lists.size(); ++i) dlg.m_lists[i] = ctx.lists[i];
    dlg.m_nList = CurrentListIndex(ctx);
    dlg.DoModal();
}

bool RunCombineAndFrequencyCommand(int commandId, CommandContext& ctx) {
    switch (commandId) {
    case ID_MULTIPLY_COMBINELISTS:
        OnMultiplyCombineLists(ctx);
        return true;
    case ID_HIGHLIGHT_WORDFREQUENCIES:
        OnHighlightWordFrequencies(ctx);
        return true;
    default:
        return false;
    }
}
