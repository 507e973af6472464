// The multiple row entry dialog: rows kept with CR LF, the word location
// stored on OK only, the hidden location, resizing and the text limit.
#include "dialogs/MultiRowEntryDlg.h"

#include "core/Profile.h"
#include "platform/ModalSeam.h"
#include "platform/PlatformProfile.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture, so the seam scope and the in-memory profile start empty. SetUp
// installs that profile as the one the dialogs read and write, and TearDown checks that no dialog
// or message box went unanswered before detaching it.
class MultiRowEntryDlgTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppProfile(&m_profile); }
    void TearDown() override {
        EXPECT_EQ(m_seam->UnexpectedCount(), 0);
        SetAppProfile(nullptr);
    }
    int Int(const std::string& section, const std::string& entry) {
        // -999 is returned when the entry is absent, so a missing value can't be mistaken for a
        // stored location index.
        return m_profile.GetProfileInt(section, entry, -999);
    }

    CModalSeamScope m_seam;
    CMemoryProfile m_profile;
};

QComboBox* Combo(CDialog& d, int id) { return d.Item<QComboBox>(id); }

} // namespace

TEST_F(MultiRowEntryDlgTest, TextKeepsItsRowsSeparatedByCrLf) {
    CMultiRowEntryDlg dlg;
    // Blank rows and leading and trailing spaces are included to show that the text comes back
    // exactly as typed, with nothing trimmed or dropped.
    const CString rows = u"red\r\n\r\n  shoes \r\nsale\r\n";
    m_seam->QueueDialog(DialogScript().SetText(1443, rows).Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strText, rows);
    // No caption was set, so the title is the dialog's own default.
    EXPECT_EQ(m_seam->ShownDialogTitles(), std::vector<CString>{u"Multiple Row Entry"});
}

TEST_F(MultiRowEntryDlgTest, WordPositionIsStoredOnOkOnly) {
    // The location is stored before construction because the constructor reads it from the
    // profile, as the out-of-range case below shows without ever opening the dialog.
    m_profile.Set("Settings", "Word Position", 2);
    CMultiRowEntryDlg cancelled;
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                // The combo opens on the stored index 2 and offers five locations,
                                // indices 0 to 4, and the location is visible when not hidden.
                                EXPECT_EQ(Combo(d, 1445)->currentIndex(), 2);
                                EXPECT_EQ(Combo(d, 1445)->count(), 5);
                                EXPECT_EQ(Combo(d, 1445)->itemText(4), QStringLiteral("Word At Start or At End"));
                                EXPECT_TRUE(d.GetDlgItem(1445)->isVisible());
                            })
                            .ChooseCombo(1445, 4)
                            .Press(IDCANCEL));
    // The combo was moved to 4 before Cancel, yet the profile still holds 2.
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(Int("Settings", "Word Position"), 2);

    CMultiRowEntryDlg confirmed;
    m_seam->QueueDialog(DialogScript().ChooseCombo(1445, 4).Press(IDOK));
    ASSERT_EQ(confirmed.DoModal(), IDOK);
    EXPECT_EQ(confirmed.m_nWordPosition, 4);
    EXPECT_EQ(Int("Settings", "Word Position"), 4);

    // A stored index that names no location starts at the first one.
    m_profile.Set("Settings", "Word Position", 99);
    CMultiRowEntryDlg outOfRange;
    // 99 is past the last index 4, so the constructor falls back to 0.
    EXPECT_EQ(outOfRange.m_nWordPosition, 0);
}

TEST_F(MultiRowEntryDlgTest, HiddenLocationGivesItsRoomToTheText) {
    CMultiRowEntryDlg dlg;
    dlg.m_bHideLocation = true;
    dlg.m_strCaption = u"Google Broad Match +";
    dlg.m_strPrompt = u"Type the words.";
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                EXPECT_FALSE(d.GetDlgItem(1444)->isVisible());
                                EXPECT_FALSE(d.GetDlgItem(1445)->isVisible());
                                // With the location label and combo hidden, the text box's bottom
                                // edge reaches the combo's bottom edge, taking the space they
                                // would have used.
                                EXPECT_EQ(d.GetDlgItem(1443)->geometry().bottom(),
                                          d.GetDlgItem(1445)->geometry().bottom());
                                EXPECT_EQ(d.GetDlgItemText(1442), u"Type the words.");
                            })
                            .Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The caller's caption replaces the default title.
    EXPECT_EQ(m_seam->ShownDialogTitles(), std::vector<CString>{u"Google Broad Match +"});
}

TEST_F(MultiRowEntryDlgTest, GrowsItsTextBoxAndKeepsButtonsAtTheCorner) {
    CMultiRowEntryDlg dlg;
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                const QRect text = d.GetDlgItem(1443)->geometry();
                                const QRect ok = d.GetDlgItem(IDOK)->geometry();
                                const QRect prompt = d.GetDlgItem(1442)->geometry();
                                const QRect location = d.GetDlgItem(1445)->geometry();
                                // Growing the dialog by 120 by 80 pixels stretches the text box
                                // both ways, moves OK with the bottom right corner, widens the
                                // prompt only, and moves the location combo down 80 while widening
                                // it 120.
                                d.resize(d.size() + QSize(120, 80));
                                // Lets the resize reach the layout before the geometries are read.
                                QApplication::processEvents();
                                EXPECT_EQ(d.GetDlgItem(1443)->geometry(), text.adjusted(0, 0, 120, 80));
                                EXPECT_EQ(d.GetDlgItem(IDOK)->geometry(), ok.translated(120, 80));
                                EXPECT_EQ(d.GetDlgItem(1442)->geometry(), prompt.adjusted(0, 0, 120, 0));
                                EXPECT_EQ(d.GetDlgItem(1445)->geometry(), location.adjusted(0, 80, 120, 80));
                            })
                            .Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The placement is kept for the next run as the 44-byte record, and the
    // next run opens with the size the user gave it.
    const std::optional<ByteArray> placement = m_profile.GetProfileBinary("Multi Row Entry Dlg", "WindowPlacement");
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->size(), 44u);
    // Read after DoModal returns, so it is the size the dialog had when it closed.
    const QSize grown = dlg.size();

    CMultiRowEntryDlg again;
    // The lambda captures grown by reference, and the script runs inside the second DoModal.
    m_seam->QueueDialog(DialogScript().Do([&](CDialog& d) { EXPECT_EQ(d.size(), grown); }).Press(IDCANCEL));
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// Text beyond the limit is cut where the limit falls, counting each row
// break as the two characters CR LF that the text carries.
TEST_F(MultiRowEntryDlgTest, TextStopsAtItsLimit) {
    // Each row is 98 characters plus CR LF, 100 in all, so 21000 rows give 2,100,000 characters,
    // which the assertion checks is past the limit.
    const CString row = CString(98, u'x') + u"\r\n";
    CString tooLong;
    for (int i = 0; i < 21000; ++i) tooLong += row;
    ASSERT_GT(tooLong.size(), std::size_t(CMultiRowEntryDlg::kMaxTextLength));
    CMultiRowEntryDlg dlg;
    m_seam->QueueDialog(DialogScript().SetText(1443, tooLong).Press(IDOK));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The kept text is the first kMaxTextLength characters, with each CR LF counted as two.
    EXPECT_EQ(dlg.m_strText, tooLong.substr(0, std::size_t(CMultiRowEntryDlg::kMaxTextLength)));
}

// A paste into the middle of a nearly full box takes what fits of the paste
// and keeps the end of the text that was there.
TEST_F(MultiRowEntryDlgTest, APasteThatDoesNotFitIsCutNotTheTextAlreadyThere) {
    constexpr std::size_t kMax = std::size_t(CMultiRowEntryDlg::kMaxTextLength);
    struct Row {
        const char* name;
        CString pasted;
        CString kept; // what of the paste goes in
    };
    // The box has room for only five more characters, so the kept column is the first five of each
    // paste; in "01\r\n2" the row break takes two of those five.
    const Row rows[] = {
        {"plain", u"0123456789", u"01234"},
        {"row break counts two", u"01\r\n23456", u"01\r\n2"},
    };
    for (const Row& row : rows) {
        // kMax - 6 x characters plus one E give kMax - 5, leaving room for exactly five; the E at
        // the end shows that the tail after the insertion point survives.
        CString before = CString(kMax - 5 - 1, u'x') + u"E";
        CMultiRowEntryDlg dlg;
        QString tip;
        m_seam->QueueDialog(DialogScript()
                                .SetText(1443, before)
                                .Do([&](CDialog& d) {
                                    auto* edit = d.Item<QPlainTextEdit>(1443);
                                    QTextCursor at = edit->textCursor();
                                    // Position 10 falls inside the run of x's, so the paste lands
                                    // mid-text and the expected result splits the old text at 10.
                                    at.setPosition(10);
                                    edit->setTextCursor(at);
                                    edit->insertPlainText(QString::fromStdU16String(row.pasted));
                                    // The tooltip is read while the dialog is open, right after
                                    // the cut paste.
                                    tip = edit->toolTip();
                                })
                                .Press(IDOK));
        ASSERT_EQ(dlg.DoModal(), IDOK) << row.name;
        EXPECT_EQ(dlg.m_strText, before.substr(0, 10) + row.kept + before.substr(10)) << row.name;
        // The limit may appear in the tooltip with or without digit separators.
        EXPECT_TRUE(tip.contains(QStringLiteral("2,097,152")) || tip.contains(QStringLiteral("2097152"))) << row.name;
    }
}
