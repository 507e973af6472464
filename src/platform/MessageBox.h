#pragma once
// The program's message boxes. The caption defaults to the program's display
// name; a box without an icon gets the usual one for its buttons.
#include "PlatformDefs.h"
#include "StringTypes.h"

class QMessageBox;
class QWidget;

// Returns IDOK, IDYES, IDNO or IDCANCEL.
int ShowMessageBox(const CString& text, unsigned type = MB_OK, const CString& caption = {});

// The window a message box shown now belongs to: the active modal dialog,
// else the active window, else the main window.
QWidget* MessageBoxOwner();

// Gives `box` the title, text, icon and buttons ShowMessageBox shows.
void SetupMessageBox(QMessageBox& box, const CString& text, unsigned type = MB_OK, const CString& caption = {});
