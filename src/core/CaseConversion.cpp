#include "CaseConversion.h"

#include "CharClass.h"

#include <algorithm>

void ChangeEntryCase(CString& entry, int mode) {
    switch (mode) {
    case kCaseLower:
        for (char16_t& c : entry) c = FoldAZ(c);
        break;
    case kCaseUpper:
        for (char16_t& c : entry) c = UpperAZ(c);
        break;
    case kCaseFirstUpper: {
        // Blanks never change, so the character before is as it was.
        const std::size_t n = std::min(entry.size(), kFirstUpperLimit);
        bool wordStart = true;
        for (std::size_t k = 0; k < n; ++k) {
            const char16_t c = entry[k];
            entry[k] = wordStart ? UpperAZ(c) : FoldAZ(c);
            wordStart = c == u' ';
        }
        break;
    }
    default:
        break;
    }
}

std::size_t ChangeCase(CStringArray& arr, int mode, IProgress& progress) {
    const std::size_t n = arr.size();
    if (n == 0 || mode < kCaseLower || mode > kCaseFirstUpper) return n;
    CProgressSession session(progress, u"Changing Case...");
    for (std::size_t i = 0; i < n; ++i) {
        ChangeEntryCase(arr[i], mode);
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return n;
}
