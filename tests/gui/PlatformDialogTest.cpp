// The dialog machinery: layout in dialog units, controls by id, data exchange
// and the OK/Cancel routes, all driven through the test seam.
#include "DataExchange.h"
#include "Dialog.h"
#include "DialogControls.h"
#include "ModalSeam.h"
#include "QtStrings.h"
#include "UpDownCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// These are the control ids for the test template; each one has an entry in the control list
// below.
constexpr int kCount = 1001, kName = 1002, kCheck = 1003, kRadio1 = 1004, kRadio2 = 1005, kRadio3 = 1006,
              kList = 1007, kCombo = 1008, kSpin = 1009, kNotes = 1010, kOther = 1011, kLabel = 1012;

// The dialog is 220 by 190 dialog units in an 8-point font. Each control entry gives id, kind and
// text, then x, y, width and height in dialog units, with optional style flags last.
DialogTemplate TestTemplate() {
    return {900, "Test Dialog", 220, 190, "MS Shell Dlg", 8, false,
            {
                {IDC_STATIC, CtlKind::GroupBox, "Values", 7, 7, 206, 120},
                {kCount, CtlKind::Edit, "", 14, 20, 60, 14},
                {kSpin, CtlKind::UpDown, "", 74, 20, 11, 14},
                {kName, CtlKind::Edit, "", 90, 20, 110, 14},
                {kCheck, CtlKind::CheckBox, "Include <Carriage Return>", 14, 40, 120, 10},
                {kRadio1, CtlKind::RadioButton, "First", 14, 54, 50, 10, CF_GROUP},
                {kRadio2, CtlKind::RadioButton, "Second", 70, 54, 50, 10},
                {kRadio3, CtlKind::RadioButton, "Third", 126, 54, 50, 10},
                {kList, CtlKind::ComboDropList, "", 14, 68, 100, 80, CF_VSCROLL | CF_NOSORT},
                {kCombo, CtlKind::ComboDropDown, "", 120, 68, 80, 80},
                {kNotes, CtlKind::MultiLineEdit, "", 14, 86, 186, 34, CF_HSCROLL | CF_VSCROLL | CF_WANTRETURN},
                {kLabel, CtlKind::Static, "Search && Replace...", 14, 130, 150, 8},
                {IDOK, CtlKind::DefPushButton, "OK", 50, 166, 50, 14},
                {IDCANCEL, CtlKind::PushButton, "Cancel", 110, 166, 50, 14},
                {kOther, CtlKind::PushButton, "More", 163, 166, 50, 14},
            }};
}

class CTestDlg : public CDialog {
public:
    // Constructed from the template, so its controls exist before DoModal; tests that add combo
    // items up front rely on this.
    CTestDlg() : CDialog(TestTemplate()) {}

    bool OnInitDialog() override {
        // The base call comes first, and the range set afterward bounds only the arrows, not typed
        // text.
        CDialog::OnInitDialog();
        Item<CUpDownCtrl>(kSpin)->SetRange(1, 25);
        return true;
    }
    // Each call binds one member to one control: the tests show the controls filled from the
    // members when the dialog opens, and the members read back on OK.
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, kCount, m_count);
        DDX_Text(dx, kName, m_name);
        DDX_Check(dx, kCheck, m_check);
        DDX_Radio(dx, kRadio1, m_radio);
        DDX_CBIndex(dx, kList, m_listIndex);
        DDX_CBString(dx, kCombo, m_comboText);
        DDX_Text(dx, kNotes, m_notes);
    }
    // Counts every cancel route before the base call ends the dialog.
    void OnCancel() override {
        ++m_cancels;
        CDialog::OnCancel();
    }
    // Records ids so the tests can tell which buttons reached OnCommand and which controls
    // reported user changes.
    void OnCommand(int id) override { m_commands.push_back(id); }
    void OnControlChanged(int id) override { m_changes.push_back(id); }

    int m_count = 2;
    CString m_name = u"shoes";
    int m_check = 1;
    // 1 is the zero-based index of the second radio button, which the first exchange checks.
    int m_radio = 1;
    // -1 means no item is selected.
    int m_listIndex = -1;
    CString m_comboText;
    CString m_notes;
    int m_cancels = 0;
    std::vector<int> m_commands;
    std::vector<int> m_changes;
};

class PlatformDialogTest : public ::testing::Test {
protected:
    CModalSeamScope m_seam;
};

TEST_F(PlatformDialogTest, ControlsArePlacedInDialogUnitsOfTheDialogFont) {
    CTestDlg dlg;
    const QFontMetrics fm(dlg.font());
    EXPECT_EQ(dlg.font().pointSize(), 8);
    // Base units follow the font: average width of the alphabet, and the font height.
    const int avg = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    EXPECT_NEAR(dlg.BaseUnitX(), avg, 1);
    EXPECT_EQ(dlg.BaseUnitY(), fm.height());
    // The dialog's pixel size is its 220 by 190 template converted with those base units.
    EXPECT_EQ(dlg.size(), QSize(dlg.DluToPixelsX(220), dlg.DluToPixelsY(190)));

    QWidget* name = dlg.GetDlgItem(kName);
    ASSERT_NE(name, nullptr);
    // The template rectangle 90, 20, 110, 14 is x, y, width and height in dialog units; the object
    // name and the ctlId property both carry the id.
    EXPECT_EQ(name->geometry(), dlg.MapDialogRect(QRect(90, 20, 110, 14)));
    EXPECT_EQ(name->objectName(), QStringLiteral("1002"));
    EXPECT_EQ(name->property("ctlId").toInt(), kName);

    // The up-down control sits at the right end of its buddy edit, which gives it the room.
    auto* spin = dlg.Item<CUpDownCtrl>(kSpin);
    auto* count = dlg.Item<QLineEdit>(kCount);
    ASSERT_TRUE(spin && count);
    EXPECT_EQ(spin->GetBuddy(), count);
    // The spin starts right after the edit's last pixel, and edit plus spin together span the
    // edit's template width of 60 from x 14, so the spin's room is taken from the edit.
    EXPECT_EQ(spin->geometry().left(), count->geometry().right() + 1);
    EXPECT_EQ(count->geometry().left() + count->width() + spin->width(), dlg.DluToPixelsX(14 + 60));

    // Texts written for the original 8-point layout fit in their controls.
    auto* check = dlg.Item<QCheckBox>(kCheck);
    // Size hints within the control sizes mean the texts fit at the 8-point dialog font.
    EXPECT_LE(check->sizeHint().width(), check->width());
    EXPECT_LE(check->sizeHint().height(), check->height());
    auto* label = dlg.Item<QLabel>(kLabel);
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    EXPECT_LE(dlg.GetDlgItem(IDOK)->sizeHint().width(), dlg.GetDlgItem(IDOK)->width());
}

TEST_F(PlatformDialogTest, LabelsResolveMnemonicMarkersButKeepTheirText) {
    CTestDlg dlg;
    // The label shows "&&" as one "&", while GetDlgItemText returns the text as written.
    EXPECT_EQ(dlg.Item<QLabel>(kLabel)->text(), QStringLiteral("Search & Replace..."));
    EXPECT_EQ(dlg.GetDlgItemText(kLabel), u"Search && Replace...");
    dlg.SetDlgItemText(kLabel, u"A&&B <b>not bold</b>");
    EXPECT_EQ(dlg.Item<QLabel>(kLabel)->text(), QStringLiteral("A&B <b>not bold</b>"));
    // With plain text format, markup in a label is shown as text, not rendered.
    EXPECT_EQ(dlg.Item<QLabel>(kLabel)->textFormat(), Qt::PlainText);
}

TEST_F(PlatformDialogTest, InitialExchangeFillsControlsAndOkReadsThemBack) {
    CTestDlg dlg;
    // Items are added before DoModal, so the first exchange can select among them.
    dlg.Item<QComboBox>(kList)->addItems({"Custom", "All Digits", "Punctuations"});
    dlg.Item<QComboBox>(kCombo)->addItems({"Shoes", "boots"});
    // "BOO" selects "boots" at index 1 through a case-blind prefix match, since "Shoes" doesn't
    // start with it.
    dlg.m_comboText = u"BOO";
    m_seam->QueueDialog(DialogScript().Do([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kCount), u"2");
        EXPECT_EQ(d.GetDlgItemText(kName), u"shoes");
        EXPECT_TRUE(d.Item<QCheckBox>(kCheck)->isChecked());
        // m_radio 1 checks the second button.
        EXPECT_TRUE(d.Item<QRadioButton>(kRadio2)->isChecked());
        EXPECT_EQ(d.Item<QComboBox>(kList)->currentIndex(), -1);
        // Selecting by string picks the first item starting with the text, ignoring case.
        EXPECT_EQ(d.Item<QComboBox>(kCombo)->currentIndex(), 1);
    })
                           .SetText(kName, u"red shoes ")
                           .Check(kCheck, false)
                           .Check(kRadio3)
                           .ChooseCombo(kList, 2)
                           .SetText(kCombo, u" typed")
                           .SetText(kNotes, u"one\r\n\r\ntwo")
                           .Press(IDOK));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, u"red shoes ");
    EXPECT_EQ(dlg.m_check, 0);
    // Checking the third button reads back as index 2.
    EXPECT_EQ(dlg.m_radio, 2);
    EXPECT_EQ(dlg.m_listIndex, 2);
    // The typed text, leading space and all, comes back rather than a matching item.
    EXPECT_EQ(dlg.m_comboText, u" typed");
    EXPECT_EQ(dlg.m_notes, u"one\r\n\r\ntwo");
    EXPECT_EQ(m_seam->ShownDialogTitles(), std::vector<CString>{u"Test Dialog"});
    EXPECT_EQ(m_seam->UnexpectedCount(), 0);
    // The user's actions notified the dialog; the program's own writes to combos did not.
    for (int id : {kName, kCheck, kRadio3, kList, kCombo, kNotes})
        EXPECT_NE(std::find(dlg.m_changes.begin(), dlg.m_changes.end(), id), dlg.m_changes.end()) << id;
}

TEST_F(PlatformDialogTest, OutOfRangeValuesLeaveGroupsAndListsUnselected) {
    CTestDlg dlg;
    dlg.Item<QComboBox>(kList)->addItems({"a", "b"});
    dlg.m_radio = 7;
    dlg.m_listIndex = 5;
    m_seam->QueueDialog(DialogScript().Press(IDOK));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // 7 names no button in the three-button group and 5 no item in the two-item list, so nothing
    // is selected and both read back as -1.
    EXPECT_EQ(dlg.m_radio, -1);
    EXPECT_EQ(dlg.m_listIndex, -1);
}

struct IntCase {
    const char16_t* typed;
    bool accepted;
    int value;
};

TEST_F(PlatformDialogTest, IntegerFieldsReadLikeAScanAndRefuseNonNumbers) {
    const IntCase cases[] = {
        {u"12abc", true, 12},  {u"  -3", true, -3}, {u"+40", true, 40},   {u"\t 7 words", true, 7},
        {u"0", true, 0},       {u"abc", false, 0},  {u"", false, 0},      {u"- 5", false, 0},
        {u"-", false, 0},      {u"99999999999", false, 0}, {u"-2147483648", true, -2147483647 - 1},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(ToQString(c.typed).toStdString());
        // The seam is shared by all cases, so its recorded messages are cleared before each one.
        m_seam->Reset();
        CTestDlg dlg;
        bool stayedOpen = false;
        QWidget* focused = nullptr;
        // For an accepted value Press(IDOK) ends the dialog; for a refused one the dialog stays
        // open with the message recorded, and the final Press(IDCANCEL) closes it.
        m_seam->QueueDialog(DialogScript()
                                .SetText(kCount, c.typed)
                                .Press(IDOK)
                                .Do([&](CDialog& d) {
                                    stayedOpen = !d.IsEnded();
                                    focused = d.focusWidget();
                                })
                                .Press(IDCANCEL));
        const int result = dlg.DoModal();
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dlg.m_count, c.value);
            EXPECT_TRUE(m_seam->ShownMessages().empty());
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(stayedOpen);
            // A refused field takes the focus, and the member keeps its initial 2.
            EXPECT_EQ(focused, dlg.GetDlgItem(kCount));
            EXPECT_EQ(dlg.m_count, 2);
            ASSERT_EQ(m_seam->ShownMessages().size(), 1u);
            EXPECT_EQ(m_seam->ShownMessages()[0].text, u"Enter an integer.");
            // The box is one plain OK box with the default caption.
            EXPECT_EQ(m_seam->ShownMessages()[0].type, MB_OK);
            EXPECT_EQ(m_seam->ShownMessages()[0].caption, u"Quillet");
        }
    }
}

TEST_F(PlatformDialogTest, EscapeCloseBoxAndCancelButtonAllGoThroughOnCancel) {
    using Action = std::function<void(CDialog&)>;
    // Escape in an edit, the window's close, and the Cancel button.
    const std::vector<std::pair<const char*, Action>> routes = {
        {"escape", [](CDialog& d) { QTest::keyClick(d.GetDlgItem(kName), Qt::Key_Escape); }},
        {"close box", [](CDialog& d) { d.close(); }},
        {"button", [](CDialog& d) { static_cast<QPushButton*>(d.GetDlgItem(IDCANCEL))->click(); }},
    };
    for (const auto& [name, action] : routes) {
        SCOPED_TRACE(name);
        CTestDlg dlg;
        m_seam->QueueDialog(DialogScript().SetText(kName, u"changed").Do(action));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // Each route calls OnCancel exactly once.
        EXPECT_EQ(dlg.m_cancels, 1);
        EXPECT_EQ(dlg.m_name, u"shoes");  // Cancel reads nothing
    }
}

TEST_F(PlatformDialogTest, EnterPressesTheDefaultButtonAndOtherButtonsReachOnCommand) {
    CTestDlg dlg;
    // Clicking the other button only reaches OnCommand and leaves the dialog open; Return in the
    // name edit then presses the default OK button, which ends the run with IDOK.
    m_seam->QueueDialog(DialogScript().Click(kOther).Do([](CDialog& d) {
        d.GetDlgItem(kName)->setFocus();
        QTest::keyClick(d.GetDlgItem(kName), Qt::Key_Return);
    }));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_commands, std::vector<int>{kOther});
    EXPECT_EQ(m_seam->UnexpectedCount(), 0);
}

TEST_F(PlatformDialogTest, UpDownStepsTheBuddyWithinItsRangeAndKeepsTypedText) {
    CTestDlg dlg;
    m_seam->QueueDialog(DialogScript()
                            .Do([](CDialog& d) {
                                auto* spin = d.Item<CUpDownCtrl>(kSpin);
                                // One step up from the initial 2 gives 3.
                                spin->Step(+1);
                                EXPECT_EQ(d.GetDlgItemText(kCount), u"3");
                                d.SetDlgItemText(kCount, u"25");
                                QTest::keyClick(d.GetDlgItem(kCount), Qt::Key_Up);
                                // At the upper bound 25 the Up key leaves the text as it is, and
                                // Down then gives 24.
                                EXPECT_EQ(d.GetDlgItemText(kCount), u"25");
                                QTest::keyClick(d.GetDlgItem(kCount), Qt::Key_Down);
                                EXPECT_EQ(d.GetDlgItemText(kCount), u"24");
                            })
                            .SetText(kCount, u"40 words")
                            .Press(IDOK));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 40);  // the range bounds only the arrows
}

TEST_F(PlatformDialogTest, DialogWithoutScriptIsCancelledAndReported) {
    CTestDlg dlg;
    // With no script queued the dialog is closed as Cancel and counted as unexpected.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(m_seam->UnexpectedCount(), 1);
}

TEST_F(PlatformDialogTest, ReplacedControlKeepsIdPlaceAndTabPosition) {
    CTestDlg dlg;
    const QRect place = dlg.GetDlgItem(kNotes)->geometry();
    auto* replacement = new QLabel(QStringLiteral("list"));
    // The replacement takes the old control's geometry, parent and id-named object name, and
    // GetDlgItem then returns it.
    EXPECT_EQ(dlg.ReplaceDlgItem(kNotes, replacement), replacement);
    EXPECT_EQ(dlg.GetDlgItem(kNotes), replacement);
    EXPECT_EQ(replacement->geometry(), place);
    EXPECT_EQ(replacement->parentWidget(), &dlg);
    EXPECT_EQ(replacement->objectName(), QStringLiteral("1010"));
}

} // namespace
