// "Combine Lists..." through the real main window: the live count, asking
// before a large run, refusing what memory cannot hold, and the target list.
#include "MainDialogFixture.h"

#include "dialogs/CombineListsDlg.h"

#include "core/CharClass.h"

namespace {

constexpr int kPart(int i) { return IDC_COMBINE_PART1 + i; }
constexpr int kHighlighted(int i) { return IDC_COMBINE_PART1_HIGHLIGHTED + i; }

class CombineListsTest : public MainDialogTest {
protected:
    // A step that records the count text as the dialog shows it then.
    DialogScript& Record(DialogScript& script) {
        return script.Do([this](CDialog& d) { counts.push_back(d.GetDlgItemText(IDC_COMBINE_COUNT)); });
    }
    std::vector<CString> counts;
};

TEST_F(CombineListsTest, CountFollowsTheChoicesWithoutMakingAnything) {
    Fill(0, {u"buy", u"cheap", u"best"});
    Fill(1, {u"red", u"", u"blue"}, 1); // the empty entry is no part of a combination
    DialogScript script;
    script.ChooseCombo(kPart(0), 0).ChooseCombo(kPart(1), 1);
    Record(script);
    script.Check(kHighlighted(1));
    Record(script);
    script.ChooseCombo(kPart(2), 3); // List-C, empty
    Record(script);
    script.ChooseCombo(kPart(2), 1); // List-A again
    Record(script);
    script.Check(IDC_COMBINE_ALL_ORDERS);
    Record(script);
    script.Check(IDC_COMBINE_SKIP_REPEATS);
    Record(script);
    script.Press(IDCANCEL);
    ModalSeam::Instance().QueueDialog(script);
    dlg->OnCommand(ID_MULTIPLY_COMBINELISTS);

    EXPECT_EQ(counts, (std::vector<CString>{
                          u"3 \u00D7 2 = 6 phrases",
                          u"3 \u00D7 1 = 3 phrases",
                          u"3 \u00D7 1 \u00D7 0 = 0 phrases",
                          u"3 \u00D7 1 \u00D7 3 = 9 phrases",
                          // List-A twice: A B A, A A B, B A A.
                          u"(3 \u00D7 1 \u00D7 3) \u00D7 3 orders = 27 phrases",
                          u"(3 \u00D7 1 \u00D7 3) \u00D7 3 orders = at most 27 phrases",
                      }));
    for (int i = 2; i < 6; ++i) EXPECT_TRUE(dlg->KeywordList(i).Phrases().empty());
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}

TEST_F(CombineListsTest, PhrasesGoToTheTargetListClearedOrAppended) {
    Fill(0, {u"buy", u"cheap"});
    Fill(1, {u"red shoes", u"blue boots"});
    Fill(2, {u"kept"}, 1);
    const auto run = [&](bool clear) {
        ModalSeam::Instance().QueueDialog(DialogScript()
                                              .ChooseCombo(kPart(0), 0)
                                              .ChooseCombo(kPart(1), 1)
                                              .Check(IDC_COMBINE_SEP_HYPHEN)
                                              .ChooseCombo(IDC_COMBINE_LISTS_TARGET, 2)
                                              .Check(IDC_COMBINE_CLEAR_TARGET, clear)
                                              .Press(IDOK));
        dlg->OnCommand(ID_MULTIPLY_COMBINELISTS);
    };
    const CStringArray made{u"buy-red shoes", u"buy-blue boots", u"cheap-red shoes", u"cheap-blue boots"};
    run(false);
    CStringArray expected{u"kept"};
    expected.insert(expected.end(), made.begin(), made.end());
    EXPECT_EQ(dlg->KeywordList(2).Phrases().ToArray(), expected);
    EXPECT_EQ(dlg->KeywordList(2).GetItemCount(), 5);
    EXPECT_TRUE(dlg->KeywordList(2).Model().IsSelected(0)); // what was there keeps its highlight

    run(true);
    EXPECT_EQ(dlg->KeywordList(2).Phrases().ToArray(), made);
    EXPECT_EQ(dlg->KeywordList(2).Model().GetSelectedCount(), 0);
    // The sources are untouched; the choices are remembered.
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), (CStringArray{u"buy", u"cheap"}));
    EXPECT_EQ(profile.GetProfileInt("Combine Lists", "Separator", -1), CombineListsSettings::kHyphen);
    EXPECT_EQ(profile.GetProfileInt("Combine Lists", "Output List", -1), 2);
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}

TEST_F(CombineListsTest, AsksFirstAboveTheStoredLimit) {
    profile.WriteProfileInt("Combine Lists", "Ask Above", 5);
    Fill(0, {u"a", u"b", u"c"});
    Fill(1, {u"1", u"2"});
    ModalSeam& modal = ModalSeam::Instance();

    // No: back in the dialog, nothing made; Cancel then closes it.
    modal.QueueMessageBoxAnswer(IDNO);
    modal.QueueDialog(DialogScript()
                          .ChooseCombo(kPart(0), 0)
                          .ChooseCombo(kPart(1), 1)
                          .ChooseCombo(IDC_COMBINE_LISTS_TARGET, 2)
                          .Press(IDOK)
                          .Press(IDCANCEL));
    dlg->OnCommand(ID_MULTIPLY_COMBINELISTS);
    ASSERT_EQ(modal.ShownMessages().size(), 1u);
    const CString& question = modal.ShownMessages()[0].text;
    EXPECT_NE(question.find(u"will make 6 phrases, which need about "), CString::npos) << ToUtf8(question);
    EXPECT_NE(question.find(u"Do you want to make them?"), CString::npos);
    EXPECT_EQ(modal.ShownMessages()[0].type & 0xF, unsigned(MB_YESNO));
    EXPECT_TRUE(dlg->KeywordList(2).Phrases().empty());

    // Yes: made.
    modal.QueueMessageBoxAnswer(IDYES);
    modal.QueueDialog(DialogScript().ChooseCombo(kPart(0), 0).ChooseCombo(kPart(1), 1).ChooseCombo(
        IDC_COMBINE_LISTS_TARGET, 2).Press(IDOK));
    dlg->OnCommand(ID_MULTIPLY_COMBINELISTS);
    EXPECT_EQ(modal.ShownMessages().size(), 2u);
    EXPECT_EQ(dlg->KeywordList(2).Phrases().ToArray(), (CStringArray{u"a 1", u"a 2", u"b 1", u"b 2", u"c 1", u"c 2"}));

    // At or below the limit nothing is asked.
    profile.WriteProfileInt("Combine Lists", "Ask Above", 6);
    modal.QueueDialog(DialogScript().Check(IDC_COMBINE_CLEAR_TARGET).Press(IDOK));
    dlg->OnCommand(ID_MULTIPLY_COMBINELISTS);
    EXPECT_EQ(modal.ShownMessages().size(), 2u);
    EXPECT_EQ(dlg->KeywordList(2).Phrases().size(), 6u);
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

TEST_F(CombineListsTest, RefusesWhatMemoryCannotHoldAndChangesNothing) {
    struct Case {
        const char* name;
        int entries;
        int parts; // List-A chosen this many times
        const char16_t* message;
        const char16_t* count;
    } cases[] = {
        {"10^18 phrases", 1000, 6, u"Combining these lists would make 1,000,000,000,000,000,000 phrases, which need more than 16 EB of "
         u"memory; only ",
         u"1,000 \u00D7 1,000 \u00D7 1,000 \u00D7 1,000 \u00D7 1,000 \u00D7 1,000 = 1,000,000,000,000,000,000 phrases"},
        {"a count past 64 bits", 65536, 4,
         u"Combining these lists would make more than 18,446,744,073,709,551,615 phrases, more than any memory can "
         u"hold.\n\nNo list was changed.",
         u"65,536 \u00D7 65,536 \u00D7 65,536 \u00D7 65,536 = more than 18,446,744,073,709,551,615 phrases"},
    };
    ModalSeam& modal = ModalSeam::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modal.Reset();
        CStringArray entries;
        for (int i = 0; i < c.entries; ++i) entries.push_back(u"w" + FromUtf8(std::to_string(i)));
        Fill(0, entries);
        Fill(1, {u"untouched"});
        DialogScript script;
        for (int i = 0; i < 6; ++i) script.ChooseCombo(kPart(i), i < 2 ? (i < c.parts ? 0 : 1) : (i < c.parts ? 1 : 0));
        script.ChooseCombo(IDC_COMBINE_LISTS_TARGET, 1).Check(IDC_COMBINE_CLEAR_TARGET);
        Record(script);
        script.Press(IDOK).Press(IDCANCEL);
        counts.clear();
        modal.QueueDialog(script);
        dlg->OnCommand(ID_MULTIPLY_COMBINELISTS);
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts[0], c.count);
        ASSERT_EQ(modal.ShownMessages().size(), 1u);
        EXPECT_EQ(modal.ShownMessages()[0].text.rfind(c.message, 0), 0u) << ToUtf8(modal.ShownMessages()[0].text);
        EXPECT_EQ(dlg->KeywordList(1).Phrases().ToArray(), CStringArray{u"untouched"});
        EXPECT_EQ(dlg->KeywordList(0).Phrases().size(), std::size_t(c.entries));
        EXPECT_EQ(modal.UnexpectedCount(), 0);
    }
}

} // namespace
