// The multi-line boxes hand on every character as typed or pasted: no-break
// spaces and line separators stay in their entry.
#include "MainDialogFixture.h"

#include "commands/MainPopupMenu.h"

#include "QtStrings.h"

#include <QPlainTextEdit>

namespace {

// A pasted text with a no-break space, a line separator (U+2028), a narrow
// no-break space and a tab, then a row break.
const CString kPasted = u"red\u00A0shoes\u2028sale\r\nblue\u202Fhat\tcap";

} // namespace

TEST_F(MainDialogTest, MultiLineBoxesKeepEveryCharacterAsPasted) {
    struct Row {
        const char* name;
        int command;
        int box;
    };
    const Row rows[] = {
        {"add keywords", ID_ADD_KEYWORDS, 1016},
        {"unwanted words", ID_CLEANUP_UNWANTEDTERMS, 1016},
        {"broad match + words", ID_MODIFY_BROADMATCHPLUS, 1443},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fill(0, {u"red shoes"});
        CString read;
        seam->QueueDialog(DialogScript()
                              .Do([&](CDialog& d) {
                                  auto* edit = d.Item<QPlainTextEdit>(r.box);
                                  ASSERT_NE(edit, nullptr);
                                  edit->clear();
                                  // What a paste does with the clipboard's text.
                                  edit->insertPlainText(ToQString(kPasted));
                                  read = d.GetDlgItemText(r.box);
                              })
                              .Press(IDCANCEL));
        dlg->OnCommand(r.command);
        EXPECT_EQ(read, kPasted);
    }
    EXPECT_EQ(seam->UnexpectedCount(), 0);
}

TEST_F(MainDialogTest, AddedKeywordsKeepNoBreakSpacesAndLineSeparators) {
    seam->QueueDialog(DialogScript().SetText(1016, kPasted).Check(1017, false).Press(IDOK));
    dlg->OnCommand(ID_ADD_KEYWORDS);
    // Only CR, LF and tab split entries.
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(),
              (CStringArray{u"red\u00A0shoes\u2028sale", u"blue\u202Fhat", u"cap"}));
    EXPECT_EQ(seam->UnexpectedCount(), 0);
}
