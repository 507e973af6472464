// The hand-off to the ad platforms through the real main window: the rule
// check of the Highlight popup, negative keywords, the platform-safe preset
// of the Unwanted Characters dialog, and the bulk-upload CSV export with its
// dialog, question and save prompt.
#include "MainDialogFixture.h"

#include "commands/AdPlatformCommands.h"
#include "dialogs/AdPlatformCsvDlg.h"
#include "dialogs/DialogIds.h"

#include "Dialog.h"
#include "QtStrings.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

std::vector<int> Highlighted(CInputKeywordList& list) {
    std::vector<int> rows;
    const CKeywordListModel& model = list.Model();
    for (int r = model.GetNextSelected(-1); r >= 0; r = model.GetNextSelected(r)) rows.push_back(r);
    return rows;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs a command as the user does: its button's popup, then the item.
class AdPlatformTest : public MainDialogTest {
protected:
    static ModalSeam& modal() { return ModalSeam::Instance(); }

    void Choose(int button, int command) {
        nextMenuAnswer = command;
        Click(button);
    }

    // Fills the CSV dialog and presses OK.
    static DialogScript CsvChoices(int format, const CString& campaign, const CString& adGroup, int matchType) {
        return DialogScript()
            .ChooseCombo(IDC_AD_PLATFORM_FORMAT, format)
            .SetText(IDC_AD_PLATFORM_CAMPAIGN, campaign)
            .SetText(IDC_AD_PLATFORM_AD_GROUP, adGroup)
            .ChooseCombo(IDC_AD_PLATFORM_MATCH_TYPE, matchType)
            .Press(IDOK);
    }

    QString Target(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

TEST_F(AdPlatformTest, CheckHighlightsExactlyTheFailingEntriesAndShowsTheCounts) {
    Fill(0,
         {u"red shoes", u"brand© shoes", u"[exact match]", CString(81, u'x'), u"one two three four five six seven eight "
                                                                                u"nine ten eleven",
          u"\"open phrase", u"50% off", u"-[fine negative]"},
         2); // rows 0 and 1 highlighted before: the check decides alone
    Choose(IDC_BTN_HIGHLIGHT, ID_HIGHLIGHT_ADPLATFORMCHECK);
    EXPECT_EQ(Highlighted(dlg->KeywordList(0)), (std::vector<int>{1, 3, 4, 5, 6}));
    ASSERT_EQ(modal().ShownMessages().size(), 1u);
    EXPECT_EQ(modal().ShownMessages()[0].text,
              u"5 entries break a rule: 1 longer than 80 characters, 1 with more than 10 words, 2 with characters the "
              u"platforms refuse (first: © U+00A9), 1 with broken match-type marks.");

    // Fixed with the existing commands, the list passes.
    dlg->OnCommand(ID_DELETE_HIGHLIGHTED);
    Choose(IDC_BTN_HIGHLIGHT, ID_HIGHLIGHT_ADPLATFORMCHECK);
    EXPECT_TRUE(Highlighted(dlg->KeywordList(0)).empty());
    EXPECT_EQ(modal().ShownMessages().back().text, u"All 3 entries pass the ad platforms' keyword rules.");
    EXPECT_EQ(modal().UnexpectedCount(), 0);
}

TEST_F(AdPlatformTest, LargeCountsAreGroupedAndAnEmojiNamesItsCodePoint) {
    CStringArray entries(2148, CString(u"smile \U0001F642"));
    entries.push_back(u"fine");
    Fill(0, entries);
    Choose(IDC_BTN_HIGHLIGHT, ID_HIGHLIGHT_ADPLATFORMCHECK);
    ASSERT_EQ(modal().ShownMessages().size(), 1u);
    EXPECT_EQ(modal().ShownMessages()[0].text,
              u"2,148 entries break a rule: 0 longer than 80 characters, 0 with more than 10 words, 2,148 with "
              u"characters the platforms refuse (first: \U0001F642 U+1F642), 0 with broken match-type marks.");

    modal().QueueDialog(CsvChoices(0, u"C", u"G", 0));
    modal().QueueMessageBoxAnswer(IDNO);
    Choose(IDC_BTN_EXPORT, ID_EXPORT_ALL_ADPLATFORMCSV);
    ASSERT_EQ(modal().ShownMessages().size(), 2u);
    EXPECT_EQ(modal().ShownMessages()[1].text, u"2,148 entries break the ad platforms' keyword rules. Export anyway?");
}

TEST_F(AdPlatformTest, NegativeKeywordsInPlaceAndAsCopies) {
    Fill(0, {u"red shoes", u"\"blue shoes\"", u"[green shoes]", u"-cheap"});
    Choose(IDC_BTN_MODIFY, ID_MODIFY_NEGATIVE);
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(),
              (CStringArray{u"-red shoes", u"-\"blue shoes\"", u"-[green shoes]", u"-cheap"}));

    Fill(1, {u"red shoes", u"-cheap", u"[green shoes]"});
    dlg->TabControl()->setCurrentIndex(1);
    Choose(IDC_BTN_MULTIPLY, ID_MULTIPLY_NEGATIVE);
    EXPECT_EQ(dlg->KeywordList(1).Phrases().ToArray(),
              (CStringArray{u"red shoes", u"-cheap", u"[green shoes]", u"-red shoes", u"-[green shoes]"}));
    EXPECT_EQ(dlg->KeywordList(1).GetItemCount(), 5);
    EXPECT_EQ(dlg->KeywordList(0).Phrases().size(), 4u);
}

TEST_F(AdPlatformTest, PlatformSafePresetRemovesEveryRefusedCharacterOfTheList) {
    Fill(0, {u"brand© shoes!", u"\"red shoes\"", u"50% off \U0001F600", u"\U00020200 letter"});
    modal().QueueDialog(DialogScript()
                            .ChooseCombo(IDC_BAD_CHARS_PRESET, 6)
                            .Do([](CDialog& d) {
                                EXPECT_EQ(d.Item<QComboBox>(IDC_BAD_CHARS_PRESET)->currentText(),
                                          QStringLiteral("Platform-Safe Characters"));
                                EXPECT_EQ(d.GetDlgItemText(IDC_BAD_CHARS), u"©!%\U0001F600");
                            })
                            .Press(IDOK));
    Choose(IDC_BTN_CLEAN, ID_CLEANUP_UNWANTEDCHARS);
    // The astral letter that shares a UTF-16 half with the emoji stays whole.
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(),
              (CStringArray{u"brand shoes", u"\"red shoes\"", u"50 off ", u"\U00020200 letter"}));
    EXPECT_EQ(modal().UnexpectedCount(), 0);
}

struct CsvCase {
    const char* name;
    int format;
    int matchType;
    const char* bytes;
};

TEST_F(AdPlatformTest, CsvExportWritesTheExpectedBytesForEachFormat) {
    const CsvCase cases[] = {
        {"Google Ads Editor, from marks", 0, 0,
         "\xEF\xBB\xBF"
         "Campaign,Ad group,Keyword,Criterion Type\r\n"
         "\"Spring, 2026\",Shoes,red shoes,Broad\r\n"
         "\"Spring, 2026\",Shoes,blue shoes,Phrase\r\n"
         "\"Spring, 2026\",Shoes,caf\xC3\xA9,Exact\r\n"
         "\"Spring, 2026\",Shoes,cheap,Negative Broad\r\n"},
        {"Microsoft Advertising, unmarked as exact", 1, 3,
         "\xEF\xBB\xBF"
         "Type,Status,Id,Parent Id,Campaign,Ad Group,Client Id,Modified Time,Keyword,Match Type,Name\r\n"
         "Format Version,,,,,,,,,,6.0\r\n"
         "Keyword,Active,,,\"Spring, 2026\",Shoes,,,red shoes,Exact,\r\n"
         "Keyword,Active,,,\"Spring, 2026\",Shoes,,,blue shoes,Phrase,\r\n"
         "Keyword,Active,,,\"Spring, 2026\",Shoes,,,caf\xC3\xA9,Exact,\r\n"
         "Ad Group Negative Keyword,Active,,,\"Spring, 2026\",Shoes,,,cheap,Exact,\r\n"},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        modal().Reset();
        Fill(0, {u"red shoes", u"\"blue shoes\"", u"[café]", u"-cheap"});
        const QString path = Target("keywords.csv");
        modal().QueueDialog(CsvChoices(c.format, u"Spring, 2026", u"Shoes", c.matchType));
        modal().QueueFilePath(ToCString(path));
        Choose(IDC_BTN_EXPORT, ID_EXPORT_ALL_ADPLATFORMCSV);
        EXPECT_EQ(ReadAll(path), QByteArray(c.bytes));
        EXPECT_EQ(modal().ShownDialogTitles(), std::vector<CString>{u"Ad Platform CSV"});
        ASSERT_EQ(modal().ShownFilePrompts().size(), 1u);
        EXPECT_EQ(modal().ShownFilePrompts()[0].title, u"Save File Name");
        EXPECT_EQ(modal().ShownFilePrompts()[0].defExt, u"csv");
        ASSERT_EQ(modal().ShownMessages().size(), 1u);
        EXPECT_EQ(modal().ShownMessages()[0].text, u"Done    ");
        EXPECT_EQ(modal().ShownMessages()[0].type & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
        EXPECT_EQ(modal().UnexpectedCount(), 0);
    }
}

TEST_F(AdPlatformTest, CsvExportOfTheHighlightedEntriesAsksBeforeWritingFailingOnes) {
    Fill(0, {u"fine", u"bad!", u"also fine", u"worse?"});
    dlg->KeywordList(0).Model().SetSelected(1, true);
    dlg->KeywordList(0).Model().SetSelected(2, true);
    const QString path = Target("highlighted.csv");

    // No: nothing is written and no prompt comes up.
    modal().QueueDialog(CsvChoices(0, u"C", u"G", 0));
    modal().QueueMessageBoxAnswer(IDNO);
    Choose(IDC_BTN_EXPORT, ID_EXPORT_HIGHLIGHTED_ADPLATFORMCSV);
    ASSERT_EQ(modal().ShownMessages().size(), 1u);
    EXPECT_EQ(modal().ShownMessages()[0].text, u"1 entries break the ad platforms' keyword rules. Export anyway?");
    EXPECT_EQ(modal().ShownMessages()[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_TRUE(modal().ShownFilePrompts().empty());
    EXPECT_FALSE(QFile::exists(path));

    // Yes: the failing entry is written too, the platform will say why.
    modal().QueueDialog(CsvChoices(0, u"C", u"G", 0));
    modal().QueueMessageBoxAnswer(IDYES);
    modal().QueueFilePath(ToCString(path));
    Choose(IDC_BTN_EXPORT, ID_EXPORT_HIGHLIGHTED_ADPLATFORMCSV);
    EXPECT_EQ(ReadAll(path), QByteArray("\xEF\xBB\xBF"
                                        "Campaign,Ad group,Keyword,Criterion Type\r\n"
                                        "C,G,bad!,Broad\r\n"
                                        "C,G,also fine,Broad\r\n"));
    EXPECT_EQ(modal().ShownMessages().back().text, u"Done    ");
    EXPECT_EQ(modal().UnexpectedCount(), 0);
}

TEST_F(AdPlatformTest, CsvExportCancelledInTheDialogOrThePromptWritesNothing) {
    Fill(0, {u"red shoes"});
    const QString path = Target("never.csv");
    modal().QueueDialog(DialogScript().SetText(IDC_AD_PLATFORM_CAMPAIGN, u"C").Press(IDCANCEL));
    Choose(IDC_BTN_EXPORT, ID_EXPORT_ALL_ADPLATFORMCSV);
    EXPECT_TRUE(modal().ShownFilePrompts().empty());
    EXPECT_TRUE(modal().ShownMessages().empty());
    // Cancel stores nothing.
    EXPECT_EQ(profile.GetProfileString("Settings", "Ad Platform Campaign", u"<absent>"), u"<absent>");

    modal().QueueDialog(CsvChoices(0, u"C", u"G", 0));
    modal().QueueFileCancel();
    Choose(IDC_BTN_EXPORT, ID_EXPORT_ALL_ADPLATFORMCSV);
    EXPECT_EQ(modal().ShownFilePrompts().size(), 1u);
    EXPECT_TRUE(modal().ShownMessages().empty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(modal().UnexpectedCount(), 0);
}

TEST_F(AdPlatformTest, CsvDialogRemembersItsChoicesAndWantsBothNames) {
    Fill(0, {u"red shoes"});
    const QString path = Target("remembered.csv");
    // An empty ad group name keeps the dialog open with a message.
    modal().QueueDialog(DialogScript()
                            .ChooseCombo(IDC_AD_PLATFORM_FORMAT, 1)
                            .SetText(IDC_AD_PLATFORM_CAMPAIGN, u"Brand")
                            .SetText(IDC_AD_PLATFORM_AD_GROUP, u"  ")
                            .ChooseCombo(IDC_AD_PLATFORM_MATCH_TYPE, 2)
                            .Press(IDOK)
                            .Do([](CDialog& d) { EXPECT_FALSE(d.IsEnded()); })
                            .SetText(IDC_AD_PLATFORM_AD_GROUP, u"Boots")
                            .Press(IDOK));
    modal().QueueFilePath(ToCString(path));
    Choose(IDC_BTN_EXPORT, ID_EXPORT_ALL_ADPLATFORMCSV);
    ASSERT_EQ(modal().ShownMessages().size(), 2u);
    EXPECT_EQ(modal().ShownMessages()[0].text, u"Enter the name of the ad group.");
    EXPECT_TRUE(ReadAll(path).endsWith("Keyword,Active,,,Brand,Boots,,,red shoes,Phrase,\r\n"));

    // The next opening shows every choice again.
    modal().QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                EXPECT_EQ(d.Item<QComboBox>(IDC_AD_PLATFORM_FORMAT)->currentText(),
                                          QStringLiteral("Microsoft Advertising Editor"));
                                EXPECT_EQ(d.GetDlgItemText(IDC_AD_PLATFORM_CAMPAIGN), u"Brand");
                                EXPECT_EQ(d.GetDlgItemText(IDC_AD_PLATFORM_AD_GROUP), u"Boots");
                                EXPECT_EQ(d.Item<QComboBox>(IDC_AD_PLATFORM_MATCH_TYPE)->currentText(),
                                          QStringLiteral("Unmarked entries as phrase"));
                            })
                            .Press(IDCANCEL));
    Choose(IDC_BTN_EXPORT, ID_EXPORT_ALL_ADPLATFORMCSV);
    EXPECT_EQ(modal().UnexpectedCount(), 0);
}

TEST_F(AdPlatformTest, CsvDialogFallsBackToTheDefaultsForStoredNonsense) {
    profile.WriteProfileInt("Settings", "Ad Platform Format", 7);
    profile.WriteProfileInt("Settings", "Ad Platform Match Type", -3);
    profile.WriteProfileString("Settings", "Ad Platform Campaign", CString(5000, u'c'));
    CAdPlatformCsvDlg csv;
    EXPECT_EQ(csv.m_nFormat, 0);
    EXPECT_EQ(csv.m_nMatchType, 0);
    EXPECT_EQ(csv.m_strCampaign.size(), 1000u);
    modal().QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                EXPECT_EQ(d.Item<QComboBox>(IDC_AD_PLATFORM_FORMAT)->currentText(),
                                          QStringLiteral("Google Ads Editor"));
                                EXPECT_EQ(d.Item<QComboBox>(IDC_AD_PLATFORM_MATCH_TYPE)->currentText(),
                                          QStringLiteral("From the marks (none: broad)"));
                            })
                            .Press(IDCANCEL));
    EXPECT_EQ(csv.DoModal(), IDCANCEL);
}

} // namespace
