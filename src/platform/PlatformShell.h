#pragma once
// The clipboard, the browser and the program's main window.
#include "StringTypes.h"

class QWidget;

// Replaces the clipboard's content with Unicode text.
bool PlatformSetClipboardText(const CString& text);
// The clipboard's text; empty when it holds none.
CString PlatformGetClipboardText();
// Opens an address in the user's browser; no shell is involved.
bool PlatformOpenUrl(const CString& url);

// The window that modeless helpers (the progress dialog) stay above and
// disable when no other window is active. The main dialog registers itself.
void SetPlatformMainWindow(QWidget* window);
QWidget* PlatformMainWindow();
