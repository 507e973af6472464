// Gallery shots of list combination and word frequencies: the Combine Lists
// dialog with its count, the question it asks before a large run, and the
// Word Frequencies window on the demo list.
#include "Gallery.h"

#include "common/ResData.h"
#include "controls/NgramTableModel.h"
#include "dialogs/CombineListsDlg.h"
#include "dialogs/WordFrequencyDlg.h"

#include "PlatformProfile.h"
#include "ShotProfile.h"

#include "core/KeywordListModel.h"
#include "core/Profile.h"
#include "core/TextUtils.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

using gallery::CShotProfile;

void Fill(CKeywordListModel& list, CStringArray phrases) {
    list.FillUnrecorded(std::move(phrases));
}

CStringArray DemoList() {
    CString text;
    LoadTextResource(IDR_DEMO_KEYWORDS, text);
    CStringArray phrases;
    TokenizeText(text, phrases, kEntryDelimiters);
    return phrases;
}

CStringArray Numbered(const char16_t* stem, int count) {
    CStringArray phrases;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        phrases.push_back(stem + CString(n.begin(), n.end()));
    }
    return phrases;
}

// Lists A-C as the example has them: the demo list, 120 and 35 entries.
struct ExampleLists {
    std::array<CKeywordListModel, 6> lists;
    ExampleLists() {
        Fill(lists[0], DemoList());
        Fill(lists[1], Numbered(u"modifier ", 120));
        Fill(lists[2], Numbered(u"city ", 35));
    }
    void Into(CCombineListsDlg& dlg) const {
        for (std::size_t i = 0; i < lists.size(); ++i) dlg.m_lists[i] = &lists[i];
    }
};

void ChooseThreeParts(CMemoryProfile& profile) {
    profile.WriteProfileInt("Combine Lists", "Part 1", 0);
    profile.WriteProfileInt("Combine Lists", "Part 2", 1);
    profile.WriteProfileInt("Combine Lists", "Part 3", 2);
    profile.WriteProfileInt("Combine Lists", "Output List", 3);
}

} // namespace

QUILLET_GALLERY_SHOT("combine_lists_count") {
    CShotProfile profile;
    ChooseThreeParts(profile.m_profile);
    ExampleLists example;
    CQuietProgress progress;
    CCombineListsDlg dlg(progress);
    example.Into(dlg);
    dlg.Create(nullptr);
    QPixmap shot = gallery::GrabWindow(&dlg);
    dlg.hide();
    return shot;
}

QUILLET_GALLERY_SHOT("combine_lists_ask_first") {
    CShotProfile profile;
    ChooseThreeParts(profile.m_profile);
    ExampleLists example;
    CQuietProgress progress;
    CCombineListsDlg dlg(progress);
    example.Into(dlg);
    dlg.Create(nullptr);
    gallery::GrabWindow(&dlg);
    // The question is a real message box: grab it once it is up, then answer No.
    QPixmap shot;
    QTimer::singleShot(0, [&shot] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            shot = gallery::GrabWindow(box);
            box->button(QMessageBox::No)->click();
        }
    });
    dlg.OnOK();
    dlg.hide();
    return shot;
}

// The Word Frequencies window over the demo list in List-A; `then` sets it
// up for the shot.
template <class Then>
QPixmap WordFrequencyShot(Then then) {
    std::array<CKeywordListModel, 6> lists;
    Fill(lists[0], DemoList());
    CQuietProgress progress;
    CWordFrequencyDlg dlg(progress);
    for (std::size_t i = 0; i < lists.size(); ++i) dlg.m_lists[i] = &lists[i];
    dlg.Create(nullptr);
    then(dlg);
    QPixmap shot = gallery::GrabWindow(&dlg);
    dlg.hide();
    return shot;
}

QUILLET_GALLERY_SHOT("word_frequencies_demo") {
    CShotProfile profile;
    return WordFrequencyShot([](CWordFrequencyDlg& dlg) {
        // Two rows selected, as before "Highlight Entries".
        QItemSelectionModel* selection = dlg.Table()->selectionModel();
        for (int row : {1, 3})
            selection->select(dlg.Model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
}

// Pairs sorted by a click on "Words": the header's arrow points up.
QUILLET_GALLERY_SHOT("word_frequencies_sorted_by_words") {
    CShotProfile profile;
    profile->WriteProfileInt(kWordFrequencySection, "Words", 1);
    return WordFrequencyShot(
        [](CWordFrequencyDlg& dlg) { dlg.Table()->sortByColumn(CNgramTableModel::kText, Qt::AscendingOrder); });
}
