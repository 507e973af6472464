#pragma once
// Start-up steps the two generating dialogs (misspellings, recombination)
// share: radio texts naming the current list, the target box, and the source
// choices that cannot apply to the current list.
#include "core/StringTypes.h"

class CDialog;

struct GeneratorSourceSetup {
    int highlightedRadioId;
    int allRadioId;
    int targetComboId;
};

// "List-%c" for list index 0..5.
CString ListLetterName(int index);

// Runs after the dialog's first data exchange. Names the current list in the
// two radio texts, fills the target box with List-A..List-F and selects the
// current list. A source choice that cannot apply (nothing highlighted, an
// empty list) is disabled and the choice moved on; the members are then
// applied to the controls again, which also shows the stored target list.
void SetupGeneratorDialog(CDialog& dlg, const GeneratorSourceSetup& ids, int currentList, bool noHighlighted,
                          bool noEntries, int& sourceChoice);
