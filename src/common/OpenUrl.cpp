#include "common/OpenUrl.h"

#include "core/SiteUrl.h"

#include "MessageBox.h"
#include "PlatformShell.h"
#include "PlatformDefs.h"

namespace {
// Result codes in the range the program's callers know: above 32 means the
// browser was asked to open the address.
constexpr int kOpened = 33;
constexpr int kNoBrowser = 31;
} // namespace

int OpenUrl(const CString& url, int /*showCommand*/) {
    const CPreparedUrl prepared = PrepareUrl(url);
    switch (prepared.verdict) {
    case EUrlVerdict::RefusedEmpty:
        ShowMessageBox(CString(kNoUrlSpecifiedText), MB_OK);
        return 0;
    case EUrlVerdict::RefusedPpcAdvertisement:
        ShowMessageBox(CString(kPpcAdvertisementText), MB_OK);
        return 0;
    case EUrlVerdict::Open:
        break;
    }
    // The platform hands the address to the desktop's browser without a
    // shell; there is no second way to try.
    if (PlatformOpenUrl(prepared.address)) return kOpened;
    ReportUrlNotOpened(prepared.address);
    return kNoBrowser;
}

void ReportUrlNotOpened(const CString& address) {
    ShowMessageBox(u"Unable to open URL\n" + address + u"\n\nNo web browser could be started.",
                   MB_OK | MB_ICONWARNING);
}
