/*
 * These tests cover a stored history list of entries, kept in a named section of a profile under
 * keys "1" to "n", "Count" and "Selection". Setup names the section, the size limit and whether
 * blanks are trimmed; without it, Load, Add and Save do nothing. Load reads at most the stored
 * count, capped, and skips empty values. Add puts entries on top, moving an equal one
 * case-insensitively. Save writes the edit text first and then the list.
 */
#include "PersistentEntries.h"

#include <gtest/gtest.h>

namespace {

// Builds "entry i" by widening each ASCII character of the narrow string.
CString Num(int i) {
    const std::string s = "entry " + std::to_string(i);
    return CString(s.begin(), s.end());
}

// A profile section holding `n` entries "entry 1" ... "entry n".
void StoreEntries(CMemoryProfile& profile, const std::string& section, int n) {
    for (int i = 1; i <= n; ++i) profile.Set(section, std::to_string(i), Num(i));
    profile.Set(section, "Count", n);
}

} // namespace

// Count 3 limits the read to keys "1" to "3", so "4" is ignored. The empty "2" is skipped, and
// "Selection" is read on its own.
TEST(PersistentEntries, LoadsCountEntriesSkippingEmptyOnesAndTheSelection) {
    CMemoryProfile profile;
    profile.Set("Word List", "1", CString(u"buy "));
    profile.Set("Word List", "2", CString());
    profile.Set("Word List", "3", CString(u" cheap"));
    profile.Set("Word List", "4", CString(u"left over from a longer list"));
    profile.Set("Word List", "Count", 3);
    profile.Set("Word List", "Selection", CString(u" cheap"));

    CPersistentEntries box;
    box.Setup("Word List", 50, false);
    box.Load(profile);
    EXPECT_EQ(box.Entries(), (CStringArray{u"buy ", u" cheap"}));
    EXPECT_EQ(box.Selection(), u" cheap");

    CPersistentEntries trimming;
    // The third argument true trims the blanks off each loaded entry.
    trimming.Setup("Word List", 50, true);
    trimming.Load(profile);
    EXPECT_EQ(trimming.Entries(), (CStringArray{u"buy", u"cheap"}));
}

// Stored values are outside input: a count of two billion must not make the
// box read two billion values, and a negative count reads none.
TEST(PersistentEntries, StoredCountOutOfRangeIsCapped) {
    struct Case {
        int storedCount;
        std::size_t expected;
    };
    // With limit 50 and 60 values stored, any count above 51 reads 51, and a count of zero or
    // below reads none.
    for (const Case& c : {Case{2'000'000'000, 51u}, Case{-5, 0u}, Case{0, 0u}, Case{51, 51u}, Case{52, 51u}}) {
        CMemoryProfile profile;
        StoreEntries(profile, "Find Combo", 60);
        profile.Set("Find Combo", "Count", c.storedCount);
        CPersistentEntries box;
        box.Setup("Find Combo", 50, false);
        box.Load(profile);
        EXPECT_EQ(box.Entries().size(), c.expected) << "stored count " << c.storedCount;
    }
}

// A text equal apart from case replaces the older entry and moves to the top, so "shoes" displaces
// "Shoes".
TEST(PersistentEntries, AddMovesAnEqualEntryToTheTopInItsNewCase) {
    CPersistentEntries box;
    box.Setup("Word List", 50, false);
    box.Add(u"red");
    box.Add(u"Shoes");
    box.Add(u"blue");
    box.Add(u"shoes");
    EXPECT_EQ(box.Entries(), (CStringArray{u"shoes", u"blue", u"red"}));
    // Blanks are part of the entry unless the box trims.
    EXPECT_TRUE(box.Add(u" shoes"));
    EXPECT_EQ(box.Entries(), (CStringArray{u" shoes", u"shoes", u"blue", u"red"}));
    // An empty text is refused and the list is unchanged.
    EXPECT_FALSE(box.Add(u""));
    EXPECT_EQ(box.Entries().size(), 4u);
}

// A full list of 50 takes one more entry and keeps "entry 50". From then on, each new entry drops
// the oldest, so the list stays at 51.
TEST(PersistentEntries, ListWithLimitFiftySettlesAtFiftyOne) {
    CMemoryProfile profile;
    StoreEntries(profile, "Word List", 50);
    CPersistentEntries box;
    box.Setup("Word List", 50, false);
    box.Load(profile);
    ASSERT_EQ(box.Entries().size(), 50u);

    box.Add(u"new one");
    ASSERT_EQ(box.Entries().size(), 51u);
    EXPECT_EQ(box.Entries().back(), Num(50));

    box.Add(u"new two");
    ASSERT_EQ(box.Entries().size(), 51u);
    EXPECT_EQ(box.Entries().front(), u"new two");
    EXPECT_EQ(box.Entries().back(), Num(49));

    // A text already in the list only moves: nothing else is dropped.
    box.Add(u"ENTRY 10");
    ASSERT_EQ(box.Entries().size(), 51u);
    EXPECT_EQ(box.Entries()[0], u"ENTRY 10");
    EXPECT_EQ(box.Entries().back(), Num(49));
}

// The edit text " boots" becomes both the selection and entry 1. The three loaded entries shift to
// keys 2 to 4, and the count becomes 4.
TEST(PersistentEntries, SaveWritesTheEditTextFirstThenEveryEntryAndTheCount) {
    CMemoryProfile profile;
    StoreEntries(profile, "Replace Combo", 3);
    CPersistentEntries box;
    box.Setup("Replace Combo", 50, false);
    box.Load(profile);
    box.Save(profile, u" boots");

    EXPECT_EQ(profile.GetProfileString("Replace Combo", "Selection", u"?"), u" boots");
    EXPECT_EQ(profile.GetProfileInt("Replace Combo", "Count", -1), 4);
    EXPECT_EQ(profile.GetProfileString("Replace Combo", "1", {}), u" boots");
    EXPECT_EQ(profile.GetProfileString("Replace Combo", "4", {}), Num(3));
}

// An empty edit text empties "Selection" but adds no entry, so the count and entry 1 stay as
// loaded.
TEST(PersistentEntries, SaveWithEmptyEditTextClearsOnlyTheSelection) {
    CMemoryProfile profile;
    StoreEntries(profile, "Find Combo", 2);
    profile.Set("Find Combo", "Selection", CString(u"old"));
    CPersistentEntries box;
    box.Setup("Find Combo", 50, false);
    box.Load(profile);
    box.Save(profile, {});
    EXPECT_EQ(profile.GetProfileString("Find Combo", "Selection", u"?"), u"");
    EXPECT_EQ(profile.GetProfileInt("Find Combo", "Count", -1), 2);
    EXPECT_EQ(profile.GetProfileString("Find Combo", "1", {}), Num(1));
}

// Without Setup, the values stored under the empty section name are not loaded, Add refuses and
// Save adds no value to the profile.
TEST(PersistentEntries, WithoutSectionNothingIsReadOrWritten) {
    CMemoryProfile profile;
    StoreEntries(profile, "", 3);
    CPersistentEntries box;
    box.Load(profile);
    EXPECT_FALSE(box.Add(u"x"));
    const std::size_t before = profile.Values().size();
    box.Save(profile, u"y");
    EXPECT_TRUE(box.Entries().empty());
    EXPECT_EQ(profile.Values().size(), before);
}
