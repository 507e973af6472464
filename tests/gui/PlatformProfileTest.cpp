// The settings store: values round-trip, and whatever else is found in the
// store reads as the caller's default.
#include "PlatformProfile.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture that gives each test a new temporary folder, so the INI file starts out absent and one
// test never sees another's values.
class PlatformProfileTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // Returns the same path for every call in a test, so two CQtProfile objects opened one after
    // the other work on one file.
    QString File() const { return m_dir.filePath(QStringLiteral("profile.ini")); }
};

TEST_F(PlatformProfileTest, ValuesRoundTripThroughTheStore) {
    // The zero bytes and the 255 check that a binary value comes back byte for byte, not cut short
    // at a zero or changed.
    const ByteArray bytes = {44, 0, 0, 0, 255, 1, 2};
    {
        // The inner scope destroys this profile before the second one opens, so the reads below
        // come from a separate object on the same file.
        CQtProfile profile(File(), QSettings::IniFormat);
        EXPECT_TRUE(profile.WriteProfileInt("Settings", "Word Count", -40));
        // Non-ASCII letters, a space and an asterisk in the value must all survive the round trip.
        EXPECT_TRUE(profile.WriteProfileString("File Path", "txt", u"/home/ü ser/*.txt"));
        EXPECT_TRUE(profile.WriteProfileString("Word List", "1", u" leading blank"));
        EXPECT_TRUE(profile.WriteProfileBinary("CAppDialog", "WindowPlacement", bytes));
    }
    CQtProfile profile(File(), QSettings::IniFormat);
    EXPECT_EQ(profile.GetProfileInt("Settings", "Word Count", 2), -40);
    EXPECT_EQ(profile.GetProfileString("File Path", "txt", u""), u"/home/ü ser/*.txt");
    EXPECT_EQ(profile.GetProfileString("Word List", "1", u""), u" leading blank");
    EXPECT_EQ(profile.GetProfileBinary("CAppDialog", "WindowPlacement"), bytes);
    // A missing entry gives back the caller's default, 7 here. A missing binary entry has no
    // default, so the optional comes back empty.
    EXPECT_EQ(profile.GetProfileInt("Settings", "Missing", 7), 7);
    EXPECT_EQ(profile.GetProfileString("Settings", "Missing", u"def"), u"def");
    EXPECT_FALSE(profile.GetProfileBinary("Settings", "Missing").has_value());
}

TEST_F(PlatformProfileTest, ForeignValuesReadAsTheDefault) {
    {
        // Values are written straight through QSettings, not through CQtProfile, to mimic a store
        // edited by something else.
        QSettings raw(File(), QSettings::IniFormat);
        raw.setValue("Settings/Text", "abc");
        // 99999999999 and its negative are too large for a 32-bit int, so the profile must not
        // return a wrapped or clipped number for them.
        raw.setValue("Settings/Huge", "99999999999");
        raw.setValue("Settings/Negative Huge", "-99999999999");
        raw.setValue("Settings/Bytes", QByteArray("\x01\x02", 2));
        raw.setValue("Settings/List", QStringList{"a", "b"});
        // One character past kMaxValueLength, so the length limit is hit by exactly one character.
        raw.setValue("Settings/Long", QString(CQtProfile::kMaxValueLength + 1, QLatin1Char('x')));
        raw.setValue("Settings/Spaced", " 12 ");
    }
    CQtProfile profile(File(), QSettings::IniFormat);
    for (const char* entry : {"Text", "Huge", "Negative Huge", "Bytes", "List", "Long"})
        EXPECT_EQ(profile.GetProfileInt("Settings", entry, 5), 5) << entry;
    // Blanks around a number are accepted: " 12 " reads as 12, not as the default 5.
    EXPECT_EQ(profile.GetProfileInt("Settings", "Spaced", 5), 12);
    EXPECT_EQ(profile.GetProfileString("Settings", "Bytes", u"def"), u"def");
    EXPECT_EQ(profile.GetProfileString("Settings", "List", u"def"), u"def");
    EXPECT_EQ(profile.GetProfileString("Settings", "Long", u"def"), u"def");
    EXPECT_FALSE(profile.GetProfileBinary("Settings", "Text").has_value());
    EXPECT_FALSE(profile.GetProfileBinary("Settings", "List").has_value());
}

TEST_F(PlatformProfileTest, AppProfileCanBeReplacedByATestStore) {
    CMemoryProfile memory;
    SetAppProfile(&memory);
    AppProfile().WriteProfileInt("Settings", "Word Count", 9);
    EXPECT_TRUE(memory.Has("Settings", "Word Count"));
    // Resetting before memory goes out of scope keeps AppProfile from pointing at a destroyed
    // object. The check below shows that nullptr brings back a store other than memory.
    SetAppProfile(nullptr);
    EXPECT_NE(&AppProfile(), static_cast<IProfile*>(&memory));
}

} // namespace
