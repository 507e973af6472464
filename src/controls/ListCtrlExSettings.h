#pragma once
// What a list keeps in its settings section: six row colours and the list
// font with a colour stored beside it.
#include "LogFont.h"
#include "Profile.h"

#include <string>

// The three colour pairs of a list. Odd rows are those numbered 1, 3, 5 …
// in the "#" column (zero-based rows 0, 2, 4 …).
struct RowColors {
    COLORREF textOdd = 0;
    COLORREF textEven = 0;
    COLORREF textSpecial = 0;
    COLORREF backOdd = 0x00D0FFD0;     // light green
    COLORREF backEven = 0x00FFFFFF;    // white
    COLORREF backSpecial = 0x00EBEBFF; // light pink

    bool operator==(const RowColors&) const = default;
};

// Absent values read as the defaults above; any stored integer is taken as it is.
RowColors ReadRowColors(IProfile& profile, const std::string& section);
// Writes "Row Text Odd", "Row Text Even", "Row Back Odd", "Row Back Even",
// "Row Back Special", "Row Text Special".
void WriteRowColors(IProfile& profile, const std::string& section, const RowColors& colors);

// The font a list uses on a fresh profile: Arial, character height 12, weight 800.
LogFont DefaultListLogFont();
// Reads "Font lfFaceName" first, then the integer fields in their order,
// then "Font Color". Byte fields keep the low byte of what is stored; a
// face name longer than a LogFont holds is cut.
void ReadListFont(IProfile& profile, LogFont& lf, COLORREF& color, const std::string& section);
// Writes the integer fields in their order, then "Font lfFaceName", then "Font Color".
void WriteListFont(IProfile& profile, const LogFont& lf, COLORREF color, const std::string& section);
