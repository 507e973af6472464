/*
 * Checks an address before it goes to the browser: PrepareUrl trims it, refuses an empty one,
 * writes each blank as %20, then asks IsPpcAdvertisementUrl, whose tests fold A-Z on the address
 * side only.
 */
#include "SiteUrl.h"

#include "CharClass.h"

#include <algorithm>

namespace {

// `needle` is lower case ASCII.
bool ContainsIgnoringCase(std::u16string_view haystack, std::u16string_view needle) {
    // Only the haystack is folded, so a needle holding a capital letter could never match.
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                       [](char16_t h, char16_t n) { return FoldAZ(h) == n; }) != haystack.end();
}

} // namespace

bool IsPpcAdvertisementUrl(std::u16string_view address) {
    const auto has = [address](std::u16string_view needle) { return ContainsIgnoringCase(address, needle); };
    // Each network needs both its domain and a click-through part anywhere in the address, in any
    // order; the domain alone passes.
    if (has(u"google.com") && (has(u"pagead/") || has(u"url?sa="))) return true;
    if (has(u"msn.com") && has(u"act2.aspx?")) return true;
    if (has(u"yahoo.com") && has(u"overture.com/")) return true;
    return false;
}

CPreparedUrl PrepareUrl(std::u16string_view address) {
    const std::u16string_view trimmed = TrimWhiteSpace(address);
    if (trimmed.empty()) return {EUrlVerdict::RefusedEmpty, {}};
    CString url;
    url.reserve(trimmed.size());
    for (char16_t c : trimmed) {
        if (c == u' ')
            url += u"%20";
        else
            url.push_back(c);
    }
    // The test runs on the escaped text, and a refusal still carries that text.
    if (IsPpcAdvertisementUrl(url)) return {EUrlVerdict::RefusedPpcAdvertisement, std::move(url)};
    return {EUrlVerdict::Open, std::move(url)};
}
