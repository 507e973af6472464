// The Delete menu: all entries, highlighted entries, duplicates, entries with
// terms at a place, entries by number of words.
#include "ListCommandFamilies.h"

#include "commands/MainPopupMenu.h"
#include "commands/PassRunner.h"
#include "dialogs/BadWordsDlg.h"
#include "dialogs/WordCountDlg.h"

#include "core/operations/DeleteOperations.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"

#include <QLocale>

#include <algorithm>

namespace {

void DeleteAll(CommandContext& ctx) {
    // Asked even for an empty list; only Yes deletes.
    if (ShowMessageBox(CString(kDeleteAllQuestion), MB_YESNOCANCEL) != IDYES) return;
    DeleteAllEntries(ctx.Current());
}

void DeleteHighlighted(CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    RunPass(ctx, {&list}, [&](IProgress&) { DeleteHighlightedEntries(list); });
}

void DeleteDuplicates(CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    DuplicateRemovalResult result;
    RunPass(ctx, {&list}, [&](IProgress& progress) { result = RunDeleteDuplicates(list, &progress); });
    // A cancelled removal changed nothing and says nothing.
    if (result.cancelled) return;
    // The count in the user's digit grouping ("2,769,924 duplicates removed.").
    const CString message = result.before == result.after
                                ? CString(kNoDuplicatesFound)
                                : ToCString(QLocale().toString(result.before - result.after)) +
                                      CString(kDuplicatesRemovedText);
    ShowMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

void DeleteWithTerms(CommandContext& ctx, int mode) {
    CKeywordListModel& list = ctx.Current();
    if (list.Empty()) return;
    CBadWordsDlg dlg(ctx.owner);
    dlg.m_strCaption = u"Unwanted Words";
    if (dlg.DoModal() != IDOK) return;
    RunPass(ctx, {&list}, [&](IProgress& progress) { RunDeleteEntriesWithTerms(list, dlg.m_strWords, mode, progress); });
}

void DeleteByWordCount(CommandContext& ctx, int cmp) {
    CWordCountDlg dlg(ctx.owner);
    dlg.m_strCaption = CString(kDeleteByWordCountCaptions[std::size_t(cmp)]);
    // Fewer than one word is never worth offering for "less than".
    if (cmp == kWordsLessThan) dlg.m_nWordCount = std::max(dlg.m_nWordCount, kMinOfferedLessThanCount);
    if (dlg.DoModal() != IDOK) return;
    CKeywordListModel& list = ctx.Current();
    RunPass(ctx, {&list},
            [&](IProgress& progress) { RunDeleteEntriesByWordCount(list, dlg.m_nWordCount, cmp, progress); });
}

} // namespace

bool RunDeleteCommand(int commandId, CommandContext& ctx) {
    switch (commandId) {
    case ID_DELETE_ALL: DeleteAll(ctx); return true;
    case ID_DELETE_HIGHLIGHTED: DeleteHighlighted(ctx); return true;
    case ID_DELETE_DUPLICATES: DeleteDuplicates(ctx); return true;
    case ID_DELETE_TERMSANYWHERE: DeleteWithTerms(ctx, kTermAnywhere); return true;
    case ID_DELETE_TERMSATSTART: DeleteWithTerms(ctx, kTermAtStart); return true;
    case ID_DELETE_TERMSATEND: DeleteWithTerms(ctx, kTermAtEnd); return true;
    case ID_DELETE_TERMSATMIDDLE: DeleteWithTerms(ctx, kTermInMiddle); return true;
    case ID_DELETE_MORETHANN: DeleteByWordCount(ctx, kWordsMoreThan); return true;
    case ID_DELETE_LESSTHANN: DeleteByWordCount(ctx, kWordsLessThan); return true;
    case ID_DELETE_EXACTLYN: DeleteByWordCount(ctx, kWordsExactly); return true;
    default: return false;
    }
}
