// Compiled as a dialog would be: its own layer, the lists below it, the
// platform layer and the core are all found.
#include "core/KeywordListModel.h"
#include "dialogs/CombineListsDlg.h"
#include "lists/InputKeywordList.h"

#include "Dialog.h"
