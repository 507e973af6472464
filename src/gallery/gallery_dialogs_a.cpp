// Gallery shots of the parameter dialogs, each opened with remembered values
// in its profile so that the boxes show what a returning user sees.
#include "Gallery.h"
#include "ShotProfile.h"

#include "dialogs/BadCharDlg.h"
#include "dialogs/BadWordsDlg.h"
#include "dialogs/MultiRowEntryDlg.h"
#include "dialogs/ReplaceDlg.h"
#include "dialogs/WordCountDlg.h"
#include "dialogs/WordDlg.h"

#include "core/Profile.h"
#include "core/operations/MatchTypeOperations.h"
#include "platform/PlatformProfile.h"

#include <QComboBox>

#include <memory>

namespace {

using gallery::CShotProfile;

QPixmap Shoot(CDialog& dlg) {
    dlg.Create();
    QPixmap shot = gallery::GrabWindow(&dlg);
    dlg.hide();
    return shot;
}

void StoreEntries(CShotProfile& profile, const std::string& section, const std::vector<CString>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) profile->Set(section, std::to_string(i + 1), entries[i]);
    profile->Set(section, "Count", int(entries.size()));
    profile->Set(section, "Selection", entries.front());
}

} // namespace

QUILLET_GALLERY_SHOT("dialog-bad-chars") {
    CShotProfile profile;
    profile->Set("Settings", "Bad Chars", CString(u"`~,.<>/;:'\"[]}{|\\()_*^&%#!+=-?"));
    profile->Set("Settings", "Bad Chars - CR", 0);
    CBadCharDlg dlg;
    return Shoot(dlg);
}

QUILLET_GALLERY_SHOT("dialog-bad-chars-preset") {
    CShotProfile profile;
    CBadCharDlg dlg;
    dlg.Create();
    if (auto* combo = dlg.Item<QComboBox>(1026)) {
        combo->setCurrentIndex(4);
        emit combo->activated(4);
    }
    QPixmap shot = gallery::GrabWindow(&dlg);
    dlg.hide();
    return shot;
}

QUILLET_GALLERY_SHOT("dialog-bad-words") {
    CShotProfile profile;
    CBadWordsDlg dlg;
    dlg.m_strCaption = u"Words To Look For";
    dlg.m_strWords = u"cheap\r\nfree shipping\r\nred, blue\r\n";
    return Shoot(dlg);
}

QUILLET_GALLERY_SHOT("dialog-word-count") {
    CShotProfile profile;
    profile->Set("Settings", "Word Count", 3);
    CWordCountDlg dlg;
    dlg.m_strCaption = u"Delete entries with more than 'N' words";
    return Shoot(dlg);
}

QUILLET_GALLERY_SHOT("dialog-word-to-add") {
    CShotProfile profile;
    StoreEntries(profile, "Word List", {u" online", u"buy ", u" sale", u"cheap "});
    CWordDlg dlg;
    return Shoot(dlg);
}

QUILLET_GALLERY_SHOT("dialog-replace") {
    CShotProfile profile;
    StoreEntries(profile, "Find Combo", {u"shoes", u"boots"});
    StoreEntries(profile, "Replace Combo", {u"sneakers", u"trainers"});
    CReplaceDlg dlg;
    return Shoot(dlg);
}

QUILLET_GALLERY_SHOT("dialog-multi-row-entry") {
    CShotProfile profile;
    profile->Set("Settings", "Word Position", 3);
    CMultiRowEntryDlg dlg;
    dlg.m_strText = u"red\r\nblue\r\nrunning shoes";
    return Shoot(dlg);
}

QUILLET_GALLERY_SHOT("dialog-multi-row-entry-broad-match-plus") {
    CShotProfile profile;
    CMultiRowEntryDlg dlg;
    dlg.m_bHideLocation = true;
    dlg.m_strCaption = CString(kBroadMatchPlusCaption);
    dlg.m_strPrompt = CString(kBroadMatchPlusPrompt);
    dlg.m_strText = u"red, shoes";
    return Shoot(dlg);
}
