#pragma once
// The bulk-upload CSV that the desktop editors of the two big search-ad
// platforms import: one row per keyword with campaign, ad group, keyword and
// match type (negatives included), as RFC 4180 CSV in UTF-8 with a
// byte-order mark and CR LF line ends.
//
// Google Ads Editor: "Campaign", "Ad group", "Keyword", "Criterion Type"
// with Broad / Phrase / Exact and Negative Broad / Negative Phrase /
// Negative Exact.
// Microsoft Advertising (its bulk file, which the Microsoft Advertising
// Editor imports): "Type", "Status", "Id", "Parent Id", "Campaign",
// "Ad Group", "Client Id", "Modified Time", "Keyword", "Match Type", "Name",
// a "Format Version" row, then rows of type "Keyword" or "Ad Group Negative
// Keyword". That platform has no broad negatives: an unmarked negative is a
// phrase negative there, as its own editor treats one typed without marks.
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"
#include "operations/AdPlatformRules.h"

#include <array>
#include <string>
#include <string_view>

enum class AdPlatformFormat { GoogleAdsEditor, MicrosoftAdvertising };

struct CAdPlatformFormatInfo {
    AdPlatformFormat format;
    std::string_view cliName;        // as the command line names it
    std::u16string_view displayName; // as the export dialog lists it
};
const std::array<CAdPlatformFormatInfo, 2>& AdPlatformFormats();
// The format of that command-line name, or nullptr.
const CAdPlatformFormatInfo* FindAdPlatformFormat(std::string_view cliName);

// The match type given to entries without marks; "From Marks" makes them broad.
enum class UnmarkedMatchType { FromMarks, Broad, Phrase, Exact };

struct CUnmarkedMatchTypeInfo {
    UnmarkedMatchType type;
    std::string_view cliName;
    std::u16string_view displayName;
};
const std::array<CUnmarkedMatchTypeInfo, 4>& UnmarkedMatchTypes();
const CUnmarkedMatchTypeInfo* FindUnmarkedMatchType(std::string_view cliName);

struct CAdPlatformCsvOptions {
    AdPlatformFormat format = AdPlatformFormat::GoogleAdsEditor;
    CString campaign;
    CString adGroup;
    UnmarkedMatchType unmarked = UnmarkedMatchType::FromMarks;
};

// One entry as a row: whether it is negative, its match type, and its
// keyword text with the marks stripped. Quotes give phrase, brackets exact;
// an entry without them takes `unmarked` (broad for "From Marks"); a
// leading "-" makes any of these negative.
struct CCsvKeyword {
    bool negative = false;
    KeywordMatchType type = KeywordMatchType::Broad;
    std::u16string_view keyword; // a view into the entry
};
CCsvKeyword MapKeywordForCsv(std::u16string_view entry, UnmarkedMatchType unmarked);

// The values of the match-type columns of `format` for a row.
struct CCsvMatchColumns {
    std::string_view type;      // Microsoft "Type"; empty for Google
    std::string_view matchType; // Google "Criterion Type", Microsoft "Match Type"
};
CCsvMatchColumns CsvMatchColumns(AdPlatformFormat format, bool negative, KeywordMatchType type);

// Appends one field: quoted, with its quotes doubled, when it holds a comma,
// a quote, a CR or an LF; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view utf8);

// The whole file: byte-order mark, header, one row per entry, CR LF after
// every row ("Converting List..."). False when the user cancelled; `out` is
// then incomplete and must not be written.
bool BuildAdPlatformCsv(CPhraseView entries, const CAdPlatformCsvOptions& options, IProgress& progress,
                        std::string& out);
