// The reader of the kept list files: whatever the bytes, it never crashes or
// allocates beyond them; an image it accepts is exactly the encoding of the
// list it gives (so that list survives a write and a read), and the entries it
// saves from an image cut short are the first entries of the whole image.
// Every input is tried as it is and with its checksums sealed, so that the
// fuzzer reaches the sections behind them.
#include "FuzzSupport.h"

#include "store/Crc32c.h"
#include "store/ListImage.h"

#include <algorithm>

namespace {

std::string Join(const CListImage& image) {
    std::string bytes = image.Header();
    for (const std::string& chunk : image.text) bytes += chunk;
    return bytes + image.extra;
}

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// The input with both checksums made to fit, as a writer with any sizes would make them.
std::string Sealed(std::string bytes) {
    if (bytes.size() < kListImageHeaderSize) return bytes;
    PutLe32(bytes, 40, Crc32c(bytes.data() + kListImageHeaderSize, bytes.size() - kListImageHeaderSize));
    PutLe32(bytes, 44, Crc32c(bytes.data(), 44));
    return bytes;
}

void Check(const std::string& bytes, std::size_t cutSeed) {
    CPhraseStore phrases = {u"left over"};
    std::vector<std::uint8_t> flags = {1};
    const ListImageError error = DecodeListImage(bytes, phrases, flags);
    CListImageHeader header;
    const ListImageError headerError =
        ParseListImageHeader(std::string_view(bytes).substr(0, kListImageHeaderSize), bytes.size(), header);
    if (error != ListImageError::None) {
        FUZZ_CHECK(phrases.empty() && flags.empty(), "a refused image leaves nothing behind");
    } else {
        FUZZ_CHECK(headerError == ListImageError::None, "an accepted image has a sound header");
        FUZZ_CHECK(flags.size() == phrases.size(), "one flag a row");
        for (std::uint8_t f : flags) FUZZ_CHECK(f <= 1, "flags are 0 or 1");
        FUZZ_CHECK(Join(EncodeListImage(phrases, flags)) == bytes, "an accepted image is its list's encoding");
    }

    CPhraseStore part = {u"left over"};
    std::uint64_t declared = 0;
    if (DecodeTruncatedListImage(bytes, part, &declared)) {
        FUZZ_CHECK(error == ListImageError::Truncated, "only an image cut short has a part to save");
        FUZZ_CHECK(part.size() <= declared, "no more entries than the header declares");
    } else {
        FUZZ_CHECK(part.empty(), "nothing saved from an image that is not cut short");
    }

    // A whole image cut anywhere gives its first entries, all of them once
    // the cut is past the phrases.
    if (error == ListImageError::None && bytes.size() > kListImageHeaderSize) {
        const std::size_t cut = kListImageHeaderSize + cutSeed % (bytes.size() - kListImageHeaderSize);
        CPhraseStore first;
        FUZZ_CHECK(DecodeTruncatedListImage(std::string_view(bytes).substr(0, cut), first),
                   "a whole image cut short has a part to save");
        FUZZ_CHECK(first.size() <= phrases.size() && std::equal(first.begin(), first.end(), phrases.begin()),
                   "the saved entries are the first ones");
        if (cut >= kListImageHeaderSize + header.textBytes)
            FUZZ_CHECK(first == phrases, "a cut in the bitmap keeps every entry");
    }

    int tab = -1;
    if (DecodeWindowStateImage(bytes, tab) == ListImageError::None)
        FUZZ_CHECK(Join(EncodeWindowStateImage(tab)) == bytes, "an accepted window state is its encoding");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t cutSeed = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 8); ++i) cutSeed = cutSeed * 131 + data[size - 1 - i];
    Check(bytes, cutSeed);
    Check(Sealed(bytes), cutSeed);
    return 0;
}
