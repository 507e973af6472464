// Blocks processed on several threads are written in input order, whatever
// order they finish in; a failing block stops the run at its place; and a
// streamed run gives the whole-list result with a block boundary at every
// byte of its input, with the thread pool on.
#include "Args.h"
#include "CharClass.h"
#include "CliRunner.h"
#include "EntryBlock.h"
#include "OrderedBlocks.h"
#include "Streaming.h"
#include "TextFile.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace {

struct Piece {
    std::size_t begin = 0, end = 0;
};

// Blocks of 1 to 23 units and processing times from 0 to 300 microseconds,
// both fixed by the block's start, so every run mixes the finishing order.
std::size_t CutAt(std::size_t begin, std::size_t total) { return std::min(total, begin + 1 + (begin * 7919) % 23); }

void Pause(std::size_t begin) { std::this_thread::sleep_for(std::chrono::microseconds((begin * 104729) % 300)); }

// Takes the blocks of [0, total) in turn; `failAt` (a block start) makes
// taking that block throw, as a read error would.
struct CPieceTaker {
    std::size_t total;
    std::size_t failAt = std::size_t(-1);
    std::size_t next = 0;
    bool operator()(Piece& piece) {
        if (next >= total) return false;
        if (next == failAt) throw std::runtime_error("cannot read");
        piece = {next, CutAt(next, total)};
        next = piece.end;
        return true;
    }
};

// The block start just before `at`.
std::size_t BlockStartBefore(std::size_t at, std::size_t total) {
    std::size_t start = 0;
    for (std::size_t b = 0; b < at; b = CutAt(b, total)) start = b;
    return start;
}

TEST(OrderedBlocks, WrittenInOrderWhateverOrderTheyFinish) {
    constexpr std::size_t kTotal = 3000;
    for (unsigned threads : {1u, 2u, 4u, 7u}) {
        std::vector<Piece> written;
        std::atomic<int> waiting{0};
        int mostWaiting = 0;
        COrderedBlocks<Piece> blocks(threads, CPieceTaker{kTotal});
        blocks.Run(
            [&](Piece& piece) {
                Pause(piece.begin);
                ++waiting;
            },
            [&](Piece& piece) {
                written.push_back(piece);
                mostWaiting = std::max(mostWaiting, waiting--);
            });
        std::size_t at = 0;
        for (const Piece& p : written) {
            ASSERT_EQ(p.begin, at) << threads << " threads";
            at = p.end;
        }
        EXPECT_EQ(at, kTotal);
        // No worker runs more than a ring of slots ahead of the writing.
        EXPECT_LE(mostWaiting, int(2 * std::max(threads, 1u)));
    }
}

TEST(OrderedBlocks, FailureStopsTheRunAtItsBlock) {
    // A block that fails while processed, and one that cannot be taken:
    // every block before it is written, none after it.
    constexpr std::size_t kTotal = 2000;
    const std::size_t failing = BlockStartBefore(1000, kTotal);
    for (bool failInTake : {false, true}) {
        for (unsigned threads : {1u, 4u}) {
            std::vector<Piece> written;
            CPieceTaker taker{kTotal};
            if (failInTake) taker.failAt = failing;
            COrderedBlocks<Piece> blocks(threads, taker);
            EXPECT_THROW(blocks.Run(
                             [&](Piece& piece) {
                                 Pause(piece.begin);
                                 if (piece.begin == failing) throw std::runtime_error("block failed");
                             },
                             [&](Piece& piece) { written.push_back(piece); }),
                         std::runtime_error);
            ASSERT_FALSE(written.empty());
            EXPECT_EQ(written.back().end, failing) << threads << " threads";
        }
    }
}

std::vector<CliCommand> Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"quillet-cli"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return ParseCommandLine(int(argv.size()), argv.data()).commands;
}

// The whole-list result: the text decoded whole, the core's operations, the
// entries encoded in one go.
std::string WholeListOutput(const std::string& file, const std::vector<CliCommand>& commands, OutputFormat format) {
    CKeywordListModel list;
    CStringArray entries;
    TokenizeText(DecodeTextBytes(file), entries, kEntryDelimiters);
    list.FillUnrecorded(std::move(entries));
    CQuietProgress progress;
    CommandContext context{list, progress, stderr};
    for (const CliCommand& c : commands)
        c.spec->run(context, c.args);
    CByteBuffer out;
    EncodeEntries(list.Phrases(), format, out);
    return std::string(out.View());
}

// What a streamed run writes, read back from a temporary file: over the
// whole text in memory, or as it reads the file at `path` (which holds the
// same text).
std::string StreamedOutput(const std::string& file, const std::vector<CliCommand>& commands, OutputFormat format,
                           const CStreamSettings& settings, const std::string* path) {
    std::FILE* temp = std::tmpfile();
    if (temp == nullptr) throw std::runtime_error("no temporary file");
    CByteSink sink(fileno(temp), "temporary file");
    if (path != nullptr) {
        CInputSource source = CInputSource::OpenFile(*path);
        StreamInput(source, commands, format, sink, settings);
    } else {
        StreamEntries(ClassifyInput(file), commands, format, sink, nullptr, settings);
    }
    std::string out;
    lseek(fileno(temp), 0, SEEK_SET);
    char buf[4096];
    for (int got; (got = int(read(fileno(temp), buf, sizeof buf))) > 0;) out.append(buf, std::size_t(got));
    std::fclose(temp);
    return out;
}

// Every block size from one byte to the whole text. The Windows build is
// tested under Wine, where starting the thread pool for a run costs a hundred
// times more and the whole sweep takes over eight minutes; there the sizes
// are the small ones, where every boundary falls inside the first entries,
// and then a spread up to the whole text. The cutting is the same code on
// every system and the native build sweeps every size.
std::vector<std::size_t> BlockSizes(std::size_t textBytes) {
    std::vector<std::size_t> sizes;
    for (std::size_t size = 1; size <= textBytes; ++size) {
#if defined(_WIN32)
        if (size > 8 && size % 29 != 0 && size != textBytes) continue;
#endif
        sizes.push_back(size);
    }
    return sizes;
}

TEST(Streaming, EveryBlockBoundaryWithThreads) {
    // Every kind of delimiter run, entries that are ASCII, non-ASCII and a
    // surrogate pair, entries that the commands delete or empty.
    const std::u16string text = u"\r\n cheap red shoes\r\n\r\ncaf\u00E9 noir\tee\n\n\t\u20AC 5 +red\rshoes cheap"
                                u"\r\nA  B\n\U0001F600 red\r\n\"x\"\te\n[red]\r\r\nlast";
    // Read as it comes, the text is ASCII for a while, then is not: in
    // UTF-8, in Windows-1252 (one byte that is not UTF-8 near the end), after
    // a byte-order mark; and UTF-16 in both orders, big-endian without a
    // mark.
    const std::string ascii = "cheap shoes\r\nred  shoes\n\n[e]\t";
    const std::string files[] = {
        ToUtf8(text),
        ToUtf8(text) + "\r\n",
        ascii + ascii + "caf\xE9\nred\n",
        "\xEF\xBB\xBF" + ascii + ToUtf8(text),
        EncodeUtf16LeWithBom(text),
        [&text] {
            std::string bytes;
            for (char16_t c : text) bytes += {char(c >> 8), char(c & 0xFF)};
            return bytes;
        }(),
    };
    const std::vector<std::vector<std::string>> runs = {
        {},
        {"remove-chars", "e", "delete-terms", "anywhere", "cheap", "collapse-spaces", "phrase-match"},
        // A command without a byte path between two with one.
        {"lowercase", "broad-plus", "red", "delete-words", "less", "2"},
    };
    CTempDir dir;
    const std::string path = dir.File("input.txt");
    for (const std::string& file : files) {
        WriteBytes(path, file);
        for (const std::vector<std::string>& args : runs) {
            const std::vector<CliCommand> commands = Parse(args);
            for (const OutputFormat format :
                 {OutputFormat{false, false}, OutputFormat{false, true}, OutputFormat{true, false}}) {
                const std::string expected = WholeListOutput(file, commands, format);
                for (const std::size_t size : BlockSizes(file.size())) {
                    for (bool fromFile : {false, true}) {
                        // How blocks are read does not depend on the format.
                        if (fromFile && (format.utf16 || format.comma)) continue;
                        const std::string got =
                            StreamedOutput(file, commands, format, {size, 4, true}, fromFile ? &path : nullptr);
                        ASSERT_EQ(got, expected) << "block of " << size << " bytes, " << args.size() << " arguments, "
                                                 << (format.utf16 ? "UTF-16" : format.comma ? "comma" : "UTF-8")
                                                 << (fromFile ? ", read as it comes" : "");
                    }
                }
            }
        }
    }
}

} // namespace
