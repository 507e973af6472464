// The Cleanup menu: unwanted characters and terms, repeated spaces and
// characters, leading and trailing characters. Each command leaves an empty
// list alone without showing its dialog.
#include "ListCommandFamilies.h"

#include "commands/MainPopupMenu.h"
#include "commands/PassRunner.h"
#include "dialogs/BadCharDlg.h"
#include "dialogs/BadWordsDlg.h"

#include "core/operations/CleanOperations.h"

namespace {

void CleanCharacters(CommandContext& ctx, bool trimOnly) {
    CKeywordListModel& list = ctx.Current();
    if (list.Empty()) return;
    CBadCharDlg dlg(ctx.owner);
    dlg.m_entries = list.Phrases();
    if (dlg.DoModal() != IDOK) return;
    const auto charSet = dlg.GetCharSet();
    RunPass(ctx, {&list}, [&](IProgress& progress) {
        if (trimOnly)
            RunTrimCharacters(list, charSet, progress);
        else
            RunRemoveCharacters(list, charSet, progress);
    });
}

void CleanTerms(CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    if (list.Empty()) return;
    CBadWordsDlg dlg(ctx.owner);
    dlg.m_strCaption = u"Unwanted Words";
    if (dlg.DoModal() != IDOK) return;
    RunPass(ctx, {&list}, [&](IProgress& progress) { RunRemoveTerms(list, dlg.m_strWords, progress); });
}

void CollapseRepeats(CommandContext& ctx, bool spacesOnly) {
    CKeywordListModel& list = ctx.Current();
    if (list.Empty()) return;
    RunPass(ctx, {&list}, [&](IProgress& progress) {
        if (spacesOnly)
            RunCollapseRepeatedSpaces(list, progress);
        else
            RunCollapseRepeatedCharacters(list, progress);
    });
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
