#pragma once
// The blocks the command-line tool streams an input in, cut the way it cuts
// them, for the targets that compare its block path with the whole input.
#include "Input.h"

#include <cstddef>

// The end of the block that starts at `begin`: just after the first entry
// delimiter at or after begin + size, or the end of the text, so that no
// entry (and no character) is cut in two.
inline std::size_t ToolBlockEnd(const CInputText& in, std::size_t begin, std::size_t size) {
    const std::string_view b = in.bytes;
    const auto delimiter = [](unsigned u) { return u == '\r' || u == '\n' || u == '\t'; };
    if (IsUtf16(in.encoding)) {
        for (std::size_t p = begin + (size & ~std::size_t(1)); p + 1 < b.size(); p += 2)
            if (delimiter(Utf16UnitAt(b, p, in.encoding == TextEncoding::Utf16Be))) return p + 2;
        return b.size();
    }
    for (std::size_t p = begin + size; p < b.size(); ++p)
        if (delimiter(static_cast<unsigned char>(b[p]))) return p + 1;
    return b.size();
}
