/*
 * Holds one block of input entries and runs commands over it, keeping ASCII entries as
 * newline-ended byte lines and the others as UTF-16 strings, in segments that keep input order.
 * Split sorts the input bytes into those segments; Run applies a command through its byte kernel
 * on line segments and through the core on wide segments, or, without a kernel, widens the whole
 * block and runs the core. Emit writes the segments into a CBlockOutput, which records pieces that
 * point either into outside memory or into its own buffer and passes them to a sink as views.
 * Segment objects are reused from block to block, and m_used counts the live ones.
 */
#include "EntryBlock.h"

#include "ByteScan.h"
#include "CharClass.h"
#include "TextFile.h"

#include <stdexcept>

// A segment uses `entries` when wide and `lines` otherwise; consecutive entries of the same kind
// share a segment.
struct CEntryBlock::Segment {
    bool wide = false;
    std::string_view lines; // ASCII entries as lines, in the input or in `storage`
    CByteBuffer storage;
    CStringArray entries; // UTF-16 entries
};

namespace {

constexpr unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// CR, LF and tab all end an entry; the split loops skip runs of them first, so they never produce
// empty entries.
bool IsDelimiterUnit(char16_t u) {
    return u == u'\r' || u == u'\n' || u == u'\t';
}

// One line of ASCII (or, for a run without commands, UTF-8) as an entry.
void AssignLine(CString& entry, std::string_view line) {
    // Pure ASCII is copied one byte per UTF-16 unit; anything else is decoded as UTF-8, which only
    // lines kept with high bytes contain.
    if (!bytescan::IsAscii(line)) {
        DecodeUtf8(line, entry, false);
        return;
    }
    entry.resize(line.size());
    for (std::size_t i = 0; i < line.size(); ++i)
        entry[i] = Byte(line[i]);
}

// Lines in the comma form or as UTF-16 with CR LF or ", " after each entry.
void EncodeLines(std::string_view lines, OutputFormat format, CByteBuffer& out) {
    // Without UTF-16 each line is followed by ", ": lines "a\nb\n" give "a, b, ".
    if (!format.utf16) {
        bytescan::ForEachLine(lines, [&out](std::string_view line) {
            out.Append(line);
            out.Append(", ");
        });
        return;
    }
    // The separators are written as little-endian UTF-16 units, a low byte then a zero byte.
    const std::string_view separator = format.comma ? std::string_view(",\0 \0", 4) : std::string_view("\r\0\n\0", 4);
    // A line of n bytes plus its '\n' becomes 2n bytes plus a 4-byte separator, which is 2(n+1)+2,
    // so this estimate is exact when every line ends in LF.
    out.Reserve(2 * lines.size() + 2 * bytescan::CountLineFeeds(lines));
    bytescan::ForEachLine(lines, [&](std::string_view line) {
        char* dst = out.Reserve(2 * line.size() + separator.size());
        bytescan::WidenAscii(line.data(), line.size(), dst);
        std::memcpy(dst + 2 * line.size(), separator.data(), separator.size());
        out.Commit(2 * line.size() + separator.size());
    });
}

} // namespace

// Each run command points at its CliCommand, so `commands` must outlive the result; a kernel is
// built once per command from its arguments, and a null kernel means the core handles every entry.
std::vector<CRunCommand> MakeRunCommands(const std::vector<CliCommand>& commands) {
    std::vector<CRunCommand> run;
    run.reserve(commands.size());
    for (const CliCommand& c : commands) {
        CRunCommand& rc = run.emplace_back();
        rc.command = &c;
        if (c.spec->bytes)
            rc.kernel = c.spec->bytes(c.args);
    }
    return run;
}

// ---- CBlockOutput ---------------------------------------------------------

void CBlockOutput::Clear() {
    m_buffer.Clear();
    m_pieces.clear();
}

// The caller must keep `bytes` alive until the output is written; empty input adds no piece.
void CBlockOutput::AddExternal(std::string_view bytes) {
    if (!bytes.empty())
        m_pieces.push_back({bytes.data(), 0, bytes.size()});
}

// Pieces of the buffer hold offsets rather than pointers because the buffer may reallocate as it
// grows; Views turns them into views only when writing. A piece at offset 0 of size 10 followed by
// from=10 with 5 new bytes becomes one piece of size 15.
void CBlockOutput::AddBuffered(std::size_t from) {
    const std::size_t size = m_buffer.Size() - from;
    if (size == 0)
        return;
    // Neighbouring pieces of the buffer are written as one.
    if (!m_pieces.empty() && m_pieces.back().external == nullptr &&
        m_pieces.back().offset + m_pieces.back().size == from) {
        m_pieces.back().size += size;
        return;
    }
    m_pieces.push_back({nullptr, from, size});
}

std::vector<std::string_view> CBlockOutput::Views() const {
    std::vector<std::string_view> views;
    views.reserve(m_pieces.size());
    const std::string_view buffer = m_buffer.View();
    for (const Piece& p : m_pieces)
        views.push_back(p.external ? std::string_view(p.external, p.size) : buffer.substr(p.offset, p.size));
    return views;
}

// Nothing reaches the sink when no piece was added.
void CBlockOutput::WriteTo(CByteSink& sink) const {
    if (!m_pieces.empty())
        sink.Write(Views());
}

std::string CBlockOutput::Joined() const {
    std::string all;
    for (std::string_view v : Views())
        all += v;
    return all;
}

// ---- CEntryBlock ----------------------------------------------------------

CEntryBlock::CEntryBlock() = default;
CEntryBlock::~CEntryBlock() = default;

// A segment beyond m_used is reused with its buffer capacity; unique_ptr keeps each Segment at a
// fixed address while the vector grows.
CEntryBlock::Segment& CEntryBlock::NewSegment(bool wide) {
    if (m_used == m_segments.size())
        m_segments.push_back(std::make_unique<Segment>());
    Segment& s = *m_segments[m_used++];
    s.wide = wide;
    s.lines = {};
    s.storage.Clear();
    s.entries.clear();
    return s;
}

void CEntryBlock::Split(TextEncoding encoding, std::string_view bytes, bool keepUtf8, bool knownLines) {
    // Dropping the previous block's segments first means empty input leaves none, so Run and Emit
    // do nothing.
    m_used = 0;
    if (bytes.empty())
        return;
    if (IsUtf16(encoding)) {
        SplitUtf16(bytes, encoding == TextEncoding::Utf16Be);
        return;
    }
    // With keepUtf8 on UTF-8 input, high bytes may stay in lines; otherwise they count as a fault
    // along with whatever kFaultLines flags, and knownLines skips the scan.
    const bool allBytes = keepUtf8 && encoding == TextEncoding::Utf8;
    const std::size_t fault =
        knownLines ? bytescan::npos
                   : bytescan::FindFault(bytes, bytescan::kFaultLines | (allBytes ? 0u : unsigned(bytescan::kFaultHigh)));
    if (fault == bytescan::npos) {
        // Already lines: the entries are the input's own bytes.
        Segment& seg = NewSegment(false);
        // Input that already ends in '\n' is used in place without a copy, so it must stay alive
        // until the block is emitted.
        if (bytes.back() == '\n') {
            seg.lines = bytes;
        } else {
            seg.storage.Append(bytes);
            seg.storage.Append("\n");
            seg.lines = seg.storage.View();
        }
        return;
    }
    // The bytes before the fault passed the same check, so only the rest needs testing for ASCII;
    // SplitToLines gets one byte more than the input, and a result of only delimiters leaves no
    // segment.
    if (allBytes || bytescan::IsAscii(bytes.substr(fault))) {
        Segment& seg = NewSegment(false);
        seg.storage.Commit(bytescan::SplitToLines(bytes, seg.storage.Reserve(bytes.size() + 1)));
        seg.lines = seg.storage.View();
        if (seg.lines.empty())
            m_used = 0;
        return;
    }
    SplitMixed(encoding, bytes);
}

// OR-ing the bytes of an entry stays below 0x80 exactly when all of them are ASCII. Entries "a é
// b" give three segments, "a b é" two.
void CEntryBlock::SplitMixed(TextEncoding encoding, std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    Segment* seg = nullptr;
    for (std::size_t p = 0; p < n;) {
        while (p < n && IsDelimiterUnit(b[p]))
            ++p;
        const std::size_t start = p;
        unsigned char any = 0;
        while (p < n && !IsDelimiterUnit(b[p]))
            any |= b[p++];
        if (p == start)
            continue;
        const std::string_view text = bytes.substr(start, p - start);
        if (any < 0x80) {
            if (!seg || seg->wide)
                seg = &NewSegment(false);
            seg->storage.Append(text);
            seg->storage.Append("\n");
        } else {
            if (!seg || !seg->wide)
                seg = &NewSegment(true);
            CString& entry = seg->entries.emplace_back();
            // ASCII reads the same in both; anything else is decoded as the
            // whole input was classified.
            if (encoding == TextEncoding::Utf8)
                DecodeUtf8(text, entry, false);
            else
                entry = DecodeWindows1252(text);
        }
    }
    // The views are set only after the loop because appending may move a segment's storage.
    for (std::size_t i = 0; i < m_used; ++i)
        if (!m_segments[i]->wide)
            m_segments[i]->lines = m_segments[i]->storage.View();
}

void CEntryBlock::SplitUtf16(std::string_view bytes, bool bigEndian) {
    // Clearing the low bit drops an odd trailing byte; `low` indexes the low byte of each unit,
    // byte 1 in big-endian.
    const std::size_t n = bytes.size() & ~std::size_t(1);
    const std::size_t low = bigEndian ? 1 : 0;
    const auto UnitAt = [bigEndian](std::string_view text, std::size_t p) { return Utf16UnitAt(text, p, bigEndian); };
    Segment* seg = nullptr;
    for (std::size_t p = 0; p < n;) {
        while (p < n && IsDelimiterUnit(UnitAt(bytes, p)))
            p += 2;
        const std::size_t start = p;
        char16_t any = 0;
        for (; p < n; p += 2) {
            const char16_t u = UnitAt(bytes, p);
            if (IsDelimiterUnit(u))
                break;
            any |= u;
        }
        if (p == start)
            continue;
        const std::size_t units = (p - start) / 2;
        if (any < 0x80) {
            if (!seg || seg->wide)
                seg = &NewSegment(false);
            // An all-ASCII entry is narrowed to one byte per unit into a line segment.
            char* dst = seg->storage.Reserve(units + 1);
            for (std::size_t k = 0; k < units; ++k)
                dst[k] = bytes[start + 2 * k + low];
            dst[units] = '\n';
            seg->storage.Commit(units + 1);
        } else {
            if (!seg || !seg->wide)
                seg = &NewSegment(true);
            CString& entry = seg->entries.emplace_back(units, u'\0');
            for (std::size_t k = 0; k < units; ++k)
                entry[k] = UnitAt(bytes, start + 2 * k);
        }
    }
    for (std::size_t i = 0; i < m_used; ++i)
        if (!m_segments[i]->wide)
            m_segments[i]->lines = m_segments[i]->storage.View();
}

void CEntryBlock::Widen() {
    // A block that is already one wide segment needs no work.
    if (m_used == 1 && m_segments[0]->wide)
        return;
    m_batch.clear();
    for (std::size_t i = 0; i < m_used; ++i) {
        Segment& s = *m_segments[i];
        if (s.wide) {
            for (CString& e : s.entries)
                m_batch.push_back(std::move(e));
        } else {
            bytescan::ForEachLine(s.lines, [this](std::string_view line) { AssignLine(m_batch.emplace_back(), line); });
        }
    }
    m_used = 0;
    // After m_used is reset, NewSegment reuses segment 0, whose entries were already moved out,
    // and the swap gives it the batch.
    NewSegment(true).entries.swap(m_batch);
}

// Swapping the entries into the list lets the handler work on them in place; the second swap
// returns the result to `entries` and the list's own phrases to the list.
void CEntryBlock::RunCore(const CliCommand& command, CStringArray& entries) {
    m_list.SwapPhrasesUnrecorded(entries);
    CommandContext context{m_list, m_progress, stderr};
    command.spec->run(context, command.args);
    m_list.SwapPhrasesUnrecorded(entries);
}

// Called only from Run once a kernel exists, since it asks the kernel for its shape.
void CEntryBlock::RunCoreOnWideSegments(const CRunCommand& command) {
    std::size_t wideSegments = 0, total = 0;
    Segment* only = nullptr;
    for (std::size_t i = 0; i < m_used; ++i) {
        Segment& s = *m_segments[i];
        if (!s.wide || s.entries.empty())
            continue;
        ++wideSegments;
        total += s.entries.size();
        only = &s;
    }
    if (wideSegments == 0)
        return;
    if (wideSegments == 1) {
        RunCore(*command.command, only->entries);
        return;
    }
    // The UTF-16 entries of the block go through the core together, so that
    // it builds its tables once per block, and are then put back in place.
    m_batch.clear();
    m_batch.reserve(total);
    for (std::size_t i = 0; i < m_used; ++i)
        if (m_segments[i]->wide)
            for (CString& e : m_segments[i]->entries)
                m_batch.push_back(std::move(e));
    // A filter may drop entries, so a copy taken before the run is needed to place the survivors;
    // a transform must keep the count, or this throws.
    const bool filter = command.kernel->GetShape() == CByteKernel::Shape::Filter;
    if (filter)
        m_before = m_batch;
    RunCore(*command.command, m_batch);
    if (!filter && m_batch.size() != total)
        throw std::logic_error("a transform changed the number of entries");
    std::size_t next = 0, original = 0;
    for (std::size_t i = 0; i < m_used; ++i) {
        Segment& s = *m_segments[i];
        if (!s.wide)
            continue;
        if (!filter) {
            for (CString& e : s.entries)
                e = std::move(m_batch[next++]);
            continue;
        }
        // The entries that stay are a subsequence of the batch, and equal
        // entries get the same verdict, so matching them in order finds
        // exactly the places of those that stay.
        std::size_t kept = 0;
        // With the segments [x, y] and [x] and the result [x, x], the first segment keeps its x
        // and drops y, and the second keeps its x.
        for (std::size_t k = 0; k < s.entries.size(); ++k, ++original)
            if (next < m_batch.size() && m_before[original] == m_batch[next])
                s.entries[kept++] = std::move(m_batch[next++]);
        s.entries.resize(kept);
    }
}

// A false result from Apply leaves the segment's lines as they were; on true the output takes the
// place of the storage, and the old storage becomes m_out for the next segment.
void CEntryBlock::Run(const CRunCommand& command) {
    if (m_used == 0)
        return;
    if (!command.kernel) {
        Widen();
        RunCore(*command.command, m_segments[0]->entries);
        return;
    }
    for (std::size_t i = 0; i < m_used; ++i) {
        Segment& s = *m_segments[i];
        if (s.wide)
            continue;
        m_out.Clear();
        m_scratch.Clear();
        if (command.kernel->Apply(s.lines, m_out, m_scratch)) {
            s.storage.Swap(m_out);
            s.lines = s.storage.View();
        }
    }
    RunCoreOnWideSegments(command);
}

// Plain UTF-8 lines are referenced where they are without a copy; any other segment is encoded
// into the shared buffer and recorded as the bytes it appended since `from`.
void CEntryBlock::Emit(OutputFormat format, CBlockOutput& out) {
    CByteBuffer& buffer = out.Buffer();
    for (std::size_t i = 0; i < m_used; ++i) {
        const Segment& s = *m_segments[i];
        const std::size_t from = buffer.Size();
        if (s.wide) {
            EncodeEntries(s.entries, format, buffer);
        } else if (!format.utf16 && !format.comma) {
            // Lines are the UTF-8 output as it stands.
            out.AddExternal(s.lines);
            continue;
        } else {
            EncodeLines(s.lines, format, buffer);
        }
        out.AddBuffered(from);
    }
}

// Returns copies of the entries in block order, converting each line segment to UTF-16.
CStringArray CEntryBlock::Entries() const {
    CStringArray all;
    for (std::size_t i = 0; i < m_used; ++i) {
        const Segment& s = *m_segments[i];
        if (s.wide)
            all.insert(all.end(), s.entries.begin(), s.entries.end());
        else
            bytescan::ForEachLine(s.lines, [&all](std::string_view line) { AssignLine(all.emplace_back(), line); });
    }
    return all;
}
