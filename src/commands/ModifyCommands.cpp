// The Modify menu's commands that change entries in place: match types,
// adding words, search and replace, case. (Sorting is the list's own.)
#include "ListCommandFamilies.h"

#include "commands/MainPopupMenu.h"
#include "commands/PassRunner.h"
#include "dialogs/MultiRowEntryDlg.h"
#include "dialogs/ReplaceDlg.h"
#include "dialogs/WordDlg.h"

#include "core/CaseConversion.h"
#include "core/operations/AddWordsOperations.h"
#include "core/operations/MatchTypeOperations.h"
#include "core/operations/ReplaceOperations.h"

namespace {

// Every command here leaves an empty list alone, before any dialog.
bool HasEntries(CommandContext& ctx) { return !ctx.Current().Empty(); }

void BroadMatchPlus(CommandContext& ctx) {
    CMultiRowEntryDlg dlg(ctx.owner);
    dlg.m_bHideLocation = true;
    dlg.m_strCaption = CString(kBroadMatchPlusCaption);
    dlg.m_strPrompt = CString(kBroadMatchPlusPrompt);
    if (dlg.DoModal() != IDOK) return;
    CKeywordListModel& list = ctx.Current();
    RunPass(ctx, {&list}, [&](IProgress& progress) { RunModifyBroadMatchPlus(list, dlg.m_strText, progress); });
}

void AddWords(CommandContext& ctx, bool atStart) {
    CWordDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;
    CKeywordListModel& list = ctx.Current();
    RunPass(ctx, {&list}, [&](IProgress& progress) {
        if (atStart)
            ModifyAddWordsAtStart(list, dlg.m_strWord, progress);
        else
            ModifyAddWordsAtEnd(list, dlg.m_strWord, progress);
    });
}

void SearchAndReplace(CommandContext& ctx) {
    CReplaceDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;
    CKeywordListModel& list = ctx.Current();
    RunPass(ctx, {&list},
            [&](IProgress& progress) { ModifySearchAndReplace(list, dlg.m_strFind, dlg.m_strReplace, progress); });
}

void ConvertCase(CommandContext& ctx, int mode) {
    CKeywordListModel& list = ctx.Current();
    RunPass(ctx, {&list}, [&](IProgress& progress) { RunChangeCase(list, mode, progress); });
}

} // namespace

bool RunModifyCommand(int commandId, CommandContext& ctx) {
    switch (commandId) {
    case ID_MODIFY_PHRASEMATCH:
    case ID_MODIFY_EXACTMATCH:
    case ID_MODIFY_BROADMATCH:
    case ID_MODIFY_BROADMATCHPLUS:
    case ID_MODIFY_ADDATSTART:
    case ID_MODIFY_ADDATEND:
    case ID_MODIFY_SEARCHREPLACE:
    case ID_MODIFY_LOWERCASE:
    case ID_MODIFY_UPPERCASE:
    case ID_MODIFY_FIRSTUPPER: break;
    default: return false;
    }
    if (!HasEntries(ctx)) return true;
    CKeywordListModel& list = ctx.Current();
    switch (commandId) {
    case ID_MODIFY_PHRASEMATCH: RunPass(ctx, {&list}, [&](IProgress& p) { RunModifyPhraseMatch(list, p); }); break;
    case ID_MODIFY_EXACTMATCH: RunPass(ctx, {&list}, [&](IProgress& p) { RunModifyExactMatch(list, p); }); break;
    case ID_MODIFY_BROADMATCH: RunPass(ctx, {&list}, [&](IProgress& p) { RunModifyBroadMatch(list, p); }); break;
    case ID_MODIFY_BROADMATCHPLUS: BroadMatchPlus(ctx); break;
    case ID_MODIFY_ADDATSTART: AddWords(ctx, true); break;
    case ID_MODIFY_ADDATEND: AddWords(ctx, false); break;
    case ID_MODIFY_SEARCHREPLACE: SearchAndReplace(ctx); break;
    case ID_MODIFY_LOWERCASE: ConvertCase(ctx, kCaseLower); break;
    case ID_MODIFY_UPPERCASE: ConvertCase(ctx, kCaseUpper); break;
    case ID_MODIFY_FIRSTUPPER: ConvertCase(ctx, kCaseFirstUpper); break;
    }
    return true;
}
