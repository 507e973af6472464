// Temporary plain values until the enciphered store lands; same interface.
#include "IdentityStrings.h"

CString DecipherIdentityString(const std::uint8_t*, std::size_t) { return {}; }
CString GetDisplayName() { return u"Quillet"; }
CString GetMakerName() { return u"Quillet Works"; }
CString GetRightsNotice() { return u"Copyright (c) Quillet Works"; }
CString GetWebsiteDisplayText() { return u"www.example.com"; }
CString GetEditionLabel() { return u"Unicode Version"; }
CString GetUpdateLinkTooltip() { return u"Check for updates"; }
CString GetWebsiteLinkTooltip() { return u"Visit the website"; }
CString GetNoticeFormat() { return u"Copyright (c) %s"; }
CString GetNoticeArgument() { return u"Quillet Works"; }
CString GetSourceIdentifier() { return u"app"; }
CString GetPartnerIdentifier() { return u"none"; }
CString GetVersionPrefix() { return u"q1-"; }
CString GetBuildDate() { return u"03.10.2013"; }
CString GetSiteBaseUrl() { return u"https://www.example.com/go?x=1&debug=1&page="; }
void AppendPageParams(std::u16string_view page, CString& address) { address += page; }
CString GetSitePageUrl(std::u16string_view page) {
    CString a = GetSiteBaseUrl();
    AppendPageParams(page, a);
    return a;
}
