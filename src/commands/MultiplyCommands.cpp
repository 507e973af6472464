// The Multiply menu's commands that add changed copies of the entries:
// replaced words, added words, phrase and exact match. The copies go to the
// list of the current tab; with no valid tab nothing is added anywhere.
// (Misspellings and recombination have their own dialogs and handlers.)
#include "ListCommandFamilies.h"

#include "commands/MainPopupMenu.h"
#include "commands/PassRunner.h"
#include "dialogs/ReplaceDlg.h"
#include "dialogs/WordDlg.h"

#include "core/operations/AddWordsOperations.h"
#include "core/operations/MatchTypeOperations.h"
#include "core/operations/ReplaceOperations.h"

namespace {

void ReplaceAndDuplicate(CommandContext& ctx) {
    CReplaceDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;
    CKeywordListModel& list = ctx.Current();
    RunPass(ctx, {&list, ctx.TabList()}, [&](IProgress& progress) {
        MultiplyReplaceWords(list, dlg.m_strFind, dlg.m_strReplace, ctx.TabList(), progress);
    });
}

void AddWordsAsCopies(CommandContext& ctx, bool atStart) {
    CWordDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;
    CKeywordListModel& list = ctx.Current();
    RunPass(ctx, {&list, ctx.TabList()}, [&](IProgress& progress) {
        if (atStart)
            MultiplyAddWordsAtStart(list, dlg.m_strWord, ctx.TabList(), progress);
        else
            MultiplyAddWordsAtEnd(list, dlg.m_strWord, ctx.TabList(), progress);
    });
}

void WrapAsCopies(CommandContext& ctx, bool phrase) {
    CKeywordListModel& list = ctx.Current();
    if (list.Empty()) return;
    RunPass(ctx, {&list, ctx.TabList()}, [&](IProgress& progress) {
        if (phrase)
            RunMultiplyPhraseMatch(list, ctx.TabList(), progress);
        else
            RunMultiplyExactMatch(list, ctx.TabList(), progress);
    });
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
