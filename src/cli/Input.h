#pragma once
// Reading the input list: how its bytes are decoded, and its entries as the
// program's import makes them (decoded as a text file is, split at CR, LF
// and tab). Errors are thrown as CliError with status 1, naming the file.
#include "EntryReader.h"
#include "InputSource.h"
#include "Progress.h"
#include "StringTypes.h"

#include <memory>
#include <string>
#include <string_view>

// The whole content of a small file (an @FILE argument).
std::string ReadFileBytes(const std::string& path);

// Appends the entries of the input to `entries`, split straight from its
// bytes (see EntryReader.h), showing progress on `progress`.
void LoadEntries(std::string_view bytes, CStringArray& entries, IProgress& progress);
