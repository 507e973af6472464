#pragma once
// The program measures every length and position in UTF-16 code units, so
// phrases are kept as UTF-16 strings throughout the core.
#include <string>
#include <string_view>
#include <vector>

using CString = std::u16string;
using CStringArray = std::vector<std::u16string>;
