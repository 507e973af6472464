#include "app/CommandRouting.h"

#include "commands/MainPopupMenu.h"
#include "app/QuilletDlg.h"

const std::vector<CommandRoute>& CommandRoutes() {
    using D = CQuilletDlg;
    static const std::vector<CommandRoute> routes = {
        // Buttons.
        {IDC_BTN_ADD, &D::OnAddButton},
        {IDC_BTN_IMPORT, &D::OnImportButton},
        {IDC_BTN_DELETE, &D::OnDeleteButton},
        {IDC_BTN_CLEAN, &D::OnCleanButton},
        {IDC_BTN_MODIFY, &D::OnModifyButton},
        {IDC_BTN_MULTIPLY, &D::OnMultiplyButton},
        {IDC_BTN_HIGHLIGHT, &D::OnHighlightButton},
        {IDC_BTN_EXPORT, &D::OnExportButton},
        {IDC_BTN_CONFIG, &D::OnConfigButton},
        {IDC_BTN_TRAY, &D::OnTrayButton},
        {IDC_BTN_ABOUT, &D::OnAboutButton},
        {IDC_BTN_GETMORE, &D::OnGetMoreButton},
        // Cleanup Menu.
        {ID_CLEANUP_UNWANTEDCHARS, &D::OnCleanupUnwantedChars},
        {ID_CLEANUP_UNWANTEDTERMS, &D::OnCleanupUnwantedTerms},
        {ID_CLEANUP_REPEATEDSPACES, &D::OnCleanupRepeatedSpaces},
        {ID_CLEANUP_REPEATEDCHARS, &D::OnCleanupRepeatedChars},
        {ID_CLEANUP_TRAILINGLEADING, &D::OnCleanupTrailingLeading},
        // Delete Menu.
        {ID_DELETE_ALL, &D::OnDeleteAll},
        {ID_DELETE_HIGHLIGHTED, &D::OnDeleteHighlighted},
        {ID_DELETE_DUPLICATES, &D::OnDeleteDuplicates},
        {ID_DELETE_TERMSANYWHERE, &D::OnDeleteTermsAnywhere},
        {ID_DELETE_TERMSATSTART, &D::OnDeleteTermsAtStart},
        {ID_DELETE_TERMSATEND, &D::OnDeleteTermsAtEnd},
        {ID_DELETE_TERMSATMIDDLE, &D::OnDeleteTermsAtMiddle},
        {ID_DELETE_MORETHANN, &D::OnDeleteMoreThanN},
        {ID_DELETE_LESSTHANN, &D::OnDeleteLessThanN},
        {ID_DELETE_EXACTLYN, &D::OnDeleteExactlyN},
        // Modify.
        {ID_EDIT_UNDO, &D::OnEditUndo},
        {ID_EDIT_REDO, &D::OnEditRedo},
        {ID_MODIFY_PHRASEMATCH, &D::OnModifyPhraseMatch},
        {ID_MODIFY_EXACTMATCH, &D::OnModifyExactMatch},
        {ID_MODIFY_BROADMATCH, &D::OnModifyBroadMatch},
        {ID_MODIFY_BROADMATCHPLUS, &D::OnModifyBroadMatchPlus},
        {ID_MODIFY_NEGATIVE, &D::OnModifyNegative},
        {ID_MODIFY_ADDATSTART, &D::OnModifyAddAtStart},
        {ID_MODIFY_ADDATEND, &D::OnModifyAddAtEnd},
        {ID_MODIFY_SEARCHREPLACE, &D::OnModifySearchReplace},
        {ID_MODIFY_LOWERCASE, &D::OnModifyLowercase},
        {ID_MODIFY_UPPERCASE, &D::OnModifyUppercase},
        {ID_MODIFY_FIRSTUPPER, &D::OnModifyFirstUpper},
        {ID_SORT_ASCENDING, &D::OnSortAscending},
        {ID_SORT_DESCENDING, &D::OnSortDescending},
        {ID_SORT_WORDCOUNT_ASCENDING, &D::OnSortWordCountAscending},
        {ID_SORT_WORDCOUNT_DESCENDING, &D::OnSortWordCountDescending},
        // Multiply.
        {ID_MULTIPLY_MISSPELL, &D::OnMultiplyMisspell},
        {ID_MULTIPLY_REPLACEDUPLICATE, &D::OnMultiplyReplaceDuplicate},
        {ID_MULTIPLY_RECOMBINE, &D::OnMultiplyRecombine},
        {ID_MULTIPLY_ADDATSTART, &D::OnMultiplyAddAtStart},
        {ID_MULTIPLY_ADDATEND, &D::OnMultiplyAddAtEnd},
        {ID_MULTIPLY_PHRASEMATCH, &D::OnMultiplyPhraseMatch},
        {ID_MULTIPLY_EXACTMATCH, &D::OnMultiplyExactMatch},
        {ID_MULTIPLY_COMBINELISTS, &D::OnMultiplyCombineLists},
        {ID_MULTIPLY_NEGATIVE, &D::OnMultiplyNegative},
        // Export.
        {ID_EXPORT_ALL_FILE, &D::OnExportAllFile},
        {ID_EXPORT_ALL_LIST, &D::OnExportAllList},
        {ID_EXPORT_ALL_CLIPBOARD, &D::OnExportAllClipboard},
        {ID_EXPORT_ALL_CLIPBOARD_COMMA, &D::OnExportAllClipboardComma},
        {ID_EXPORT_HIGHLIGHTED_FILE, &D::OnExportHighlightedFile},
        {ID_EXPORT_HIGHLIGHTED_LIST, &D::OnExportHighlightedList},
        {ID_EXPORT_HIGHLIGHTED_CLIPBOARD, &D::OnExportHighlightedClipboard},
        {ID_EXPORT_HIGHLIGHTED_CLIPBOARD_COMMA, &D::OnExportHighlightedClipboardComma},
        {ID_EXPORT_ALL_ADPLATFORMCSV, &D::OnExportAllAdPlatformCsv},
        {ID_EXPORT_HIGHLIGHTED_ADPLATFORMCSV, &D::OnExportHighlightedAdPlatformCsv},
        // Highlight.
        {ID_HIGHLIGHT_WORDATSTART, &D::OnHighlightWordAtStart},
        {ID_HIGHLIGHT_WORDATEND, &D::OnHighlightWordAtEnd},
        {ID_HIGHLIGHT_WORDANYWHERE, &D::OnHighlightWordAnywhere},
        {ID_HIGHLIGHT_MORETHANN, &D::OnHighlightMoreThanN},
        {ID_HIGHLIGHT_LESSTHANN, &D::OnHighlightLessThanN},
        {ID_HIGHLIGHT_EQUALN, &D::OnHighlightEqualN},
        {ID_HIGHLIGHT_INVERT, &D::OnHighlightInvert},
        {ID_HIGHLIGHT_ALL, &D::OnHighlightAll},
        {ID_HIGHLIGHT_NONE, &D::OnHighlightNone},
        {ID_HIGHLIGHT_WORDFREQUENCIES, &D::OnHighlightWordFrequencies},
        {ID_HIGHLIGHT_ADPLATFORMCHECK, &D::OnHighlightAdPlatformCheck},
        // Config.
        {ID_CONFIG_COLORSFONT, &D::OnColorsAndFont},
        {ID_CONFIG_CHECKUPDATES, &D::OnCheckForUpdates},
        {ID_CONFIG_RESTORELISTS, &D::OnConfigRestoreLists},
        {ID_LIST_COPY, &D::OnListCopy},
        {ID_LIST_PASTE, &D::OnListPaste},
        // Add.
        {ID_ADD_KEYWORDS, &D::OnAddKeywords},
        {ID_ADD_DEMO_KEYWORDS, &D::OnLoadDemoKeywords},
    };
    return routes;
}

CommandHandler FindCommandHandler(int id) {
    for (const CommandRoute& route : CommandRoutes())
        if (route.id == id) return route.handler;
    return nullptr;
}
