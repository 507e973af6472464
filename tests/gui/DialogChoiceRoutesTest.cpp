// Every check box, radio button and combo box of every dialog gives the same
// dialog whichever way it is changed: by the mouse or keyboard, or by
// assistive technology (an accessibility Toggle clicks nothing) or the
// program. And through the real main window: Combine Lists with "every
// order" ticked by assistive technology makes what its count says.
#include "MainDialogFixture.h"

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

#include "DialogControls.h"
#include "Progress.h"
#include "QtStrings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

namespace {

// Lists the dialogs work on: words to count, combine and misspell.
struct SampleLists {
    std::array<CKeywordListModel, 6> lists;
    SampleLists() {
        const std::array<CStringArray, 3> fill = {CStringArray{u"buy red shoes", u"the cheap shoes", u"red boots"},
                                                  CStringArray{u"online", u"sale", u"today", u"now"},
                                                  CStringArray{u"a", u"b"}};
        for (std::size_t i = 0; i < fill.size(); ++i) {
            lists[i].FillUnrecorded(fill[i]);
            lists[i].RefreshItemCount();
        }
        lists[0].SetSelected(0, true);
    }
};

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<CDialog>(SampleLists&, IProgress&)> make;
};

template <class D>
std::unique_ptr<CDialog> Plain(SampleLists&, IProgress&) {
    return std::make_unique<D>();
}

const std::vector<DialogCase>& Dialogs() {
    static const std::vector<DialogCase> cases = {
        {"bad characters", Plain<CBadCharDlg>},
        {"bad words", Plain<CBadWordsDlg>},
        {"word count", Plain<CWordCountDlg>},
        {"word", Plain<CWordDlg>},
        {"search and replace", Plain<CReplaceDlg>},
        {"multi-row entry", Plain<CMultiRowEntryDlg>},
        {"add keywords", Plain<CAddWordsDlg>},
        {"select list", Plain<CSelectListDlg>},
        {"ad platform csv", Plain<CAdPlatformCsvDlg>},
        {"colors and font", Plain<CListCtrlVisualSetupDlg>},
        {"misspell",
         [](SampleLists& s, IProgress& p) -> std::unique_ptr<CDialog> {
             auto d = std::make_unique<CMisspellDlg>(p);
             d->m_pSourceList = &s.lists[0];
             return d;
         }},
        {"combine words",
         [](SampleLists& s, IProgress& p) -> std::unique_ptr<CDialog> {
             auto d = std::make_unique<CCombineWordsDlg>(p);
             d->m_pSourceList = &s.lists[0];
             return d;
         }},
        {"combine lists",
         [](SampleLists& s, IProgress& p) -> std::unique_ptr<CDialog> {
             auto d = std::make_unique<CCombineListsDlg>(p);
             for (std::size_t i = 0; i < s.lists.size(); ++i) d->m_lists[i] = &s.lists[i];
             return d;
         }},
        {"word frequencies",
         [](SampleLists& s, IProgress& p) -> std::unique_ptr<CDialog> {
             auto d = std::make_unique<CWordFrequencyDlg>(p);
             for (std::size_t i = 0; i < s.lists.size(); ++i) d->m_lists[i] = &s.lists[i];
             return d;
         }},
    };
    return cases;
}

bool IsChoice(QWidget* w) {
    return qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QComboBox*>(w);
}

// Everything the dialog shows in its controls.
QStringList Snapshot(const CDialog& d) {
    QStringList out;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        const QVariant id = w->property(kCtlIdProperty);
        if (!id.isValid()) continue;
        QString s = QStringLiteral("%1 %2 %3").arg(id.toInt()).arg(w->isEnabled()).arg(w->isHidden());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) s += QStringLiteral(" checked=%1 %2").arg(b->isChecked()).arg(b->text());
        if (auto* c = qobject_cast<QComboBox*>(w)) s += QStringLiteral(" index=%1 %2").arg(c->currentIndex()).arg(c->currentText());
        if (auto* l = qobject_cast<QLabel*>(w)) s += QStringLiteral(" ") + l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) s += QStringLiteral(" ") + e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) s += QStringLiteral(" ") + e->toPlainText();
        out << s;
    }
    return out;
}

void AccessibleAction(QWidget* w, const QString& action) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(action)) << a->actionInterface()->actionNames().join(',').toStdString();
    a->actionInterface()->doAction(action);
}

class DialogChoiceRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppProfile(&m_profile); }
    void TearDown() override { SetAppProfile(nullptr); }
    CModalSeamScope m_seam; // no message box waits for anyone
    CMemoryProfile m_profile;
};

TEST_F(DialogChoiceRoutesTest, EveryChoiceGivesTheSameDialogByHandAndByAssistiveTechnology) {
    int checked = 0;
    for (const DialogCase& c : Dialogs()) {
        SCOPED_TRACE(c.name);
        // Two copies of the dialog: one changed by hand, the other by assistive technology.
        const auto open = [&](SampleLists& lists, CQuietProgress& progress) {
            std::unique_ptr<CDialog> d = c.make(lists, progress);
            EXPECT_TRUE(d->Create());
            return d;
        };
        SampleLists listsA, listsB;
        CQuietProgress progressA, progressB;
        std::unique_ptr<CDialog> probe = open(listsA, progressA);
        std::vector<int> ids;
        for (QWidget* w : probe->findChildren<QWidget*>())
            if (IsChoice(w) && w->isEnabled() && !w->isHidden()) ids.push_back(w->property(kCtlIdProperty).toInt());
        probe.reset();

        for (int id : ids) {
            SCOPED_TRACE(id);
            std::unique_ptr<CDialog> byHand = open(listsA, progressA);
            std::unique_ptr<CDialog> assisted = open(listsB, progressB);
            QWidget* hand = byHand->GetDlgItem(id);
            QWidget* other = assisted->GetDlgItem(id);
            ASSERT_TRUE(hand && other);
            const QStringList before = Snapshot(*byHand);
            if (auto* box = qobject_cast<QComboBox*>(hand)) {
                if (box->count() < 2) continue;
                // The keyboard on the closed box; the other as assistive
                // technology's selection or a script sets it.
                const bool down = box->currentIndex() < box->count() - 1;
                QTest::keyClick(box, down ? Qt::Key_Down : Qt::Key_Up);
                static_cast<QComboBox*>(other)->setCurrentIndex(box->currentIndex());
            } else {
                auto* button = static_cast<QAbstractButton*>(hand);
                // A checked radio is chosen already, by either route.
                if (qobject_cast<QRadioButton*>(button) && button->isChecked()) continue;
                button->click();
                AccessibleAction(other, QAccessibleActionInterface::toggleAction());
            }
            QApplication::processEvents();
            ASSERT_NE(Snapshot(*byHand), before) << "the change did not take";
            EXPECT_EQ(Snapshot(*assisted), Snapshot(*byHand));
            ++checked;
        }
    }
    // Not an empty table: the dialogs hold a few dozen choices.
    EXPECT_GE(checked, 20);
}

class CombineListsAssistedTest : public MainDialogTest {};

TEST_F(CombineListsAssistedTest, EveryOrderTickedByAssistiveTechnologyMakesWhatTheCountSays) {
    Fill(0, {u"buy", u"cheap", u"best"});
    Fill(1, {u"red", u"blue", u"green", u"pink"});
    CString count;
    DialogScript script;
    script.ChooseCombo(IDC_COMBINE_PART1, 0).ChooseCombo(IDC_COMBINE_PART1 + 1, 1);
    script.Do([](CDialog& d) { AccessibleAction(d.GetDlgItem(IDC_COMBINE_ALL_ORDERS), QAccessibleActionInterface::toggleAction()); });
    script.Do([&count](CDialog& d) { count = d.GetDlgItemText(IDC_COMBINE_COUNT); });
    script.ChooseCombo(IDC_COMBINE_LISTS_TARGET, 2).Press(IDOK);
    ModalSeam::Instance().QueueDialog(script);
    dlg->OnCommand(ID_MULTIPLY_COMBINELISTS);

    EXPECT_EQ(count, CString(u"(3 \u00D7 4) \u00D7 2 orders = 24 phrases"));
    EXPECT_EQ(dlg->KeywordList(2).GetItemCount(), 24);
}

} // namespace
