#pragma once
// The hand-off to the ad platforms: the keyword rule check of the Highlight
// menu, negative keywords in the Modify and Multiply menus, and the export
// of all or the highlighted entries as the platforms' bulk-upload CSV.
#include "commands/CommandContext.h"
#include "commands/IoCommands.h"

inline constexpr std::u16string_view kAdPlatformCsvPromptTitle = u"Save File Name";
inline constexpr char16_t kCsvFileFilter[] = u"CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||";
inline constexpr char16_t kCsvFileExtension[] = u"csv";

// "N entries break the ad platforms' keyword rules. Export anyway?"
CString ExportAnywayQuestion(std::size_t failing);

// Check, Modify and Multiply "Negative Keywords"; false for other ids.
bool RunAdPlatformListCommand(int commandId, CommandContext& ctx);

// The CSV dialog; the rule check, with the question when entries break a
// rule; the file built; the save prompt; the file written atomically; "Done".
void ExportToAdPlatformCsv(CommandContext& ctx, ExportSource source);
