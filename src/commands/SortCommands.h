#pragma once
// The sorts of a list (the Modify menu's and the header clicks), as one undo
// step each, run as a pass with progress in stages and Cancel: a cancelled
// sort leaves the list exactly as it was.
#include "commands/CommandContext.h"

#include <string_view>

inline constexpr std::u16string_view kSortingStatus = u"Sorting Entries...";

// Sorts the current list by `column` (0: word count, else text ignoring the
// case of A-Z). False when it was cancelled.
bool RunSortCommand(CommandContext& ctx, int column, bool ascending);
