#pragma once
// Adding, importing and exporting keywords, and the one entry point the main
// window calls for these commands and the two generating commands.
#include "commands/MainPopupMenu.h"
#include "commands/CommandContext.h"

// The Import button carries its own id; the menu commands' ids are the main popup menu's.
enum : int { ID_IMPORT_BUTTON = 1004 };

inline constexpr std::u16string_view kExportDoneText = u"Done    ";
// The clipboard is named after the platform only where it has that name.
#ifdef _WIN32
inline constexpr std::u16string_view kClipboardDoneText =
    u"Keyword data transferred to Windows clipboard\nUse your application's 'Paste' menu option to\naccess the clipboard.";
#else
inline constexpr std::u16string_view kClipboardDoneText =
    u"Keyword data transferred to the clipboard\nUse your application's 'Paste' menu option to\naccess the clipboard.";
#endif
inline constexpr std::u16string_view kImportPromptTitle = u"Select The Text File";
inline constexpr std::u16string_view kExportPromptTitle = u"Save File Name";

// The list of tab `index`, or nullptr outside List-A..List-F.
inline CKeywordListModel* ListAt(const CommandContext& ctx, int index) {
    return index >= 0 && index < CommandContext::kListCount ? ctx.lists[std::size_t(index)] : nullptr;
}
// The index of the current tab; 0 (List-A) when no valid tab is selected.
inline int CurrentListIndex(const CommandContext& ctx) { return ctx.ValidTab() ? ctx.currentTab : 0; }

// Runs command `commandId` on the context's lists: Add Keywords, Import, the
// eight exports, "Add Misspelled Words..." and "Recombine Words...". False
// for any other id (nothing is done then).
bool RunIoAndGeneratorCommand(int commandId, CommandContext& ctx);

// The Add Keywords dialog, then its lines appended to (or replacing) the current list.
void OnAddKeywords(CommandContext& ctx);
// A chosen text file's lines appended to the current list.
void OnImport(CommandContext& ctx);
// The lines of text file `path` appended to `list`, as Import does; a file
// that cannot be read or holds no keywords says so. True when rows were added.
bool ImportTextFile(CommandContext& ctx, CKeywordListModel& list, const CString& path);
// The lines (and tab-separated parts) of `text` appended to `list`, as Add
// Keywords appends them. True when rows were added.
bool AppendText(CommandContext& ctx, CKeywordListModel& list, const CString& text);
// Ctrl+V in a list: the clipboard's text appended to the current list.
void PasteFromClipboard(CommandContext& ctx);
// Appends the entries of the demo list's `text` to the current list, as one
// undo step; Cancel while it is split adds nothing.
void LoadDemoKeywords(CommandContext& ctx, std::u16string_view text);

enum class ExportSource { All, Highlighted };
enum class ClipboardForm { Lines, Comma };

void ExportToTextFile(CommandContext& ctx, ExportSource source);
void ExportToClipboard(CommandContext& ctx, ExportSource source, ClipboardForm form);
// Ctrl+C in a list: the highlighted entries, or every entry when none is
// highlighted, one per line as the clipboard export writes them, without its
// message (a copy says nothing).
void CopyToClipboard(CommandContext& ctx);
void ExportToAnotherList(CommandContext& ctx, ExportSource source);
