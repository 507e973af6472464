#pragma once
// One block of a streamed run on its way from the input to the output. Its
// entries are kept in segments, in order: runs of ASCII entries as lines
// (each entry followed by one LF), where the commands' byte paths work on
// the whole run at once and unchanged entries are written straight from the
// input's bytes; and runs of other entries as UTF-16 strings, which the
// core's operations handle as they handle any list.
#include "Args.h"
#include "ByteKernels.h"
#include "Input.h"
#include "KeywordListModel.h"
#include "Output.h"

#include <memory>
#include <string_view>
#include <vector>

// A command of the run with its byte path, made once for the whole run
// (none when the command or its arguments need the core for every entry).
struct CRunCommand {
    const CliCommand* command = nullptr;
    std::unique_ptr<CByteKernel> kernel;
};

std::vector<CRunCommand> MakeRunCommands(const std::vector<CliCommand>& commands);

// The encoded output of a block as pieces to be written in order: bytes that
// stay where they are (the input, a segment) and bytes in its own buffer.
class CBlockOutput {
public:
    void Clear();
    void AddExternal(std::string_view bytes);
    CByteBuffer& Buffer() { return m_buffer; }
    // The bytes appended to Buffer() since `from` are the next piece.
    void AddBuffered(std::size_t from);
    void WriteTo(CByteSink& sink) const;
    // All pieces as one string (tests).
    std::string Joined() const;

private:
    struct Piece {
        const char* external; // nullptr: `offset` into the buffer
        std::size_t offset;
        std::size_t size;
    };
    std::vector<std::string_view> Views() const;

    CByteBuffer m_buffer;
    std::vector<Piece> m_pieces;
};

class CEntryBlock {
public:
    CEntryBlock();
    ~CEntryBlock();
    CEntryBlock(const CEntryBlock&) = delete;
    CEntryBlock& operator=(const CEntryBlock&) = delete;

    // Fills the block with the entries of `bytes`, a piece of the input text
    // that starts after an entry delimiter (or at the text's start) and ends
    // after one (or at the text's end). With `keepUtf8` (valid UTF-8 input,
    // written as UTF-8 by a run without commands) every entry stays bytes.
    // `knownLines`: the caller found the bytes to be ASCII lines already.
    void Split(TextEncoding encoding, std::string_view bytes, bool keepUtf8, bool knownLines = false);
    // Runs one command over the block's entries.
    void Run(const CRunCommand& command);
    // Appends the block's entries in the format to `out`.
    void Emit(OutputFormat format, CBlockOutput& out);
    // The entries as UTF-16, in order (tests).
    CStringArray Entries() const;

private:
    struct Segment;
    Segment& NewSegment(bool wide);
    void SplitMixed(TextEncoding encoding, std::string_view bytes);
    void SplitUtf16(std::string_view bytes, bool bigEndian);
    // Makes the block one segment of UTF-16 entries.
    void Widen();
    void RunCore(const CliCommand& command, CStringArray& entries);
    void RunCoreOnWideSegments(const CRunCommand& command);

    std::vector<std::unique_ptr<Segment>> m_segments;
    std::size_t m_used = 0;
    CByteBuffer m_out, m_scratch;
    CKeywordListModel m_list;
    CQuietProgress m_progress;
    CStringArray m_batch, m_before;
};
