// Every edit box of every dialog is linked to the label before it, so that a
// screen reader names the box and the label's access key reaches it.
#include "app/QuilletDlg.h"
#include "common/AboutDlg.h"
#include "common/ProgressDlg.h"
#include "controls/ListCtrlVisualSetupDlg.h"
#include "dialogs/AdPlatformCsvDlg.h"
#include "dialogs/AddWordsDlg.h"
#include "dialogs/BadCharDlg.h"
#include "dialogs/BadWordsDlg.h"
#include "dialogs/CombineListsDlg.h"
#include "dialogs/CombineWordsDlg.h"
#include "dialogs/MisspellDlg.h"
#include "dialogs/MultiRowEntryDlg.h"
#include "dialogs/ReplaceDlg.h"
#include "dialogs/SelectListDlg.h"
#include "dialogs/WordCountDlg.h"
#include "dialogs/WordDlg.h"
#include "dialogs/WordFrequencyDlg.h"

#include "platform/Dialog.h"
#include "platform/DialogControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

struct TemplateRow {
    const char* name;
    DialogTemplate (*make)();
    bool hasEditBoxes;
};

void PrintTo(const TemplateRow& row, std::ostream* os) { *os << row.name; }

// Boxes a person types into or chooses from.
bool IsLabelledBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

class DialogBuddyTest : public ::testing::TestWithParam<TemplateRow> {};

TEST_P(DialogBuddyTest, EveryBoxHasTheLabelBeforeItAsBuddyOrIsNamedByItsGroup) {
    CDialog dlg(GetParam().make());
    int boxes = 0;
    for (QWidget* w : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->property(kCtlIdProperty).isValid() || !IsLabelledBox(w)) continue;
        ++boxes;
        const std::string id = w->objectName().toStdString();
        const QLabel* label = nullptr;
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (l->buddy() == w) label = l;
        if (label) {
            EXPECT_FALSE(label->text().trimmed().isEmpty()) << id;
            continue;
        }
        // Otherwise the option before it or the title of the group around it names it.
        QStringList titles;
        for (QGroupBox* g : dlg.findChildren<QGroupBox*>())
            if (g->geometry().contains(w->geometry())) titles << g->title();
        for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>()) titles << b->text();
        EXPECT_FALSE(w->accessibleName().isEmpty()) << "box " << id << " has no label";
        EXPECT_TRUE(titles.contains(w->accessibleName())) << id;
    }
    if (GetParam().hasEditBoxes) {
        EXPECT_GT(boxes, 0) << "the table names a dialog with boxes";
    }
}

TEST(DialogBuddy, ALabelWithABuddyKeepsItsAccessKey) {
    DialogTemplate tpl{1, QStringLiteral("t"), 100, 60, QStringLiteral("MS Shell Dlg"), 8, false,
                       {{IDC_STATIC, CtlKind::Static, QStringLiteral("&Find:"), 5, 5, 30, 8},
                        {1001, CtlKind::Edit, QString(), 40, 5, 50, 12},
                        {IDC_STATIC, CtlKind::Static, QStringLiteral("Fish && chips"), 5, 25, 60, 8}}};
    CDialog dlg(tpl);
    auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(1001));
    QLabel* find = nullptr;
    QLabel* other = nullptr;
    for (QLabel* l : dlg.findChildren<QLabel*>()) (l->buddy() ? find : other) = l;
    ASSERT_NE(find, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(find->buddy(), edit);
    EXPECT_EQ(find->text(), "&Find:");
    // A label without a box shows its ampersands as written once.
    EXPECT_EQ(other->text(), "Fish & chips");
}

template <const DialogTemplate& (*F)()>
DialogTemplate Copy() { return F(); }

INSTANTIATE_TEST_SUITE_P(
    AllDialogs, DialogBuddyTest,
    ::testing::Values(TemplateRow{"Main", Copy<MainDialogTemplate>, false},
                      TemplateRow{"ColorsAndFonts", Copy<ListCtrlVisualSetupTemplate>, false},
                      TemplateRow{"About", Copy<AboutDialogTemplate>, false},
                      TemplateRow{"Progress", CProgressDlg::Template1602, false},
                      TemplateRow{"AdPlatformCsv", Copy<CAdPlatformCsvDlg::Template>, true},
                      TemplateRow{"AddWords", Copy<AddWordsDialogTemplate>, true},
                      TemplateRow{"BadChar", Copy<CBadCharDlg::Template>, true},
                      TemplateRow{"BadWords", Copy<CBadWordsDlg::Template>, true},
                      TemplateRow{"CombineLists", Copy<CombineListsDialogTemplate>, true},
                      TemplateRow{"CombineWords", Copy<CombineWordsDialogTemplate>, true},
                      TemplateRow{"Misspell", Copy<MisspellDialogTemplate>, true},
                      TemplateRow{"MultiRowEntry", Copy<CMultiRowEntryDlg::Template>, true},
                      TemplateRow{"Replace", Copy<CReplaceDlg::Template>, true},
                      TemplateRow{"SelectList", Copy<SelectListDialogTemplate>, false},
                      TemplateRow{"WordCount", Copy<CWordCountDlg::Template>, true},
                      TemplateRow{"Word", Copy<CWordDlg::Template>, true},
                      TemplateRow{"WordFrequency", Copy<WordFrequencyDialogTemplate>, true}),
    [](const ::testing::TestParamInfo<TemplateRow>& row) { return std::string(row.param.name); });

} // namespace
