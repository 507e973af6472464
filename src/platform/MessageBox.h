#pragma once
// The program's message boxes. The caption defaults to the program's display
// name; a box without an icon gets the usual one for its buttons.
#include "PlatformDefs.h"
#include "StringTypes.h"

class QMessageBox;

// Returns IDOK, IDYES, IDNO or IDCANCEL.
int ShowMessageBox(const CString& text, unsigned type = MB_OK, const CString& caption = {});

// Gives `box` the title, text, icon and buttons ShowMessageBox shows.
void SetupMessageBox(QMessageBox& box, const CString& text, unsigned type = MB_OK, const CString& caption = {});
