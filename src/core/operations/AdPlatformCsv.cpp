/*
 * Builds the bulk-upload CSV for the two ad-platform editors from a list of keyword entries.
 * MapKeywordForCsv reads each entry's negative sign and quote or bracket marks and applies the
 * choice made for unmarked entries. CsvMatchColumns then turns the negative flag and match type
 * into the format's column values. BuildAdPlatformCsv writes the byte-order mark, the header rows
 * and one row per entry, quoting fields through AppendCsvField. The two static tables map
 * command-line names to enum values and display names.
 */
#include "AdPlatformCsv.h"

#include "CharClass.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";
constexpr std::u16string_view kConvertingListStatus = u"Converting List...";

constexpr std::string_view kGoogleHeader = "Campaign,Ad group,Keyword,Criterion Type";
constexpr std::string_view kMicrosoftHeader =
    "Type,Status,Id,Parent Id,Campaign,Ad Group,Client Id,Modified Time,Keyword,Match Type,Name";
// The bulk file states the version of its schema in the "Name" column.
constexpr std::string_view kMicrosoftFormatVersion = "Format Version,,,,,,,,,,6.0";

// Any type other than Phrase or Exact is named "Broad"; GoogleNegativeName below falls back the
// same way.
std::string_view MatchTypeName(KeywordMatchType type) {
    switch (type) {
    case KeywordMatchType::Phrase: return "Phrase";
    case KeywordMatchType::Exact: return "Exact";
    default: return "Broad";
    }
}

std::string_view GoogleNegativeName(KeywordMatchType type) {
    switch (type) {
    case KeywordMatchType::Phrase: return "Negative Phrase";
    case KeywordMatchType::Exact: return "Negative Exact";
    default: return "Negative Broad";
    }
}

// Each of these four characters would otherwise end or split a CSV field.
bool NeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

} // namespace

const std::array<CAdPlatformFormatInfo, 2>& AdPlatformFormats() {
    static const std::array<CAdPlatformFormatInfo, 2> formats = {{
        {AdPlatformFormat::GoogleAdsEditor, "google", u"Google Ads Editor"},
        {AdPlatformFormat::MicrosoftAdvertising, "microsoft", u"Microsoft Advertising Editor"},
    }};
    return formats;
}

// A linear search over the static array; the returned pointer stays valid for the life of the
// program.
const CAdPlatformFormatInfo* FindAdPlatformFormat(std::string_view cliName) {
    for (const CAdPlatformFormatInfo& info : AdPlatformFormats())
        if (info.cliName == cliName) return &info;
    return nullptr;
}

const std::array<CUnmarkedMatchTypeInfo, 4>& UnmarkedMatchTypes() {
    static const std::array<CUnmarkedMatchTypeInfo, 4> types = {{
        {UnmarkedMatchType::FromMarks, "from-marks", u"From Marks"},
        {UnmarkedMatchType::Broad, "broad", u"Broad"},
        {UnmarkedMatchType::Phrase, "phrase", u"Phrase"},
        {UnmarkedMatchType::Exact, "exact", u"Exact"},
    }};
    return types;
}

const CUnmarkedMatchTypeInfo* FindUnmarkedMatchType(std::string_view cliName) {
    for (const CUnmarkedMatchTypeInfo& info : UnmarkedMatchTypes())
        if (info.cliName == cliName) return &info;
    return nullptr;
}

CCsvKeyword MapKeywordForCsv(std::u16string_view entry, UnmarkedMatchType unmarked) {
    const CKeywordNotation notation = ParseKeywordNotation(entry);
    CCsvKeyword row{notation.negative, notation.type, notation.text};
    // Only Broad means no marks were found. Quotes and brackets give Phrase or Exact, which no
    // unmarked choice overrides, and FromMarks and Broad both leave Broad. For example, "-shoes"
    // with Exact becomes a negative exact row with the keyword "shoes".
    const bool hasMarks = notation.type != KeywordMatchType::Broad;
    if (!hasMarks) {
        switch (unmarked) {
        case UnmarkedMatchType::Phrase: row.type = KeywordMatchType::Phrase; break;
        case UnmarkedMatchType::Exact: row.type = KeywordMatchType::Exact; break;
        default: row.type = KeywordMatchType::Broad; break;
        }
    }
    return row;
}

CCsvMatchColumns CsvMatchColumns(AdPlatformFormat format, bool negative, KeywordMatchType type) {
    // Google carries the negative in the criterion name itself and has no Type column.
    if (format == AdPlatformFormat::GoogleAdsEditor)
        return {{}, negative ? GoogleNegativeName(type) : MatchTypeName(type)};
    if (!negative) return {"Keyword", MatchTypeName(type)};
    // A broad negative is written as a phrase negative. So "-shoes" taken from marks becomes an
    // "Ad Group Negative Keyword" row with the match type "Phrase".
    return {"Ad Group Negative Keyword", MatchTypeName(type == KeywordMatchType::Broad ? KeywordMatchType::Phrase : type)};
}

void AppendCsvField(std::string& out, std::string_view utf8) {
    if (!NeedsQuotes(utf8)) {
        out.append(utf8);
        return;
    }
    // A field holding a quote is wrapped in quotes and each quote inside is doubled: a"b is
    // written as "a""b".
    out.push_back('"');
    for (char c : utf8) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

bool BuildAdPlatformCsv(CPhraseView entries, const CAdPlatformCsvOptions& options, IProgress& progress,
                        std::string& out) {
    out.clear();
    std::string campaign, adGroup;
    // Campaign and ad group are converted and quoted once here, then appended unchanged to every
    // row.
    AppendCsvField(campaign, ToUtf8(options.campaign));
    AppendCsvField(adGroup, ToUtf8(options.adGroup));
    const bool google = options.format == AdPlatformFormat::GoogleAdsEditor;

    // Rows are short: the keyword plus the fixed columns.
    const std::size_t fixed = campaign.size() + adGroup.size() + 48;
    std::size_t guess = 256;
    // The reserve is a guess, not a bound. With a campaign of 5 bytes and an ad group of 4, fixed
    // is 57; two 10-unit entries then add 72 each, so 400 bytes are reserved.
    for (const std::u16string_view e : entries) guess += fixed + e.size() + e.size() / 2;
    out.reserve(guess);

    out.append(kUtf8Bom);
    out.append(google ? kGoogleHeader : kMicrosoftHeader).append(kRowEnd);
    // This row has 11 fields like the header, with its value in the Name column.
    if (!google) out.append(kMicrosoftFormatVersion).append(kRowEnd);

    const std::size_t n = entries.size();
    // An empty list yields only the byte-order mark and the header rows, and no progress is shown.
    if (n == 0) return true;
    std::string keyword;
    CProgressSession session(progress, kConvertingListStatus);
    for (std::size_t i = 0; i < n; ++i) {
        const CCsvKeyword row = MapKeywordForCsv(entries[i], options.unmarked);
        const CCsvMatchColumns columns = CsvMatchColumns(options.format, row.negative, row.type);
        keyword.clear();
        AppendUtf8(keyword, row.keyword);
        if (google) {
            out.append(campaign).push_back(',');
            out.append(adGroup).push_back(',');
            AppendCsvField(out, keyword);
            out.push_back(',');
            out.append(columns.matchType);
        } else {
            // Type, Status, Id, Parent Id, Campaign, Ad Group, Client Id,
            // Modified Time, Keyword, Match Type, Name.
            out.append(columns.type).append(",Active,,,");
            out.append(campaign).push_back(',');
            // Client Id and Modified Time stay empty before the keyword.
            out.append(adGroup).append(",,,");
            AppendCsvField(out, keyword);
            out.push_back(',');
            // The trailing comma leaves the Name field empty, keeping every row at 11 fields.
            out.append(columns.matchType).push_back(',');
        }
        out.append(kRowEnd);
        // A cancel seen at the last entry still returns true, because every row has been written
        // by then.
        if (session.Step(ForwardProgressPos(i, n)) && i + 1 < n) return false;
    }
    return true;
}
