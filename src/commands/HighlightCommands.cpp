// The Highlight menu. Only highlight flags change; the passes are short and
// run under the wait cursor without progress or cancel.
#include "ListCommandFamilies.h"

#include "commands/MainPopupMenu.h"
#include "dialogs/BadWordsDlg.h"
#include "dialogs/WordCountDlg.h"

#include "core/operations/HighlightOperations.h"
#include "platform/WaitCursor.h"

namespace {

void HighlightWithTerms(CommandContext& ctx, int mode) {
    CBadWordsDlg dlg(ctx.owner);
    dlg.m_strCaption = u"Words To Look For";
    if (dlg.DoModal() != IDOK) return;
    CWaitCursor wait;
    HighlightEntriesWithTerms(ctx.Current(), dlg.m_strWords, mode);
}

void HighlightByWordCount(CommandContext& ctx, int cmp) {
    // These keep the template's caption "Select Number of Words".
    CWordCountDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;
    CWaitCursor wait;
    HighlightEntriesByWordCount(ctx.Current(), dlg.m_nWordCount, cmp);
}

template <class Pass>
void WithWaitCursor(Pass pass) {
    CWaitCursor wait;
    pass();
}

} // namespace

bool RunHighlightCommand(int commandId, CommandContext& ctx) {
    switch (commandId) {
    case ID_HIGHLIGHT_WORDATSTART: HighlightWithTerms(ctx, kHighlightAtStart); return true;
    case ID_HIGHLIGHT_WORDATEND: HighlightWithTerms(ctx, kHighlightAtEnd); return true;
    case ID_HIGHLIGHT_WORDANYWHERE: HighlightWithTerms(ctx, kHighlightAnywhere); return true;
    case ID_HIGHLIGHT_MORETHANN: HighlightByWordCount(ctx, kHighlightMoreThan); return true;
    case ID_HIGHLIGHT_LESSTHANN: HighlightByWordCount(ctx, kHighlightLessThan); return true;
    case ID_HIGHLIGHT_EQUALN: HighlightByWordCount(ctx, kHighlightExactly); return true;
    case ID_HIGHLIGHT_INVERT: WithWaitCursor([&] { InvertSelection(ctx.Current()); }); return true;
    case ID_HIGHLIGHT_ALL: WithWaitCursor([&] { SelectAll(ctx.Current()); }); return true;
    case ID_HIGHLIGHT_NONE: WithWaitCursor([&] { SelectNone(ctx.Current()); }); return true;
    default: return false;
    }
}
