#pragma once
// Profile sections and value names of the parameter dialogs.

inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kBadCharsEntry[] = "Bad Chars";
inline constexpr char kBadCharsLFEntry[] = "Bad Chars - LF";
inline constexpr char kBadCharsCREntry[] = "Bad Chars - CR";
inline constexpr char kBadCharsTabEntry[] = "Bad Chars - Tab";
inline constexpr char kWordCountEntry[] = "Word Count";
inline constexpr char kWordPositionEntry[] = "Word Position";
inline constexpr char kAdPlatformFormatEntry[] = "Ad Platform Format";
inline constexpr char kAdPlatformCampaignEntry[] = "Ad Platform Campaign";
inline constexpr char kAdPlatformAdGroupEntry[] = "Ad Platform Ad Group";
inline constexpr char kAdPlatformMatchTypeEntry[] = "Ad Platform Match Type";

// Sections of the remembering boxes and of the multi-row dialog's placement.
inline constexpr char kWordListSection[] = "Word List";
inline constexpr char kFindComboSection[] = "Find Combo";
inline constexpr char kReplaceComboSection[] = "Replace Combo";
inline constexpr char kMultiRowEntrySection[] = "Multi Row Entry Dlg";
// Both remembering boxes of the Word To Add and Replace dialogs keep this many.
inline constexpr int kRememberedEntryLimit = 50;
