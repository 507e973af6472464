#pragma once
// Reading the input list: how its bytes are decoded, and its entries as the
// program's import makes them (decoded as a text file is, split at CR, LF
// and tab). Errors are thrown as CliError with status 1, naming the file.
#include "EntryReader.h"
#include "InputSource.h"
#include "Progress.h"
#include "StringTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The whole content of a small file (an @FILE argument).
std::string ReadFileBytes(const std::string& path);

// Appends the entries of the input to `entries`, split straight from its
// bytes (see EntryReader.h), showing progress on `progress`. Throws for a
// fault in the text (see CheckReadable, which names the file).
void LoadEntries(std::string_view bytes, CStringArray& entries, IProgress& progress);

// "cannot read NAME: zero byte at byte offset 12 (...)", status 1.
[[noreturn]] void ThrowTextFault(const std::string& name, ETextFault fault, std::uint64_t offset);
// Throws as above when the input (from its start) holds a fault; looks only
// for zero bytes, so it costs little beside reading the entries.
void CheckReadable(std::string_view bytes, const std::string& name);
// The input classified (see ClassifyInput), or thrown as above; `offset`:
// where `bytes` start in the input.
CInputText ReadableText(std::string_view bytes, const std::string& name, bool atStart = true,
                        std::uint64_t offset = 0);
