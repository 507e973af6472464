// The byte paths against the core: every command with a byte path, under
// arguments of every kind, gives on a generated table of entries exactly what
// the core's operation gives on the same entries as UTF-16; whole blocks of
// mixed entries (ASCII, non-ASCII, surrogate pairs at the 256-unit cut) in
// every input encoding give what decoding the whole text and running the
// core gives.
#include "Args.h"
#include "ByteKernels.h"
#include "CharClass.h"
#include "EntryBlock.h"
#include "TextFile.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A command line's commands, converted as the tool converts them.
std::vector<CliCommand> Parse(std::vector<std::string> args) {
    // ParseCommandLine takes a whole argv, program name first; the pointers point into args, which
    // lives until the function returns.
    std::vector<const char*> argv{"quillet-cli"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return ParseCommandLine(int(argv.size()), argv.data()).commands;
}

// What the core makes of the entries: each command's handler on the list.
CStringArray CoreResult(const std::vector<CliCommand>& commands, CStringArray entries) {
    // The core path: the entries fill a fresh list, every command's handler runs on it in
    // command-line order, and the resulting phrases are read back.
    CKeywordListModel list;
    list.FillUnrecorded(std::move(entries));
    // The item count is refreshed after filling and before any handler runs.
    list.RefreshItemCount();
    CQuietProgress progress;
    // The handlers get a progress object that reports nothing and stderr as their error stream.
    CommandContext context{list, progress, stderr};
    for (const CliCommand& c : commands)
        c.spec->run(context, c.args);
    return list.Phrases().ToArray();
}

// Narrow copies each UTF-16 unit into one char and Widen does the reverse, so the pair keeps only
// ASCII text as it was, which is all the kernel test passes through them.
std::string Narrow(const CString& s) {
    return std::string(s.begin(), s.end());
}
CString Widen(std::string_view s) {
    return CString(s.begin(), s.end());
}

// One LF after every entry, the last one included; an empty entry becomes an empty line.
std::string ToLines(const CStringArray& entries) {
    std::string lines;
    for (const CString& e : entries)
        lines += Narrow(e) + "\n";
    return lines;
}

// Splits at each LF, so input ending with LF gives no extra empty entry after it: "a\n\n" gives
// "a" and "". ToLines followed by FromLines gives back any list of entries without an LF.
CStringArray FromLines(std::string_view lines) {
    CStringArray entries;
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find('\n', start);
        entries.push_back(Widen(lines.substr(start, end - start)));
        start = end + 1;
    }
    return entries;
}

// ASCII entries of every shape the commands care about: words and terms,
// runs of blanks, quotes, brackets, plus signs, the other white space, case,
// repeats, and lengths around the 256-unit heads and cuts; no LF, as lines
// hold none.
CStringArray AsciiEntries() {
    CStringArray entries = {
        u"",
        u" ",
        u"  ",
        u"cheap",
        u"shoes",
        u"red shoes",
        u"cheap red shoes",
        u"shoes cheap shoes",
        u"  buy  cheap   shoes ",
        u"\"Blue Shoes\"",
        u"[red shoes]",
        u"+red +shoes sale",
        u"+",
        u"++a+",
        u"'x'`",
        u";[\"]",
        u"red, shoes; cheap",
        u"Cheap Red SHOES",
        u"cHEAP sHOES",
        u"balloon bookkeeper",
        u"aabb",
        u"aaaa",
        u"ee e",
        u"x\ty",
        u"\tcheap\r",
        u"a\vb",
        u"\fred\v",
        u"a \v b",
        u"abc\r",
        u"cheapcheap",
        u"shoesshoes",
        u"redred red",
        u"s",
        u"  +  ",
        u"e+e",
        u"-red shoes",
        u"-",
        u"--[x]",
        u" -x",
    };
    // For each length n around the 256-unit mark: n letters, n − 2 letters followed by blanks and
    // words, a long middle word, a word inside long runs of blanks, and a bracketed run. For n =
    // 256, the second of these holds 254 'b' followed by "  c  d", 260 units in all.
    for (std::size_t n : {254, 255, 256, 257, 300, 600}) {
        entries.push_back(CString(n, u'a'));
        entries.push_back(CString(n - 2, u'b') + u"  c  d");
        entries.push_back(u"cheap " + CString(n, u'e') + u" shoes");
        entries.push_back(CString(n / 2, u' ') + u"word" + CString(n / 2, u' '));
        entries.push_back(u"[" + CString(n, u'x') + u"]");
    }
    // A fixed seed keeps the 3000 random entries the same on every run, so a failing index names
    // the same entry again.
    std::mt19937 rng(7);
    const CString alphabet = u"abcehoprsABCS  +\"[]';`,\t\r\v\f";
    const CString words[] = {u"cheap", u"shoes", u"red", u"buy", u"e", u"ee", u"  "};
    for (int i = 0; i < 3000; ++i) {
        CString e;
        // About one entry in eight draws a length up to 319, and the rest up to 29. Whole words
        // are appended, so an entry can end a few units past its length, and a length of 0 gives
        // an empty entry.
        const std::size_t length = rng() % 8 == 0 ? rng() % 320 : rng() % 30;
        while (e.size() < length) {
            if (rng() % 3 == 0)
                e += words[rng() % 7];
            else
                e += alphabet[rng() % alphabet.size()];
        }
        entries.push_back(e);
    }
    return entries;
}

// One row of the kernel table: a test name, the arguments of a single command, and whether
// MakeRunCommands should give that command a kernel.
struct KernelCase {
    const char* name;
    std::vector<std::string> args;
    bool bytePath = true; // false: these arguments must go through the core
};

// Makes gtest print the row's name in failure messages instead of its raw bytes.
void PrintTo(const KernelCase& c, std::ostream* os) {
    *os << c.name;
}

// Twelve terms, "cheap" twice, with a two-word term, a lone quote and a semicolon among them.
std::string ManyTerms() {
    return "zz\ncheap\nshoes\nred\nee\nab\nba\nsale\nx y\ncheap\n\"\n;";
}

// Rows marked false expect no kernel: add-start text holding an LF or non-ASCII text, and a
// replace whose result holds either. An add-start of 120 'q' followed by non-ASCII text still
// expects one.
const KernelCase kKernelCases[] = {
    {"Lowercase", {"lowercase"}},
    {"Uppercase", {"uppercase"}},
    {"FirstUpper", {"first-upper"}},
    {"RemoveChar", {"remove-chars", "e"}},
    {"RemoveCharsWithBlankAndPlus", {"remove-chars", "e+ \t"}},
    {"RemoveCharsNonAsciiOnly", {"remove-chars", "\xC3\xA9"}},
    {"RemoveCharsMixed", {"remove-chars", "e\xE2\x82\xAC"}},
    {"RemoveCharsLineFeedOnly", {"remove-chars", "\n"}},
    {"RemoveCharsSetTooLong", {"remove-chars", std::string(1000, 'e')}},
    {"RemoveTerms", {"remove-terms", "cheap\nshoes"}},
    {"RemoveTermsOverlapping", {"remove-terms", "ee\ne"}},
    {"RemoveTermsNonAscii", {"remove-terms", "caf\xC3\xA9"}},
    {"CollapseSpaces", {"collapse-spaces"}},
    {"CollapseChars", {"collapse-chars"}},
    {"TrimChars", {"trim-chars", " \"[]"}},
    {"TrimCharsOtherWhiteSpace", {"trim-chars", "\v\f\r\t"}},
    {"TrimCharsNonAscii", {"trim-chars", "\xC3\xA9"}},
    {"PhraseMatch", {"phrase-match"}},
    {"ExactMatch", {"exact-match"}},
    {"BroadMatch", {"broad-match"}},
    {"AddStart", {"add-start", "buy "}},
    {"AddStartEmpty", {"add-start", ""}},
    {"AddStartCutTo120", {"add-start", std::string(130, 'q')}},
    {"AddStartLineFeed", {"add-start", "x\ny"}, false},
    {"AddStartNonAscii", {"add-start", "\xC3\xA9 "}, false},
    {"AddStartNonAsciiPastCut", {"add-start", std::string(120, 'q') + "\xC3\xA9"}},
    {"AddEnd", {"add-end", " now"}},
    {"AddEndEmpty", {"add-end", ""}},
    {"AddEndTab", {"add-end", "\t"}},
    {"Replace", {"replace", "shoes", "boots"}},
    {"ReplaceWithNothing", {"replace", "e", ""}},
    {"ReplaceOverlapping", {"replace", "ee", "e"}},
    {"ReplaceGrowing", {"replace", "s", "ss"}},
    {"ReplaceBlanks", {"replace", "  ", " "}},
    {"ReplaceEmptyFind", {"replace", "", "x"}},
    {"ReplaceNonAsciiFind", {"replace", "\xC3\xA9", "e"}},
    {"ReplaceLineFeedFind", {"replace", "a\nb", "x"}},
    {"ReplaceNonAsciiResult", {"replace", "e", "\xC3\xA9"}, false},
    {"ReplaceLineFeedResult", {"replace", "e", "\n"}, false},
    {"DeleteTermsStart", {"delete-terms", "start", "cheap\nred"}},
    {"DeleteTermsEnd", {"delete-terms", "end", "shoes"}},
    {"DeleteTermsEndRepeated", {"delete-terms", "end", "e"}},
    {"DeleteTermsMiddle", {"delete-terms", "middle", "shoes\ne"}},
    {"DeleteTermsAnywhere", {"delete-terms", "anywhere", "cheap"}},
    {"DeleteTermsAnywhereTwo", {"delete-terms", "anywhere", "cheap\n+"}},
    {"DeleteTermsNonAscii", {"delete-terms", "anywhere", "\xC3\xA9"}},
    {"DeleteTermsNoTerm", {"delete-terms", "anywhere", "\n\t"}},
    {"DeleteManyTermsStart", {"delete-terms", "start", ManyTerms()}},
    {"DeleteManyTermsEnd", {"delete-terms", "end", ManyTerms()}},
    {"DeleteManyTermsMiddle", {"delete-terms", "middle", ManyTerms()}},
    {"DeleteManyTermsAnywhere", {"delete-terms", "anywhere", ManyTerms()}},
    {"DeleteWordsLess", {"delete-words", "less", "2"}},
    {"DeleteWordsExactly", {"delete-words", "exactly", "1"}},
    {"DeleteWordsExactlyNone", {"delete-words", "exactly", "0"}},
    {"DeleteWordsMore", {"delete-words", "more", "3"}},
    {"DeleteWordsMoreNegative", {"delete-words", "more", "-1"}},
    {"DeleteWordsLessHuge", {"delete-words", "less", "2147483647"}},
    {"Negative", {"negative"}},
};

class KernelTest : public testing::TestWithParam<KernelCase> {};

TEST_P(KernelTest, SameAsCoreOnAsciiEntries) {
    const KernelCase& c = GetParam();
    const std::vector<CliCommand> commands = Parse(c.args);
    // Each row must parse into exactly one command, so run[0] below is that command.
    ASSERT_EQ(commands.size(), 1u);
    const std::vector<CRunCommand> run = MakeRunCommands(commands);
    // The kernel's presence must match the row, so a command that gains or loses its byte path
    // fails here; rows without a kernel stop after this check.
    ASSERT_EQ(run[0].kernel != nullptr, c.bytePath);
    if (!run[0].kernel)
        return;

    const CStringArray entries = AsciiEntries();
    const std::string lines = ToLines(entries);
    CByteBuffer out, scratch;
    // The whole ASCII table goes through the kernel as one run of lines.
    const bool changed = run[0].kernel->Apply(lines, out, scratch);
    // When Apply returns false, out is not read and the input entries count as the byte path's
    // result.
    const CStringArray bytes = changed ? FromLines(out.View()) : entries;
    const CStringArray core = CoreResult(commands, entries);
    ASSERT_EQ(bytes.size(), core.size());
    for (std::size_t i = 0; i < core.size(); ++i) {
        ASSERT_EQ(bytes[i], core[i]) << "entry " << i;
    }
    // A false return also claims that the core leaves every entry as it was, so that claim is
    // checked against the core's output.
    if (!changed) {
        EXPECT_EQ(core, entries) << "the kernel said nothing changes";
    }
}

// The fourth argument names each test after its row, for example
// Commands/KernelTest.SameAsCoreOnAsciiEntries/Lowercase.
INSTANTIATE_TEST_SUITE_P(Commands, KernelTest, testing::ValuesIn(kKernelCases),
                         [](const testing::TestParamInfo<KernelCase>& row) { return row.param.name; });

// Entries beyond ASCII: Latin-1 letters (which Windows-1252 holds too),
// the euro sign, surrogate pairs, and pairs cut at 256 units by the heads
// and cuts of the commands.
CStringArray MixedEntries(bool windows1252) {
    CStringArray entries = AsciiEntries();
    // Keeps 400 of the ASCII entries: the 39 fixed ones, the 30 built around 256 units and the
    // first 331 random ones.
    entries.resize(400);
    const CStringArray wide = {
        u"caf\u00E9 shoes", u"\u00C9T\u00C9  cheap", u"\u20AC 5 red shoes", u"na\u00EFve  +cheap",
        u"[\u00E9]",        u"\"\u00FCber\"",        u"\u00E9\u00E9\u00E9", u"cheap \u00E9",
    };
    const CStringArray beyond = {
        u"emoji \U0001F600 cheap",
        u"\U0001F600\U0001F600 red",
        CString(255, u'a') + u"\U0001F600 shoes",
        CString(254, u' ') + u"\U0001F600\U0001F600",
        u"[" + CString(254, u'x') + u"\U0001F600]",
    };
    std::mt19937 rng(11);
    CStringArray mixed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Runs of several of each kind, so that blocks hold several segments.
        mixed.push_back(entries[i]);
        // About one ASCII entry in five is followed by one to three of the wide entries.
        if (rng() % 5 == 0) {
            for (int k = 0, n = int(rng() % 3) + 1; k < n; ++k)
                mixed.push_back(wide[rng() % wide.size()]);
        }
        // Surrogate pairs have no Windows-1252 form, so they are left out of that list; Encode
        // expects EncodeWindows1252 to succeed.
        if (!windows1252 && rng() % 9 == 0)
            mixed.push_back(beyond[rng() % beyond.size()]);
    }
    // Empty entries cannot come from a file.
    std::erase(mixed, CString());
    return mixed;
}

// The entries as a text file: every kind of delimiter run between them.
std::string Encode(const CStringArray& entries, TextEncoding encoding) {
    // The separator follows the entry index: entry 1 is followed by CR LF, entry 3 by an empty
    // line in CR LF form, and entry 6 by LF again. The last entry gets a separator too.
    const CString separators[] = {u"\n", u"\r\n", u"\t", u"\r\n\r\n", u"\r", u"\n\t\n"};
    CString text;
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += entries[i] + separators[i % 6];
    switch (encoding) {
    case TextEncoding::Utf16Le:
        return EncodeUtf16LeWithBom(text);
    case TextEncoding::Utf16Be: {
        // The big-endian text gets a mark as well, and each unit is written high byte first.
        std::string out = "\xFE\xFF";
        for (char16_t c : text) out += {char(c >> 8), char(c & 0xFF)};
        return out;
    }
    case TextEncoding::Utf8:
        return ToUtf8(text);
    case TextEncoding::Windows1252: {
        std::string out;
        // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion can only be used in a
        // function returning void; a failure is reported and the output is still returned.
        EXPECT_TRUE(EncodeWindows1252(text, out));
        return out;
    }
    }
    // Reached only for an encoding value outside the four cases.
    return {};
}

struct BlockCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(BlockTest, SameAsCoreOnWholeText) {
    const std::vector<CliCommand> commands = Parse(GetParam().args);
    const std::vector<CRunCommand> run = MakeRunCommands(commands);
    for (TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Windows1252, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        const std::string file = Encode(MixedEntries(encoding == TextEncoding::Windows1252), encoding);
        const CInputText input = ClassifyInput(file);
        // The block path splits by input.encoding, so the classifier must name the encoding the
        // file was written in before the results are compared.
        ASSERT_EQ(input.encoding, encoding);
        CStringArray decoded;
        // The reference decodes the whole file, tokenizes it on kEntryDelimiters and runs the core
        // handlers on the result.
        TokenizeText(DecodeTextBytes(file), decoded, kEntryDelimiters);
        const CStringArray expected = CoreResult(commands, decoded);

        CEntryBlock block;
        // The whole input is split into one block, and each command of the line runs on it in
        // order. The third argument is true only for the NoCommand row.
        block.Split(input.encoding, input.bytes, commands.empty());
        for (const CRunCommand& c : run)
            block.Run(c);
        const CStringArray got = block.Entries();
        // int(encoding) tags each failure with the enum's value, so the four encodings can be told
        // apart.
        ASSERT_EQ(got.size(), expected.size()) << int(encoding);
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i], expected[i]) << int(encoding) << " entry " << i;
        }
    }
}

// Non-ASCII arguments make each command meet non-ASCII entries and terms inside a block. The
// broad-plus row runs a command without a kernel through the core within a block.
const BlockCase kBlockCases[] = {
    {"NoCommand", {}},
    {"Lowercase", {"lowercase"}},
    {"FirstUpper", {"first-upper"}},
    {"RemoveChars", {"remove-chars", "e\xC3\xA9"}},
    {"RemoveTerms", {"remove-terms", "cheap\n\xC3\xA9"}},
    {"CollapseSpaces", {"collapse-spaces"}},
    {"CollapseChars", {"collapse-chars"}},
    {"TrimChars", {"trim-chars", " [\"\xC3\xA9"}},
    {"PhraseMatch", {"phrase-match"}},
    {"ExactMatch", {"exact-match"}},
    {"BroadMatch", {"broad-match"}},
    {"BroadPlusHasNoBytePath", {"broad-plus", "red cheap \xC3\xA9t\xC3\xA9"}},
    {"AddStart", {"add-start", "buy "}},
    {"AddEndNonAscii", {"add-end", " \xC3\xA0 vendre"}},
    {"Replace", {"replace", "e", "ee"}},
    {"ReplaceNonAscii", {"replace", "\xC3\xA9", "e"}},
    {"DeleteTermsAnywhere", {"delete-terms", "anywhere", "cheap\n\xE2\x82\xAC"}},
    {"DeleteTermsEnd", {"delete-terms", "end", "shoes\n\xC3\xA9"}},
    {"DeleteManyTermsMiddle", {"delete-terms", "middle", ManyTerms() + "\n\xC3\xA9"}},
    {"DeleteWordsMore", {"delete-words", "more", "2"}},
    {"DeleteWordsExactly", {"delete-words", "exactly", "1"}},
    // Entries change kind on the way (non-ASCII text added, then cut or
    // removed), filters run between transforms.
    {"ChainAddFilterWrap", {"add-end", " \xC3\xA9", "delete-terms", "anywhere", "cheap", "exact-match"}},
    {"ChainWrapRemoveDelete", {"phrase-match", "remove-chars", "\"\xC3\xA9", "delete-words", "less", "2"}},
    {"ChainBroadPlusThenBytes", {"broad-plus", "shoes", "uppercase", "delete-terms", "start", "+"}},
    {"ChainNegativeAfterNonAsciiAdded", {"add-start", "\xC3\xA9 ", "negative", "phrase-match", "negative"}},
};

// Named after the rows as well, for example Commands/BlockTest.SameAsCoreOnWholeText/Replace.
INSTANTIATE_TEST_SUITE_P(Commands, BlockTest, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<BlockCase>& row) { return row.param.name; });

} // namespace
