#pragma once
// The program's message boxes. The caption defaults to the program's display
// name; a box without an icon gets the usual one for its buttons.
#include "PlatformDefs.h"
#include "StringTypes.h"

// Returns IDOK, IDYES, IDNO or IDCANCEL.
int ShowMessageBox(const CString& text, unsigned type = MB_OK, const CString& caption = {});
