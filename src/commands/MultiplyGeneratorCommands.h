#pragma once
// "Add Misspelled Words..." and "Recombine Words..." of the Multiply menu.
#include "commands/MainPopupMenu.h"
#include "commands/CommandContext.h"

// Runs the Create Misspellings dialog; after OK its phrases are appended to
// the chosen list.
void OnMultiplyMisspell(CommandContext& ctx);
// Runs the Combine Words dialog; after OK its phrases replace the chosen
// list's entries (source all entries) or are appended to them.
void OnMultiplyRecombine(CommandContext& ctx);
