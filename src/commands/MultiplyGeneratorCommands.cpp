#include "commands/MultiplyGeneratorCommands.h"

#include "dialogs/CombineWordsDlg.h"
#include "dialogs/MisspellDlg.h"
#include "commands/IoCommands.h"

#include "MessageBox.h"

#include "core/operations/MisspellOperations.h"
#include "core/operations/RecombineOperations.h"

#include <new>

namespace {

// The caller's part of both dialogs: which source choices the current list allows.
template <class Dialog>
void PrepareGeneratorDialog(Dialog& dlg, CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    dlg.m_nCurrentList = CurrentListIndex(ctx);
    dlg.m_pSourceList = &list;
    if (list.GetSelectedCount() == 0) dlg.m_bNoHighlighted = true;
    if (list.GetItemCount() == 0) {
        dlg.m_bNoHighlighted = true;
        dlg.m_bNoEntries = true;
    }
}

} // namespace

void OnMultiplyMisspell(CommandContext& ctx) {
    CMisspellDlg dlg(ctx.progress, ctx.owner);
    PrepareGeneratorDialog(dlg, ctx);
    if (dlg.DoModal() != IDOK) return;
    try {
        AppendResultToTarget(std::move(dlg.m_arResult), ListAt(ctx, dlg.m_nTargetList));
    } catch (const std::bad_alloc&) {
        ShowMessageBox(u"Not enough memory to add the misspellings to the list.", MB_OK | MB_ICONWARNING);
    }
}

void OnMultiplyRecombine(CommandContext& ctx) {
    CCombineWordsDlg dlg(ctx.progress, ctx.owner);
    PrepareGeneratorDialog(dlg, ctx);
    if (dlg.DoModal() != IDOK) return;
    try {
        StoreRecombineResult(std::move(dlg.m_arResult), dlg.m_nSource, ListAt(ctx, dlg.m_nTargetList));
    } catch (const std::bad_alloc&) {
        ShowMessageBox(u"Not enough memory to add the recombined phrases to the list.", MB_OK | MB_ICONWARNING);
    }
}
