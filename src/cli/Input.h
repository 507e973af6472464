#pragma once
// Reading the input list: how its bytes are decoded, and its entries as the
// program's import makes them (decoded as a text file is, split at CR, LF
// and tab). Errors are thrown as CliError with status 1, naming the file.
#include "InputSource.h"
#include "Progress.h"
#include "StringTypes.h"

#include <memory>
#include <string>
#include <string_view>

// How the input is decoded, decided over the whole input as a text file is
// read: UTF-16 little-endian after FF FE, else UTF-8 when the whole text is
// valid UTF-8 (a leading byte-order mark dropped), else Windows-1252.
enum class TextEncoding { Utf16Le, Utf8, Windows1252 };

struct CInputText {
    // The bytes of the text: no byte-order mark, nothing from the first zero
    // character on, and for UTF-16 a whole number of code units.
    std::string_view bytes;
    TextEncoding encoding = TextEncoding::Utf8;
};

// `atStart` false: the bytes continue a text whose start (and byte-order
// mark) was seen before, so FF FE and EF BB BF are only characters.
CInputText ClassifyInput(std::string_view bytes, bool atStart = true);

// The whole content of a small file (an @FILE argument).
std::string ReadFileBytes(const std::string& path);

// Appends the entries of the input to `entries`. With `fast` set, an input
// that is plain ASCII (the usual keyword list) is split straight from its
// bytes, so the whole text never exists twice in memory; this gives the same
// entries as decoding it whole, but shows no progress, so callers that show
// progress pass false.
void LoadEntries(std::string_view bytes, CStringArray& entries, IProgress& progress, bool fast);
