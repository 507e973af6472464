#include "UnicodeTables.h"

#include <cstdint>
#include <iterator>

namespace {

struct CUnicodeRecord {
    EGeneralCategory category;
    // Distances to the simple mappings; 0 where a code point maps to itself.
    std::int32_t upper;
    std::int32_t lower;
    std::int32_t title;
};

#include "UnicodeTablesData.inc"

static_assert(std::size(kUnicodeStage1) == ((kMaxCodePoint + 1) >> kUnicodeBlockShift));

const CUnicodeRecord& RecordOf(char32_t cp) {
    static constexpr CUnicodeRecord kOutside{EGeneralCategory::Cn, 0, 0, 0};
    if (cp > kMaxCodePoint) return kOutside;
    constexpr char32_t mask = (char32_t(1) << kUnicodeBlockShift) - 1;
    const std::size_t block = kUnicodeStage1[cp >> kUnicodeBlockShift];
    return kUnicodeRecords[kUnicodeStage2[(block << kUnicodeBlockShift) | (cp & mask)]];
}

char32_t Shifted(char32_t cp, std::int32_t distance) { return char32_t(std::int64_t(cp) + distance); }

} // namespace

EGeneralCategory GeneralCategoryOf(char32_t cp) { return RecordOf(cp).category; }

char32_t SimpleUpperCase(char32_t cp) { return Shifted(cp, RecordOf(cp).upper); }

char32_t SimpleLowerCase(char32_t cp) { return Shifted(cp, RecordOf(cp).lower); }

char32_t SimpleTitleCase(char32_t cp) { return Shifted(cp, RecordOf(cp).title); }

const char* GeneralCategoryName(EGeneralCategory category) {
    static constexpr const char* kNames[] = {"Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl",
                                             "No", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc",
                                             "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn"};
    static_assert(std::size(kNames) == std::size_t(EGeneralCategory::Cn) + 1);
    const auto i = std::size_t(category);
    return i < std::size(kNames) ? kNames[i] : "Cn";
}
