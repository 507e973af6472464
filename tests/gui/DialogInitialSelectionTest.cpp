// Boxes that open with a remembered value have it selected, so that what the
// user types replaces it: through the main window's commands, one row per
// dialog kind.
#include "MainDialogFixture.h"

#include "commands/MainPopupMenu.h"
#include "dialogs/DialogIds.h"

#include "QtStrings.h"

#include <QTest>

#include <functional>

namespace {

struct SelectionRow {
    const char* name;
    int command;
    std::function<void(CMemoryProfile&)> remember;
    int box;
    CString remembered;
};

void RememberWord(CMemoryProfile& p, const char* section, const CString& word) {
    p.Set(section, "Count", 1);
    p.Set(section, "1", word);
    p.Set(section, "Selection", word);
}

} // namespace

TEST_F(MainDialogTest, TypingReplacesTheRememberedValueOfTheFocusedBox) {
    const SelectionRow rows[] = {
        {"delete by word count", ID_DELETE_LESSTHANN, [](CMemoryProfile& p) { p.Set("Settings", "Word Count", 2); },
         IDC_WORD_COUNT, u"2"},
        {"highlight by word count", ID_HIGHLIGHT_MORETHANN,
         [](CMemoryProfile& p) { p.Set("Settings", "Word Count", 12); }, IDC_WORD_COUNT, u"12"},
        {"word to add", ID_MODIFY_ADDATSTART, [](CMemoryProfile& p) { RememberWord(p, "Word List", u"sale"); },
         IDC_WORD_COMBO, u"sale"},
        {"word to add to copies", ID_MULTIPLY_ADDATEND, [](CMemoryProfile& p) { RememberWord(p, "Word List", u"buy"); },
         IDC_WORD_COMBO, u"buy"},
        {"find and replace", ID_MODIFY_SEARCHREPLACE,
         [](CMemoryProfile& p) { RememberWord(p, "Find Combo", u"shoes"); }, IDC_FIND_COMBO, u"shoes"},
        {"replace into copies", ID_MULTIPLY_REPLACEDUPLICATE,
         [](CMemoryProfile& p) { RememberWord(p, "Find Combo", u"hat"); }, IDC_FIND_COMBO, u"hat"},
        {"unwanted characters", ID_CLEANUP_UNWANTEDCHARS,
         [](CMemoryProfile& p) { p.Set("Settings", "Bad Chars", CString(u"xyz")); }, IDC_BAD_CHARS, u"xyz"},
    };
    Fill(0, {u"red shoes", u"blue hat"});
    for (const SelectionRow& r : rows) {
        SCOPED_TRACE(r.name);
        r.remember(profile);
        CString opened, typed;
        bool focused = false;
        seam->QueueDialog(DialogScript()
                              .Do([&](CDialog& d) {
                                  QWidget* box = d.GetDlgItem(r.box);
                                  QWidget* focus = d.focusWidget();
                                  focused = box && focus && (focus == box || box->isAncestorOf(focus));
                                  opened = d.GetDlgItemText(r.box);
                                  if (focus) QTest::keyClicks(focus, QStringLiteral("4"));
                                  typed = d.GetDlgItemText(r.box);
                              })
                              .Press(IDCANCEL));
        dlg->OnCommand(r.command);
        EXPECT_TRUE(focused);
        EXPECT_EQ(opened, r.remembered);
        EXPECT_EQ(typed, u"4");
    }
    EXPECT_EQ(seam->UnexpectedCount(), 0);
}
