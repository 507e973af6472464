#pragma once
// The clipboard, the browser and the program's main window.
#include "StringTypes.h"

#include <cstddef>
#include <optional>

class QWidget;

// Replaces the clipboard's content with Unicode text.
bool PlatformSetClipboardText(const CString& text);
// The clipboard's text; empty when it holds none.
CString PlatformGetClipboardText();
// The most bytes the clipboard hands to another program in one piece; none
// where there is no such limit. On X11 a larger text goes in pieces, and the
// toolkit drops the rest, without a word to either side, when the receiving
// program takes more than a few seconds to ask for the next piece.
std::optional<std::size_t> PlatformClipboardOnePieceLimit();
// Tests stand in a limit of their own (nullopt: the platform's again).
void SetClipboardOnePieceLimitForTests(std::optional<std::size_t> limit);
// Opens an address in the user's browser; no shell is involved.
bool PlatformOpenUrl(const CString& url);

// The window that modeless helpers (the progress dialog) stay above and
// disable when no other window is active. The main dialog registers itself.
void SetPlatformMainWindow(QWidget* window);
QWidget* PlatformMainWindow();
