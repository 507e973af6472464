/*
 * Tests for preparing a typed address before a site is opened. PrepareUrl trims white space at
 * both ends and writes each inner blank as %20. It refuses empty input and paid click-through
 * addresses, and only for an Open verdict does the prepared address matter. IsPpcAdvertisementUrl
 * is checked on click-through patterns in any letter case.
 */
#include "SiteUrl.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    const char* name;
    std::u16string_view input;
    EUrlVerdict verdict;
    // The address is compared only when the verdict is Open; refused cases leave it empty.
    std::u16string_view address; // for Open
};

TEST(SiteUrl, PrepareUrl) {
    const UrlCase cases[] = {
        {"empty", u"", EUrlVerdict::RefusedEmpty, u""},
        {"blanks only", u"   ", EUrlVerdict::RefusedEmpty, u""},
        {"white space only", u" \t\r\n ", EUrlVerdict::RefusedEmpty, u""},
        {"trimmed", u"  https://www.example.com/  ", EUrlVerdict::Open, u"https://www.example.com/"},
        {"inner blanks", u" https://www.example.com/a b  c ", EUrlVerdict::Open,
         u"https://www.example.com/a%20b%20%20c"},
        {"tab inside kept", u"a\tb", EUrlVerdict::Open, u"a\tb"},
        {"google click-through", u"http://www.google.com/url?sa=t&q=x", EUrlVerdict::RefusedPpcAdvertisement, u""},
        {"ordinary google page", u"http://www.google.com/search?q=x", EUrlVerdict::Open,
         u"http://www.google.com/search?q=x"},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CPreparedUrl prepared = PrepareUrl(c.input);
        EXPECT_EQ(c.verdict, prepared.verdict);
        if (c.verdict == EUrlVerdict::Open) {
            EXPECT_EQ(c.address, prepared.address);
        }
    }
}

TEST(SiteUrl, AdvertisementClickThroughsInAnyLetterCase) {
    struct Case {
        std::u16string_view url;
        bool advert;
    };
    // A click-through needs both a search-engine domain and a marker such as "url?sa=", "pagead",
    // "aclk", "act2.aspx" with "?", or "overture.com" after a "/". Each negative row lacks one of
    // these parts.
    const Case cases[] = {
        {u"http://www.google.com/url?sa=l&ai=x", true},
        {u"HTTP://WWW.GOOGLE.COM/URL?SA=L", true},
        {u"http://googleads.g.doubleclick.net/pagead/x?google.com", true},
        {u"http://www.Google.Com/PageAd/aclk?x", true},
        {u"http://www.google.com/", false},
        {u"http://www.example.com/url?sa=x", false}, // no google domain
        {u"http://g.msn.com/0AD0000/act2.aspx?x", true},
        {u"http://G.MSN.COM/ACT2.ASPX?x", true},
        {u"http://www.msn.com/act2.aspx", false}, // no "?"
        {u"http://rds.yahoo.com/S=1/*-http://www.overture.com/d/x", true},
        {u"http://RDS.YAHOO.COM/x/OVERTURE.COM/y", true},
        {u"http://www.yahoo.com/overture.com", false}, // no "/" after the domain
        {u"http://www.overture.com/x", false},        // no yahoo domain
        {u"https://www.example.com/quillet/go.php?app=quillet&page=more", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url.begin(), c.url.end()));
        EXPECT_EQ(c.advert, IsPpcAdvertisementUrl(c.url));
    }
}

TEST(SiteUrl, BlanksAreReplacedBeforeTheAdvertisementTest) {
    // "url?sa=" split by a blank is not a click-through once written as %20.
    EXPECT_EQ(EUrlVerdict::Open, PrepareUrl(u"http://www.google.com/url? sa=").verdict);
    EXPECT_EQ(EUrlVerdict::RefusedPpcAdvertisement, PrepareUrl(u" http://www.google.com/pagead/ x ").verdict);
}

} // namespace
