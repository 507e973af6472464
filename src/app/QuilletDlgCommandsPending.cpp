// Commands whose work comes with the parameter, adding and exporting
// dialogs. Each is routed already, so the menus and buttons reach a handler
// of the current list; until its dialog is in place it leaves the list as
// it is.
#include "app/QuilletDlg.h"

// The Import button's id reaches this handler through the routing table; the body returns at once,
// so no list, undo step or count changes.
void CQuilletDlg::OnImportButton() {}
void CQuilletDlg::OnAddKeywords() {}
void CQuilletDlg::OnCleanupUnwantedChars() {}
void CQuilletDlg::OnCleanupUnwantedTerms() {}
void CQuilletDlg::OnCleanupRepeatedSpaces() {}
void CQuilletDlg::OnCleanupRepeatedChars() {}
void CQuilletDlg::OnCleanupTrailingLeading() {}
// The Delete menu's handlers follow the same empty pattern: choosing any of them leaves the
// current list's entries untouched.
void CQuilletDlg::OnDeleteAll() {}
void CQuilletDlg::OnDeleteHighlighted() {}
void CQuilletDlg::OnDeleteDuplicates() {}
void CQuilletDlg::OnDeleteTermsAnywhere() {}
void CQuilletDlg::OnDeleteTermsAtStart() {}
void CQuilletDlg::OnDeleteTermsAtEnd() {}
void CQuilletDlg::OnDeleteTermsAtMiddle() {}
void CQuilletDlg::OnDeleteMoreThanN() {}
void CQuilletDlg::OnDeleteLessThanN() {}
void CQuilletDlg::OnDeleteExactlyN() {}
// The Modify handlers likewise return without reading or changing the current list.
void CQuilletDlg::OnModifyPhraseMatch() {}
void CQuilletDlg::OnModifyExactMatch() {}
void CQuilletDlg::OnModifyBroadMatch() {}
void CQuilletDlg::OnModifyBroadMatchPlus() {}
void CQuilletDlg::OnModifyAddAtStart() {}
void CQuilletDlg::OnModifyAddAtEnd() {}
void CQuilletDlg::OnModifySearchReplace() {}
void CQuilletDlg::OnModifyLowercase() {}
void CQuilletDlg::OnModifyUppercase() {}
void CQuilletDlg::OnModifyFirstUpper() {}
// The Multiply handlers add no entries to any list.
void CQuilletDlg::OnMultiplyMisspell() {}
void CQuilletDlg::OnMultiplyReplaceDuplicate() {}
void CQuilletDlg::OnMultiplyRecombine() {}
void CQuilletDlg::OnMultiplyAddAtStart() {}
void CQuilletDlg::OnMultiplyAddAtEnd() {}
void CQuilletDlg::OnMultiplyPhraseMatch() {}
void CQuilletDlg::OnMultiplyExactMatch() {}
// The Export handlers write no file, list or clipboard text.
void CQuilletDlg::OnExportAllFile() {}
void CQuilletDlg::OnExportAllList() {}
void CQuilletDlg::OnExportAllClipboard() {}
void CQuilletDlg::OnExportAllClipboardComma() {}
void CQuilletDlg::OnExportHighlightedFile() {}
void CQuilletDlg::OnExportHighlightedList() {}
void CQuilletDlg::OnExportHighlightedClipboard() {}
void CQuilletDlg::OnExportHighlightedClipboardComma() {}
// The Highlight handlers leave every entry's highlight as it was, so the status line's highlighted
// count stays the same.
void CQuilletDlg::OnHighlightWordAtStart() {}
void CQuilletDlg::OnHighlightWordAtEnd() {}
void CQuilletDlg::OnHighlightWordAnywhere() {}
void CQuilletDlg::OnHighlightMoreThanN() {}
void CQuilletDlg::OnHighlightLessThanN() {}
void CQuilletDlg::OnHighlightEqualN() {}
void CQuilletDlg::OnHighlightInvert() {}
void CQuilletDlg::OnHighlightAll() {}
void CQuilletDlg::OnHighlightNone() {}
