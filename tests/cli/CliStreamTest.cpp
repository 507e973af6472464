// Block streaming gives exactly what processing the whole list gives: every
// command that streams, and a few chains, run both ways on the fixtures and
// on generated inputs of several blocks in every encoding; plus which runs
// stream at all and how the input's encoding is decided.
#include "CliRunner.h"

#include "Args.h"
#include "Commands.h"
#include "Streaming.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// QUILLET_CLI_NO_STREAM=1 forces the whole-list path; QUILLET_CLI_BLOCK_BYTES
// sets the block size (1: a block boundary after every entry; only for small
// inputs, as every block pays the fixed costs of each command).
const std::vector<std::string> kWholeList = {"QUILLET_CLI_NO_STREAM=1"};
const std::vector<std::string> kTinyBlocks = {"QUILLET_CLI_BLOCK_BYTES=1"};
const std::vector<std::string> kOddBlocks = {"QUILLET_CLI_BLOCK_BYTES=4093"};

std::string Utf16Le(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    return out;
}

// Phrases of every shape the commands care about (case, blanks, quotes,
// brackets, plus signs, repeats, terms, non-ASCII up to four-byte UTF-8),
// separated by every kind of delimiter run; about `bytes` long.
std::string GeneratedUtf8(std::size_t bytes) {
    const char* const phrases[] = {
        "Cheap Red SHOES",   "  buy  cheap   shoes ", "[red shoes]",     "\"Blue Shoes\"",
        "+red +shoes sale",  "balloon bookkeeper",    "caf\xC3\xA9 noir", "\xE2\x82\xAC 5 shoes",
        "emoji \xF0\x9F\x98\x80 x", "shoes",           "red, shoes; cheap", "a",
        "iPhone case t-shirt", "cheapest flights",    "shoes red",        "x  +  y",
    };
    const char* const separators[] = {"\n", "\r\n", "\t", "\r\n\r\n", "\r", "\n\t\n"};
    std::string out;
    for (std::size_t i = 0; out.size() < bytes; ++i)
        out += std::string(phrases[i % 16]) + std::to_string(i % 7 == 0 ? i : i % 3) + separators[i % 6];
    return out;
}

struct NamedInput {
    std::string name;
    std::string bytes;
    bool small = false; // small enough for a block boundary after every entry
    bool fault = false; // a zero character: every way of reading stops at it with the same message
};

const std::vector<NamedInput>& Inputs() {
    static const std::vector<NamedInput> inputs = [] {
        std::vector<NamedInput> v;
        for (const char* f : {"utf16le.txt", "utf8-bom.txt", "cp1252.txt", "lone-surrogate.txt"})
            v.push_back({f, ReadBytes(Fixture(f)), true});
        v.push_back({"generated small", GeneratedUtf8(3000), true});
        // Several default blocks of UTF-8.
        const std::string big = GeneratedUtf8(700'000);
        v.push_back({"generated UTF-8", big});
        v.push_back({"generated UTF-8 with byte-order mark", "\xEF\xBB\xBF" + big});
        // One byte at the very end that is not UTF-8: the whole input is
        // Windows-1252, also the blocks long before it.
        v.push_back({"generated Windows-1252", big + "caf\xE9\n"});
        // A zero in the middle of the input, blocks after the first.
        v.push_back({"generated with zero byte", big.substr(0, 300'001) + std::string(1, '\0') + big, false, true});
        // UTF-16 with a lone surrogate and a zero character.
        std::u16string wide;
        for (int i = 0; wide.size() < 300'000; ++i)
            wide += u"Caf\u00E9 \u20AC \"Red\" [shoes] \xD800 x\r\n+cheap  shoes\t" + std::u16string(std::size_t(i % 5), u'e');
        v.push_back({"generated UTF-16", Utf16Le(wide)});
        v.push_back({"generated UTF-16 with zero", Utf16Le(wide.substr(0, 150'001) + u'\0' + wide), false, true});
        return v;
    }();
    return inputs;
}

struct StreamCase {
    const char* name;
    std::vector<std::string> args;
    bool everyInputOnWindows = false;
};

// The inputs a row runs on. The Windows build is tested under Wine, where
// every start of the tool costs about half a second and a row of this table
// starts thirty: there a row takes the small generated input alone (blocks
// on threads, every delimiter, non-ASCII) unless it is marked to take every
// input. The commands and the cutting into blocks are the same code on every
// system and run on every input in the native build; reading and writing,
// which differ, are checked on every input by the marked rows (no command,
// and a chain of commands) and by the tests below (also the comma form).
std::vector<const NamedInput*> InputsFor([[maybe_unused]] const StreamCase& c) {
    std::vector<const NamedInput*> inputs;
    for (const NamedInput& input : Inputs()) {
#if defined(_WIN32)
        if (!c.everyInputOnWindows && input.name != "generated small") continue;
#endif
        inputs.push_back(&input);
    }
    return inputs;
}

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class StreamingTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamingTest, SameResultAsWholeList) {
    const StreamCase& c = GetParam();
    for (const NamedInput* in : InputsFor(c)) {
        const NamedInput& input = *in;
        const CliRun whole = RunCliWithEnv(kWholeList, c.args, input.bytes);
        ASSERT_EQ(whole.exitCode, input.fault ? 1 : 0) << input.name << ": " << whole.err;
        for (const auto& env : {std::vector<std::string>{}, input.small ? kTinyBlocks : kOddBlocks}) {
            const CliRun streamed = RunCliWithEnv(env, c.args, input.bytes);
            EXPECT_EQ(streamed.exitCode, whole.exitCode) << input.name;
            EXPECT_EQ(streamed.err, whole.err) << input.name;
            // Blocks before the fault may have been written.
            if (input.fault) continue;
            // Not EXPECT_EQ: the outputs are large.
            EXPECT_TRUE(streamed.out == whole.out)
                << input.name << (env.empty() ? "" : " with " + env[0]) << ": " << streamed.out.size() << " bytes, "
                << whole.out.size() << " expected";
        }
    }
}

const StreamCase kStreamCases[] = {
    {"NoCommand", {}, true},
    {"Lowercase", {"lowercase"}},
    {"Uppercase", {"uppercase"}},
    {"FirstUpper", {"first-upper"}},
    {"Replace", {"replace", "shoes", "boots"}},
    {"ReplaceWithEmpty", {"replace", "e", ""}},
    {"RemoveChars", {"remove-chars", "e[\xE2\x82\xAC"}},
    {"RemoveTerms", {"remove-terms", "cheap\nbuy"}},
    {"CollapseSpaces", {"collapse-spaces"}},
    {"CollapseChars", {"collapse-chars"}},
    {"TrimChars", {"trim-chars", "\"[]+ 0"}},
    {"PhraseMatch", {"phrase-match"}},
    {"ExactMatch", {"exact-match"}},
    {"BroadMatch", {"broad-match"}},
    {"BroadPlus", {"broad-plus", "red, shoes"}},
    {"AddStart", {"add-start", "buy "}},
    {"AddEnd", {"add-end", " online"}},
    {"DeleteTermsStart", {"delete-terms", "start", "shoes\nCheap"}},
    {"DeleteTermsEnd", {"delete-terms", "end", "1"}},
    {"DeleteTermsMiddle", {"delete-terms", "middle", "shoes"}},
    {"DeleteTermsAnywhere", {"delete-terms", "anywhere", "cheap"}},
    {"DeleteWordsLess", {"delete-words", "less", "2"}},
    {"DeleteWordsExactly", {"delete-words", "exactly", "3"}},
    {"DeleteWordsMore", {"delete-words", "more", "3"}},
    {"ChainBroadPlusFilterWrap", {"broad-plus", "red", "delete-words", "more", "2", "phrase-match"}},
    {"ChainCleanAddDelete", {"remove-chars", "e", "add-end", " x", "delete-terms", "anywhere", "sx", "uppercase"}, true},
    {"ChainCommaForm", {"--comma", "trim-chars", "[]", "collapse-spaces", "first-upper"}},
};

INSTANTIATE_TEST_SUITE_P(Commands, StreamingTest, testing::ValuesIn(kStreamCases),
                         [](const testing::TestParamInfo<StreamCase>& row) { return row.param.name; });

// A block boundary after every entry, also on the large inputs where the
// native build affords it; under Wine, where each block's hand-off between
// threads goes through the Wine server, a large input with tiny blocks takes
// minutes, so there the large inputs are cut at an odd size instead.
const std::vector<std::string>& TinyBlocksWhereAffordable([[maybe_unused]] const NamedInput& input) {
#if defined(_WIN32)
    if (!input.small) return kOddBlocks;
#endif
    return kTinyBlocks;
}

TEST(Streaming, OutputFileSameAsWholeList) {
    CTempDir dir;
    for (const NamedInput& input : Inputs()) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"add-end", " sale", "exact-match"}, std::vector<std::string>{"--comma"}}) {
            std::vector<std::string> whole = {"-o", dir.File("whole.txt")}, streamed = {"-o", dir.File("streamed.txt")};
            whole.insert(whole.end(), args.begin(), args.end());
            streamed.insert(streamed.end(), args.begin(), args.end());
            const int status = input.fault ? 1 : 0;
            ASSERT_EQ(RunCliWithEnv(kWholeList, whole, input.bytes).exitCode, status);
            ASSERT_EQ(RunCliWithEnv(TinyBlocksWhereAffordable(input), streamed, input.bytes).exitCode, status);
            EXPECT_TRUE(ReadBytes(dir.File("whole.txt")) == ReadBytes(dir.File("streamed.txt"))) << input.name;
        }
    }
}

TEST(Streaming, SameOutputFromPipeAndFile) {
    // Several blocks of input, read from a file (mapped), from standard
    // input on a file and from standard input on a pipe that delivers it in
    // small parts; blocks on four threads.
    const std::vector<std::string> threads = {"QUILLET_CLI_THREADS=4"};
    CTempDir dir;
    for (const NamedInput& input : Inputs()) {
        if (input.small) continue;
        WriteBytes(dir.File("list.txt"), input.bytes);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{}, std::vector<std::string>{"remove-chars", "e", "delete-terms", "anywhere", "cheap"}}) {
            const CliRun whole = RunCliWithEnv(kWholeList, args, input.bytes);
            ASSERT_EQ(whole.exitCode, input.fault ? 1 : 0) << input.name;
            std::vector<std::string> fromFile = {"-i", dir.File("list.txt")};
            fromFile.insert(fromFile.end(), args.begin(), args.end());
            const CliRun file = RunCliWithEnv(threads, fromFile);
            const CliRun standardInput = RunCliWithEnv(threads, args, input.bytes);
            const CliRun pipe = RunCliFromPipe(args, input.bytes);
            for (const CliRun* run : {&file, &standardInput, &pipe}) {
                EXPECT_EQ(run->exitCode, whole.exitCode) << input.name;
                if (input.fault) {
                    // The same place, whichever way the input came.
                    EXPECT_TRUE(run->err.ends_with(whole.err.substr(whole.err.find(": zero")))) << run->err;
                    continue;
                }
                EXPECT_TRUE(run->out == whole.out) << input.name << ": " << run->out.size() << " bytes, "
                                                   << whole.out.size() << " expected";
            }
        }
    }
}

TEST(Streaming, OnlyPerEntryCommandsStream) {
    const std::set<std::string_view> perEntry = {
        "delete-terms", "delete-words", "remove-chars", "remove-terms", "collapse-spaces", "collapse-chars",
        "trim-chars",   "phrase-match", "exact-match",  "broad-match",  "broad-plus",      "add-start",
        "add-end",      "replace",      "lowercase",    "uppercase",    "first-upper",     "negative"};
    for (const CommandSpec& spec : CommandTable()) {
        CliOptions options;
        options.commands.push_back({&spec, {}});
        EXPECT_EQ(CanStream(options), perEntry.count(spec.name) == 1) << spec.name;
        // One command that needs the whole list is enough to stop streaming.
        options.commands.insert(options.commands.begin(), {FindCommand("lowercase"), {}});
        EXPECT_EQ(CanStream(options), perEntry.count(spec.name) == 1) << spec.name;
    }
    CliOptions none;
    EXPECT_TRUE(CanStream(none));
    none.highlighted = true;
    EXPECT_FALSE(CanStream(none));
    // The CSV is made of the whole list.
    CliOptions csv;
    csv.csv = CAdPlatformCsvOptions{};
    EXPECT_FALSE(CanStream(csv));
}

TEST(Streaming, EncodingDecidedOverWholeInput) {
    using E = TextEncoding;
    struct Case {
        std::string bytes;
        E encoding;
        std::string text;
    };
    const std::string nonUtf8Late = std::string(200'000, 'a') + "\n\xE9";
    const Case cases[] = {
        {"", E::Utf8, ""},
        {"ab\n", E::Utf8, "ab\n"},
        {"\xEF\xBB\xBF" "caf\xC3\xA9", E::Utf8, "caf\xC3\xA9"},
        {"\xEF\xBB\xBF" "caf\xE9", E::Windows1252, "caf\xE9"},
        {nonUtf8Late, E::Windows1252, nonUtf8Late},
        {std::string(200'000, 'a') + "\xC3", E::Windows1252, std::string(200'000, 'a') + "\xC3"},
        {std::string("a\0\xE9", 3), E::Utf8, "a"},
        {"\xFF\xFE" "a", E::Utf16Le, ""},
        {std::string("\xFF\xFE" "a\0b\0\0\0c\0", 10), E::Utf16Le, std::string("a\0b\0", 4)},
        {std::string("\xFF\xFE" "\0\x01", 4), E::Utf16Le, std::string("\0\x01", 2)},
    };
    for (const Case& c : cases) {
        const CInputText in = ClassifyInput(c.bytes);
        EXPECT_EQ(in.encoding, c.encoding) << c.bytes.size();
        EXPECT_TRUE(in.bytes == c.text) << c.bytes.size();
    }
}

TEST(Streaming, ProgressBarByInputBytes) {
    const std::optional<CliRun> terminal =
        RunCliWithTerminal({"--progress", "lowercase", "phrase-match"}, GeneratedUtf8(600'000));
    if (!terminal) GTEST_SKIP() << "no pseudo-terminal on this system";
    EXPECT_EQ(terminal->exitCode, 0);
    for (const char* shown : {"  0% Extracting Data...", "% Changing Case...", "% Wrapping Data..."})
        EXPECT_NE(terminal->err.find(shown), std::string::npos) << shown << " in " << terminal->err;
    EXPECT_TRUE(terminal->err.ends_with("\r\x1b[K")) << terminal->err;
}

} // namespace
