#pragma once
// The program's identity strings (display name, maker's name, website texts)
// and the website's page addresses.
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>

// Deciphers one stored identity string and drops its "~" padding.
CString DecipherIdentityString(const std::uint8_t* bytes, std::size_t length);

CString GetDisplayName();
CString GetMakerName();
CString GetRightsNotice();
CString GetWebsiteDisplayText();
CString GetEditionLabel();
CString GetUpdateLinkTooltip();
CString GetWebsiteLinkTooltip();
CString GetNoticeFormat();
CString GetNoticeArgument();
CString GetSourceIdentifier();
CString GetPartnerIdentifier();
CString GetVersionPrefix();
CString GetBuildDate();

// Base address with "&debug=1&page=", ready for a page name.
CString GetSiteBaseUrl();
// Appends the page name, source, partner and version keys to `address`.
void AppendPageParams(std::u16string_view page, CString& address);
CString GetSitePageUrl(std::u16string_view page);
