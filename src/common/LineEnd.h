#pragma once
// The line end of the platform's plain text: what the clipboard and the UTF-8
// text files get, so that other programs show no stray carriage returns.
#include <string_view>

#ifdef _WIN32
inline constexpr std::u16string_view kPlatformLineEnd = u"\r\n";
#else
inline constexpr std::u16string_view kPlatformLineEnd = u"\n";
#endif
