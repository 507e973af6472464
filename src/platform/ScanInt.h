#pragma once
// Reads an integer the way a "%d" scan does: white space first, an optional
// sign, then digits; whatever follows is ignored. No digits (or a number
// beyond the int range) gives no value.
#include <QString>

#include <optional>

std::optional<int> ScanInt(const QString& text);
