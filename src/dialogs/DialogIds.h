#pragma once
// Template and control ids of the parameter dialogs, as the program's
// resources number them.

// Unwanted characters.
constexpr int IDD_BAD_CHAR = 144;
constexpr int IDC_BAD_CHARS = 1022;
constexpr int IDC_BAD_CHARS_LF = 1023;
constexpr int IDC_BAD_CHARS_CR = 1024;
constexpr int IDC_BAD_CHARS_TAB = 1025;
constexpr int IDC_BAD_CHARS_PRESET = 1026;

// Word list.
constexpr int IDD_BAD_WORDS = 145;
constexpr int IDC_BAD_WORDS = 1016;

// Word count.
constexpr int IDD_WORD_COUNT = 146;
constexpr int IDC_WORD_COUNT = 1027;
constexpr int IDC_WORD_COUNT_SPIN = 1029;

// Word to add.
constexpr int IDD_WORD = 147;
constexpr int IDC_WORD_COMBO = 1031;

// Replace.
constexpr int IDD_REPLACE = 148;
constexpr int IDC_FIND_COMBO = 1032;
constexpr int IDC_REPLACE_COMBO = 1033;

// Multiple row entry.
constexpr int IDD_MULTI_ROW_ENTRY = 1604;
constexpr int IDC_MULTI_ROW_PROMPT = 1442;
constexpr int IDC_MULTI_ROW_TEXT = 1443;
constexpr int IDC_MULTI_ROW_LOCATION_LABEL = 1444;
constexpr int IDC_MULTI_ROW_LOCATION = 1445;

// Ad platform CSV export.
constexpr int IDD_AD_PLATFORM_CSV = 1610;
constexpr int IDC_AD_PLATFORM_FORMAT = 1460;
constexpr int IDC_AD_PLATFORM_CAMPAIGN = 1461;
constexpr int IDC_AD_PLATFORM_AD_GROUP = 1462;
constexpr int IDC_AD_PLATFORM_MATCH_TYPE = 1463;
