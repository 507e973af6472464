#include "PhraseStore.h"

#include "PhraseView.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// Blocks start small, so that a list of a few phrases or an undo record of
// one changed phrase stays small, and double up to 2 MB: a block of that
// size can be one large page, and a list of 10M phrases is a few hundred
// blocks.
constexpr std::size_t kFirstBlockUnits = 256;
constexpr std::size_t kFullBlockUnits = std::size_t(1) << 20;
constexpr std::size_t kMaxBlocks = std::size_t(1) << 16;
// Dead text is rewritten once it is more than the live text and at least
// this much (16 MB): below that the copy costs more than the memory saves.
constexpr std::size_t kCompactAfterDeadUnits = std::size_t(8) << 20;
// Freeing hands every page back to the system, about 0.2 s for a list of
// 10M phrases: text beyond this (32 MB) is freed on a thread of its own, so
// that the window never waits for it.
constexpr std::size_t kFreeAsideUnits = std::size_t(16) << 20;

#if defined(__linux__)
// Full blocks come straight from the system: freeing a list then hands its
// memory back at once, and the system may back a block with one large page.
char16_t* MapUnits(std::size_t units) {
    void* p = mmap(nullptr, units * sizeof(char16_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, units * sizeof(char16_t), MADV_HUGEPAGE);
#endif
    return static_cast<char16_t*>(p);
}
void UnmapUnits(char16_t* p, std::size_t units) { munmap(p, units * sizeof(char16_t)); }
constexpr bool kMapFullBlocks = true;
#else
char16_t* MapUnits(std::size_t) { return nullptr; }
void UnmapUnits(char16_t*, std::size_t) {}
constexpr bool kMapFullBlocks = false;
#endif

} // namespace

CPhraseStore::Block::Block(std::size_t units) : capacity(units) {
    if (kMapFullBlocks && units >= kFullBlockUnits) {
        text = MapUnits(units);
        mapped = true;
    } else {
        text = new char16_t[units];
    }
}

CPhraseStore::Block::Block(Block&& o) noexcept
    : text(std::exchange(o.text, nullptr)), capacity(o.capacity), used(o.used), mapped(o.mapped) {}

CPhraseStore::Block& CPhraseStore::Block::operator=(Block&& o) noexcept {
    std::swap(text, o.text);
    std::swap(capacity, o.capacity);
    std::swap(used, o.used);
    std::swap(mapped, o.mapped);
    return *this;
}

CPhraseStore::Block::~Block() {
    if (!text) return;
    if (mapped) UnmapUnits(text, capacity);
    else delete[] text;
}

CPhraseStore::CPhraseStore(std::initializer_list<std::u16string_view> phrases) {
    m_rows.reserve(phrases.size());
    for (std::u16string_view p : phrases) Append(p);
}

CPhraseStore::CPhraseStore(const CPhraseView& phrases) { Append(phrases); }

CPhraseStore::CPhraseStore(const CPhraseStore& other) { Append(CPhraseView(other)); }

CPhraseStore& CPhraseStore::operator=(const CPhraseStore& other) {
    if (this != &other) {
        CPhraseStore copy(other);
        swap(copy);
    }
    return *this;
}

CPhraseStore::CPhraseStore(CPhraseStore&& other) noexcept { swap(other); }

CPhraseStore& CPhraseStore::operator=(CPhraseStore&& other) noexcept {
    if (this != &other) {
        CPhraseStore taken(std::move(other));
        swap(taken);
    }
    return *this;
}

CPhraseStore::~CPhraseStore() { Clear(); }

void CPhraseStore::swap(CPhraseStore& other) noexcept {
    m_rows.swap(other.m_rows);
    m_blocks.swap(other.m_blocks);
    m_bases.swap(other.m_bases);
    std::swap(m_usedUnits, other.m_usedUnits);
    std::swap(m_deadUnits, other.m_deadUnits);
}

void CPhraseStore::AddBlock(std::size_t units) {
    if (m_blocks.size() >= kMaxBlocks) throw std::bad_alloc();
    m_blocks.emplace_back(units);
    m_bases.push_back(m_blocks.back().text);
}

char16_t* CPhraseStore::Room(std::size_t units, std::size_t& block, std::size_t& offset) {
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < units) {
        const std::size_t grown = m_blocks.empty() ? kFirstBlockUnits : std::min(m_blocks.back().capacity * 2, kFullBlockUnits);
        // A phrase longer than a full block gets a block of its own.
        AddBlock(std::max(grown, units));
    }
    Block& b = m_blocks.back();
    block = m_blocks.size() - 1;
    offset = b.used;
    b.used += units;
    m_usedUnits += units;
    return b.text + offset;
}

PhraseRecord CPhraseStore::StoreText(std::u16string_view text) {
    const std::size_t n = text.size();
    if (n == 0) return 0;
    std::size_t block = 0, offset = 0;
    if (n < phrase_record::kLongLength) {
        char16_t* to = Room(n, block, offset);
        // The text may lie in this store's own blocks (a phrase set to a part
        // of itself); blocks never move, so the source stays readable.
        std::memmove(to, text.data(), n * sizeof(char16_t));
        return phrase_record::Make(block, offset, n);
    }
    char16_t* to = Room(n + phrase_record::kLongPrefix, block, offset);
    const std::uint64_t whole = n;
    std::memcpy(to, &whole, sizeof whole);
    std::memmove(to + phrase_record::kLongPrefix, text.data(), n * sizeof(char16_t));
    return phrase_record::Make(block, offset + phrase_record::kLongPrefix, n);
}

void CPhraseStore::Append(const CPhraseView& phrases) {
    ReserveRows(phrases.size());
    for (std::u16string_view p : phrases) Append(p);
}

void CPhraseStore::Append(CPhraseStore&& other) {
    if (empty() && m_usedUnits == 0) {
        swap(other);
        other.Clear();
        return;
    }
    Append(CPhraseView(other));
    other.Clear();
}

void CPhraseStore::Set(std::size_t row, std::u16string_view text) {
    PhraseRecord& r = m_rows[row];
    const std::u16string_view old = (*this)[row];
    if (text.size() <= old.size() && (r & phrase_record::kLongLength) != phrase_record::kLongLength &&
        text.size() > 0) {
        // Fits where the old text lies: no new text, the rest of it is dead.
        char16_t* at = const_cast<char16_t*>(phrase_record::Text(r, m_bases.data()));
        std::memmove(at, text.data(), text.size() * sizeof(char16_t));
        m_deadUnits += old.size() - text.size();
        r = (r & ~phrase_record::kLongLength) | std::uint64_t(text.size());
        return;
    }
    const PhraseRecord now = StoreText(text);
    m_deadUnits += old.size();
    r = now;
}

void CPhraseStore::Truncate(std::size_t rows) {
    if (rows >= m_rows.size()) return;
    for (std::size_t r = rows; r < m_rows.size(); ++r) Forget(m_rows[r]);
    m_rows.resize(rows);
    if (m_rows.empty()) Clear();
}

void CPhraseStore::DropRecords(std::size_t rows) {
    if (rows >= m_rows.size()) return;
    m_rows.resize(rows);
    if (m_rows.empty()) Clear();
}

void CPhraseStore::Clear() {
    if (m_usedUnits >= kFreeAsideUnits) {
        auto gone = std::make_unique<CPhraseStore>();
        gone->m_rows.swap(m_rows);
        gone->m_blocks.swap(m_blocks);
        gone->m_bases.swap(m_bases);
        m_usedUnits = 0;
        m_deadUnits = 0;
        // The thread owns it from here on; without a thread it is freed here.
        CPhraseStore* store = gone.release();
        const auto free = [store] {
            store->FreeHere();
            delete store;
        };
        try {
            std::thread(free).detach();
        } catch (const std::system_error&) {
            free();
        }
        return;
    }
    FreeHere();
}

void CPhraseStore::FreeHere() {
    std::vector<PhraseRecord>().swap(m_rows);
    std::vector<Block>().swap(m_blocks);
    std::vector<const char16_t*>().swap(m_bases);
    m_usedUnits = 0;
    m_deadUnits = 0;
}

bool CPhraseStore::WantsCompaction() const {
    return m_deadUnits >= kCompactAfterDeadUnits && m_deadUnits > m_usedUnits - m_deadUnits;
}

void CPhraseStore::Compact() {
    CPhraseStore fresh(*this);
    swap(fresh);
}

std::size_t CPhraseStore::Bytes() const {
    std::size_t bytes = m_rows.capacity() * sizeof(PhraseRecord) + m_bases.capacity() * (sizeof(const char16_t*) + sizeof(Block));
    for (const Block& b : m_blocks) bytes += b.capacity * sizeof(char16_t);
    return bytes;
}

CStringArray CPhraseStore::ToArray() const { return CPhraseView(*this).ToArray(); }
