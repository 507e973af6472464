/*
 * Parses a leading decimal integer after optional white space and sign, stops at the first
 * non-digit, and refuses values outside the int range.
 */
#include "ScanInt.h"

std::optional<int> ScanInt(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isSpace = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    };
    while (i < n && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    long long value = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        // The cap of 2147483648 lets "-2147483648" reach the negation below, while a long run of
        // digits stops before it can overflow.
        if (value > 2147483648LL) return std::nullopt;
        ++i;
    }
    if (i == firstDigit) return std::nullopt;
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return int(value);
}
