// The Multiply menu's commands that add changed copies of the entries:
// replaced words, added words, phrase and exact match. The copies go to the
// list of the current tab; with no valid tab nothing is added anywhere.
// (Misspellings and recombination have their own dialogs and handlers.)
#include "ListCommandFamilies.h"

#include "commands/MainPopupMenu.h"
#include "dialogs/ReplaceDlg.h"
#include "dialogs/WordDlg.h"

#include "core/operations/AddWordsOperations.h"
#include "core/operations/MatchTypeOperations.h"
#include "core/operations/ReplaceOperations.h"
#include "platform/WaitCursor.h"

namespace {

void ReplaceAndDuplicate(CommandContext& ctx) {
    CReplaceDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;
    MultiplyReplaceWords(ctx.Current(), dlg.m_strFind, dlg.m_strReplace, ctx.TabList(), ctx.progress);
}

void AddWordsAsCopies(CommandContext& ctx, bool atStart) {
    CWordDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;
    if (atStart)
        MultiplyAddWordsAtStart(ctx.Current(), dlg.m_strWord, ctx.TabList(), ctx.progress);
    else
        MultiplyAddWordsAtEnd(ctx.Current(), dlg.m_strWord, ctx.TabList(), ctx.progress);
}

void WrapAsCopies(CommandContext& ctx, bool phrase) {
    const CKeywordListModel& list = ctx.Current();
    if (list.m_arKeywords.empty()) return;
    // The copies' duplicate removal shows no progress: the wait cursor says
    // the program is busy until the list is sorted.
    CWaitCursor wait;
    if (phrase)
        RunMultiplyPhraseMatch(list, ctx.TabList(), ctx.progress);
    else
        RunMultiplyExactMatch(list, ctx.TabList(), ctx.progress);
}

} // namespace

bool RunMultiplyCommand(int commandId, CommandContext& ctx) {
    switch (commandId) {
    case ID_MULTIPLY_REPLACEDUPLICATE: ReplaceAndDuplicate(ctx); return true;
    case ID_MULTIPLY_ADDATSTART: AddWordsAsCopies(ctx, true); return true;
    case ID_MULTIPLY_ADDATEND: AddWordsAsCopies(ctx, false); return true;
    case ID_MULTIPLY_PHRASEMATCH: WrapAsCopies(ctx, true); return true;
    case ID_MULTIPLY_EXACTMATCH: WrapAsCopies(ctx, false); return true;
    default: return false;
    }
}
