#pragma once
// The program's identity strings (display name, maker's name, website texts)
// and the website's page addresses. The strings are kept enciphered and
// deciphered on each use; the tool quillet-identity-cipher makes new blocks.
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Stored identity strings are padded with this character to their block size.
inline constexpr char kIdentityPadding = '~';
// Longer blocks are deciphered only up to this many bytes.
inline constexpr std::size_t kMaxIdentityBytes = 1024;
// The base address with its two fixed keys is at most this long.
inline constexpr std::size_t kMaxSiteBaseUrlLength = 249;

// Block sizes of the stored identity strings.
namespace IdentityBlock {
inline constexpr std::size_t kDisplayName = 24;
inline constexpr std::size_t kMakerName = 24;
inline constexpr std::size_t kNoticeFormat = 64;
inline constexpr std::size_t kNoticeArgument = 16;
inline constexpr std::size_t kSiteBase1 = 32;
inline constexpr std::size_t kSiteBase2 = 16;
inline constexpr std::size_t kSiteBase3 = 8;
inline constexpr std::size_t kSourceIdentifier = 8;
inline constexpr std::size_t kPartnerIdentifier = 8;
inline constexpr std::size_t kVersionPrefix = 8;
inline constexpr std::size_t kWebsiteDisplayText = 16;
inline constexpr std::size_t kUpdateLinkTooltip = 32;
inline constexpr std::size_t kWebsiteLinkTooltip = 24;
inline constexpr std::size_t kEditionLabel = 16;
} // namespace IdentityBlock

// Deciphers one stored identity string (8-bit Windows-1252 text ending at its
// first zero byte, or at the end of the block) and drops every "~".
CString DecipherIdentityString(const std::uint8_t* bytes, std::size_t length);
// The reverse, for the cipher tool: pads the 8-bit text with "~" to
// `blockSize` (a multiple of 8) and enciphers it. Empty when the text does
// not fit or the size is not a multiple of 8. A "~" in the text would be
// dropped by deciphering; the tool refuses such texts.
std::vector<std::uint8_t> EncipherIdentityString(std::string_view text8bit, std::size_t blockSize);

CString GetDisplayName();
CString GetMakerName();
// The notice format with the notice argument in place of its "%s".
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
// The three pieces of the base address joined; its query string is open.
CString GetSiteBaseAddress();

// Puts `argument` in place of the first "%s" of `format`; without one the
// format is the notice as it is.
CString FormatRightsNotice(std::u16string_view format, std::u16string_view argument);

// Base address with "&debug=1&page=", ready for a page name.
CString GetSiteBaseUrl();
// Appends the page name, source, partner and version keys to `address`.
void AppendPageParams(std::u16string_view page, CString& address);
CString GetSitePageUrl(std::u16string_view page);
