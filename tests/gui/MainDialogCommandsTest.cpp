// The dialog commands reached through the real main window: what a newcomer
// does first, from removing duplicates to exporting highlighted entries.
#include "MainDialogFixture.h"

#include "Dialog.h"
#include "commands/IoCommands.h"
#include "common/Clipboard.h"

namespace {

TEST_F(MainDialogTest, DialogCommandsRunEndToEndFromTheMainWindow) {
    ModalSeam& modal = ModalSeam::Instance();
    // List 0 starts with one duplicate, so exactly one removal is expected.
    Fill(0, {u"red shoes", u"cat", u"red shoes"});

    // The duplicate is dropped and the list comes back as "cat" then "red shoes", with one message
    // reporting the count. The trailing spaces are part of the expected text.
    dlg->OnCommand(ID_DELETE_DUPLICATES);
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), (CStringArray{u"cat", u"red shoes"}));
    ASSERT_EQ(modal.ShownMessages().size(), 1u);
    EXPECT_EQ(modal.ShownMessages()[0].text, u"1 duplicates removed.    ");

    // Phrase match wraps each entry in double quotes, and the later steps expect those quotes.
    dlg->OnCommand(ID_MODIFY_PHRASEMATCH);
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), (CStringArray{u"\"cat\"", u"\"red shoes\""}));

    // Misspellings of all entries, missing characters only, into List-B.
    modal.QueueDialog(DialogScript()
                         .Check(1035)
                         .Check(1037, false)
                         .Check(1038, false)
                         .Check(1039, true)
                         .Check(1040, false)
                         .ChooseCombo(1041, 1)
                         .Press(IDOK));
    // Only missing-character variants are checked. "cat" yields itself followed by each one-letter
    // drop: "at", "ct", "ca". Only the first four entries are compared.
    dlg->OnCommand(ID_MULTIPLY_MISSPELL);
    const CStringArray& listB = dlg->KeywordList(1).Phrases().ToArray();
    ASSERT_GE(listB.size(), 4u);
    EXPECT_EQ(CStringArray(listB.begin(), listB.begin() + 4), (CStringArray{u"\"cat\"", u"\"at\"", u"\"ct\"", u"\"ca\""}));
    // The item counts show that List-B's view was refreshed and that List-A still holds two rows.
    EXPECT_EQ(dlg->KeywordList(1).GetItemCount(), int(listB.size()));
    EXPECT_EQ(dlg->KeywordList(0).GetItemCount(), 2);

    modal.QueueDialog(DialogScript().SetText(1016, u"CAT").Press(IDOK));
    // Searching "CAT" highlights only the quoted "cat" row, so the match here ignores case.
    dlg->OnCommand(ID_HIGHLIGHT_WORDANYWHERE);
    EXPECT_TRUE(dlg->KeywordList(0).Model().IsSelected(0));
    EXPECT_FALSE(dlg->KeywordList(0).Model().IsSelected(1));

    // Only the highlighted entry is exported, followed by the clipboard line ending. The seam must
    // also record no unexpected modal.
    dlg->OnCommand(ID_EXPORT_HIGHLIGHTED_CLIPBOARD);
    EXPECT_EQ(modal.ClipboardText(), u"\"cat\"" + CString(kClipboardLineEnd));
    EXPECT_EQ(modal.ShownMessages().back().text, CString(kClipboardDoneText));
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

} // namespace
