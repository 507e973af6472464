/*
 * Checks the identity strings: text is enciphered into fixed-size byte blocks and deciphered back
 * into UTF-16 text, and the program's stored values are read from such blocks. Further checks
 * cover the rights notice built by filling a format's placeholder, and the site page addresses
 * assembled from a base address and identifiers. RoundTrip enciphers into a block of a given size,
 * checks the block has exactly that size, and deciphers it again.
 */
#include "IdentityStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CString RoundTrip(std::string_view text8bit, std::size_t blockSize) {
    const std::vector<std::uint8_t> block = EncipherIdentityString(text8bit, blockSize);
    EXPECT_EQ(blockSize, block.size());
    return DecipherIdentityString(block.data(), block.size());
}

TEST(IdentityStrings, EncipheredBlocksRoundTrip) {
    EXPECT_EQ(u"Quillet", RoundTrip("Quillet", 24));
    EXPECT_EQ(u"exactly8", RoundTrip("exactly8", 8));
    EXPECT_EQ(u"", RoundTrip("", 16));
    // 8-bit text is Windows-1252.
    EXPECT_EQ(u"\u00A9 \u20AC caf\u00E9", RoundTrip("\xA9 \x80 caf\xE9", 16));
}

TEST(IdentityStrings, EncipheringRefusesWhatDoesNotFit) {
    // A text longer than its block is refused (nine characters into eight). Sizes of 12 and 0 are
    // refused even when the text fits; the sizes accepted in these tests are 8, 16, 24 and 1024.
    EXPECT_TRUE(EncipherIdentityString("ninechars", 8).empty());
    EXPECT_TRUE(EncipherIdentityString("abc", 12).empty());
    EXPECT_TRUE(EncipherIdentityString("abc", 0).empty());
}

TEST(IdentityStrings, EveryTildeIsRemovedWhereverItStands) {
    EXPECT_EQ(u"Quillet", RoundTrip("~Qu~ill~~et~", 16));
    // A block holding only tildes deciphers to the empty string.
    EXPECT_EQ(u"", RoundTrip("~~~~~~~~", 8));
}

TEST(IdentityStrings, DecipheringStopsAtZeroByteAndCapsLength) {
    std::string withZero("ab", 2);
    withZero.push_back('\0');
    withZero += "cd";
    // The zero byte after "ab" ends the deciphered text, so "cd" is dropped.
    EXPECT_EQ(u"ab", RoundTrip(withZero, 8));
    EXPECT_EQ(u"", DecipherIdentityString(nullptr, 8));
    // Long blocks are read only up to 1024 bytes.
    const std::string long1024(1024, 'x');
    std::vector<std::uint8_t> block = EncipherIdentityString(long1024, 1024);
    ASSERT_EQ(1024u, block.size());
    // Eight zero bytes follow a full 1024-byte block; reading stops at the cap, so exactly 1024
    // 'x' characters come back.
    block.resize(1032, 0);
    EXPECT_EQ(CString(1024, u'x'), DecipherIdentityString(block.data(), block.size()));
}

TEST(IdentityStrings, StoredValues) {
    EXPECT_EQ(u"Quillet", GetDisplayName());
    EXPECT_NE(CString::npos, GetMakerName().find(u'&')); // the About box doubles it
    EXPECT_EQ(u"Unicode Version", GetEditionLabel());
    EXPECT_EQ(u"03.10.2013", GetBuildDate());
    EXPECT_EQ(u"https://www.example.com/quillet/go.php?app=quillet", GetSiteBaseAddress());
    EXPECT_EQ(u"Copyright \u00A9 2013 Nibfold & Tally. All rights reserved.", GetRightsNotice());
    struct Sized {
        CString text;
        std::size_t block;
    };
    const Sized sized[] = {
        {GetDisplayName(), IdentityBlock::kDisplayName},
        {GetMakerName(), IdentityBlock::kMakerName},
        {GetNoticeFormat(), IdentityBlock::kNoticeFormat},
        {GetNoticeArgument(), IdentityBlock::kNoticeArgument},
        {GetSourceIdentifier(), IdentityBlock::kSourceIdentifier},
        {GetPartnerIdentifier(), IdentityBlock::kPartnerIdentifier},
        {GetVersionPrefix(), IdentityBlock::kVersionPrefix},
        {GetWebsiteDisplayText(), IdentityBlock::kWebsiteDisplayText},
        {GetUpdateLinkTooltip(), IdentityBlock::kUpdateLinkTooltip},
        {GetWebsiteLinkTooltip(), IdentityBlock::kWebsiteLinkTooltip},
        {GetEditionLabel(), IdentityBlock::kEditionLabel},
    };
    // Every stored string is non-empty, fits the block size reserved for it and has no tilde left
    // after deciphering.
    for (const Sized& s : sized) {
        EXPECT_FALSE(s.text.empty());
        EXPECT_LE(s.text.size(), s.block);
        EXPECT_EQ(CString::npos, s.text.find(u'~'));
    }
}

TEST(IdentityStrings, RightsNoticeFillsItsPlaceholder) {
    EXPECT_EQ(u"(c) 2013 Maker. All rights", FormatRightsNotice(u"(c) 2013 %s. All rights", u"Maker"));
    EXPECT_EQ(u"No placeholder here", FormatRightsNotice(u"No placeholder here", u"Maker"));
    // Only the first "%s" is filled; a second one stays as written.
    EXPECT_EQ(u"Maker and %s", FormatRightsNotice(u"%s and %s", u"Maker"));
    const CString notice = GetRightsNotice();
    EXPECT_EQ(CString::npos, notice.find(u"%s"));
    EXPECT_NE(CString::npos, notice.find(GetNoticeArgument()));
}

TEST(IdentityStrings, PageAddresses) {
    const CString base = GetSiteBaseUrl();
    EXPECT_LE(base.size(), kMaxSiteBaseUrlLength);
    // The base URL is the base address followed by a fixed debug parameter and an open "&page="
    // key.
    EXPECT_EQ(GetSiteBaseAddress() + u"&debug=1&page=", base);
    // The keys that follow start with "&", so the query string must be open.
    EXPECT_NE(CString::npos, GetSiteBaseAddress().find(u'?'));
    EXPECT_EQ(0u, base.find(u"https://www.example.com/"));

    for (const char16_t* page : {u"update", u"more", u"chome"}) {
        const CString url = GetSitePageUrl(page);
        const CString tail = CString(u"&page=") + page + u"&source=" + GetSourceIdentifier() + u"&partner=" +
                             GetPartnerIdentifier() + u"&version=" + GetVersionPrefix() + u"03102013";
        // substr(6) drops the leading "&page=" from the tail, because the base already ends with
        // it.
        EXPECT_EQ(base + tail.substr(6), url);
        ASSERT_GE(url.size(), 8u);
        // The address ends with the fixed eight-digit string appended after the version prefix.
        EXPECT_EQ(u"03102013", url.substr(url.size() - 8));
    }
    CString address = u"x";
    AppendPageParams(u"more", address);
    // AppendPageParams appends the page name directly, followed by "&source=", and adds no
    // "&page=" before it.
    EXPECT_EQ(0u, address.find(u"xmore&source="));
}

} // namespace
