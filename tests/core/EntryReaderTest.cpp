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

CStringArray Expected(std::string_view bytes) {
    CStringArray entries;
    CQuietProgress quiet;
    SplitTextToArray(DecodeTextBytes(bytes), entries, kEntryDelimiters, quiet);
    return entries;
}

std::string Utf16File(std::u16string_view text) { return EncodeUtf16LeWithBom(text); }

// Entries of ASCII words, two-, three- and four-byte UTF-8 characters and
// runs of every delimiter, so that each kind of piece lands on every
// position relative to small chunks.
std::string MixedUtf8(std::uint32_t seed, int pieces) {
    static const char* const kPieces[] = {"red", " ", "shoes", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x91\x9F",
                                          "\r\n", "\n", "\t", "\r", "\r\n\t\n", "\x01", "x"};
    std::mt19937 rng(seed);
    std::string out;
    for (int i = 0; i < pieces; ++i) out += kPieces[rng() % std::size(kPieces)];
    return out;
}

struct ReadCase {
    const char* name;
    std::string bytes;
};

std::vector<ReadCase> Cases() {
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
        {"utf16 mixed", Utf16File(DecodeTextBytes(mixed))},
    };
}

class EntryReaderTest : public ::testing::TestWithParam<ReadCase> {
protected:
    static fs::path Folder() {
        static const fs::path folder = [] {
            const fs::path p = fs::temp_directory_path() / ("quillet-entryreader-" + std::to_string(std::random_device{}()));
            fs::create_directories(p);
            return p;
        }();
        return folder;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
};

TEST_P(EntryReaderTest, GivesTheEntriesOfTheWholeDecodedText) {
    const ReadCase& c = GetParam();
    const CStringArray expected = Expected(c.bytes);
    CQuietProgress quiet;
    for (const std::size_t chunk : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5), std::size_t(7),
                                    std::size_t(64), kEntryReadChunkBytes}) {
        CStringArray entries = {u"before"};
        EXPECT_TRUE(SplitInputEntries(ClassifyInput(c.bytes), entries, quiet, chunk));
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.front(), u"before");
        EXPECT_EQ(CStringArray(entries.begin() + 1, entries.end()), expected) << "split every " << chunk << " bytes";
    }

    const fs::path path = Folder() / (std::string(c.name) + ".txt");
    std::ofstream(path, std::ios::binary).write(c.bytes.data(), std::streamsize(c.bytes.size()));
    for (const std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(4096), kEntryReadChunkBytes}) {
        CStringArray entries;
        const CEntryReadResult result = ReadFileEntries(path, entries, quiet, chunk);
        EXPECT_EQ(result.outcome, EEntryRead::Done) << result.reason;
        EXPECT_EQ(entries, expected) << "read " << chunk << " bytes at a time";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, EntryReaderTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReadCase>& row) {
                             std::string name = row.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Progress is looked at once a chunk, not once an entry, and a cancel stops
// the split at once with what came before it.
TEST(EntryReaderProgress, ChecksOnceAChunkAndStopsOnCancel) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += "entry " + std::to_string(1000 + i) + "\r\n"; // 12 bytes a line
    const CStringArray all = Expected(bytes);

    CScriptedProgress counting;
    CStringArray entries;
    EXPECT_TRUE(SplitInputEntries(ClassifyInput(bytes), entries, counting, 1200));
    EXPECT_EQ(entries, all);
    EXPECT_EQ(counting.m_checks, 9); // after 1200, 2400, ... 10800 bytes; the end is not a check
    EXPECT_EQ(counting.m_statusTexts, std::vector<std::u16string>{std::u16string(kExtractingDataStatus)});
    EXPECT_FALSE(counting.m_open);

    CScriptedProgress cancelling(3);
    entries.clear();
    EXPECT_FALSE(SplitInputEntries(ClassifyInput(bytes), entries, cancelling, 1200));
    EXPECT_EQ(cancelling.m_checks, 3);
    EXPECT_EQ(entries, CStringArray(all.begin(), all.begin() + 301)); // the check came after entry 301
    EXPECT_FALSE(cancelling.m_open);
}

TEST(EntryReaderFile, SaysWhyAFileCannotBeRead) {
    const fs::path folder = fs::temp_directory_path() / ("quillet-entryreader-fail-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    CQuietProgress quiet;
    CStringArray entries;
    EXPECT_EQ(ReadFileEntries(folder, entries, quiet).reason, "It is a folder, not a file.");
    const CEntryReadResult missing = ReadFileEntries(folder / "missing.txt", entries, quiet);
    EXPECT_EQ(missing.outcome, EEntryRead::Failed);
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_TRUE(entries.empty());
    fs::remove_all(folder);
}

} // namespace
