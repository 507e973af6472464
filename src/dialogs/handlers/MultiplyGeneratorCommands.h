#pragma once
// "Add Misspelled Words..." and "Recombine Words..." of the Multiply menu.
#include "dialogs/CommandContext.h"

enum : int {
    ID_MULTIPLY_MISSPELL = 32786,
    ID_MULTIPLY_RECOMBINE = 32788,
};

// Runs the Create Misspellings dialog; after OK its phrases are appended to
// the chosen list.
void OnMultiplyMisspell(CommandContext& ctx);
// Runs the Combine Words dialog; after OK its phrases replace the chosen
// list's entries (source all entries) or are appended to them.
void OnMultiplyRecombine(CommandContext& ctx);
