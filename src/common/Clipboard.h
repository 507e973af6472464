#pragma once
// Unicode text onto the system clipboard.
#include "common/LineEnd.h"
#include "core/PhraseView.h"
#include "core/StringTypes.h"

#include <cstdint>
#include <optional>

// What ends a line of text put on the clipboard.
inline constexpr std::u16string_view kClipboardLineEnd = kPlatformLineEnd;

// Replaces the clipboard's content with `text`; true when it is there.
bool SetClipboardText(const CString& text);
// The clipboard's text; empty when it holds none.
CString GetClipboardText();

// The size `entries` take on the clipboard as UTF-8 text, each followed by `separator`.
std::uint64_t JoinedUtf8Size(CPhraseView entries, std::u16string_view separator);

// What to do with a text larger than the clipboard hands over in one piece.
enum class ClipboardCopyChoice { Copy, CopyAnyway, ExportToFile, Cancel };
// Copy when `bytes` fit the clipboard in one piece; otherwise asks whether
// to export to a file instead (the default), copy anyway, or do nothing.
ClipboardCopyChoice AskBeforeClipboardCopy(std::uint64_t bytes);
// The message after a copy: the usual one, or for a copy larger than one
// piece a warning that a slow receiver may get only part of it.
CString ClipboardDoneText(ClipboardCopyChoice choice, std::uint64_t bytes, std::u16string_view usual);
