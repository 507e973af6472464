#include "common/Clipboard.h"

#include "PlatformShell.h"

bool SetClipboardText(const CString& text) { return PlatformSetClipboardText(text); }

CString GetClipboardText() { return PlatformGetClipboardText(); }
