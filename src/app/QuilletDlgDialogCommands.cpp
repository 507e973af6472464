// Commands that run a parameter, adding or exporting dialog: each hands its
// id to the dialog handlers with the six lists, the current tab and a
// progress dialog, so the window itself holds no operation logic.
#include "app/QuilletDlg.h"

#include "common/ProgressDlg.h"
#include "commands/CombineListsCommands.h"
#include "commands/CommandContext.h"
#include "commands/IoCommands.h"
#include "commands/ListCommands.h"
#include "commands/CommandStep.h"
#include "commands/SortCommands.h"

#include <QScopeGuard>
#include <QTabWidget>

namespace {

// Commands whose dialog lets the user choose any list as source or target.
bool MayUseAnyList(int id) {
    // These ids let a command's dialog pick a list other than the current one, so a restore in
    // progress on any list refuses them.
    switch (id) {
    case ID_MULTIPLY_COMBINELISTS:
    case ID_HIGHLIGHT_WORDFREQUENCIES:
    case ID_EXPORT_ALL_LIST:
    case ID_EXPORT_HIGHLIGHTED_LIST:
    case ID_MULTIPLY_MISSPELL:
    case ID_MULTIPLY_RECOMBINE: return true;
    default: return false;
    }
}

} // namespace

void CQuilletDlg::RunDialogCommand(int id) {
    // Without a tab control, -1 is passed as the current tab.
    const int current = TabControl() ? TabControl()->currentIndex() : -1;
    // The command receives only the id and the context, and RunCommandStep picks the work from
    // that id.
    RunInCommandContext(current, [id](CommandContext& context) { RunCommandStep(id, context); }, MayUseAnyList(id));
}

void CQuilletDlg::RunInCommandContext(int currentTab, const std::function<void(CommandContext&)>& command,
                                      bool anyList) {
    // The refusal is checked before the depth goes up, so a refused command never marks the lists
    // as busy.
    if (RefusedWhileRestoring(currentTab, anyList)) return;
    // The lists are not to be read by anyone else until the command ends.
    ++m_commandDepth;
    // The guard lowers the depth on every way out of this method, including an exception thrown by
    // the command.
    const auto ended = qScopeGuard([this] { --m_commandDepth; });
    // The progress dialog lives on the stack for exactly as long as the command runs.
    CProgressDlg progress;
    CommandContext context{{}, currentTab, this, progress};
    context.passesOffThread = true;
    // A list being restored is no command's: its rows are not there yet.
    for (int i = 0; i < kKeywordListCount; ++i)
        context.lists[std::size_t(i)] = IsListRestoring(i) ? nullptr : &KeywordList(i).Model();
    command(context);
}

void CQuilletDlg::RunListSort(int index, int column, bool ascending) {
    // A header click may come while a command shows a dialog of its own.
    if (m_commandDepth > 0) return;
    // The sorted list's index is passed as the current tab, so the sort works on that list and not
    // on the selected one.
    RunInCommandContext(index, [column, ascending](CommandContext& context) {
        RunSortCommand(context, column, ascending);
    });
}

// Import passes the button's control id itself as the command id, and not a separate menu id.
void CQuilletDlg::OnImportButton() { RunDialogCommand(IDC_BTN_IMPORT); }
void CQuilletDlg::OnAddKeywords() { RunDialogCommand(ID_ADD_KEYWORDS); }
void CQuilletDlg::OnCleanupUnwantedChars() { RunDialogCommand(ID_CLEANUP_UNWANTEDCHARS); }
void CQuilletDlg::OnCleanupUnwantedTerms() { RunDialogCommand(ID_CLEANUP_UNWANTEDTERMS); }
void CQuilletDlg::OnCleanupRepeatedSpaces() { RunDialogCommand(ID_CLEANUP_REPEATEDSPACES); }
void CQuilletDlg::OnCleanupRepeatedChars() { RunDialogCommand(ID_CLEANUP_REPEATEDCHARS); }
void CQuilletDlg::OnCleanupTrailingLeading() { RunDialogCommand(ID_CLEANUP_TRAILINGLEADING); }
void CQuilletDlg::OnDeleteAll() { RunDialogCommand(ID_DELETE_ALL); }
void CQuilletDlg::OnDeleteHighlighted() { RunDialogCommand(ID_DELETE_HIGHLIGHTED); }
void CQuilletDlg::OnDeleteDuplicates() { RunDialogCommand(ID_DELETE_DUPLICATES); }
void CQuilletDlg::OnDeleteTermsAnywhere() { RunDialogCommand(ID_DELETE_TERMSANYWHERE); }
void CQuilletDlg::OnDeleteTermsAtStart() { RunDialogCommand(ID_DELETE_TERMSATSTART); }
void CQuilletDlg::OnDeleteTermsAtEnd() { RunDialogCommand(ID_DELETE_TERMSATEND); }
void CQuilletDlg::OnDeleteTermsAtMiddle() { RunDialogCommand(ID_DELETE_TERMSATMIDDLE); }
void CQuilletDlg::OnDeleteMoreThanN() { RunDialogCommand(ID_DELETE_MORETHANN); }
void CQuilletDlg::OnDeleteLessThanN() { RunDialogCommand(ID_DELETE_LESSTHANN); }
void CQuilletDlg::OnDeleteExactlyN() { RunDialogCommand(ID_DELETE_EXACTLYN); }
void CQuilletDlg::OnModifyPhraseMatch() { RunDialogCommand(ID_MODIFY_PHRASEMATCH); }
void CQuilletDlg::OnModifyExactMatch() { RunDialogCommand(ID_MODIFY_EXACTMATCH); }
void CQuilletDlg::OnModifyBroadMatch() { RunDialogCommand(ID_MODIFY_BROADMATCH); }
void CQuilletDlg::OnModifyBroadMatchPlus() { RunDialogCommand(ID_MODIFY_BROADMATCHPLUS); }
void CQuilletDlg::OnModifyAddAtStart() { RunDialogCommand(ID_MODIFY_ADDATSTART); }
void CQuilletDlg::OnModifyAddAtEnd() { RunDialogCommand(ID_MODIFY_ADDATEND); }
void CQuilletDlg::OnModifySearchReplace() { RunDialogCommand(ID_MODIFY_SEARCHREPLACE); }
void CQuilletDlg::OnModifyLowercase() { RunDialogCommand(ID_MODIFY_LOWERCASE); }
void CQuilletDlg::OnModifyUppercase() { RunDialogCommand(ID_MODIFY_UPPERCASE); }
void CQuilletDlg::OnModifyFirstUpper() { RunDialogCommand(ID_MODIFY_FIRSTUPPER); }
// Misspell, Recombine and Combine Lists are among the ids that MayUseAnyList accepts, so they wait
// while any list is being restored.
void CQuilletDlg::OnMultiplyMisspell() { RunDialogCommand(ID_MULTIPLY_MISSPELL); }
void CQuilletDlg::OnMultiplyReplaceDuplicate() { RunDialogCommand(ID_MULTIPLY_REPLACEDUPLICATE); }
void CQuilletDlg::OnMultiplyRecombine() { RunDialogCommand(ID_MULTIPLY_RECOMBINE); }
void CQuilletDlg::OnMultiplyCombineLists() { RunDialogCommand(ID_MULTIPLY_COMBINELISTS); }
void CQuilletDlg::OnMultiplyAddAtStart() { RunDialogCommand(ID_MULTIPLY_ADDATSTART); }
void CQuilletDlg::OnMultiplyAddAtEnd() { RunDialogCommand(ID_MULTIPLY_ADDATEND); }
void CQuilletDlg::OnMultiplyPhraseMatch() { RunDialogCommand(ID_MULTIPLY_PHRASEMATCH); }
void CQuilletDlg::OnMultiplyExactMatch() { RunDialogCommand(ID_MULTIPLY_EXACTMATCH); }
void CQuilletDlg::OnExportAllFile() { RunDialogCommand(ID_EXPORT_ALL_FILE); }
// Exporting to a list names a target list, so it too is refused during any restore; file and
// clipboard exports only check the current list.
void CQuilletDlg::OnExportAllList() { RunDialogCommand(ID_EXPORT_ALL_LIST); }
void CQuilletDlg::OnExportAllClipboard() { RunDialogCommand(ID_EXPORT_ALL_CLIPBOARD); }
void CQuilletDlg::OnExportAllClipboardComma() { RunDialogCommand(ID_EXPORT_ALL_CLIPBOARD_COMMA); }
void CQuilletDlg::OnExportHighlightedFile() { RunDialogCommand(ID_EXPORT_HIGHLIGHTED_FILE); }
void CQuilletDlg::OnExportHighlightedList() { RunDialogCommand(ID_EXPORT_HIGHLIGHTED_LIST); }
void CQuilletDlg::OnExportHighlightedClipboard() { RunDialogCommand(ID_EXPORT_HIGHLIGHTED_CLIPBOARD); }
void CQuilletDlg::OnExportHighlightedClipboardComma() { RunDialogCommand(ID_EXPORT_HIGHLIGHTED_CLIPBOARD_COMMA); }
void CQuilletDlg::OnHighlightWordAtStart() { RunDialogCommand(ID_HIGHLIGHT_WORDATSTART); }
void CQuilletDlg::OnHighlightWordAtEnd() { RunDialogCommand(ID_HIGHLIGHT_WORDATEND); }
void CQuilletDlg::OnHighlightWordAnywhere() { RunDialogCommand(ID_HIGHLIGHT_WORDANYWHERE); }
void CQuilletDlg::OnHighlightMoreThanN() { RunDialogCommand(ID_HIGHLIGHT_MORETHANN); }
void CQuilletDlg::OnHighlightLessThanN() { RunDialogCommand(ID_HIGHLIGHT_LESSTHANN); }
void CQuilletDlg::OnHighlightEqualN() { RunDialogCommand(ID_HIGHLIGHT_EQUALN); }
void CQuilletDlg::OnHighlightInvert() { RunDialogCommand(ID_HIGHLIGHT_INVERT); }
void CQuilletDlg::OnHighlightAll() { RunDialogCommand(ID_HIGHLIGHT_ALL); }
void CQuilletDlg::OnHighlightNone() { RunDialogCommand(ID_HIGHLIGHT_NONE); }
// Word frequencies may write into another list, so it is one of the any-list commands.
void CQuilletDlg::OnHighlightWordFrequencies() { RunDialogCommand(ID_HIGHLIGHT_WORDFREQUENCIES); }
void CQuilletDlg::OnHighlightAdPlatformCheck() { RunDialogCommand(ID_HIGHLIGHT_ADPLATFORMCHECK); }
void CQuilletDlg::OnModifyNegative() { RunDialogCommand(ID_MODIFY_NEGATIVE); }
void CQuilletDlg::OnMultiplyNegative() { RunDialogCommand(ID_MULTIPLY_NEGATIVE); }
void CQuilletDlg::OnExportAllAdPlatformCsv() { RunDialogCommand(ID_EXPORT_ALL_ADPLATFORMCSV); }
void CQuilletDlg::OnExportHighlightedAdPlatformCsv() { RunDialogCommand(ID_EXPORT_HIGHLIGHTED_ADPLATFORMCSV); }
// Copy and Paste pass through the same context as the dialog commands, so they are refused while
// the current list is being restored.
void CQuilletDlg::OnListCopy() { RunDialogCommand(ID_LIST_COPY); }
void CQuilletDlg::OnListPaste() { RunDialogCommand(ID_LIST_PASTE); }
