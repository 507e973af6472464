// Generators refused through the main window: a result that could not fit
// in memory is refused at once with a message stating the count, and no list
// changes.
#include "MainDialogFixture.h"

#include "Dialog.h"
#include "MemoryBudget.h"
#include "dialogs/CombineWordsDlg.h"
#include "dialogs/MisspellDlg.h"

#include "core/CharClass.h"
#include "core/operations/MisspellOperations.h"
#include "core/operations/RecombineOperations.h"

namespace {

CString WordsPhrase(int count) {
    CString phrase;
    for (int i = 0; i < count; ++i) {
        if (i) phrase += u' ';
        phrase += u"word" + CString(1, char16_t(u'a' + i));
    }
    return phrase;
}

class GeneratorCeilingWindow : public MainDialogTest {
protected:
    std::array<CStringArray, 6> Lists() {
        std::array<CStringArray, 6> lists;
        for (int i = 0; i < 6; ++i) lists[std::size_t(i)] = dlg->KeywordList(i).Phrases().ToArray();
        return lists;
    }
};

TEST_F(GeneratorCeilingWindow, RecombiningTwentyWordsShowsTheCountAndChangesNoList) {
    ModalSeam& modal = ModalSeam::Instance();
    Fill(0, {u"red shoes", WordsPhrase(20)});
    Fill(1, {u"kept"});
    const auto before = Lists();

    modal.QueueDialog(DialogScript()
                          .Check(IDC_COMBINE_ALL)
                          .ChooseCombo(IDC_COMBINE_TARGET, 1)
                          .SetText(IDC_COMBINE_MAX_WORDS, u"20")
                          .Press(IDOK));
    modal.QueueMessageBoxAnswer(IDNO); // keep the limit of 20 words
    dlg->OnCommand(ID_MULTIPLY_RECOMBINE);

    ASSERT_EQ(modal.ShownMessages().size(), 2u);
    EXPECT_EQ(modal.ShownMessages()[0].text, CString(kRecombineLongPhraseQuestion));
    const CString& refusal = modal.ShownMessages()[1].text;
    EXPECT_NE(refusal.find(u"Recombining these phrases would make 2,432,902,008,176,640,002 phrases"), CString::npos)
        << ToUtf8(refusal);
    EXPECT_EQ(modal.ShownMessages()[1].type & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(Lists(), before);
    EXPECT_EQ(dlg->KeywordList(1).GetItemCount(), 1);
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

TEST_F(GeneratorCeilingWindow, MisspellingAHundredKilobyteEntryShowsTheCountAndChangesNoList) {
    ModalSeam& modal = ModalSeam::Instance();
    CString line;
    while (line.size() < 100 * 1024) line += u"running shoes for men 2024 ";
    Fill(0, {line});
    const auto before = Lists();
    const GeneratedCount count = CountMisspellings(CStringArray{line}, MisspellFlags{});
    if (count.m_nBytes <= CMemoryBudget::ProcessLimitBytes())
        GTEST_SKIP() << "this machine holds the " << FormatByteSize(count.m_nBytes) << " of these misspellings";

    modal.QueueDialog(DialogScript().Check(IDC_SOURCE_ALL).ChooseCombo(IDC_MISSPELL_TARGET, 2).Press(IDOK));
    dlg->OnCommand(ID_MULTIPLY_MISSPELL);

    ASSERT_EQ(modal.ShownMessages().size(), 1u);
    EXPECT_EQ(ToUtf8(modal.ShownMessages()[0].text).rfind("Creating these misspellings would make " +
                                                              FormatPhraseCount(count.m_nPhrases) + " phrases",
                                                          0),
              0u)
        << ToUtf8(modal.ShownMessages()[0].text);
    EXPECT_EQ(Lists(), before);
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

} // namespace
