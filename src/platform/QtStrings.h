#pragma once
// CString and QString are both UTF-16: conversions copy code units unchanged.
#include "StringTypes.h"

#include <QString>

#include <string_view>

inline QString ToQString(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

inline CString ToCString(const QString& s) {
    return CString(reinterpret_cast<const char16_t*>(s.utf16()), std::size_t(s.size()));
}
