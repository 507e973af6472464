#pragma once
// Unicode text onto the system clipboard.
#include "core/StringTypes.h"

// Replaces the clipboard's content with `text`; true when it is there.
bool SetClipboardText(const CString& text);
