/*
 * Keeps the program's identity strings as enciphered byte blocks and turns them back into text on
 * each call. Each block is deciphered in ECB mode by one Blowfish cipher built from a fixed key,
 * cut at its first zero byte, stripped of padding and decoded as Windows-1252. The getters wrap
 * these blocks; the site addresses join the base pieces, two fixed keys, a page name and source,
 * partner and version keys. EncipherIdentityString is the reverse used by the cipher tool, so both
 * must keep the same key and padding.
 */
#include "IdentityStrings.h"

#include "Blowfish.h"
#include "TextFile.h"

#include <algorithm>
#include <string>

namespace {

// Made with quillet-identity-cipher; change them only through it.
// "Quillet"
constexpr std::uint8_t kDisplayName[24] = {
    0x3A, 0xE2, 0x6E, 0x98, 0xFA, 0x66, 0xA4, 0x4C,
    0x1F, 0xBF, 0x9D, 0x1B, 0x3D, 0x89, 0x96, 0x79,
    0x1F, 0xBF, 0x9D, 0x1B, 0x3D, 0x89, 0x96, 0x79,
};
// "Nibfold & Tally Works"
constexpr std::uint8_t kMakerName[24] = {
    0x5A, 0x46, 0xEF, 0x64, 0x57, 0x81, 0xDC, 0x49,
    0x13, 0xDC, 0xA9, 0xDA, 0x02, 0x7C, 0x7B, 0x66,
    0xEC, 0x5E, 0x6B, 0x7B, 0x7C, 0x7E, 0xAA, 0x8A,
};
// "Copyright © 2013 %s. All rights reserved."
constexpr std::uint8_t kNoticeFormat[64] = {
    0xF5, 0xC4, 0x74, 0x87, 0xF1, 0x85, 0xBC, 0x33,
    0x8B, 0x96, 0x22, 0x4E, 0x33, 0xBA, 0x56, 0x99,
    0xAE, 0xD6, 0x70, 0x64, 0x41, 0x93, 0xD8, 0xC9,
    0x38, 0x4B, 0xD8, 0xB1, 0xD1, 0x73, 0x44, 0xF5,
    0x63, 0x15, 0xBC, 0x06, 0x89, 0x28, 0xAC, 0xC8,
    0x5C, 0x47, 0x08, 0xBD, 0x03, 0xF2, 0xBD, 0x38,
    0x1F, 0xBF, 0x9D, 0x1B, 0x3D, 0x89, 0x96, 0x79,
    0x1F, 0xBF, 0x9D, 0x1B, 0x3D, 0x89, 0x96, 0x79,
};
// "Nibfold & Tally"
constexpr std::uint8_t kNoticeArgument[16] = {
    0x5A, 0x46, 0xEF, 0x64, 0x57, 0x81, 0xDC, 0x49,
    0x19, 0xC3, 0xA4, 0xC6, 0x03, 0x51, 0xED, 0x17,
};
// "https://www.example.com/quillet/"
constexpr std::uint8_t kSiteBase1[32] = {
    0x5F, 0x35, 0x7F, 0x4A, 0x11, 0xE3, 0xA7, 0xF7,
    0x5B, 0x5A, 0x3A, 0xBD, 0x4A, 0xB8, 0x70, 0xE0,
    0x22, 0x75, 0x06, 0xFD, 0x1E, 0x65, 0x48, 0xE2,
    0x98, 0x88, 0x40, 0x79, 0xB6, 0x67, 0xDA, 0x00,
};
// "go.php?app=quil"
constexpr std::uint8_t kSiteBase2[16] = {
    0x28, 0x72, 0x44, 0x3A, 0x51, 0x34, 0x49, 0x97,
    0x26, 0x92, 0x6D, 0xCF, 0xE1, 0xD8, 0x40, 0x40,
};
// "let"
constexpr std::uint8_t kSiteBase3[8] = {
    0x57, 0x29, 0xBB, 0x79, 0x54, 0xE6, 0x27, 0xC2,
};
// "desktop"
constexpr std::uint8_t kSourceIdentifier[8] = {
    0x75, 0x94, 0xAC, 0xCB, 0xDB, 0x9A, 0x85, 0xB4,
};
// "direct"
constexpr std::uint8_t kPartnerIdentifier[8] = {
    0x78, 0xA8, 0x8F, 0xC9, 0x31, 0xCB, 0x9C, 0x51,
};
// "1.0.0-"
constexpr std::uint8_t kVersionPrefix[8] = {
    0xB0, 0x9A, 0xD5, 0xC5, 0x02, 0x2C, 0x46, 0xB7,
};
// "www.example.com"
constexpr std::uint8_t kWebsiteDisplayText[16] = {
    0x5B, 0x5A, 0x3A, 0xBD, 0x4A, 0xB8, 0x70, 0xE0,
    0x61, 0xF3, 0x99, 0xEE, 0xFA, 0x39, 0x5A, 0x74,
};
// "Check for a newer version"
constexpr std::uint8_t kUpdateLinkTooltip[32] = {
    0xEB, 0x0C, 0xDA, 0x44, 0x4D, 0x13, 0x62, 0x58,
    0xDA, 0x41, 0x9F, 0xAB, 0x9A, 0xAE, 0x1F, 0xD9,
    0x0F, 0x6C, 0x25, 0x31, 0xB8, 0xC8, 0x8C, 0xF9,
    0x2C, 0xF1, 0xA7, 0x1E, 0xBE, 0xE6, 0x39, 0x0A,
};
// "Visit the Quillet site"
constexpr std::uint8_t kWebsiteLinkTooltip[24] = {
    0x43, 0x85, 0xBD, 0x4F, 0xA1, 0xEB, 0x8D, 0x86,
    0x47, 0xB6, 0xD0, 0xD6, 0x90, 0xE3, 0x34, 0xC3,
    0xCE, 0xC7, 0xBB, 0xB1, 0xFB, 0xA9, 0xCA, 0x83,
};
// "Unicode Version"
constexpr std::uint8_t kEditionLabel[16] = {
    0xE2, 0x7E, 0x5F, 0x74, 0x7C, 0x26, 0x0E, 0xB4,
    0x00, 0xAA, 0x3C, 0x8D, 0xA3, 0x9F, 0xBD, 0x43,
};

// Hides the public display strings above from a casual look at the program
// file; it protects nothing.
constexpr char kIdentityKey[8] = {'Q', 'u', '1', 'l', 'L', '3', 't', '!'};

// Built once on first use and shared by deciphering and enciphering.
const CBlowfish& IdentityCipher() {
    static const CBlowfish cipher(reinterpret_cast<const std::uint8_t*>(kIdentityKey), sizeof kIdentityKey);
    return cipher;
}

// Takes the length from the array itself, so each getter passes its block's true size.
template <std::size_t N>
CString Decipher(const std::uint8_t (&block)[N]) {
    return DecipherIdentityString(block, N);
}

} // namespace

// A null pointer gives an empty string. The length is capped at kMaxIdentityBytes and then cut to
// whole cipher blocks: with 8-byte blocks, a length of 20 keeps 16.
CString DecipherIdentityString(const std::uint8_t* bytes, std::size_t length) {
    if (bytes == nullptr) return {};
    if (length > kMaxIdentityBytes) length = kMaxIdentityBytes;
    // Only whole blocks are cipher text; a trailing partial block is dropped.
    length -= length % CBlowfish::kBlockSize;
    std::string plain(reinterpret_cast<const char*>(bytes), length);
    IdentityCipher().DecipherEcb(reinterpret_cast<std::uint8_t*>(plain.data()), plain.size());
    const std::size_t zero = plain.find('\0');
    if (zero != std::string::npos) plain.resize(zero);
    // Removes every padding character anywhere in the text, not only at its end.
    std::erase(plain, kIdentityPadding);
    return DecodeWindows1252(plain);
}

// Empty on a zero size, a size that is not a whole number of cipher blocks or above
// kMaxIdentityBytes, or text longer than the block. The text fills the block from its start and
// the rest is padding; text exactly the block's length gets none.
std::vector<std::uint8_t> EncipherIdentityString(std::string_view text8bit, std::size_t blockSize) {
    if (blockSize == 0 || blockSize % CBlowfish::kBlockSize != 0 || blockSize > kMaxIdentityBytes) return {};
    if (text8bit.size() > blockSize) return {};
    std::vector<std::uint8_t> block(blockSize, std::uint8_t(kIdentityPadding));
    std::copy(text8bit.begin(), text8bit.end(), block.begin());
    IdentityCipher().EncipherEcb(block.data(), block.size());
    return block;
}

CString GetDisplayName() { return Decipher(kDisplayName); }
CString GetMakerName() { return Decipher(kMakerName); }
CString GetNoticeFormat() { return Decipher(kNoticeFormat); }
CString GetNoticeArgument() { return Decipher(kNoticeArgument); }
CString GetSourceIdentifier() { return Decipher(kSourceIdentifier); }
CString GetPartnerIdentifier() { return Decipher(kPartnerIdentifier); }
CString GetVersionPrefix() { return Decipher(kVersionPrefix); }
CString GetWebsiteDisplayText() { return Decipher(kWebsiteDisplayText); }
CString GetUpdateLinkTooltip() { return Decipher(kUpdateLinkTooltip); }
CString GetWebsiteLinkTooltip() { return Decipher(kWebsiteLinkTooltip); }
CString GetEditionLabel() { return Decipher(kEditionLabel); }
// Kept as plain text, not enciphered; AppendPageParams drops its dots.
CString GetBuildDate() { return u"03.10.2013"; }

// The three deciphered pieces are joined in order with nothing between them.
CString GetSiteBaseAddress() { return Decipher(kSiteBase1) + Decipher(kSiteBase2) + Decipher(kSiteBase3); }

// Only the first "%s" is replaced; no other format codes are looked at.
CString FormatRightsNotice(std::u16string_view format, std::u16string_view argument) {
    CString notice(format);
    const std::size_t at = notice.find(u"%s");
    if (at != CString::npos) notice.replace(at, 2, argument);
    return notice;
}

CString GetRightsNotice() { return FormatRightsNotice(GetNoticeFormat(), GetNoticeArgument()); }

CString GetSiteBaseUrl() {
    CString url = GetSiteBaseAddress() + u"&debug=1" + u"&page=";
    // The address was composed in a buffer of 250 characters.
    if (url.size() > kMaxSiteBaseUrlLength) url.resize(kMaxSiteBaseUrlLength);
    return url;
}

// The build date, without its dots, follows the version prefix directly with no separator.
void AppendPageParams(std::u16string_view page, CString& address) {
    address += page;
    address += u"&source=";
    address += GetSourceIdentifier();
    address += u"&partner=";
    address += GetPartnerIdentifier();
    address += u"&version=";
    address += GetVersionPrefix();
    CString date = GetBuildDate();
    std::erase(date, u'.');
    address += date;
}

// The base address with "&debug=1&page=" first, then the page and the remaining keys.
CString GetSitePageUrl(std::u16string_view page) {
    CString address = GetSiteBaseUrl();
    AppendPageParams(page, address);
    return address;
}
