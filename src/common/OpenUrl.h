#pragma once
// Opening a web address in the user's browser, with the checks the program
// applies to addresses it did not compose itself.
#include "core/StringTypes.h"

// Show commands the callers pass; only the normal one is used.
inline constexpr int SW_SHOWNORMAL = 1;

// Trims the address, writes blanks as "%20" and opens it. An empty address
// is refused with "No URL Specified", a click-through address of an
// advertising network with "Unable to open URL\nIt appears to be a PPC
// advertisement."; both return 0. Otherwise returns a value above 32 when
// the browser was started and 32 or less, after saying so, when it could not be.
int OpenUrl(const CString& url, int showCommand = SW_SHOWNORMAL);

// Tells the user that no browser could be started for `address`; the
// program's links and website commands show this instead of failing silently.
void ReportUrlNotOpened(const CString& address);
