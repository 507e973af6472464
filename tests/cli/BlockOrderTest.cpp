// Blocks processed on several threads are written in input order, whatever
// order they finish in; a failing block stops the run at its place; and a
// streamed run gives the whole-list result with a block boundary at every
// byte of its input, with the thread pool on.
#include "Args.h"
#include "CharClass.h"
#include "EntryBlock.h"
#include "OrderedBlocks.h"
#include "Streaming.h"
#include "TextFile.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace {

struct Piece {
    std::size_t begin = 0, end = 0;
};

// Blocks of 1 to 23 units and processing times from 0 to 300 microseconds,
// both fixed by the block's start, so every run mixes the finishing order.
std::size_t CutAt(std::size_t begin, std::size_t total) {
    return std::min(total, begin + 1 + (begin * 7919) % 23);
}

void Pause(std::size_t begin) {
    std::this_thread::sleep_for(std::chrono::microseconds((begin * 104729) % 300));
}

TEST(OrderedBlocks, WrittenInOrderWhateverOrderTheyFinish) {
    constexpr std::size_t kTotal = 3000;
    for (unsigned threads : {1u, 2u, 4u, 7u}) {
        std::vector<Piece> written;
        std::atomic<int> waiting{0};
        int mostWaiting = 0;
        COrderedBlocks<Piece> blocks(kTotal, threads, [](std::size_t begin) { return CutAt(begin, kTotal); });
        blocks.Run(
            [&](std::size_t begin, std::size_t end, Piece& piece) {
                Pause(begin);
                piece = {begin, end};
                ++waiting;
            },
            [&](Piece& piece, std::size_t end) {
                EXPECT_EQ(piece.end, end);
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

TEST(OrderedBlocks, FailingBlockStopsTheRunAtItsPlace) {
    constexpr std::size_t kTotal = 2000;
    for (unsigned threads : {1u, 4u}) {
        std::size_t failing = 0;
        for (std::size_t b = 0; b < 1000; b = CutAt(b, kTotal))
            failing = b;
        std::vector<Piece> written;
        COrderedBlocks<Piece> blocks(kTotal, threads, [](std::size_t begin) { return CutAt(begin, kTotal); });
        EXPECT_THROW(blocks.Run(
                         [&](std::size_t begin, std::size_t end, Piece& piece) {
                             Pause(begin);
                             if (begin == failing)
                                 throw std::runtime_error("block failed");
                             piece = {begin, end};
                         },
                         [&](Piece& piece, std::size_t) { written.push_back(piece); }),
                     std::runtime_error);
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written.back().end, failing) << threads << " threads";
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
    TokenizeText(DecodeTextBytes(file), list.m_arKeywords, kEntryDelimiters);
    list.RefreshItemCount();
    CQuietProgress progress;
    CommandContext context{list, progress, stderr};
    for (const CliCommand& c : commands)
        c.spec->run(context, c.args);
    CByteBuffer out;
    EncodeEntries(list.m_arKeywords, format, out);
    return std::string(out.View());
}

// What StreamEntries writes, read back from a temporary file.
std::string StreamedOutput(const std::string& file, const std::vector<CliCommand>& commands, OutputFormat format,
                           const CStreamSettings& settings) {
    std::FILE* temp = std::tmpfile();
    if (temp == nullptr)
        throw std::runtime_error("no temporary file");
    CByteSink sink(fileno(temp), "temporary file");
    StreamEntries(ClassifyInput(file), commands, format, sink, nullptr, settings);
    std::string out;
    lseek(fileno(temp), 0, SEEK_SET);
    char buf[4096];
    for (ssize_t got; (got = read(fileno(temp), buf, sizeof buf)) > 0;)
        out.append(buf, std::size_t(got));
    std::fclose(temp);
    return out;
}

TEST(Streaming, EveryBlockBoundaryWithThreads) {
    // Every kind of delimiter run, entries that are ASCII, non-ASCII and a
    // surrogate pair, entries that the commands delete or empty.
    const std::u16string text = u"\r\n cheap red shoes\r\n\r\ncaf\u00E9 noir\tee\n\n\t\u20AC 5 +red\rshoes cheap"
                                u"\r\nA  B\n\U0001F600 red\r\n\"x\"\te\n[red]\r\r\nlast";
    const std::string files[] = {ToUtf8(text), ToUtf8(text) + "\r\n", EncodeUtf16LeWithBom(text)};
    const std::vector<std::vector<std::string>> runs = {
        {},
        {"remove-chars", "e", "delete-terms", "anywhere", "cheap", "collapse-spaces", "phrase-match"},
        // A command without a byte path between two with one.
        {"lowercase", "broad-plus", "red", "delete-words", "less", "2"},
    };
    for (const std::string& file : files) {
        for (const std::vector<std::string>& args : runs) {
            const std::vector<CliCommand> commands = Parse(args);
            for (const OutputFormat format :
                 {OutputFormat{false, false}, OutputFormat{false, true}, OutputFormat{true, false}}) {
                const std::string expected = WholeListOutput(file, commands, format);
                for (std::size_t size = 1; size <= file.size(); ++size) {
                    const std::string got = StreamedOutput(file, commands, format, {size, 4});
                    ASSERT_EQ(got, expected) << "block of " << size << " bytes, " << args.size() << " arguments, "
                                             << (format.utf16   ? "UTF-16"
                                                 : format.comma ? "comma"
                                                                : "UTF-8");
                }
            }
        }
    }
}

} // namespace
