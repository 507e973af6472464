#pragma once
// Read-only access to a run of phrases, whatever keeps them: a plain array
// the caller owns, or a compact phrase store (a keyword list's own phrases).
// Operations read their input through this view, so that a list's storage
// can change without touching them. A phrase is read as a string view; the view stays valid
// until the phrases it was taken from change.
#include "PhraseStore.h"
#include "StringTypes.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

class CPhraseView {
public:
    CPhraseView() = default;
    // From a plain array or a store (implicit, so that either passes where a
    // view is asked).
    CPhraseView(const CStringArray& arr) : m_first(arr.data()), m_size(arr.size()) {}
    CPhraseView(const CPhraseStore& store)
        : m_records(store.Records().data()), m_bases(store.Bases()), m_size(store.size()) {}

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::u16string_view operator[](std::size_t i) const {
        return m_records ? phrase_record::Decode(m_records[i], m_bases) : std::u16string_view(m_first[i]);
    }
    std::u16string_view front() const { return (*this)[0]; }
    std::u16string_view back() const { return (*this)[m_size - 1]; }
    // Up to `count` phrases from `pos` on / the first `count` phrases.
    CPhraseView Slice(std::size_t pos, std::size_t count) const {
        if (pos > m_size) pos = m_size;
        CPhraseView part = *this;
        part.m_size = count < m_size - pos ? count : m_size - pos;
        if (m_records) part.m_records += pos;
        else part.m_first += pos;
        return part;
    }
    CPhraseView First(std::size_t count) const { return Slice(0, count); }

    using iterator = CPhraseIterator;
    iterator begin() const { return iterator(m_first, m_records, m_bases, 0); }
    iterator end() const { return iterator(m_first, m_records, m_bases, m_size); }

    // Where row i's own record lies (the string, or the store's record),
    // for prefetching a few rows before its text is read.
    const void* RowAddress(std::size_t i) const {
        return m_records ? static_cast<const void*>(m_records + i) : static_cast<const void*>(m_first + i);
    }

    // A copy of the phrases as a plain array.
    CStringArray ToArray() const {
        CStringArray out;
        out.reserve(m_size);
        for (std::size_t i = 0; i < m_size; ++i) out.emplace_back((*this)[i]);
        return out;
    }

    friend bool operator==(const CPhraseView& a, const CStringArray& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != std::u16string_view(b[i])) return false;
        return true;
    }

private:
    // One of the two is set: the array's first string, or the store's records.
    const CString* m_first = nullptr;
    const PhraseRecord* m_records = nullptr;
    const char16_t* const* m_bases = nullptr;
    std::size_t m_size = 0;
};

// A store holds the same phrases as an array or another store (tests
// compare them so).
inline bool operator==(const CPhraseStore& a, const CStringArray& b) { return CPhraseView(a) == b; }
inline bool operator==(const CPhraseStore& a, const CPhraseStore& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// Phrases that a pass may change in place, row by row: a plain array the
// caller owns, or a list's store. Set() takes any text, a part of the row's
// own text included.
class CEditablePhrases {
public:
    CEditablePhrases(CStringArray& arr) : m_array(&arr) {}
    CEditablePhrases(CPhraseStore& store) : m_store(&store) {}

    std::size_t size() const { return m_array ? m_array->size() : m_store->size(); }
    bool empty() const { return size() == 0; }
    std::u16string_view operator[](std::size_t i) const {
        return m_array ? std::u16string_view((*m_array)[i]) : (*m_store)[i];
    }
    void Set(std::size_t i, std::u16string_view text) {
        if (m_array) (*m_array)[i].assign(text);
        else m_store->Set(i, text);
    }
    // The array, for passes that change its strings where they are.
    CStringArray* Array() const { return m_array; }

private:
    CStringArray* m_array = nullptr;
    CPhraseStore* m_store = nullptr;
};
