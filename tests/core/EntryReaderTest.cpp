// The list reader splits entries straight from the bytes of a file; whatever
// the encoding and wherever its reads and progress checks fall, it must give
// exactly the entries of decoding the whole text and splitting it.
#include "EntryReader.h"
#include "ScriptedProgress.h"
#include "TextFile.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Reference entries: the whole input is decoded at once with DecodeTextBytes and then split on
// kEntryDelimiters.
CStringArray Expected(std::string_view bytes) {
    CStringArray entries;
    CQuietProgress quiet;
    SplitTextToArray(DecodeTextBytes(bytes), entries, kEntryDelimiters, quiet);
    return entries;
}

// Little-endian UTF-16 with its byte-order mark, as EncodeUtf16LeWithBom writes it.
std::string Utf16File(std::u16string_view text) { return EncodeUtf16LeWithBom(text); }

// UTF-16 code units in either order, without a byte-order mark.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string out;
    for (char16_t c : text) {
        // Each unit is split into its low and high byte; big-endian writes the high byte first.
        const char low = char(c & 0xFF), high = char(c >> 8);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// Entries of ASCII words, two-, three- and four-byte UTF-8 characters and
// runs of every delimiter, so that each kind of piece lands on every
// position relative to small chunks.
std::string MixedUtf8(std::uint32_t seed, int pieces) {
    static const char* const kPieces[] = {"red", " ", "shoes", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x91\x9F",
                                          "\r\n", "\n", "\t", "\r", "\r\n\t\n", "\x01", "x"};
    std::mt19937 rng(seed);
    std::string out;
    // Each piece is drawn at random from the table, so a given seed gives the same text on every
    // run.
    for (int i = 0; i < pieces; ++i) out += kPieces[rng() % std::size(kPieces)];
    return out;
}

// A named byte string; the name becomes both the test's suffix and the file name.
struct ReadCase {
    const char* name;
    std::string bytes;
};

std::vector<ReadCase> Cases() {
    // One mixed UTF-8 text, with seed 7 and 400 pieces, is reused plain, with a bad byte appended,
    // and re-encoded as UTF-16.
    const std::string mixed = MixedUtf8(7, 400);
    return {
        {"empty", ""},
        {"only delimiters", "\r\n\t\r\n\n"},
        {"ascii lines", "red shoes\r\nblue shoes\r\ngreen\r\n"},
        {"ascii runs and edges", "\t\r\n a \t\tb\r\rc\n\n d \r"},
        {"control characters stay", "a\x01" "b\x0B\x0C\r\n\x7F"},
        {"utf8 with mark", "\xEF\xBB\xBF" "caf\xC3\xA9\nna\xC3\xAFve\n\n"},
        {"utf8 mark alone", "\xEF\xBB\xBF"},
        {"utf8 without mark", "\xE2\x82\xAC 10\r\nx\t\xF0\x9F\x91\x9F\xF0\x9F\x91\x9F"},
        {"utf8 mixed", mixed},
        {"windows-1252", "caf\xE9\r\n\x80 sign\r\n\x81\x8D\x8F\x90\x9D\r\n"},
        {"one bad byte makes it all windows-1252", mixed + "\xFF"},
        {"cut sequence at the end", "caf\xC3\xA9\r\n\xE2\x82"},
        {"cut mark", "\xEF\xBB" "abc"},
        {"zero ends the text", "abc\r\ndef\0ghi\r\n"s},
        {"zero first", "\0abc"s},
        {"zero ends before a bad byte", "caf\xC3\xA9\0\xFF"s},
        {"utf16", Utf16File(u"red shoes\r\n\r\nblue\tgreen \u20AC\r\n")},
        {"utf16 surrogate pairs", Utf16File(u"\U0001F45F\n\U0001F45Fa\U0001F45F\r\n\U0001F45F")},
        {"utf16 unpaired surrogates kept", Utf16File(u"a\xD800\nb\xDC00" u"c")},
        {"utf16 odd byte", Utf16File(u"ab\ncd") + "x"},
        {"utf16 zero ends", Utf16File(u"ab\ncd") + "\0\0ef"s},
        {"utf16 mark alone", "\xFF\xFE"},
        {"utf16 big-endian", "\xFE\xFF" + Utf16Bytes(u"red shoes\r\n\u20AC\tx\n", true)},
        {"utf16 without mark", Utf16Bytes(u"red shoes\r\nblue \u20AC\n", false)},
        {"utf16 big-endian without mark", Utf16Bytes(u"red shoes\r\nblue \u20AC\n", true)},
        {"utf16 mixed", Utf16File(DecodeTextBytes(mixed))},
    };
}

class EntryReaderTest : public ::testing::TestWithParam<ReadCase> {
protected:
    // The folder is made once, on first use, under the temporary directory with a random suffix,
    // and every case writes its file into it.
    static fs::path Folder() {
        static const fs::path folder = [] {
            const fs::path p = fs::temp_directory_path() / ("quillet-entryreader-" + std::to_string(std::random_device{}()));
            fs::create_directories(p);
            return p;
        }();
        return folder;
    }
    static void TearDownTestSuite() {
        // remove_all gets an error_code, so a failed cleanup does not throw out of the suite's
        // teardown.
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
};

TEST_P(EntryReaderTest, GivesTheEntriesOfTheWholeDecodedText) {
    const ReadCase& c = GetParam();
    const CStringArray expected = Expected(c.bytes);
    CQuietProgress quiet;
    // Chunks of one to seven bytes cut multi-byte sequences, marks and code unit pairs at every
    // position; 64 and kEntryReadChunkBytes cover larger reads.
    for (const std::size_t chunk : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5), std::size_t(7),
                                    std::size_t(64), kEntryReadChunkBytes}) {
        // The array starts with one entry, so the check below shows that split entries are
        // appended after it rather than replacing it.
        CStringArray entries = {u"before"};
        // The split gets the classified input directly and returns true for every case here, those
        // with a fault included, since the quiet progress never cancels.
        EXPECT_TRUE(SplitInputEntries(ClassifyInput(c.bytes), entries, quiet, chunk));
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.front(), u"before");
        EXPECT_EQ(CStringArray(entries.begin() + 1, entries.end()), expected) << "split every " << chunk << " bytes";
    }

    const fs::path path = Folder() / (std::string(c.name) + ".txt");
    // The bytes are written unchanged in binary mode, so the file reader sees exactly the case's
    // input.
    std::ofstream(path, std::ios::binary).write(c.bytes.data(), std::streamsize(c.bytes.size()));
    // A file whose text has a fault is not read at all, and says where.
    const CInputText text = ClassifyInput(c.bytes);
    for (const std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(4096), kEntryReadChunkBytes}) {
        CStringArray entries;
        const CEntryReadResult result = ReadFileEntries(path, entries, quiet, chunk);
        // For a faulted input the reason must name the offset that ClassifyInput found, and
        // nothing more is checked for that chunk size.
        if (text.fault != ETextFault::None) {
            EXPECT_EQ(result.outcome, EEntryRead::Failed);
            EXPECT_NE(result.reason.find("at byte offset " + std::to_string(text.faultOffset)), std::string::npos)
                << result.reason;
            continue;
        }
        // Otherwise every chunk size must give the reference entries.
        EXPECT_EQ(result.outcome, EEntryRead::Done) << result.reason;
        EXPECT_EQ(entries, expected) << "read " << chunk << " bytes at a time";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, EntryReaderTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReadCase>& row) {
                             // Test parameter names may hold only letters, digits and underscores,
                             // so every other character of the case name becomes '_'.
                             std::string name = row.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// How an input is taken: its encoding, found from a mark or from where the
// zero bytes of its first block fall, and the fault that stops it, with
// where it is in the file.
TEST(TextClassification, EncodingAndFault) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        ETextFault fault;
        std::size_t offset;
    };
    const std::u16string list = u"buy red shoes\ncheap red shoes\n";
    // Offsets count from the start of the file, mark included: after the three-byte UTF-8 mark,
    // "a" takes byte 3 and the zero sits at 4; after the two-byte UTF-16 mark, "a" and the line
    // feed take two bytes each, so the zero character or the lone odd byte starts at 6. A zero
    // byte at offset 5000 is still reported, and the eight bytes of the UTF-32 case are taken as
    // little-endian UTF-16 with the first zero pair at 2.
    const Case cases[] = {
        {"zero byte in 8-bit text", "a\nb\0c\nd\n"s, TextEncoding::Utf8, ETextFault::ZeroByte, 3},
        {"zero byte at the end", "abc\0"s, TextEncoding::Utf8, ETextFault::ZeroByte, 3},
        {"zero byte after a line end", "ab\n\0"s, TextEncoding::Utf8, ETextFault::ZeroByte, 3},
        {"zero byte alone", "\0"s, TextEncoding::Utf8, ETextFault::ZeroByte, 0},
        {"padded with zeros", "list\n" + std::string(100, '\0'), TextEncoding::Utf8, ETextFault::ZeroByte, 5},
        {"zero after the UTF-8 mark", "\xEF\xBB\xBF" "a\0"s, TextEncoding::Utf8, ETextFault::ZeroByte, 4},
        {"zero byte past the first block", std::string(5000, 'a') + '\0', TextEncoding::Utf8, ETextFault::ZeroByte,
         5000},
        {"UTF-16 little-endian without mark", Utf16Bytes(list, false), TextEncoding::Utf16Le, ETextFault::None, 0},
        {"UTF-16 big-endian without mark", Utf16Bytes(list, true), TextEncoding::Utf16Be, ETextFault::None, 0},
        {"UTF-16 big-endian with mark", "\xFE\xFF" + Utf16Bytes(list, true), TextEncoding::Utf16Be,
         ETextFault::None, 0},
        {"one word of UTF-16 without mark", Utf16Bytes(u"shoes", false), TextEncoding::Utf16Le, ETextFault::None, 0},
        {"Cyrillic UTF-16 without mark", Utf16Bytes(u"\u043A\u0443\u043F\u0438\u0442\u044C \u0441\u0443\u043C\u043A\u0443\r\n"
                                                    u"\u0434\u0435\u0448\u0435\u0432\u043E\r\n", false),
         TextEncoding::Utf16Le, ETextFault::None, 0},
        {"Chinese UTF-16 without mark", Utf16Bytes(u"\u4E00\u53CC\u978B\n\u4E00\u4EF6\u8863\u670D\n", false),
         TextEncoding::Utf16Le, ETextFault::None, 0},
        {"UTF-32 is no UTF-16", "a\0\0\0\n\0\0\0"s, TextEncoding::Utf16Le, ETextFault::ZeroCharacter, 2},
        {"UTF-16 zero character", "\xFF\xFE" "a\0\n\0\0\0b\0"s, TextEncoding::Utf16Le, ETextFault::ZeroCharacter, 6},
        {"UTF-16 half a character", "\xFF\xFE" "a\0\n\0b"s, TextEncoding::Utf16Le, ETextFault::HalfCharacter, 6},
        {"big-endian half a character", "\xFE\xFF\0a\0"s, TextEncoding::Utf16Be, ETextFault::HalfCharacter, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CInputText text = ClassifyInput(c.bytes);
        EXPECT_EQ(text.encoding, c.encoding);
        EXPECT_EQ(text.fault, c.fault);
        // The offset is compared only when a fault is expected.
        if (c.fault != ETextFault::None) {
            EXPECT_EQ(text.faultOffset, c.offset);
        }
    }
    // Read as what it is, the big-endian list has the entries of the other order.
    EXPECT_EQ(Expected(Utf16Bytes(list, true)), (CStringArray{u"buy red shoes", u"cheap red shoes"}));
    EXPECT_EQ(Expected(Utf16Bytes(list, false)), (CStringArray{u"buy red shoes", u"cheap red shoes"}));
}

// The window's import names the fault and its place, and reads nothing.
TEST(EntryReaderFile, RefusesTextWithAFault) {
    // A random suffix keeps the file name from clashing with other runs.
    const fs::path path = fs::temp_directory_path() / ("quillet-entryreader-zero-" + std::to_string(std::random_device{}()));
    std::ofstream(path, std::ios::binary) << "a\nb\0c\nd\n"s;
    CQuietProgress quiet;
    CStringArray entries;
    const CEntryReadResult result = ReadFileEntries(path, entries, quiet);
    EXPECT_EQ(result.outcome, EEntryRead::Failed);
    // The reason names the fault, its offset and the encodings tried, in one sentence.
    EXPECT_EQ(result.reason, "The text cannot be read: zero byte at byte offset 3 (not text in UTF-8, UTF-16 or "
                             "Windows-1252).");
    EXPECT_TRUE(entries.empty());
    // A failed checked read leaves the target string as it was.
    CString text = u"kept";
    EXPECT_FALSE(ReadTextFileChecked(path, text).ok);
    EXPECT_EQ(text, u"kept");
    fs::remove(path);
}

// Progress is looked at once a chunk, not once an entry, and a cancel stops
// the split at once with what came before it.
TEST(EntryReaderProgress, ChecksOnceAChunkAndStopsOnCancel) {
    std::string bytes;
    // Numbers from 1000 to 1999 keep every line the same length, 12000 bytes in all.
    for (int i = 0; i < 1000; ++i) bytes += "entry " + std::to_string(1000 + i) + "\r\n"; // 12 bytes a line
    const CStringArray all = Expected(bytes);

    CScriptedProgress counting;
    CStringArray entries;
    // Chunks of 1200 bytes split the 12000 bytes into ten chunks.
    EXPECT_TRUE(SplitInputEntries(ClassifyInput(bytes), entries, counting, 1200));
    EXPECT_EQ(entries, all);
    EXPECT_EQ(counting.m_checks, 9); // after 1200, 2400, ... 10800 bytes; the end is not a check
    EXPECT_EQ(counting.m_statusTexts, std::vector<std::u16string>{std::u16string(kExtractingDataStatus)});
    EXPECT_FALSE(counting.m_open);

    CScriptedProgress cancelling(3);
    entries.clear();
    // SplitInputEntries returns false when cancelled, and the entries read so far are kept.
    EXPECT_FALSE(SplitInputEntries(ClassifyInput(bytes), entries, cancelling, 1200));
    EXPECT_EQ(cancelling.m_checks, 3);
    EXPECT_EQ(entries, CStringArray(all.begin(), all.begin() + 301)); // the check came after entry 301
    // Progress is closed after a cancel as well.
    EXPECT_FALSE(cancelling.m_open);
}

TEST(EntryReaderFile, SaysWhyAFileCannotBeRead) {
    const fs::path folder = fs::temp_directory_path() / ("quillet-entryreader-fail-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    CQuietProgress quiet;
    CStringArray entries;
    // A folder given as the path fails with a reason of its own.
    EXPECT_EQ(ReadFileEntries(folder, entries, quiet).reason, "It is a folder, not a file.");
    const CEntryReadResult missing = ReadFileEntries(folder / "missing.txt", entries, quiet);
    EXPECT_EQ(missing.outcome, EEntryRead::Failed);
    // For a missing file the reason is the system's message, and nothing is added to the entries.
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_TRUE(entries.empty());
    fs::remove_all(folder);
}

} // namespace
