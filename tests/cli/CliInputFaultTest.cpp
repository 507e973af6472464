// Input the tool must never cut short in silence, whichever way it reads:
// a zero byte or half a UTF-16 character is an error that names the file and
// the byte offset; UTF-16 without a mark or big-endian is read as what it
// is; a file shortened while it is mapped is reported; a list file for
// combine without entries is refused; the memory check keeps to the
// process's own limits.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

using namespace std::string_literals;

std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string out;
    for (char16_t c : text) {
        const char low = char(c & 0xFF), high = char(c >> 8);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

struct FaultCase {
    const char* name;
    std::string bytes;
    std::string fault;    // the end of the message; empty: read in full
    std::string expected; // the entries as UTF-8 lines, when read in full
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const std::u16string kList = u"buy red shoes\ncheap red shoes\n";
const std::string kListLines = "buy red shoes\ncheap red shoes\n";

std::string ManyLinesThenZero() {
    std::string bytes;
    for (int i = 0; i < 2500; ++i) bytes += "abc\n";
    return bytes + '\0' + "tail\n";
}

const FaultCase kFaultCases[] = {
    {"ZeroByte", "a\nb\0c\nd\n"s, "zero byte at byte offset 3 (not text in UTF-8, UTF-16 or Windows-1252)", ""},
    {"ZeroByteAfterUtf8", "caf\xC3\xA9\nb\0c\n"s, "zero byte at byte offset 7", ""},
    {"ZeroByteAfterManyBlocks", ManyLinesThenZero(), "zero byte at byte offset 10000", ""},
    {"Utf16LittleEndianWithoutMark", Utf16(kList, false), "", kListLines},
    {"Utf16BigEndianWithoutMark", Utf16(kList, true), "", kListLines},
    {"Utf16BigEndianWithMark", "\xFE\xFF" + Utf16(kList, true), "", kListLines},
    {"Utf16HalfCharacter", "\xFF\xFE" + Utf16(u"ab\n", false) + "x", "UTF-16 text ends in half a character at byte offset 8",
     ""},
    {"Utf16ZeroCharacter", "\xFF\xFE" + Utf16(u"ab\n", false) + "\0\0"s + Utf16(u"c\n", false),
     "zero character at byte offset 8", ""},
    {"Utf16BigEndianHalfCharacter", Utf16(kList, true) + "x", "half a character at byte offset 60", ""},
};

class InputFaultTest : public testing::TestWithParam<FaultCase> {};

// The file by name, streamed and as a whole list; standard input on a pipe
// in small blocks; and the list file of combine.
TEST_P(InputFaultTest, NamedOrReadInFull) {
    const FaultCase& c = GetParam();
    CTempDir dir;
    const std::string in = dir.File("in.txt"), out = dir.File("out.txt");
    WriteBytes(in, c.bytes);
    WriteBytes(out, "old content");
    struct Way {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string source; // as the message names it
        std::string expected;
    };
    std::string combined;
    for (std::size_t at = 0; at < c.expected.size();) {
        const std::size_t end = c.expected.find('\n', at);
        combined += "x " + c.expected.substr(at, end - at + 1);
        at = end + 1;
    }
    const Way ways[] = {
        {"streamed", {"-i", in, "lowercase"}, "", "'" + in + "'", c.expected},
        {"whole list", {"-i", in, "sort", "asc"}, "", "'" + in + "'", c.expected},
        {"combine", {"combine", " ", in}, "x\n", "'" + in + "'", combined},
        {"written to a file", {"-i", in, "-o", out, "delete-duplicates"}, "", "'" + in + "'", ""},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const CliRun run = RunCli(way.args, way.input);
        if (c.fault.empty()) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            if (way.name != std::string("written to a file")) {
                EXPECT_EQ(run.out, way.expected);
            }
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind("quillet-cli: cannot read " + way.source + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(out), "old content");
    }
    CliSpawn how;
    how.inputOnPipe = true;
    how.env = {"QUILLET_CLI_BLOCK_BYTES=5"};
    const CliRun piped = RunCliHow({"lowercase"}, c.bytes, how);
    if (c.fault.empty()) {
        EXPECT_EQ(piped.exitCode, 0) << piped.err;
        EXPECT_EQ(piped.out, c.expected);
    } else {
        EXPECT_EQ(piped.exitCode, 1);
        EXPECT_EQ(piped.err.rfind("quillet-cli: cannot read standard input: ", 0), 0u) << piped.err;
        EXPECT_NE(piped.err.find(c.fault), std::string::npos) << piped.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputFaultTest, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& row) { return row.param.name; });

TEST(CombineFile, WithoutEntriesIsRefused) {
    for (const std::string& bytes : {""s, "\n\r\n"s, "  \n\t \n"s, "\xFF\xFE \0\n\0"s}) {
        SCOPED_TRACE(bytes);
        CTempDir dir;
        const std::string list = dir.File("b.txt"), out = dir.File("out.txt");
        WriteBytes(list, bytes);
        WriteBytes(out, "old content");
        const CliRun run = RunCli({"-o", out, "combine", " ", list}, "a\n");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "quillet-cli: '" + list + "' has no entries\n");
        EXPECT_EQ(ReadBytes(out), "old content");
    }
}

TEST(CommandLine, IsCheckedWholeBeforeAnyFileIsRead) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"combine", " ", "/nonexistent/b.txt", "ngrams", "2", ""}, "ngrams: K must be an integer, got ''"},
        {{"remove-terms", "@/nonexistent/t.txt", "sort", "up"}, "sort: KEY must be"},
        {{"-i", "/nonexistent/in.txt", "frobnicate"}, "unknown command 'frobnicate'"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args, "a\n");
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

#if !defined(_WIN32)
// A name for an open descriptor is written (or read) through it, at its
// position, as the shell does: the file behind it is never replaced.
TEST(DescriptorNames, WrittenThroughTheDescriptor) {
    struct Case {
        const char* name;
        std::string list;
        std::string script; // $1 the tool, $2 the list, $3 the file the shell writes to
        std::string expected;
    };
    const std::string exported = "\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0"s;
    const Case cases[] = {
        {"between two shell lines", "b\na\n",
         "{ echo HEADER; \"$1\" -i \"$2\" -o /dev/stdout sort asc; echo FOOTER; } > \"$3\"",
         "HEADER\n" + exported + "FOOTER\n"},
        {"appended to a log", "b\na\n", "echo LOG > \"$3\"; \"$1\" -i \"$2\" -o /dev/stdout sort asc >> \"$3\"",
         "LOG\n" + exported},
        {"descriptor three", "b\na\n", "echo LOG > \"$3\"; \"$1\" -i \"$2\" -o /dev/fd/3 sort asc 3>> \"$3\"",
         "LOG\n" + exported},
        {"through /proc", "b\na\n", "{ echo HEADER; \"$1\" -i \"$2\" -o /proc/self/fd/1 sort asc; } > \"$3\"",
         "HEADER\n" + exported},
        {"standard error", "b\na\n", "echo LOG > \"$3\"; \"$1\" -i \"$2\" -o /dev/stderr sort asc 2>> \"$3\"",
         "LOG\n" + exported},
        {"dash is standard output as UTF-8", "b\na\n", "echo LOG > \"$3\"; \"$1\" -i \"$2\" -o - sort asc >> \"$3\"",
         "LOG\na\nb\n"},
        {"standard input read on from where it is", "header\nb\na\n",
         "{ read -r first; \"$1\" sort asc; } < \"$2\" > \"$3\"", "a\nb\n"},
        {"/dev/stdin read on from where it is", "header\nb\na\n",
         "{ read -r first; \"$1\" -i /dev/stdin sort asc; } < \"$2\" > \"$3\"", "a\nb\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempDir dir;
        const std::string list = dir.File("list.txt"), target = dir.File("target.txt"), script = dir.File("run.sh");
        WriteBytes(list, c.list);
        WriteBytes(script, c.script + "\n");
        const std::string command = "sh '" + script + "' '" + QUILLET_CLI_PATH + "' '" + list + "' '" + target + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(ReadBytes(target), c.expected);
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"list.txt", "run.sh", "target.txt"}));
    }
}
#endif

#if defined(__linux__)
// A file shortened by another program while the tool has it mapped: one line
// naming it, status 1, the output file untouched. Runs that need the whole
// list map their input.
TEST(InputFile, ShortenedWhileMappedIsReported) {
    CTempDir dir;
    const std::string in = dir.File("big.txt"), out = dir.File("out.txt");
    {
        std::string block;
        for (int i = 0; i < 4096; ++i) block += "keyword phrase number " + std::to_string(i) + "\n";
        std::ofstream file(in, std::ios::binary);
        for (std::size_t written = 0; written < (std::size_t(48) << 20); written += block.size()) file << block;
    }
    for (const std::vector<std::string>& command : {std::vector<std::string>{"sort", "asc"},
                                                    std::vector<std::string>{"delete-duplicates"}}) {
        SCOPED_TRACE(command[0]);
        WriteBytes(out, "old content");
        bool shortened = false;
        CliSpawn how;
        how.whileRunning = [&](pid_t pid) {
            if (shortened) return;
            std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
            for (std::string line; std::getline(maps, line);)
                if (line.ends_with(" " + in)) {
                    shortened = truncate(in.c_str(), 4096) == 0;
                    return;
                }
        };
        std::vector<std::string> args = {"-i", in, "-o", out};
        args.insert(args.end(), command.begin(), command.end());
        const CliRun run = RunCliHow(args, "", how);
        ASSERT_TRUE(shortened) << "the tool had read the file before it could be shortened";
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "quillet-cli: '" + in + "' changed while being read\n");
        EXPECT_EQ(ReadBytes(out), "old content");
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"big.txt", "out.txt"}));
        // Grown back for the next command.
        std::ofstream(in, std::ios::binary | std::ios::app) << std::string(std::size_t(48) << 20, 'x') + "\n";
    }
}

// Under `ulimit -v` a generator is refused at once, with its count, before
// it tries to make what the limit cannot hold.
TEST(MemoryLimit, ProcessLimitIsPartOfTheBudget) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#endif
    CTempDir dir;
    std::string list;
    // 25M phrases of about 15 characters: near 1 GB even as compact as
    // the lists keep them.
    for (int i = 0; i < 5000; ++i) list += "word" + std::to_string(i) + "\n";
    WriteBytes(dir.File("b.txt"), list);
    CliSpawn how;
    how.shell = "ulimit -v 400000";
    const CliRun run = RunCliHow({"-o", dir.File("out.txt"), "combine", " ", dir.File("b.txt")}, list, how);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("would make 25,000,000 phrases"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("not enough memory"), std::string::npos) << run.err;
}
#endif

} // namespace
