#include "common/Clipboard.h"

#include "core/CharClass.h"
#include "core/MemoryBudget.h"

#include "MessageBox.h"
#include "PlatformShell.h"
#include "QtStrings.h"

#include <algorithm>


bool SetClipboardText(const CString& text) { return PlatformSetClipboardText(text); }

CString GetClipboardText() { return PlatformGetClipboardText(); }

namespace {

// "118 MB" with a space that never breaks the line between number and unit.
CString SizeText(std::uint64_t bytes) {
    CString text = FromUtf8(FormatByteSize(bytes));
    std::replace(text.begin(), text.end(), u' ', u'\u00a0');
    return text;
}

std::uint64_t Utf8Size(std::u16string_view text) {
    std::uint64_t size = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            size += 1;
        } else if (c < 0x800) {
            size += 2;
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            size += 4; // a pair of surrogates is one character of four bytes
            ++i;
        } else {
            size += 3;
        }
    }
    return size;
}

} // namespace

std::uint64_t JoinedUtf8Size(CPhraseView entries, std::u16string_view separator) {
    std::uint64_t size = Utf8Size(separator) * entries.size();
    for (const std::u16string_view entry : entries) size += Utf8Size(entry);
    return size;
}

ClipboardCopyChoice AskBeforeClipboardCopy(std::uint64_t bytes) {
    const std::optional<std::size_t> limit = PlatformClipboardOnePieceLimit();
    if (!limit || bytes <= *limit) return ClipboardCopyChoice::Copy;
    const CString question = u"These entries are " + SizeText(bytes) + u" of text, but the clipboard hands over only " +
                             SizeText(*limit) +
                             u" at once. A program that takes the rest slowly receives only part of it, and "
                             u"nobody is told.\n\nExport the entries to a text file instead?\n\n"
                             u"Yes: export to a file.   No: copy them all the same.";
    switch (ShowMessageBox(question, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES: return ClipboardCopyChoice::ExportToFile;
    case IDNO: return ClipboardCopyChoice::CopyAnyway;
    default: return ClipboardCopyChoice::Cancel;
    }
}

CString ClipboardDoneText(ClipboardCopyChoice choice, std::uint64_t bytes, std::u16string_view usual) {
    if (choice != ClipboardCopyChoice::CopyAnyway) return CString(usual);
    return u"The entries (" + SizeText(bytes) +
           u") are on the clipboard.\nA program that takes them slowly may receive only part of them: check what "
           u"arrives, or export to a text file.";
}
