// What differs most between systems: names and arguments beyond ASCII,
// replacing files the system guards, and the bytes that reach a pipe.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// UTF-8 text as a path, whatever the system's own encoding of names.
fs::path Utf8Path(const std::string& text) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string ReadPath(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WritePath(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Utf16(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    return out;
}

} // namespace

TEST(Portability, NamesAndArgumentsBeyondAscii) {
    CTempDir dir;
    // Latin, Cyrillic, CJK and a character outside the BMP, in the names and
    // in the terms.
    const std::string in = dir.File("Café ключи 鍵.txt"), out = dir.File("résultat 😀.txt");
    const std::string argFile = dir.File("términos.txt");
    WritePath(Utf8Path(in), "crème brûlée\nключ\n");
    WritePath(Utf8Path(argFile), "ключ");
    const CliRun run = RunCli({"-i", in, "-o", out, "replace", "crème", "鍵 😀", "replace", "@" + argFile, "ß"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadPath(Utf8Path(out)), Utf16(u"鍵 😀 brûlée\r\nß\r\n"));
    EXPECT_EQ(dir.List().size(), 3u);

    // A missing name is reported as it was given.
    const CliRun missing = RunCli({"-i", dir.File("où.txt"), "lowercase"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("'" + dir.File("où.txt") + "'"), std::string::npos) << missing.err;
}

TEST(Portability, ReadOnlyFileIsRefusedOrdinaryFileReplaced) {
    CTempDir dir;
    const std::string guarded = dir.File("guarded.txt"), plain = dir.File("plain.txt");
    WriteBytes(guarded, "kept\n");
    WriteBytes(plain, "old content that is longer than the new one\n");
    fs::permissions(guarded, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const CliRun refused = RunCli({"-o", guarded, "lowercase"}, "A\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("cannot write '" + guarded + "'"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadBytes(guarded), "kept\n");

    const CliRun replaced = RunCli({"-o", plain, "lowercase"}, "A\n");
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(ReadBytes(plain), Utf16(u"a\r\n"));
    // Nothing left beside them: the temporary file took the old one's place.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"guarded.txt", "plain.txt"}));
    fs::permissions(guarded, fs::perms::owner_write, fs::perm_options::add);
}

TEST(Portability, LineFeedsThroughAPipeStayAsTheyAre) {
    // Input with CR LF and a lone CR; the output is one LF a line, with no
    // CR added by the system on the way.
    CliSpawn how;
    how.inputOnPipe = true;
    how.outputOnPipe = true;
    const CliRun run = RunCliHow({"sort", "asc"}, "b\r\nc\ra\n\xC3\xA9\n", how);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "a\nb\nc\n\xC3\xA9\n");
}
