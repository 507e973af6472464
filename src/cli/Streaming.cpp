#include "Streaming.h"

#include "ByteScan.h"
#include "EntryBlock.h"
#include "OrderedBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// About this many input bytes make a block: enough to make the work per
// block outweigh its fixed costs, small enough for a block to stay in the
// processor's caches while the commands go over it.
constexpr std::size_t kDefaultBlockBytes = std::size_t(64) << 10;
// More threads than this gain nothing on the memory bandwidth they share.
constexpr unsigned kMaxThreads = 8;

std::size_t EnvNumber(const char* name, std::size_t fallback) {
    if (const char* value = std::getenv(name)) {
        const long long n = std::atoll(value);
        if (n > 0) return std::size_t(n);
    }
    return fallback;
}

constexpr unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool IsDelimiterUnit(char16_t u) { return u == u'\r' || u == u'\n' || u == u'\t'; }

// The end of the block that starts at `begin`: just after the first entry
// delimiter at or after begin + size, or the end of the text, so that no
// entry (and no character) is ever cut in two.
std::size_t BlockEnd(const CInputText& in, std::size_t begin, std::size_t size) {
    const std::string_view bytes = in.bytes;
    if (IsUtf16(in.encoding)) {
        const bool bigEndian = in.encoding == TextEncoding::Utf16Be;
        for (std::size_t p = begin + (size & ~std::size_t(1)); p + 1 < bytes.size(); p += 2)
            if (IsDelimiterUnit(Utf16UnitAt(bytes, p, bigEndian))) return p + 2;
        return bytes.size();
    }
    for (std::size_t p = begin + size; p < bytes.size(); ++p)
        if (IsDelimiterUnit(Byte(bytes[p]))) return p + 1;
    return bytes.size();
}

// Just after the last entry delimiter of `text`, or 0 when it has none.
std::size_t AfterLastDelimiter(std::string_view text, const CTextStart& start) {
    if (start.utf16) {
        for (std::size_t p = text.size() & ~std::size_t(1); p >= 2; p -= 2)
            if (IsDelimiterUnit(Utf16UnitAt(text, p - 2, start.bigEndian))) return p;
        return 0;
    }
    for (std::size_t p = text.size(); p > 0; --p)
        if (IsDelimiterUnit(Byte(text[p - 1]))) return p;
    return 0;
}

// A progress object that only remembers the status texts it is given.
class CStatusRecorder final : public IProgress {
public:
    bool Create() override { return true; }
    void SetStatusText(std::u16string_view text) override {
        if (m_texts.empty() || m_texts.back() != text) m_texts.emplace_back(text);
    }
    int SetProgress(int) override { return 0; }
    bool CancelRequested() override { return false; }
    void DestroyWindow() override {}
    std::vector<CString>& Texts() { return m_texts; }

private:
    std::vector<CString> m_texts;
};

// The status texts the commands' passes show, in order: each command run
// once through the core on a one-entry list tells them.
std::vector<CString> PassStatusTexts(const std::vector<CliCommand>& commands) {
    CStatusRecorder recorder;
    for (const CliCommand& command : commands) {
        CKeywordListModel list;
        list.FillUnrecorded({u"a b"});
        CommandContext context{list, recorder, stderr};
        command.spec->run(context, command.args);
    }
    return std::move(recorder.Texts());
}

struct CBlockWork {
    CByteBuffer input;      // the block's bytes when read from the input
    std::string_view bytes; // the block: in `input` or in the whole text
    bool knownLines = false; // the reader found the block to be ASCII lines
    std::size_t end = 0;    // where the block ends in the whole text
    CEntryBlock block;
    CBlockOutput output;
};

// What every streamed run does to a block, and writing it.
class CBlockRun {
public:
    CBlockRun(const std::vector<CliCommand>& commands, OutputFormat format, CByteSink& sink)
        : m_run(MakeRunCommands(commands)), m_format(format), m_sink(sink),
          // Without commands, valid UTF-8 goes out as UTF-8 exactly as it came in.
          m_keepUtf8(commands.empty() && !format.utf16) {}

    void Process(TextEncoding encoding, CBlockWork& work) const {
        work.block.Split(encoding, work.bytes, m_keepUtf8, work.knownLines);
        for (const CRunCommand& command : m_run) work.block.Run(command);
        work.output.Clear();
        work.block.Emit(m_format, work.output);
    }

    void Write(const CBlockWork& work) const { work.output.WriteTo(m_sink); }

    // Whether a block of ASCII lines costs little more than reading and
    // writing it: then more threads only add their hand-offs.
    bool Light() const {
        return std::all_of(m_run.begin(), m_run.end(), [](const CRunCommand& c) {
            return c.kernel && c.kernel->GetCost() == CByteKernel::Cost::Light;
        });
    }

private:
    std::vector<CRunCommand> m_run;
    OutputFormat m_format;
    CByteSink& m_sink;
    bool m_keepUtf8;
};

unsigned ThreadsFor(const CStreamSettings& settings, bool light) {
    return light && !settings.forceThreads ? 1 : std::max(1u, settings.threads);
}

// `lightText`: the text is known to be ASCII, so the kernels see all of it.
void StreamText(const CInputText& input, const CBlockRun& run, const CStreamSettings& settings, bool lightText,
                const std::function<void(std::size_t end)>& written) {
    const std::size_t total = input.bytes.size();
    const std::size_t blockBytes = std::max<std::size_t>(settings.blockBytes, 1);
    std::size_t next = 0;
    // A run of one block gains nothing from threads.
    const bool oneBlock = total <= blockBytes && !settings.forceThreads;
    const unsigned threads = oneBlock ? 1 : ThreadsFor(settings, run.Light() && lightText);
    COrderedBlocks<CBlockWork> blocks(threads, [&](CBlockWork& work) {
        if (next >= total) return false;
        work.end = BlockEnd(input, next, blockBytes);
        work.bytes = input.bytes.substr(next, work.end - next);
        next = work.end;
        return true;
    });
    blocks.Run([&](CBlockWork& work) { run.Process(input.encoding, work); },
               [&](CBlockWork& work) {
                   run.Write(work);
                   if (written) written(work.end);
               });
}

// Hands out the blocks of an input as it is read. The encoding is known
// from the first bytes for UTF-16; 8-bit text is handed out while it is
// ASCII, which reads the same in UTF-8 and in Windows-1252. At the first
// block with another byte the reading stops: whether that text is UTF-8
// depends on all of it, so the rest is read whole and classified first.
// A fault in the text (a zero byte, half a UTF-16 character) ends the run
// with where it is.
class CBlockReader {
public:
    CBlockReader(CInputSource& source, std::size_t blockBytes)
        : m_source(source), m_blockBytes(std::max<std::size_t>(blockBytes, 1)) {}

    TextEncoding Encoding() const { return m_start.utf16 ? m_start.Utf16Encoding() : TextEncoding::Utf8; }
    // After the last block: the bytes that still need the whole-text path,
    // where they start in the input, and whether the input goes on after them.
    bool HasRest() const { return !m_rest.empty() || m_restGoesOn; }
    std::string_view Rest() const { return m_rest; }
    std::uint64_t RestOffset() const { return m_offset; }
    bool RestGoesOn() const { return m_restGoesOn; }

    bool Take(CBlockWork& work) {
        if (m_finished) return false;
        CByteBuffer& buffer = work.input;
        buffer.Clear();
        buffer.Append(m_carry);
        m_carry.clear();
        // The first read sees what the encoding is told by.
        std::size_t want = std::max<std::size_t>(m_blockBytes, m_started ? 1 : kEncodingProbeBytes);
        for (;;) {
            Fill(buffer, want);
            if (!m_started) DropByteOrderMark(buffer);
            std::string_view text = buffer.View();
            // One pass finds any fault, whether the text is ASCII and
            // whether it is lines already (the usual list).
            std::size_t high = std::string_view::npos;
            work.knownLines = false;
            if (!m_start.utf16) {
                using namespace bytescan;
                const std::size_t fault = FindFault(text, kFaultZero | kFaultHigh | kFaultLines);
                work.knownLines = fault == npos;
                std::size_t stop = fault;
                if (fault != npos && text[fault] != 0 && Byte(text[fault]) < 0x80) {
                    const std::size_t next = FindFault(text.substr(fault), kFaultZero | kFaultHigh);
                    stop = next == npos ? npos : fault + next;
                }
                if (stop != npos && text[stop] != 0) high = stop;
            }
            std::size_t at = 0;
            const ETextFault fault = FindTextFault(text, m_start.utf16, at);
            // Half a character is only one at the end of the input.
            if (fault != ETextFault::None && (fault != ETextFault::HalfCharacter || m_eof))
                ThrowTextFault(m_source.Name(), fault, m_offset + at);
            if (high != std::string_view::npos) {
                m_rest.assign(text);
                m_restGoesOn = !m_eof;
                m_finished = true;
                return false;
            }
            if (m_eof) {
                m_finished = true;
                work.bytes = text;
                return !work.bytes.empty();
            }
            // A block of about the block size, even after the first read.
            std::size_t cut = AfterLastDelimiter(text.substr(0, std::min(text.size(), m_blockBytes)), m_start);
            if (cut == 0) cut = AfterLastDelimiter(text, m_start);
            if (cut != 0) {
                work.bytes = text.substr(0, cut);
                m_carry.assign(text.substr(cut));
                m_offset += cut;
                return true;
            }
            // One entry longer than the block (or nothing but a byte-order
            // mark so far): read on.
            want = std::max<std::size_t>(2 * buffer.Size(), buffer.Size() + 1);
            m_source.CheckFits(want);
        }
    }

private:
    void Fill(CByteBuffer& buffer, std::size_t want) {
        while (buffer.Size() < want && !m_eof) {
            const std::size_t room = want - buffer.Size();
            const std::size_t got = m_source.Read(buffer.Reserve(room), room);
            if (got == 0) m_eof = true;
            buffer.Commit(got);
        }
    }

    void DropByteOrderMark(CByteBuffer& buffer) {
        m_started = true;
        const std::string_view head = buffer.View();
        m_start = DetectTextStart(head.substr(0, std::min(head.size(), kEncodingProbeBytes)));
        if (m_start.markBytes == 0) return;
        const std::string rest(head.substr(m_start.markBytes));
        buffer.Clear();
        buffer.Append(rest);
        m_offset = m_start.markBytes;
    }

    CInputSource& m_source;
    const std::size_t m_blockBytes;
    CTextStart m_start;
    std::uint64_t m_offset = 0; // where the buffer starts in the input
    std::string m_carry;        // the start of an entry that the next block finishes
    std::string m_rest;
    bool m_started = false, m_eof = false, m_finished = false, m_restGoesOn = false;
};

} // namespace

bool CanStream(const CliOptions& options) {
    if (const char* off = std::getenv("QUILLET_CLI_NO_STREAM"); off != nullptr && std::strcmp(off, "1") == 0)
        return false;
    if (options.highlighted || options.csv) return false;
    return std::all_of(options.commands.begin(), options.commands.end(),
                       [](const CliCommand& c) { return c.spec->scope == Scope::PerEntry; });
}

CStreamSettings CStreamSettings::FromEnvironment() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return {EnvNumber("QUILLET_CLI_BLOCK_BYTES", kDefaultBlockBytes),
            unsigned(std::min<std::size_t>(EnvNumber("QUILLET_CLI_THREADS", cores), kMaxThreads)),
            std::getenv("QUILLET_CLI_THREADS") != nullptr};
}

void StreamEntries(const CInputText& input, const std::vector<CliCommand>& commands, OutputFormat format,
                   CByteSink& sink, IProgress* shown, const CStreamSettings& settings) {
    const CBlockRun run(commands, format, sink);
    if (!shown) {
        StreamText(input, run, settings, false, nullptr);
        return;
    }
    const std::vector<CString> statusTexts = PassStatusTexts(commands);
    CString lastStatus = u"Extracting Data...";
    shown->Create();
    shown->SetProgress(0);
    shown->SetStatusText(lastStatus);
    StreamText(input, run, settings, false, [&](std::size_t end) {
        for (const CString& text : statusTexts) {
            if (text == lastStatus) continue;
            shown->SetStatusText(text);
            lastStatus = text;
        }
        shown->SetProgress(ForwardProgressPos(end, input.bytes.size()));
    });
    shown->DestroyWindow();
}

void StreamInput(CInputSource& source, const std::vector<CliCommand>& commands, OutputFormat format, CByteSink& sink,
                 const CStreamSettings& settings) {
    const CBlockRun run(commands, format, sink);
    CBlockReader reader(source, settings.blockBytes);
    // While the input is ASCII (the usual list), every entry goes through the
    // byte paths.
    COrderedBlocks<CBlockWork> blocks(ThreadsFor(settings, run.Light()),
                                      [&reader](CBlockWork& work) { return reader.Take(work); });
    blocks.Run([&](CBlockWork& work) { run.Process(reader.Encoding(), work); },
               [&](CBlockWork& work) { run.Write(work); });
    if (!reader.HasRest()) return;
    // The rest of the text, read whole: its start is no byte-order mark.
    const CInputBytes rest = reader.RestGoesOn() ? source.ReadRest(reader.Rest()) : CInputBytes{};
    const std::string_view bytes = reader.RestGoesOn() ? rest.View() : reader.Rest();
    StreamText(ReadableText(bytes, source.Name(), false, reader.RestOffset()), run, settings, false, nullptr);
}
