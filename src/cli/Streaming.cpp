#include "Streaming.h"

#include "CharClass.h"
#include "KeywordListModel.h"
#include "TextFile.h"
#include "TextUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// About this many input bytes make a block: enough to make the work per
// block outweigh its fixed costs, small enough for the block's entries to
// stay in the processor's caches. QUILLET_CLI_BLOCK_BYTES=N sets another
// size (the tests use tiny blocks to put a boundary everywhere).
constexpr std::size_t kDefaultBlockBytes = std::size_t(128) << 10;

std::size_t BlockBytes() {
    if (const char* value = std::getenv("QUILLET_CLI_BLOCK_BYTES")) {
        const long long n = std::atoll(value);
        if (n > 0) return std::size_t(n);
    }
    return kDefaultBlockBytes;
}

// The entry delimiters as a table over bytes and over code units below 128.
constexpr std::array<bool, 256> kDelimiter = [] {
    std::array<bool, 256> table{};
    for (char16_t c : kEntryDelimiters) table[c] = true;
    return table;
}();

constexpr unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

char16_t UnitAt(std::string_view bytes, std::size_t i) {
    return char16_t(Byte(bytes[i]) | (Byte(bytes[i + 1]) << 8));
}

bool IsDelimiterUnit(char16_t u) { return u < 0x80 && kDelimiter[u]; }

bool IsAscii(std::string_view bytes) {
    unsigned char any = 0;
    for (char c : bytes) any |= Byte(c);
    return any < 0x80;
}

// Valid UTF-8 by the core's decoder, checked in pieces so that no second
// copy of the text is made. Pieces end just after an ASCII byte, where no
// sequence can go on, so the pieces are valid exactly when the whole is.
bool IsValidUtf8Text(std::string_view text) {
    constexpr std::size_t kPiece = std::size_t(64) << 10;
    CString scratch;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = std::min(text.size(), begin + kPiece);
        while (end < text.size() && Byte(text[end - 1]) >= 0x80) ++end;
        const std::string_view piece = text.substr(begin, end - begin);
        if (!IsAscii(piece) && !DecodeUtf8(piece, scratch, true)) return false;
        begin = end;
    }
    return true;
}

// The end of the block that starts at `begin`: just after the first entry
// delimiter at or after begin + size, or the end of the text, so that no
// entry (and no character) is ever cut in two.
std::size_t BlockEnd(const CInputText& in, std::size_t begin, std::size_t size) {
    const std::string_view bytes = in.bytes;
    if (in.encoding == TextEncoding::Utf16Le) {
        for (std::size_t p = begin + (size & ~std::size_t(1)); p < bytes.size(); p += 2)
            if (IsDelimiterUnit(UnitAt(bytes, p))) return p + 2;
        return bytes.size();
    }
    for (std::size_t p = begin + size; p < bytes.size(); ++p)
        if (kDelimiter[Byte(bytes[p])]) return p + 1;
    return bytes.size();
}

// Fills `entry` with 8-bit text widened unit for unit; its memory is reused.
void AssignWidened(CString& entry, std::string_view text) {
    entry.resize(text.size());
    char16_t* out = entry.data();
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = Byte(text[i]);
}

// Decodes the entries of a block into `entries`, split as SplitTextToArray
// splits (runs of delimiters collapse, no empty entry, nothing trimmed). The
// strings already in the array are reused; the array ends up exactly as
// long as the block has entries.
void DecodeBlock(const CInputText& in, std::string_view block, CStringArray& entries) {
    std::size_t count = 0;
    const auto next = [&]() -> CString& {
        if (count == entries.size()) entries.emplace_back();
        return entries[count++];
    };
    if (in.encoding == TextEncoding::Utf16Le) {
        const std::size_t n = block.size();
        for (std::size_t p = 0; p < n;) {
            while (p < n && IsDelimiterUnit(UnitAt(block, p))) p += 2;
            const std::size_t start = p;
            while (p < n && !IsDelimiterUnit(UnitAt(block, p))) p += 2;
            if (p == start) continue;
            CString& entry = next();
            entry.resize((p - start) / 2);
            for (std::size_t k = 0; k < entry.size(); ++k) entry[k] = UnitAt(block, start + 2 * k);
        }
    } else {
        const auto* const base = reinterpret_cast<const unsigned char*>(block.data());
        const std::size_t n = block.size();
        for (std::size_t p = 0; p < n;) {
            while (p < n && kDelimiter[base[p]]) ++p;
            const std::size_t start = p;
            unsigned char any = 0;
            while (p < n && !kDelimiter[base[p]]) any |= base[p++];
            if (p == start) continue;
            const std::string_view text = block.substr(start, p - start);
            CString& entry = next();
            // ASCII reads the same in UTF-8 and in Windows-1252.
            if (any < 0x80)
                AssignWidened(entry, text);
            else if (in.encoding == TextEncoding::Utf8)
                DecodeUtf8(text, entry, false);
            else
                entry = DecodeWindows1252(text);
        }
    }
    entries.resize(count);
}

// A quiet progress that remembers the status texts of the passes of one
// block, so that the thread drawing the bar can show them afterwards.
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

// What one block needs: its own list (the strings are reused from block to
// block), progress and output buffer.
struct CBlockWork {
    CKeywordListModel list;
    CStatusRecorder progress;
    CByteBuffer output;
};

void RunBlock(const CInputText& in, std::string_view block, const std::vector<CliCommand>& commands,
              OutputFormat format, CBlockWork& work) {
    DecodeBlock(in, block, work.list.m_arKeywords);
    work.list.RefreshItemCount();
    CommandContext context{work.list, work.progress, stderr};
    for (const CliCommand& command : commands) command.spec->run(context, command.args);
    work.output.Clear();
    EncodeEntries(work.list.m_arKeywords, format, work.output);
}

} // namespace

CInputText ClassifyInput(std::string_view bytes) {
    if (bytes.size() >= 2 && Byte(bytes[0]) == 0xFF && Byte(bytes[1]) == 0xFE) {
        // An odd trailing byte is not a character; the text ends at its first zero character.
        std::string_view text = bytes.substr(2, (bytes.size() - 2) & ~std::size_t(1));
        for (std::size_t p = 0; p < text.size(); p += 2)
            if (text[p] == 0 && text[p + 1] == 0) {
                text = text.substr(0, p);
                break;
            }
        return {text, TextEncoding::Utf16Le};
    }
    std::string_view text = bytes.substr(0, bytes.find('\0'));
    if (text.size() >= 3 && Byte(text[0]) == 0xEF && Byte(text[1]) == 0xBB && Byte(text[2]) == 0xBF)
        text.remove_prefix(3);
    return {text, IsValidUtf8Text(text) ? TextEncoding::Utf8 : TextEncoding::Windows1252};
}

bool CanStream(const CliOptions& options) {
    if (const char* off = std::getenv("QUILLET_CLI_NO_STREAM"); off != nullptr && std::strcmp(off, "1") == 0)
        return false;
    if (options.highlighted) return false;
    return std::all_of(options.commands.begin(), options.commands.end(),
                       [](const CliCommand& c) { return c.spec->scope == Scope::PerEntry; });
}

void StreamEntries(const CInputText& input, const std::vector<CliCommand>& commands, OutputFormat format,
                   CByteSink& sink, IProgress* shown) {
    const std::size_t blockBytes = BlockBytes();
    const std::size_t total = input.bytes.size();
    CString lastStatus;
    if (shown) {
        shown->Create();
        shown->SetProgress(0);
        lastStatus = u"Extracting Data...";
        shown->SetStatusText(lastStatus);
    }
#if defined(__linux__) && defined(__GLIBC__)
    // Every block makes and drops the same working memory (a command's
    // tables, the encoded output): kept on the heap, it is reused, where
    // the C library would otherwise map and unmap it for each block and
    // pay its page faults every time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    CBlockWork work;
    for (std::size_t begin = 0; begin < total;) {
        const std::size_t end = BlockEnd(input, begin, blockBytes);
        RunBlock(input, input.bytes.substr(begin, end - begin), commands, format, work);
        sink.Write(work.output.View());
        begin = end;
        if (shown) {
            for (CString& text : work.progress.Texts()) {
                if (text == lastStatus) continue;
                shown->SetStatusText(text);
                lastStatus.swap(text);
            }
            shown->SetProgress(ForwardProgressPos(end, total));
        }
        work.progress.Texts().clear();
    }
    if (shown) shown->DestroyWindow();
}
