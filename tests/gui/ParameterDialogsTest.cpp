// The parameter dialogs on their own: what they offer from the profile, what
// they store on OK and (only the remembering boxes) on Cancel, and their
// input rules.
#include "dialogs/BadCharDlg.h"
#include "dialogs/BadWordsDlg.h"
#include "dialogs/PersistentComboBox.h"
#include "dialogs/ReplaceDlg.h"
#include "dialogs/WordCountDlg.h"
#include "dialogs/WordDlg.h"

#include "core/Profile.h"
#include "platform/ModalSeam.h"
#include "platform/PlatformProfile.h"
#include "platform/QtStrings.h"
#include "platform/UpDownCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Builds a string straight from UTF-16 code units, so expected character sets are spelled out
// exactly without relying on source encoding.
CString FromCodePoints(std::initializer_list<char16_t> units) { return CString(units.begin(), units.end()); }

// Widens each char of "word N" to one UTF-16 unit, which holds because the text is plain ASCII.
CString Numbered(int i) {
    const std::string s = "word " + std::to_string(i);
    return CString(s.begin(), s.end());
}

// This fixture has the same setup as the other dialog tests: a fresh seam and in-memory profile
// per test, installed in SetUp, with TearDown requiring that every dialog and message box shown
// had been prepared.
class ParameterDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppProfile(&m_profile); }
    void TearDown() override {
        EXPECT_EQ(m_seam->UnexpectedCount(), 0);
        SetAppProfile(nullptr);
    }

    CString Text(const std::string& section, const std::string& entry) {
        // "<absent>" here and -999 below stand for a missing entry, so an empty stored string or a
        // zero is told apart from nothing stored.
        return m_profile.GetProfileString(section, entry, u"<absent>");
    }
    int Int(const std::string& section, const std::string& entry) {
        return m_profile.GetProfileInt(section, entry, -999);
    }

    CModalSeamScope m_seam;
    CMemoryProfile m_profile;
};

QComboBox* Combo(CDialog& d, int id) { return d.Item<QComboBox>(id); }
bool Checked(CDialog& d, int id) { return d.Item<QCheckBox>(id)->isChecked(); }

} // namespace

// ---- Unwanted characters -------------------------------------------------

TEST_F(ParameterDialogsTest, BadCharsWithoutStoredValuesOffersTheDefaultSet) {
    // This is the set offered when the profile holds no "Bad Chars" entry; it is compared with
    // both the edit text and the value stored on OK.
    const CString defaultSet = FromCodePoints({0x60, 0x7E, 0x2C, 0x2E, 0x3C, 0x3E, 0x2F, 0x3B, 0x3A, 0x27,
                                               0x22, 0x5B, 0x5D, 0x7D, 0x7B, 0x7C, 0x5C, 0x28, 0x29, 0x5F,
                                               0x2A, 0x5E, 0x26, 0x25, 0x23, 0x21, 0x2B, 0x3D, 0x2D, 0x3F});
    CBadCharDlg dlg;
    m_seam->QueueDialog(DialogScript()
                            .Do([&](CDialog& d) {
                                EXPECT_EQ(d.GetDlgItemText(1022), defaultSet);
                                // All three check boxes start checked when nothing is stored.
                                EXPECT_TRUE(Checked(d, 1023) && Checked(d, 1024) && Checked(d, 1025));
                                // The preset combo holds seven presets but opens with none
                                // selected and shows no text.
                                EXPECT_EQ(Combo(d, 1026)->currentIndex(), -1);
                                EXPECT_EQ(Combo(d, 1026)->currentText(), QString());
                                EXPECT_EQ(Combo(d, 1026)->count(), 7);
                            })
                            .Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_seam->ShownDialogTitles(), std::vector<CString>{u"Unwanted characters"});
    // With every box checked, GetCharSet appends LF, CR and Tab to the typed set in that order,
    // matching boxes 1023, 1024 and 1025, while the stored string holds only the typed characters.
    EXPECT_EQ(dlg.GetCharSet(), defaultSet + u"\n\r\t");
    EXPECT_EQ(Text("Settings", "Bad Chars"), defaultSet);
}

TEST_F(ParameterDialogsTest, BadCharsPresetsFillTheBoxAndTypingSwitchesToCustom) {
    struct Preset {
        int index;
        QString name;
        CString chars;
    };
    // Index 0, Custom, shows the stored "xyz" because each pass stores that set before opening;
    // index 6 is expected empty here.
    const std::vector<Preset> presets = {
        {0, QStringLiteral("Custom"), u"xyz"},
        {1, QStringLiteral("All Digits"), u"0123456789"},
        {2, QStringLiteral("All Alphabets"), u"abcdefghijklmnopqrstuvwxyz"},
        {3, QStringLiteral("All Alpha-Numeric"), u"abcdefghijklmnopqrstuvwxyz0123456789"},
        {4, QStringLiteral("All Non Alpha-Numeric"),
         FromCodePoints({0x60, 0x7E, 0x2C, 0x2E, 0x3C, 0x3E, 0x2F, 0x3B, 0x3A, 0x27, 0x22, 0x5B, 0x5D, 0x7D, 0x7B, 0x7C,
                         0x5C, 0x28, 0x29, 0x5F, 0x2A, 0x5E, 0x26, 0x25, 0x23, 0x40, 0x24, 0x21, 0x2B, 0x3D, 0x2D, 0x3F})},
        {5, QStringLiteral("Punctuations"), u".?!:;-()[]'`/,"},
        // Found in the command's list; without one there is nothing to find.
        {6, QStringLiteral("Platform-Safe Characters"), u""},
    };
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.name.toStdString());
        // Reset on each pass so every preset starts from the same stored set.
        m_profile.Set("Settings", "Bad Chars", CString(u"xyz"));
        CBadCharDlg dlg;
        // Choosing a preset fills the edit and names it in the combo; typing any change into the
        // edit then flips the combo back to Custom while keeping the typed text.
        m_seam->QueueDialog(DialogScript()
                                .ChooseCombo(1026, p.index)
                                .Do([&](CDialog& d) {
                                    EXPECT_EQ(d.GetDlgItemText(1022), p.chars);
                                    EXPECT_EQ(Combo(d, 1026)->currentText(), p.name);
                                })
                                .SetText(1022, p.chars + u"!")
                                .Do([&](CDialog& d) {
                                    EXPECT_EQ(Combo(d, 1026)->currentText(), QStringLiteral("Custom"));
                                    EXPECT_EQ(d.GetDlgItemText(1022), p.chars + u"!");
                                })
                                .Press(IDCANCEL));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // Cancel stores nothing, and the preset choice is never remembered.
        EXPECT_EQ(Text("Settings", "Bad Chars"), u"xyz");
    }
}

TEST_F(ParameterDialogsTest, BadCharsOkStoresTheTypedCharactersAndCheckBoxes) {
    CBadCharDlg dlg;
    m_seam->QueueDialog(
        DialogScript().SetText(1022, u"abc").Check(1023, true).Check(1024, false).Check(1025, true).Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Only 1023 and 1025 are checked, so LF and Tab are appended and CR is not: "abc" becomes
    // "abc\n\t".
    EXPECT_EQ(dlg.GetCharSet(), CString(u"abc\n\t"));
    EXPECT_EQ(Text("Settings", "Bad Chars"), u"abc");
    // Each box is stored as its own 1 or 0 entry beside the character set.
    EXPECT_EQ(Int("Settings", "Bad Chars - LF"), 1);
    EXPECT_EQ(Int("Settings", "Bad Chars - CR"), 0);
    EXPECT_EQ(Int("Settings", "Bad Chars - Tab"), 1);

    // Changing everything and cancelling leaves the profile as it was; the
    // next opening shows the stored values with a blank preset box.
    CBadCharDlg cancelled;
    // Preset 1 would fill the edit with digits and every box is flipped, yet Cancel writes none of
    // it.
    m_seam->QueueDialog(DialogScript()
                            .ChooseCombo(1026, 1)
                            .Check(1023, false)
                            .Check(1024, true)
                            .Check(1025, false)
                            .Press(IDCANCEL));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(Text("Settings", "Bad Chars"), u"abc");
    EXPECT_EQ(Int("Settings", "Bad Chars - CR"), 0);

    CBadCharDlg again;
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                EXPECT_EQ(d.GetDlgItemText(1022), u"abc");
                                EXPECT_TRUE(Checked(d, 1023));
                                EXPECT_FALSE(Checked(d, 1024));
                                EXPECT_TRUE(Checked(d, 1025));
                                // The preset choice is not stored, so the combo is blank again
                                // even after a preset was picked in the cancelled run.
                                EXPECT_EQ(Combo(d, 1026)->currentIndex(), -1);
                            })
                            .SetText(1022, u"")
                            .Check(1023, false)
                            .Check(1025, false)
                            .Press(IDOK));
    ASSERT_EQ(again.DoModal(), IDOK);
    // An empty set is allowed: the caller decides what it means.
    EXPECT_EQ(again.GetCharSet(), CString());
}

// ---- Words and word count ------------------------------------------------

TEST_F(ParameterDialogsTest, WordsDialogOpensEmptyEveryTimeWithTheCallersCaption) {
    // Run 0 keeps the default caption and run 1 sets one, so both titles are checked; each run
    // opens empty even though the first one typed text.
    for (int run = 0; run < 2; ++run) {
        CBadWordsDlg dlg;
        if (run == 1) dlg.m_strCaption = u"Words To Look For";
        m_seam->QueueDialog(DialogScript()
                                .Do([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(1016), CString()); })
                                .SetText(1016, u"red\r\n\r\n blue shoes ")
                                .Press(IDOK));
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // Blank rows and spaces come back exactly as typed.
        EXPECT_EQ(dlg.m_strWords, u"red\r\n\r\n blue shoes ");
    }
    EXPECT_EQ(m_seam->ShownDialogTitles(), (std::vector<CString>{u"Unwanted Words", u"Words To Look For"}));
    // The words dialog writes nothing to the profile at all.
    EXPECT_TRUE(m_profile.Values().empty());
}

TEST_F(ParameterDialogsTest, WordCountReadsLikePercentD) {
    struct Case {
        CString typed;
        int expected;
    };
    // Each case is read as a scan would: leading blanks skipped, an optional sign taken, then
    // digits read up to the first non-digit, so "3 words" gives 3 and "12abc" gives 12; the stored
    // value equals what was read.
    for (const Case& c : {Case{u"40", 40}, Case{u"0", 0}, Case{u"-3", -3}, Case{u"  +7", 7}, Case{u"3 words", 3},
                          Case{u"12abc", 12}}) {
        CWordCountDlg dlg;
        // Values outside the spin range, such as -3 and 40, are still accepted.
        m_seam->QueueDialog(DialogScript().SetText(1027, c.typed).Press(IDOK));
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nWordCount, c.expected);
        EXPECT_EQ(Int("Settings", "Word Count"), c.expected);
    }
    // No case shows a message, so all six are accepted without complaint.
    EXPECT_TRUE(m_seam->ShownMessages().empty());
}

TEST_F(ParameterDialogsTest, WordCountWithoutAnIntegerSaysSoOnceAndStaysOpen) {
    // 5 is stored first so the test can see that the refused OK leaves it untouched.
    m_profile.Set("Settings", "Word Count", 5);
    CWordCountDlg dlg;
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                EXPECT_EQ(d.GetDlgItemText(1027), u"5");
                                auto* spin = d.Item<CUpDownCtrl>(1029);
                                ASSERT_NE(spin, nullptr);
                                // The spin's range here is 1 to 25.
                                EXPECT_EQ(spin->GetLower(), 1);
                                EXPECT_EQ(spin->GetUpper(), 25);
                            })
                            .SetText(1027, u"abc")
                            .Press(IDOK)
                            .Do([&](CDialog& d) {
                                // The refused OK leaves the dialog open and the profile still at
                                // 5; the second OK with "3" then closes it and stores 3.
                                EXPECT_FALSE(d.IsEnded());
                                EXPECT_EQ(Int("Settings", "Word Count"), 5);
                            })
                            .SetText(1027, u"3")
                            .Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(m_seam->ShownMessages().size(), 1u);
    EXPECT_EQ(m_seam->ShownMessages()[0].text, u"Enter an integer.");
    EXPECT_EQ(dlg.m_nWordCount, 3);
    EXPECT_EQ(Int("Settings", "Word Count"), 3);
}

TEST_F(ParameterDialogsTest, WordCountDefaultsToTwoAndCancelStoresNothing) {
    CWordCountDlg dlg;
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(1027), u"2"); })
                            .SetText(1027, u"9")
                            .Press(IDCANCEL));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // With nothing stored and Cancel pressed the entry stays missing, so the 2 shown comes from
    // the dialog's default, not the profile.
    EXPECT_FALSE(m_profile.Has("Settings", "Word Count"));
    EXPECT_EQ(m_seam->ShownDialogTitles(), std::vector<CString>{u"Select Number of Words"});
}

// ---- Word To Add and Replace ----------------------------------------------

TEST_F(ParameterDialogsTest, WordDialogKeepsBlanksAndRemembersOnOkAndCancel) {
    CWordDlg first;
    m_seam->QueueDialog(DialogScript().SetText(1031, u" shoes").Press(IDOK));
    // A leading blank is kept both in m_strWord and in the stored selection and first list entry.
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_strWord, u" shoes");
    EXPECT_EQ(Text("Word List", "Selection"), u" shoes");
    EXPECT_EQ(Text("Word List", "1"), u" shoes");

    // A new word typed and cancelled is still remembered, first in the list.
    CWordDlg second;
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) { EXPECT_EQ(Combo(d, 1031)->currentText(), QStringLiteral(" shoes")); })
                            .SetText(1031, u"buy ")
                            .Press(IDCANCEL));
    // Cancel still stores the typed word as the selection and puts it first in the list, which the
    // third dialog sees on construction.
    EXPECT_EQ(second.DoModal(), IDCANCEL);

    CWordDlg third;
    // Read before DoModal, so the constructor has already loaded the stored selection.
    EXPECT_EQ(third.m_strWord, u"buy ");
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                QComboBox* box = Combo(d, 1031);
                                EXPECT_EQ(box->currentText(), QStringLiteral("buy "));
                                ASSERT_EQ(box->count(), 2);
                                EXPECT_EQ(box->itemText(0), QStringLiteral("buy "));
                                EXPECT_EQ(box->itemText(1), QStringLiteral(" shoes"));
                            })
                            .SetText(1031, u" SHOES")
                            .Press(IDOK));
    // " SHOES" matches " shoes" ignoring case, so the old entry is replaced and moved to the top
    // rather than added, leaving Count at 2.
    ASSERT_EQ(third.DoModal(), IDOK);
    // Entered again in another case: one entry, moved to the top.
    EXPECT_EQ(Int("Word List", "Count"), 2);
    EXPECT_EQ(Text("Word List", "1"), u" SHOES");
    EXPECT_EQ(Text("Word List", "2"), u"buy ");
    EXPECT_EQ(m_seam->ShownDialogTitles(), (std::vector<CString>{u"Word To Add", u"Word To Add", u"Word To Add"}));
}

TEST_F(ParameterDialogsTest, RememberedWordsSettleAtFiftyOne) {
    // Fifty remembered words, numbered from "word 1" in entry 1.
    for (int i = 1; i <= 50; ++i) m_profile.Set("Word List", std::to_string(i), Numbered(i));
    m_profile.Set("Word List", "Count", 50);
    for (const CString& word : {CString(u"new one"), CString(u"new two")}) {
        CWordDlg dlg;
        m_seam->QueueDialog(DialogScript().SetText(1031, word).Press(IDOK));
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // Count grows from 50 to 51 and then stays there, with each new word going to entry 1.
        EXPECT_EQ(Int("Word List", "Count"), 51);
        EXPECT_EQ(Text("Word List", "1"), word);
    }
    EXPECT_EQ(Text("Word List", "2"), u"new one");
    // Two words added at the top push the old ones down two places, so entry 51 holds "word 49".
    EXPECT_EQ(Text("Word List", "51"), Numbered(49));
}

TEST_F(ParameterDialogsTest, EmptyWordClosesWithEmptySelectionAndTheListKept) {
    m_profile.Set("Word List", "1", CString(u"sale"));
    m_profile.Set("Word List", "Count", 1);
    m_profile.Set("Word List", "Selection", CString(u"sale"));
    CWordDlg dlg;
    m_seam->QueueDialog(DialogScript().SetText(1031, u"").Press(IDCANCEL));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancelling with an empty box stores an empty selection, but the empty text is not added to
    // the list.
    EXPECT_EQ(Text("Word List", "Selection"), u"");
    EXPECT_EQ(Int("Word List", "Count"), 1);
    EXPECT_EQ(Text("Word List", "1"), u"sale");
}

TEST_F(ParameterDialogsTest, HugeStoredCountOpensQuickly) {
    // The stored Count claims two billion entries while only entry "1" exists.
    m_profile.Set("Word List", "Count", 2'000'000'000);
    m_profile.Set("Word List", "1", CString(u"only"));
    CWordDlg dlg;
    m_seam->QueueDialog(
        DialogScript().Do([](CDialog& d) { EXPECT_EQ(Combo(d, 1031)->count(), 1); }).Press(IDCANCEL));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Even on Cancel the stored Count is rewritten to the single entry loaded.
    EXPECT_EQ(Int("Word List", "Count"), 1);
}

TEST_F(ParameterDialogsTest, ReplaceBoxesEachRememberTheirOwnText) {
    CReplaceDlg first;
    // Cancel stores both boxes, each under its own section.
    m_seam->QueueDialog(DialogScript().SetText(1032, u"shoe").SetText(1033, u"boot ").Press(IDCANCEL));
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    EXPECT_EQ(Text("Find Combo", "Selection"), u"shoe");
    EXPECT_EQ(Text("Replace Combo", "Selection"), u"boot ");

    CReplaceDlg second;
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                EXPECT_EQ(Combo(d, 1032)->currentText(), QStringLiteral("shoe"));
                                EXPECT_EQ(Combo(d, 1033)->currentText(), QStringLiteral("boot "));
                            })
                            .SetText(1033, u"")
                            .Press(IDOK));
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.m_strFind, u"shoe");
    // An empty replacement is accepted and stored as the selection, while the earlier "boot "
    // stays as the first list entry.
    EXPECT_EQ(second.m_strReplace, u"");
    EXPECT_EQ(Text("Replace Combo", "Selection"), u"");
    EXPECT_EQ(Text("Replace Combo", "1"), u"boot ");
    EXPECT_EQ(m_seam->ShownDialogTitles(), (std::vector<CString>{u"Replace", u"Replace"}));
}
