// Compiled as a dialog would be: the main window's header sits above the
// dialogs and must not be found.
#include "app/QuilletDlg.h"
