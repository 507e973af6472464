// Gallery shots of the generating dialogs (misspellings, recombination), the
// Add Keywords and List Selection dialogs with remembered values, and a list
// after a misspelling and a recombination run.
#include "Gallery.h"

#include "dialogs/AddWordsDlg.h"
#include "dialogs/CombineWordsDlg.h"
#include "dialogs/MisspellDlg.h"
#include "dialogs/SelectListDlg.h"
#include "lists/InputKeywordList.h"

#include "PlatformProfile.h"

#include "core/KeywordListModel.h"
#include "core/Profile.h"
#include "core/operations/MisspellOperations.h"
#include "core/operations/RecombineOperations.h"

#include "IdentityStrings.h"
#include "QtStrings.h"

#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// Installs an in-memory profile holding the given "Settings" values for one shot.
class CShotProfile {
public:
    explicit CShotProfile(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [name, value] : values) m_profile.WriteProfileInt("Settings", name, value);
        SetAppProfile(&m_profile);
    }
    ~CShotProfile() { SetAppProfile(nullptr); }

private:
    CMemoryProfile m_profile;
};

CKeywordListModel SampleList(std::initializer_list<const char16_t*> phrases, std::initializer_list<int> highlighted) {
    CKeywordListModel list;
    list.FillUnrecorded(CStringArray(phrases.begin(), phrases.end()));
    for (int row : highlighted) list.SetSelected(row, true);
    return list;
}

QPixmap ShowDialog(CDialog& dlg) {
    dlg.Create(nullptr);
    QPixmap shot = gallery::GrabWindow(&dlg);
    dlg.hide();
    return shot;
}

} // namespace

QUILLET_GALLERY_SHOT("dialogs_b_misspell") {
    CShotProfile profile({{"Misspell Input", 0}, {"Duplicate Chars", 0}, {"Swapped Chars", 1}, {"Missing Chars", 1},
                          {"Kbd Proximity", 0}, {"Output List", 3}});
    CKeywordListModel list = SampleList({u"red shoes", u"blue shoes"}, {1});
    CQuietProgress progress;
    CMisspellDlg dlg(progress);
    dlg.m_nCurrentList = 2;
    dlg.m_pSourceList = &list;
    return ShowDialog(dlg);
}

QUILLET_GALLERY_SHOT("dialogs_b_misspell_empty_list") {
    CShotProfile profile({{"Misspell Input", 1}, {"Output List", 1}});
    CQuietProgress progress;
    CMisspellDlg dlg(progress);
    dlg.m_nCurrentList = 0;
    dlg.m_bNoHighlighted = true;
    dlg.m_bNoEntries = true;
    dlg.m_strTyped = u"cheap flights\r\nhotel deals, car hire";
    return ShowDialog(dlg);
}

QUILLET_GALLERY_SHOT("dialogs_b_combine_words") {
    CShotProfile profile({{"Combine Input", 1}, {"Output List", 4}, {"Max Combine Words", 4}});
    CKeywordListModel list = SampleList({u"cheap red shoes"}, {});
    CQuietProgress progress;
    CCombineWordsDlg dlg(progress);
    dlg.m_nCurrentList = 5;
    dlg.m_pSourceList = &list;
    dlg.m_bNoHighlighted = true;
    return ShowDialog(dlg);
}

QUILLET_GALLERY_SHOT("dialogs_b_combine_words_typed") {
    CShotProfile profile({{"Combine Input", 2}, {"Output List", 1}, {"Max Combine Words", 12}});
    CQuietProgress progress;
    CCombineWordsDlg dlg(progress);
    dlg.m_bNoHighlighted = true;
    dlg.m_bNoEntries = true;
    dlg.m_strTyped = u"buy cheap shoes\r\nshoes; boots";
    return ShowDialog(dlg);
}

QUILLET_GALLERY_SHOT("dialogs_b_add_keywords") {
    CShotProfile profile({{"Append Added Words", 0}});
    CAddWordsDlg dlg;
    dlg.m_strText = u"running shoes\r\ntrail running shoes\r\nbest running shoes for women";
    return ShowDialog(dlg);
}

QUILLET_GALLERY_SHOT("dialogs_b_select_list") {
    CShotProfile profile({{"Output List Clear", 1}});
    CSelectListDlg dlg;
    dlg.m_nSourceList = 1;
    return ShowDialog(dlg);
}

// List-B after misspelling "shoe" (missing and swapped characters only) and
// recombining "cheap red shoes" into it.
QUILLET_GALLERY_SHOT("dialogs_b_list_after_generators") {
    QWidget window;
    window.setWindowTitle(QStringLiteral("List-B"));
    window.resize(360, 400);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(6, 6, 6, 6);
    CInputKeywordList list;
    list.SetRegistrySection("List-B");
    list.CreateList(&window);
    layout->addWidget(&list);

    list.Model().FillUnrecorded({u"running shoes"});
    list.RefreshItemCount();
    CQuietProgress progress;
    MisspellRequest misspell;
    misspell.m_nSource = kSourceTyped;
    misspell.m_strTyped = u"shoe";
    misspell.m_flags = MisspellFlags{true, true, false, false};
    AppendResultToTarget(MisspellRun(misspell, progress), &list.Model());
    RecombineRequest recombine;
    recombine.m_nSource = kSourceTyped;
    recombine.m_strTyped = u"cheap red shoes";
    StoreRecombineResult(RecombineRun(recombine, progress, {}), kSourceTyped, &list.Model());
    list.Model().SetSelected(1, true);

    const QPixmap shot = gallery::GrabWindow(&window);
    layout->removeWidget(&list);
    return shot;
}

// The message of a recombination refused before it starts: twenty words give
// 20! orders, more than any memory holds (a budget of 3 GB for the picture).
QUILLET_GALLERY_SHOT("dialogs_b_recombine_refused") {
    CKeywordListModel list = SampleList({u"one two three four five six seven eight nine ten eleven twelve thirteen "
                                         u"fourteen fifteen sixteen seventeen eighteen nineteen twenty"},
                                        {});
    const CMemoryBudget budget(std::uint64_t(3) << 30);
    RecombineRequest request;
    request.m_pSourceList = &list;
    request.m_nMaxWords = 20;
    request.m_pBudget = &budget;
    CQuietProgress progress;
    QString text;
    try {
        RecombineRun(request, progress, {});
    } catch (const CGeneratorTooLarge& refused) {
        text = ToQString(refused.Message());
    }
    // As the program's message box shows it.
    QMessageBox box;
    box.setWindowTitle(ToQString(GetDisplayName()));
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    return gallery::GrabWindow(&box);
}
