#pragma once
// Read-only access to a run of phrases, whatever keeps them: a plain array
// the caller owns, or a keyword list's own phrases. Operations read their
// input through this view, so that a list's storage can change without
// touching them. A phrase is read as a string view; the view stays valid
// until the phrases it was taken from change.
#include "StringTypes.h"

#include <cstddef>
#include <iterator>
#include <string_view>

class CPhraseView {
public:
    CPhraseView() = default;
    // From a plain array (implicit, so that arrays pass where a view is asked).
    CPhraseView(const CStringArray& arr) : m_first(arr.data()), m_size(arr.size()) {}

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::u16string_view operator[](std::size_t i) const { return m_first[i]; }
    std::u16string_view front() const { return m_first[0]; }
    std::u16string_view back() const { return m_first[m_size - 1]; }
    // The first `count` phrases / up to `count` phrases from `pos` on.
    CPhraseView First(std::size_t count) const { return CPhraseView(m_first, count < m_size ? count : m_size); }
    CPhraseView Slice(std::size_t pos, std::size_t count) const {
        if (pos > m_size) pos = m_size;
        return CPhraseView(m_first + pos, count < m_size - pos ? count : m_size - pos);
    }

    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::u16string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::u16string_view;

        iterator() = default;
        explicit iterator(const CString* p) : m_p(p) {}
        std::u16string_view operator*() const { return *m_p; }
        std::u16string_view operator[](difference_type d) const { return m_p[d]; }
        iterator& operator++() { ++m_p; return *this; }
        iterator operator++(int) { iterator t = *this; ++m_p; return t; }
        iterator& operator--() { --m_p; return *this; }
        iterator operator--(int) { iterator t = *this; --m_p; return t; }
        iterator& operator+=(difference_type d) { m_p += d; return *this; }
        iterator& operator-=(difference_type d) { m_p -= d; return *this; }
        friend iterator operator+(iterator a, difference_type d) { return a += d; }
        friend iterator operator+(difference_type d, iterator a) { return a += d; }
        friend iterator operator-(iterator a, difference_type d) { return a -= d; }
        friend difference_type operator-(iterator a, iterator b) { return a.m_p - b.m_p; }
        friend bool operator==(iterator a, iterator b) { return a.m_p == b.m_p; }
        friend auto operator<=>(iterator a, iterator b) { return a.m_p <=> b.m_p; }

    private:
        const CString* m_p = nullptr;
    };
    iterator begin() const { return iterator(m_first); }
    iterator end() const { return iterator(m_first + m_size); }

    // Where row i's own record lies, for prefetching before its text is read.
    const void* RowAddress(std::size_t i) const { return m_first + i; }

    // A copy of the phrases as a plain array.
    CStringArray ToArray() const { return CStringArray(m_first, m_first + m_size); }

    friend bool operator==(const CPhraseView& a, const CStringArray& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != std::u16string_view(b[i])) return false;
        return true;
    }

private:
    CPhraseView(const CString* first, std::size_t size) : m_first(first), m_size(size) {}

    const CString* m_first = nullptr;
    std::size_t m_size = 0;
};
