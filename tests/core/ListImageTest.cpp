#include "store/Crc32c.h"
#include "store/ListImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Join(const CListImage& image) {
    std::string bytes = image.Header();
    for (const std::string& chunk : image.text) bytes += chunk;
    return bytes + image.extra;
}

std::string Encode(const CStringArray& phrases, const std::vector<std::uint8_t>& flags) {
    return Join(EncodeListImage(phrases, flags));
}

void PutLe(std::string& bytes, std::size_t at, std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// Rewrites a header field and seals the header again, as a crafted file would.
std::string WithHeaderField(std::string bytes, std::size_t at, std::uint64_t v, int size) {
    PutLe(bytes, at, v, size);
    PutLe(bytes, 44, Crc32c(bytes.data(), 44), 4);
    return bytes;
}

TEST(Crc32c, KnownValues) {
    const std::string zeros(32, '\0'), ones(32, '\xFF');
    std::string ascending(32, '\0');
    for (int i = 0; i < 32; ++i) ascending[std::size_t(i)] = char(i);
    EXPECT_EQ(Crc32c(""), 0u);
    EXPECT_EQ(Crc32c("123456789"), 0xE3069283u);
    EXPECT_EQ(Crc32c(zeros), 0x8A9136AAu);
    EXPECT_EQ(Crc32c(ones), 0x62A8AB43u);
    EXPECT_EQ(Crc32c(ascending), 0x46DD794Eu);
    // Continuing a running value gives the value of the whole, at any split.
    const std::string text = "The quick brown fox jumps over the lazy dog, twice over.";
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(Crc32c(text.substr(cut), Crc32c(text.substr(0, cut))), Crc32c(text)) << cut;
}

struct RoundTripCase {
    const char* name;
    CStringArray phrases;
    std::vector<std::uint8_t> flags;
};
void PrintTo(const RoundTripCase& row, std::ostream* os) { *os << row.name; }

class ListImageRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ListImageRoundTrip, ComesBackExactly) {
    const RoundTripCase& c = GetParam();
    const std::string bytes = Encode(c.phrases, c.flags);
    CPhraseStore phrases;
    std::vector<std::uint8_t> flags;
    ASSERT_EQ(DecodeListImage(bytes, phrases, flags), ListImageError::None);
    EXPECT_EQ(phrases, c.phrases);
    EXPECT_EQ(flags, c.flags);
}

CString Repeat(char16_t c, std::size_t n) { return CString(n, c); }

INSTANTIATE_TEST_SUITE_P(
    Lists, ListImageRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", {}, {}},
        RoundTripCase{"Plain", {u"red shoes", u"buy red shoes online"}, {0, 1}},
        RoundTripCase{"TabsAndLineBreaksInside", {u"a\tb", u"line\r\nbreak", u"\n", u"\r"}, {1, 0, 1, 0}},
        RoundTripCase{"EmptyAndNulPhrases", {u"", CString(1, u'\0'), u"x"}, {0, 1, 0}},
        RoundTripCase{"TwoThreeAndFourByteForms", {u"caf\u00E9 \u20AC", u"\U0001F600 smile", u"\uFFFF"}, {1, 1, 1}},
        // Unpaired surrogates are not UTF-8, but a list read from a damaged
        // UTF-16 file may hold them; they must come back as they were.
        RoundTripCase{"UnpairedSurrogates",
                      {CString(1, char16_t(0xD800)), CString(1, char16_t(0xDC00)) + u"x",
                       u"a" + CString(1, char16_t(0xDBFF)), CString{char16_t(0xDC00), char16_t(0xD800)}},
                      {0, 1, 0, 1}},
        RoundTripCase{"LengthsNeedingLongerPrefixes", {Repeat(u'a', 127), Repeat(u'b', 128), Repeat(u'\u20AC', 6000)},
                      {1, 0, 1}},
        RoundTripCase{"FlagsAcrossByteBoundaries",
                      {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13", u"14", u"15",
                       u"16", u"17"},
                      {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ListImageBuilder, SlicesGiveTheSameImageAsOnePass) {
    CStringArray phrases;
    std::vector<std::uint8_t> flags;
    for (int i = 0; i < 1000; ++i) {
        phrases.push_back(u"phrase " + CString(std::size_t(i % 40), u'\u00E9'));
        flags.push_back(std::uint8_t(i % 3 == 0));
    }
    const std::string whole = Encode(phrases, flags);
    for (std::size_t slice : {std::size_t(1), std::size_t(7), std::size_t(999), std::size_t(5000)}) {
        CListImageBuilder builder(phrases.size());
        int calls = 0;
        while (!builder.Add(phrases, flags, slice)) ++calls;
        EXPECT_EQ(calls, int((phrases.size() + slice - 1) / slice) - 1) << slice;
        EXPECT_EQ(Join(builder.Take()), whole) << slice;
    }
}

TEST(ListImageBuilder, RowsTheArrayLostStillGiveAWholeImage) {
    // The list shrank between two slices: the image stays readable (the
    // caller throws it away when it learns of the change).
    CStringArray phrases = {u"a", u"b", u"c", u"d"};
    CListImageBuilder builder(phrases.size());
    builder.Add(phrases, {}, 2);
    phrases.resize(1);
    EXPECT_TRUE(builder.Add(phrases, {}, 10));
    CPhraseStore back;
    std::vector<std::uint8_t> flags;
    ASSERT_EQ(DecodeListImage(Join(builder.Take()), back, flags), ListImageError::None);
    EXPECT_EQ(back, (CStringArray{u"a", u"b", u"", u""}));
}

struct DamageCase {
    const char* name;
    std::string (*damage)(std::string bytes);
    ListImageError expected;
};
void PrintTo(const DamageCase& row, std::ostream* os) { *os << row.name; }

class ListImageDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ListImageDamage, IsRefusedWithItsReason) {
    const std::string good = Encode({u"red shoes", u"blue shoes", u"\u20AC sale"}, {1, 0, 1});
    const std::string bad = GetParam().damage(good);
    CPhraseStore phrases = {u"left over"};
    std::vector<std::uint8_t> flags = {1};
    EXPECT_EQ(DecodeListImage(bad, phrases, flags), GetParam().expected);
    EXPECT_TRUE(phrases.empty());
    EXPECT_TRUE(flags.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ListImageDamage,
    ::testing::Values(
        DamageCase{"EmptyFile", [](std::string) { return std::string(); }, ListImageError::Truncated},
        DamageCase{"CutInsideMagic", [](std::string b) { return b.substr(0, 5); }, ListImageError::Truncated},
        DamageCase{"CutInsideHeader", [](std::string b) { return b.substr(0, 30); }, ListImageError::Truncated},
        DamageCase{"CutInsidePhrases", [](std::string b) { return b.substr(0, 55); }, ListImageError::Truncated},
        DamageCase{"CutInsideBitmap", [](std::string b) { return b.substr(0, b.size() - 1); },
                   ListImageError::Truncated},
        DamageCase{"BytesAppended", [](std::string b) { return b + "x"; }, ListImageError::Damaged},
        DamageCase{"PhraseByteFlipped",
                   [](std::string b) {
                       b[50] ^= 0x20;
                       return b;
                   },
                   ListImageError::Damaged},
        DamageCase{"BitmapBitFlipped",
                   [](std::string b) {
                       b.back() ^= 0x02;
                       return b;
                   },
                   ListImageError::Damaged},
        DamageCase{"HeaderByteFlipped",
                   [](std::string b) {
                       b[20] ^= 0x01;
                       return b;
                   },
                   ListImageError::Damaged},
        DamageCase{"SomeOtherFile", [](std::string) { return std::string("red shoes\r\nblue shoes\r\n"); },
                   ListImageError::NotAStore},
        DamageCase{"NewerVersion", [](std::string b) { return WithHeaderField(b, 8, 2, 4); },
                   ListImageError::NewerVersion},
        // Every version seals its first 44 bytes: a version field that
        // changed without its seal is damage, not a newer program.
        DamageCase{"VersionFieldDamaged",
                   [](std::string b) {
                       b[8] ^= 0x04;
                       return b;
                   },
                   ListImageError::Damaged},
        DamageCase{"NewerVersionCutInsideHeader",
                   [](std::string b) { return WithHeaderField(b, 8, 7, 4).substr(0, 40); },
                   ListImageError::Truncated},
        DamageCase{"VersionZero", [](std::string b) { return WithHeaderField(b, 8, 0, 4); },
                   ListImageError::Damaged},
        DamageCase{"WindowStateInsteadOfList", [](std::string) { return Join(EncodeWindowStateImage(3)); },
                   ListImageError::WrongKind},
        // Sealed headers that lie about sizes: refused before anything is
        // allocated from them.
        DamageCase{"HugePhraseSection", [](std::string b) { return WithHeaderField(b, 24, ~0ull - 10, 8); },
                   ListImageError::Truncated},
        DamageCase{"HugeBitmap", [](std::string b) { return WithHeaderField(b, 32, ~0ull, 8); },
                   ListImageError::Truncated},
        DamageCase{"MorePhrasesThanBytes", [](std::string b) { return WithHeaderField(b, 16, 1ull << 40, 8); },
                   ListImageError::Damaged}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ListImage, SealedSectionsThatTheWriterNeverMakesAreRefused) {
    // The checksums fit, the content does not: only what the writer makes
    // is accepted, so that an accepted image is exactly its list's encoding.
    struct Crafted {
        const char* name;
        std::string text;
        std::string bitmap;
    };
    const Crafted cases[] = {
        {"LengthPastTheSection", std::string("\x7F" "ab\x02" "cd", 6), std::string(1, '\0')},
        {"NotUtf8", std::string("\x02" "a\xFF" "\x02" "cd", 6), std::string(1, '\0')},
        {"LengthWithATrailingZeroGroup", std::string("\x82\x00" "ab\x02" "cd", 7), std::string(1, '\0')},
        {"PairAsTwoHalves", std::string("\x06\xED\xA0\x80\xED\xB0\x80\x02" "cd", 10), std::string(1, '\0')},
        {"FlagPastTheLastRow", std::string("\x02" "ab\x02" "cd", 6), std::string(1, '\x04')},
    };
    for (const Crafted& c : cases) {
        CListImage image = EncodeListImage(CStringArray{u"ab", u"cd"}, {0, 0});
        image.text = {c.text};
        image.extra = c.bitmap;
        CPhraseStore phrases;
        std::vector<std::uint8_t> flags;
        EXPECT_EQ(DecodeListImage(Join(image), phrases, flags), ListImageError::Damaged) << c.name;
    }
}

TEST(ListImage, TheEntriesBeforeTheCutOfATruncatedImageAreSaved) {
    const CStringArray phrases = {u"red shoes", u"", u"\u20AC sale", u"\U0001F600", CString(300, u'x'), u"last"};
    const std::string whole = Encode(phrases, {1, 1, 1, 1, 1, 1});
    // Where each entry's bytes end.
    std::vector<std::size_t> ends;
    std::size_t at = kListImageHeaderSize;
    for (const CString& p : phrases) {
        const std::size_t bytes = Encode({p}, {0}).size() - kListImageHeaderSize - 1;
        ends.push_back(at += bytes);
    }
    for (std::size_t cut = kListImageHeaderSize; cut < whole.size(); ++cut) {
        CPhraseStore part = {u"left over"};
        std::uint64_t declared = 0;
        ASSERT_TRUE(DecodeTruncatedListImage(whole.substr(0, cut), part, &declared)) << cut;
        const std::size_t expected = std::size_t(std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin());
        ASSERT_EQ(part, CStringArray(phrases.begin(), phrases.begin() + std::ptrdiff_t(expected))) << cut;
        EXPECT_EQ(declared, phrases.size());
    }
    // Anything but a sound header of a list cut short gives nothing.
    const std::string notCut[] = {whole, whole.substr(0, kListImageHeaderSize - 1),
                                  WithHeaderField(whole, 8, 2, 4).substr(0, 60), Join(EncodeWindowStateImage(1)),
                                  [&] {
                                      std::string b = whole.substr(0, 60);
                                      b[20] ^= 1;
                                      return b;
                                  }()};
    for (const std::string& bytes : notCut) {
        CPhraseStore part = {u"left over"};
        EXPECT_FALSE(DecodeTruncatedListImage(bytes, part)) << bytes.size();
        EXPECT_TRUE(part.empty());
    }
}

TEST(ListImage, WindowStateRoundTrip) {
    for (int tab : {0, 5}) {
        int back = -1;
        ASSERT_EQ(DecodeWindowStateImage(Join(EncodeWindowStateImage(tab)), back), ListImageError::None);
        EXPECT_EQ(back, tab);
    }
    int back = -1;
    EXPECT_EQ(DecodeWindowStateImage(Encode({u"x"}, {0}), back), ListImageError::WrongKind);
}

} // namespace
