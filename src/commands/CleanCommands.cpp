// The Cleanup menu: unwanted characters and terms, repeated spaces and
// characters, leading and trailing characters. Each command leaves an empty
// list alone without showing its dialog.
#include "ListCommandFamilies.h"

#include "commands/MainPopupMenu.h"
#include "dialogs/BadCharDlg.h"
#include "dialogs/BadWordsDlg.h"

#include "core/operations/CleanOperations.h"

namespace {

void CleanCharacters(CommandContext& ctx, bool trimOnly) {
    CKeywordListModel& list = ctx.Current();
    if (list.m_arKeywords.empty()) return;
    CBadCharDlg dlg(ctx.owner);
    dlg.m_pEntries = &list.m_arKeywords;
    if (dlg.DoModal() != IDOK) return;
    if (trimOnly)
        RunTrimCharacters(list, dlg.GetCharSet(), ctx.progress);
    else
        RunRemoveCharacters(list, dlg.GetCharSet(), ctx.progress);
}

void CleanTerms(CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    if (list.m_arKeywords.empty()) return;
    CBadWordsDlg dlg(ctx.owner);
    dlg.m_strCaption = u"Unwanted Words";
    if (dlg.DoModal() != IDOK) return;
    RunRemoveTerms(list, dlg.m_strWords, ctx.progress);
}

void CollapseRepeats(CommandContext& ctx, bool spacesOnly) {
    CKeywordListModel& list = ctx.Current();
    if (list.m_arKeywords.empty()) return;
    if (spacesOnly)
        RunCollapseRepeatedSpaces(list, ctx.progress);
    else
        RunCollapseRepeatedCharacters(list, ctx.progress);
}

} // namespace

bool RunCleanCommand(int commandId, CommandContext& ctx) {
    switch (commandId) {
    case ID_CLEANUP_UNWANTEDCHARS: CleanCharacters(ctx, false); return true;
    case ID_CLEANUP_TRAILINGLEADING: CleanCharacters(ctx, true); return true;
    case ID_CLEANUP_UNWANTEDTERMS: CleanTerms(ctx); return true;
    case ID_CLEANUP_REPEATEDSPACES: CollapseRepeats(ctx, true); return true;
    case ID_CLEANUP_REPEATEDCHARS: CollapseRepeats(ctx, false); return true;
    default: return false;
    }
}
