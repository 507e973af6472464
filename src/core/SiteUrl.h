#pragma once
// What may be opened as a web address: the rules the program applies before
// it hands an address to the browser.
#include "StringTypes.h"

inline constexpr std::u16string_view kNoUrlSpecifiedText = u"No URL Specified";
inline constexpr std::u16string_view kPpcAdvertisementText = u"Unable to open URL\nIt appears to be a PPC advertisement.";

enum class EUrlVerdict {
    Open,                   // open `address`
    RefusedEmpty,           // show kNoUrlSpecifiedText
    RefusedPpcAdvertisement // show kPpcAdvertisementText
};

struct CPreparedUrl {
    EUrlVerdict verdict = EUrlVerdict::RefusedEmpty;
    CString address; // trimmed, every blank written as "%20"
};

// Trims white space from both ends, refuses an empty address, writes each
// blank as "%20" and refuses click-through addresses of advertising networks.
CPreparedUrl PrepareUrl(std::u16string_view address);

// True for a click-through address of a search-advertising network; the
// tests are substring tests that ignore the case of A-Z.
bool IsPpcAdvertisementUrl(std::u16string_view address);
