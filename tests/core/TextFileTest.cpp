/*
 * Tests for reading and writing text files. DecodeTextBytes picks UTF-16 (with or without a mark,
 * either byte order), then UTF-8, then Windows-1252, and stops at a zero unit; the encoders are
 * checked by exact bytes. The fixture gives each test a fresh temporary folder, with helpers to
 * drop bytes into a file and read them back. The write tests check that replacing a file leaves no
 * temporary file, and that failures report a reason and keep the existing file. They also check
 * how read-only files and links are treated.
 */
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                (std::string("quillet-textfile-") + info->name() + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are restored first, because one test removes write permission from the
        // folder and remove_all would otherwise fail. Errors are ignored through ec.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    fs::path Put(const std::string& name, const std::string& bytes) {
        const fs::path p = m_dir / name;
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // Put returns.
        std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return p;
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_dir;
};

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string_view text;
};

TEST(TextDecoding, Rules) {
    using namespace std::string_literals;
    // UTF-16 without a mark is recognised from its zero bytes, but scattered zeros read as 8-bit
    // text cut at the first zero. Invalid UTF-8 anywhere switches the whole text to Windows-1252,
    // so the truncated "ab\xC3" keeps "ab". The five undefined Windows-1252 bytes map to the same
    // code points.
    const DecodeCase cases[] = {
        {"UTF-16 with mark", "\xFF\xFE"s + "a\0b\0\xAC\x20"s, u"ab\u20AC"},
        {"UTF-16 stops before half a character", "\xFF\xFE"s + "a\0b\0c"s, u"ab"},
        {"UTF-16 stops at a zero character", "\xFF\xFE"s + "a\0\0\0b\0"s, u"a"},
        {"UTF-16 mark alone", "\xFF\xFE"s, u""},
        {"UTF-16 without mark", "a\0b\0"s, u"ab"},
        {"UTF-16 big-endian with mark", "\xFE\xFF\0a\x20\xAC"s, u"a\u20AC"},
        {"UTF-16 big-endian without mark", "\0a\0\n\0b"s, u"a\nb"},
        {"UTF-8 without mark", "caf\xC3\xA9 \xE2\x82\xAC"s, u"caf\u00E9 \u20AC"},
        {"UTF-8 with mark", "\xEF\xBB\xBF"s + "caf\xC3\xA9"s, u"caf\u00E9"},
        {"UTF-8 four-byte sequence", "\xF0\x9F\x98\x80"s, u"\U0001F600"},
        {"Windows-1252", "\x80 caf\xE9"s, u"\u20AC caf\u00E9"},
        {"Windows-1252 undefined bytes", "\x81\x8D\x8F\x90\x9D"s, u"\u0081\u008D\u008F\u0090\u009D"},
        {"overlong UTF-8 is Windows-1252", "\xC0\xAF"s, u"\u00C0\u00AF"},
        {"encoded surrogate is Windows-1252", "\xED\xA0\x80"s, u"\u00ED\u00A0\u20AC"},
        {"truncated UTF-8 is Windows-1252", "ab\xC3"s, u"ab\u00C3"},
        {"8-bit stops at a zero byte", "ab\0cd"s, u"ab"},
        {"a zero byte here and there is no UTF-16", "a\nb\0c\nd\n"s, u"a\nb"},
        {"empty", ""s, u""},
        {"starts with zero", "\0abc"s, u""},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, DecodeTextBytes(c.bytes));
    }
}

TEST(TextDecoding, Windows1252RoundTripsEveryByteButZero) {
    std::string all;
    // Byte 0 is left out because decoding stops at a zero. Every other byte survives decoding and
    // re-encoding unchanged.
    for (int b = 1; b < 256; ++b) all.push_back(char(b));
    std::string back;
    ASSERT_TRUE(EncodeWindows1252(DecodeWindows1252(all), back));
    EXPECT_EQ(all, back);
    // A character outside Windows-1252 makes the encoder return false.
    EXPECT_FALSE(EncodeWindows1252(u"\u4E2D", back));
}

TEST(TextDecoding, Utf16LeEncodingWithMark) {
    using namespace std::string_literals;
    EXPECT_EQ("\xFF\xFE"s, EncodeUtf16LeWithBom(u""));
    EXPECT_EQ("\xFF\xFE"s + "a\0\r\0\n\0\xAC\x20"s, EncodeUtf16LeWithBom(u"a\r\n\u20AC"));
}

TEST_F(TextFileTest, ReadsFilesAndReportsTheLength) {
    using namespace std::string_literals;
    CString text = u"old";
    // The return value is the decoded length in UTF-16 units, so "café" from five UTF-8 bytes
    // after the mark gives 4.
    EXPECT_EQ(3u, ReadTextFile(Put("u16.txt", "\xFF\xFE"s + "a\0b\0c\0"s), text));
    EXPECT_EQ(u"abc", text);
    EXPECT_EQ(4u, ReadTextFile(Put("u8.txt", "\xEF\xBB\xBF" "caf\xC3\xA9"s), text));
    EXPECT_EQ(u"caf\u00E9", text);
    EXPECT_EQ(2u, ReadTextFile(Put("ansi.txt", "\x80\xE9"s), text));
    EXPECT_EQ(u"\u20AC\u00E9", text);
}

TEST_F(TextFileTest, EmptyFileReadsAsNoText) {
    CString text = u"old";
    EXPECT_EQ(0u, ReadTextFile(Put("empty.txt", ""), text));
    EXPECT_TRUE(text.empty());
    const CFileResult r = ReadTextFileChecked(Put("empty2.txt", ""), text);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.reason.empty());
}

TEST_F(TextFileTest, UnreadablePathsFailAndLeaveTheTargetAlone) {
    CString text = u"kept";
    // A missing file and a folder both fail with a reason and leave the target text as it was.
    EXPECT_EQ(0u, ReadTextFile(m_dir / "missing.txt", text));
    EXPECT_EQ(u"kept", text);
    CFileResult r = ReadTextFileChecked(m_dir / "missing.txt", text);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    r = ReadTextFileChecked(m_dir, text);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ(u"kept", text);
}

TEST_F(TextFileTest, WriteThenReadRoundTripsByteForByte) {
    // The lone surrogate before "x" survives the UTF-16 round trip unchanged.
    const CString text = u"red shoes\r\nblue \u00E9\u20AC\U0001F600\r\n\xD800x\r\n";
    const fs::path p = m_dir / "out.txt";
    ASSERT_TRUE(WriteTextFile(p, text));
    EXPECT_EQ(EncodeUtf16LeWithBom(text), Bytes(p));
    CString back;
    EXPECT_EQ(text.size(), ReadTextFile(p, back));
    EXPECT_EQ(text, back);
    // Replacing an existing file; no temporary file stays behind.
    ASSERT_TRUE(WriteTextFile(p, u"x"));
    EXPECT_EQ(EncodeUtf16LeWithBom(u"x"), Bytes(p));
    // Exactly one entry in the folder shows that the replace left no temporary file.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_dir), fs::directory_iterator{}));
}

// The bytes of each written form; a lone surrogate has no UTF-8 form and
// becomes U+FFFD there. Each form reads back as the text.
TEST_F(TextFileTest, EachEncodingWritesItsBytes) {
    struct Case {
        const char* name;
        ETextFileEncoding encoding;
        std::string bytes;
    };
    const std::u16string_view text = u"gr\u00F6\u00DFe,\U0001F600\r\n";
    const std::string utf8 = "gr\xC3\xB6\xC3\x9F" "e,\xF0\x9F\x98\x80\r\n";
    const std::vector<Case> cases = {
        {"UTF-16 with its mark", ETextFileEncoding::Utf16LeWithBom, EncodeUtf16LeWithBom(text)},
        {"UTF-8", ETextFileEncoding::Utf8, utf8},
        {"UTF-8 with its mark", ETextFileEncoding::Utf8WithBom, "\xEF\xBB\xBF" + utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = m_dir / "out.csv";
        ASSERT_TRUE(WriteTextFileChecked(p, text, c.encoding));
        EXPECT_EQ(Bytes(p), c.bytes);
        CString back;
        ASSERT_TRUE(ReadTextFileChecked(p, back));
        EXPECT_EQ(back, text);
    }
    // The lone surrogate becomes EF BF BD, the UTF-8 form of U+FFFD, after the mark.
    ASSERT_TRUE(WriteTextFileChecked(m_dir / "lone.csv", u"a\xD800", ETextFileEncoding::Utf8WithBom));
    EXPECT_EQ(Bytes(m_dir / "lone.csv"), "\xEF\xBB\xBF" "a\xEF\xBF\xBD");
}

TEST_F(TextFileTest, WriteOverAFolderFailsAndLeavesNothingBehind) {
    const fs::path folderTarget = m_dir / "folder.txt";
    fs::create_directory(folderTarget);
    // Writing onto a folder fails with a reason, the folder stays, and nothing else appears beside
    // it.
    CFileResult r = WriteTextFileChecked(folderTarget, u"x");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_TRUE(fs::is_directory(folderTarget));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_dir), fs::directory_iterator{})); // no temporary left

    // A missing parent folder also makes the write fail.
    EXPECT_FALSE(WriteTextFile(m_dir / "no such folder" / "a.txt", u"x"));
}

#ifdef __linux__
TEST(TextFileWrite, FileInAFolderThatTakesNoNewFilesIsLeftAsItWas) {
    // Nobody, not even the super-user, can create a file in /proc/self, so the
    // write fails before the existing file is touched.
    const fs::path existing = "/proc/self/comm";
    std::string before;
    // Only the first line is compared before and after the refused write.
    std::getline(std::ifstream(existing), before);
    const CFileResult r = WriteTextFileChecked(existing, u"replaced");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    std::string after;
    std::getline(std::ifstream(existing), after);
    EXPECT_EQ(before, after);
}
#endif

// Unix-specific: Windows keeps no write permission on a folder (its
// read-only attribute means nothing there).
#ifndef _WIN32
TEST_F(TextFileTest, WriteWithoutRightsLeavesTheExistingFileIntact) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    const fs::path existing = Put("existing.txt", "keep me");
    // Write permission on the folder is removed just for this call, which must then fail without
    // touching the file. TearDown also restores the owner rights.
    fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::remove);
    const CFileResult r = WriteTextFileChecked(existing, u"new text");
    fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ("keep me", Bytes(existing));
}
#endif

// The folder would allow the rename that replaces it, but the file itself is
// write-protected: it is refused and left as it was, also through a link,
// while a file that only its group or others may write is still replaced.
TEST_F(TextFileTest, WriteProtectedFileIsRefusedAndKept) {
    const fs::path locked = Put("locked.txt", "keep me");
    // The file is readable by everyone and writable by no one. Both the path and a link to it are
    // refused with this exact reason, and the locked file keeps its bytes.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::vector<fs::path> targets{locked};
#ifndef _WIN32 // links need privileges on Windows
    const fs::path link = m_dir / "link.txt";
    fs::create_symlink(locked, link);
    targets.push_back(link);
#endif
    for (const fs::path& target : targets) {
        const CFileResult r = WriteTextFileChecked(target, u"new text");
        EXPECT_FALSE(r.ok) << target;
        EXPECT_EQ("The file is read-only.", r.reason);
        EXPECT_EQ("keep me", Bytes(locked));
    }
    // No temporary file is left behind: the folder holds the file and the link.
    EXPECT_EQ(std::ptrdiff_t(targets.size()), std::distance(fs::directory_iterator(m_dir), fs::directory_iterator{}));

    const fs::path shared = Put("shared.txt", "old");
    // The owner may still write this file, so the write succeeds even though the group may only
    // read. The result is the mark FF FE followed by "x" in UTF-16.
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(WriteTextFileChecked(shared, u"x").ok);
    EXPECT_EQ(std::string("\xFF\xFEx\0", 4), Bytes(shared));
}

TEST(ProgramFolder, EndsWithSeparatorAndHoldsTheProgram) {
    // The folder ends with the platform separator, exists as a directory, and matches
    // GetProgramFolder in UTF-16.
    const fs::path folder = GetProgramFolderPath();
    const std::string s = folder.string();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(char(fs::path::preferred_separator), s.back());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(folder.u16string(), GetProgramFolder());
}

} // namespace
