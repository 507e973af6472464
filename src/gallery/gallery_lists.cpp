// Shots of the keyword list and its colours and font dialog.
#include "Gallery.h"

#include "controls/ListCtrlVisualSetupDlg.h"
#include "lists/InputKeywordList.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// Plausible search phrases: a few words from small pools.
CStringArray SamplePhrases(int n) {
    static const char16_t* const adjectives[] = {u"cheap", u"red", u"used", u"best", u"organic", u"vintage", u"Blue",
                                                 u"small", u"wireless", u"Leather"};
    static const char16_t* const nouns[] = {u"running shoes", u"coffee maker", u"garden hose", u"bike", u"tent",
                                            u"desk lamp", u"headphones", u"backpack", u"watch", u"sofa bed",
                                            u"phone case"};
    static const char16_t* const tails[] = {u"", u" online", u" for sale", u" near me", u" reviews", u" 2026",
                                            u" deals", u""};
    CStringArray out;
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        CString s = adjectives[(i * 7) % 10];
        s += u' ';
        s += nouns[(i * 3 + i / 10) % 11];
        s += tails[(i / 3) % 8];
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace

QUILLET_GALLERY_SHOT("list-1000-sorted") {
    QWidget window;
    window.setWindowTitle(QStringLiteral("List-A"));
    window.resize(460, 380);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(6, 6, 6, 6);
    CInputKeywordList list;
    list.SetRegistrySection("List-A");
    list.CreateList(&window);
    layout->addWidget(&list);
    list.Model().FillUnrecorded(SamplePhrases(1000));
    list.RefreshItemCount();
    list.SortByColumn(1, true);
    for (int row : {1, 2, 3, 7, 10}) list.Model().SetSelected(row, true);
    list.setFocus();
    list.SetFocusRow(10);
    const QPixmap shot = gallery::GrabWindow(&window);
    layout->removeWidget(&list);
    return shot;
}

QUILLET_GALLERY_SHOT("colors-dialog") {
    CListCtrlVisualSetupDlg dlg;
    dlg.SetRegistrySection("List-A");
    dlg.Create();
    const QPixmap shot = gallery::GrabWindow(&dlg);
    dlg.hide();
    return shot;
}
