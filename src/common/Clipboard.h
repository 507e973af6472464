#pragma once
// Unicode text onto the system clipboard.
#include "common/LineEnd.h"
#include "core/StringTypes.h"

// What ends a line of text put on the clipboard.
inline constexpr std::u16string_view kClipboardLineEnd = kPlatformLineEnd;

// Replaces the clipboard's content with `text`; true when it is there.
bool SetClipboardText(const CString& text);
// The clipboard's text; empty when it holds none.
CString GetClipboardText();
