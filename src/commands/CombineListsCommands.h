#pragma once
// "Combine Lists..." (Multiply menu) and "Word Frequencies..." (Highlight menu).
#include "commands/CommandContext.h"

// Runs command `commandId` on the context's lists; false for any other id.
bool RunCombineAndFrequencyCommand(int commandId, CommandContext& ctx);

// The Combine Lists dialog, then its phrases added to (or replacing) the chosen list.
void OnMultiplyCombineLists(CommandContext& ctx);
// The Word Frequencies window on the list of the current tab.
void OnHighlightWordFrequencies(CommandContext& ctx);
