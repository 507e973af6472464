#include "unicode/Utf16.h"

#include <gtest/gtest.h>

namespace {

// No simple case mapping crosses the edge of the Basic Multilingual Plane
// today, so a made-up mapping checks that the walk survives one: 'a' grows
// into a pair, U+10400 shrinks to 'b', everything else stays.
char32_t CrossingMap(char32_t c) {
    if (c == U'a') return 0x1F600;
    if (c == 0x10400) return U'b';
    return c;
}

TEST(MapCodePointsInPlace, MappingsAcrossThePlaneEdge) {
    struct Row {
        const char* name;
        std::u16string in;
        std::size_t begin;
        std::size_t limit;
        std::u16string out;
    };
    const Row rows[] = {
        {"nothing to map", u"xyz", 0, 10, u"xyz"},
        {"grows", u"xay", 0, 10, u"x\U0001F600y"},
        {"shrinks", u"x\U00010400y", 0, 10, u"xby"},
        {"grows and shrinks", u"a\U00010400a", 0, 10, u"\U0001F600b\U0001F600"},
        {"limit counts source units", u"\U00010400aa", 0, 3, u"b\U0001F600a"},
        {"pair starting before the limit converts whole", u"x\U00010400", 0, 2, u"xb"},
        {"pair at the limit stays", u"xy\U00010400", 0, 2, u"xy\U00010400"},
        {"lone surrogates pass", u"\xDC00" u"a\xD800", 0, 10, u"\xDC00\U0001F600\xD800"},
        {"empty", u"", 0, 10, u""},
        {"begins after a head", u"aa\U00010400a", 1, 10, u"a\U0001F600b\U0001F600"},
        {"begin at the limit maps nothing", u"aaa", 2, 2, u"aaa"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::u16string s = r.in;
        MapCodePointsInPlace(s, r.begin, r.limit, CrossingMap);
        EXPECT_EQ(r.out, s);
    }
}

TEST(MapCodePointsInPlace, SeesEachCodePointOnceInOrder) {
    std::u16string s = u"a\U00010428\xD800z";
    std::u32string seen;
    MapCodePointsInPlace(s, 0, s.size(), [&seen](char32_t c) {
        seen.push_back(c);
        return c;
    });
    EXPECT_EQ(std::u32string(U"a\U00010428") + char32_t(0xD800) + U'z', seen);
}

} // namespace
