// The text-file decoder and the splitting of text into entries: whatever the
// bytes, the decoded text is exactly what the encoding rules give, and the
// entries are the text's delimiter-free pieces, the same from both splitters,
// with progress sessions paired and a cancel keeping the entries before it.
// The command-line tool reads the same entries whichever way it reads: the
// whole input decoded, ASCII split straight from the bytes, or block by block.
#include "FuzzSupport.h"

#include "Args.h"
#include "CharClass.h"
#include "EntryBlock.h"
#include "Input.h"
#include "TextFile.h"
#include "TextUtils.h"
#include "ToolBlocks.h"

namespace {

constexpr unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

void CheckDecoding(std::string_view bytes, const CString& text) {
    FUZZ_CHECK(text.find(u'\0') == CString::npos, "the text ends at its first zero character");
    const CTextStart start = DetectTextStart(bytes.substr(0, kEncodingProbeBytes));
    const CInputText in = ClassifyInput(bytes);
    const std::string_view body = bytes.substr(start.markBytes);
    if (start.utf16) {
        std::string encoded;
        for (char16_t c : text) {
            const char low = char(c & 0xFF), high = char(c >> 8);
            encoded += start.bigEndian ? std::string{high, low} : std::string{low, high};
        }
        FUZZ_CHECK(body.substr(0, encoded.size()) == encoded, "UTF-16 text is the file's code units");
        const std::size_t next = encoded.size();
        switch (in.fault) {
        case ETextFault::None: FUZZ_CHECK(next == body.size(), "UTF-16 text without a fault is the whole file"); break;
        case ETextFault::ZeroCharacter:
            FUZZ_CHECK(body[next] == 0 && body[next + 1] == 0, "UTF-16 text stops only at a zero unit");
            break;
        case ETextFault::HalfCharacter: FUZZ_CHECK(next + 1 == body.size(), "half a character is the last byte"); break;
        case ETextFault::ZeroByte: FUZZ_CHECK(false, "UTF-16 has no zero bytes of its own"); break;
        }
        FUZZ_CHECK(in.fault == ETextFault::None || in.faultOffset == start.markBytes + next, "the fault is where it is");
        return;
    }
    const std::size_t zero = body.find('\0');
    FUZZ_CHECK((zero == std::string_view::npos) == (in.fault == ETextFault::None), "a zero byte is a fault");
    FUZZ_CHECK(zero == std::string_view::npos || in.faultOffset == start.markBytes + zero, "at the first zero byte");
    const std::string_view text8 = body.substr(0, zero);
    if (IsValidUtf8(text8)) {
        FUZZ_CHECK(ToUtf8(text) == text8, "valid UTF-8 decodes to the same characters");
    } else {
        std::string back;
        FUZZ_CHECK(text.size() == text8.size(), "Windows-1252 gives one character a byte");
        FUZZ_CHECK(EncodeWindows1252(text, back) && back == text8, "Windows-1252 decodes byte for byte");
    }
}

bool IsEntryDelimiter(char16_t c) { return kEntryDelimiters.find(c) != std::u16string_view::npos; }

void CheckEntries(const CString& text, const CStringArray& entries) {
    CString joined;
    for (const CString& e : entries) {
        FUZZ_CHECK(!e.empty(), "no empty entry");
        for (char16_t c : e) FUZZ_CHECK(!IsEntryDelimiter(c), "no delimiter inside an entry");
        joined += e;
    }
    CString kept;
    std::size_t pieces = 0;
    bool inPiece = false;
    for (char16_t c : text) {
        const bool delimiter = IsEntryDelimiter(c);
        if (!delimiter) kept.push_back(c);
        pieces += std::size_t(!delimiter && !inPiece);
        inPiece = !delimiter;
    }
    FUZZ_CHECK(joined == kept, "the entries hold every other character in order");
    FUZZ_CHECK(entries.size() == pieces, "one entry for each run between delimiters");
}

CStringArray ReadInBlocks(const CInputText& input, std::size_t blockBytes, bool keepUtf8) {
    CStringArray entries;
    CEntryBlock block;
    for (std::size_t begin = 0; begin < input.bytes.size();) {
        const std::size_t end = ToolBlockEnd(input, begin, blockBytes);
        block.Split(input.encoding, input.bytes.substr(begin, end - begin), keepUtf8);
        const CStringArray part = block.Entries();
        entries.insert(entries.end(), part.begin(), part.end());
        begin = end;
    }
    return entries;
}

void CheckToolReaders(std::string_view bytes, const CStringArray& entries) {
    CQuietProgress quiet;
    CStringArray loaded;
    const CInputText input = ClassifyInput(bytes);
    bool refused = false;
    try {
        LoadEntries(bytes, loaded, quiet);
    } catch (const CliError&) {
        refused = true;
    }
    FUZZ_CHECK(refused == (input.fault != ETextFault::None), "the tool refuses exactly the text with a fault");
    FUZZ_CHECK(refused || loaded == entries, "the tool's whole-input reader gives the program's entries");
    // Progress looked at every few bytes, wherever that falls.
    CStringArray split;
    FUZZ_CHECK(SplitInputEntries(input, split, quiet, 1 + bytes.size() % 7) && split == entries,
               "the import's reader gives the program's entries");
    FUZZ_CHECK(input.bytes.size() <= bytes.size(), "the text is part of the input");
    // Block sizes from one byte up, so that block ends fall everywhere.
    const std::size_t blockBytes = 1 + bytes.size() % 13;
    FUZZ_CHECK(ReadInBlocks(input, blockBytes, false) == entries, "block by block gives the same entries");
    if (input.encoding == TextEncoding::Utf8)
        FUZZ_CHECK(ReadInBlocks(input, blockBytes, true) == entries, "entries kept as UTF-8 bytes read the same");
    FUZZ_CHECK(ReadInBlocks(input, std::size_t(1) << 20, false) == entries, "one block gives the same entries");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CString text = DecodeTextBytes(bytes);
    CheckDecoding(bytes, text);

    CScriptedProgress progress;
    CStringArray entries;
    SplitTextToArray(text, entries, kEntryDelimiters, progress);
    CheckProgressPairs(progress, "splitting");
    CheckEntries(text, entries);

    CStringArray tokens;
    TokenizeText(text, tokens, kEntryDelimiters);
    FUZZ_CHECK(tokens == entries, "both splitters give the same entries");

    CheckToolReaders(bytes, entries);

    // Splitting appends: what the target held stays in front.
    CStringArray appended{u"kept"};
    SplitTextToArray(text, appended, kEntryDelimiters, progress);
    FUZZ_CHECK(appended.size() == entries.size() + 1 && appended[0] == u"kept", "entries are appended");

    // A cancel at any check keeps exactly the entries found before it.
    if (const long checks = progress.m_checks / 2; checks > 0) {
        const long at = 1 + long(size % std::size_t(checks));
        CScriptedProgress cancelling(at);
        CStringArray part;
        SplitTextToArray(text, part, kEntryDelimiters, cancelling);
        CheckProgressPairs(cancelling, "cancelled splitting");
        FUZZ_CHECK(cancelling.m_checks == at, "the pass stops at the check that cancelled");
        FUZZ_CHECK(part.size() == std::size_t(at), "a cancel keeps the entries before it");
        FUZZ_CHECK(std::equal(part.begin(), part.end(), entries.begin()), "and those are the first entries");
    }
    return 0;
}
