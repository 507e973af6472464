// Gallery shots of the hand-off to the ad platforms: the bulk-upload CSV
// dialog, the rule check's message over the list it highlighted, the
// question before a file with failing entries is written, and the Unwanted
// Characters dialog on its platform-safe preset.
#include "Gallery.h"

#include "app/QuilletDlg.h"
#include "commands/AdPlatformCommands.h"
#include "dialogs/AdPlatformCsvDlg.h"
#include "dialogs/BadCharDlg.h"
#include "dialogs/DialogIds.h"

#include "MessageBox.h"
#include "PlatformProfile.h"
#include "ShotProfile.h"

#include "core/Profile.h"
#include "core/operations/AdPlatformRules.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPainter>
#include <QTabWidget>

namespace {

using gallery::CShotProfile;

const CStringArray kSampleList{
    u"running shoes",         u"trail running shoes",  u"\"running shoes for women\"", u"[red running shoes]",
    u"brand© running shoes",  u"running shoes 50% off", u"-cheap",                      u"\"running shoes",
    u"best running shoes for flat feet and high arches with wide toe box for men", u"running  shoes sale",
    u"-[used shoes]",         u"waterproof trail shoes",
};

QPixmap ShowDialog(CDialog& dlg) {
    dlg.Create(nullptr);
    QPixmap shot = gallery::GrabWindow(&dlg);
    dlg.hide();
    return shot;
}

// A message box as the program shows it, drawn over the middle of `window`.
QPixmap MessageOver(QWidget& window, const CString& text, unsigned type) {
    const QPixmap background = gallery::GrabWindow(&window);
    QMessageBox box;
    SetupMessageBox(box, text, type);
    const QPixmap message = gallery::GrabWindow(&box);
    box.hide();
    QPixmap canvas = background;
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), QColor(0, 0, 0, 40));
    painter.drawPixmap((canvas.width() - message.width()) / 2, (canvas.height() - message.height()) / 2, message);
    return canvas;
}

std::unique_ptr<CQuilletDlg> MainWindowWithSample() {
    auto dlg = std::make_unique<CQuilletDlg>();
    dlg->Create();
    CInputKeywordList& list = dlg->KeywordList(0);
    list.Model().FillUnrecorded(kSampleList);
    list.RefreshItemCount();
    dlg->TabControl()->setCurrentIndex(0);
    return dlg;
}

} // namespace

QUILLET_GALLERY_SHOT("adplatform_csv_dialog") {
    CShotProfile profile;
    CAdPlatformCsvDlg dlg;
    dlg.m_strCampaign = u"Spring Sale 2026";
    dlg.m_strAdGroup = u"Running Shoes";
    return ShowDialog(dlg);
}

QUILLET_GALLERY_SHOT("adplatform_csv_dialog_microsoft_exact") {
    CShotProfile profile;
    profile.m_profile.WriteProfileInt("Settings", "Ad Platform Format", 1);
    profile.m_profile.WriteProfileInt("Settings", "Ad Platform Match Type", 3);
    CAdPlatformCsvDlg dlg;
    dlg.m_strCampaign = u"Brand, Europe";
    dlg.m_strAdGroup = u"Boots \"Winter\"";
    return ShowDialog(dlg);
}

QUILLET_GALLERY_SHOT("adplatform_check_message") {
    CShotProfile profile;
    auto dlg = MainWindowWithSample();
    CQuietProgress quiet;
    const CAdPlatformCheckResult result = RunCheckForAdPlatforms(dlg->KeywordList(0).Model(), quiet);
    return MessageOver(*dlg, AdPlatformCheckMessage(result), MB_OK | MB_ICONWARNING);
}

QUILLET_GALLERY_SHOT("adplatform_check_passed") {
    CShotProfile profile;
    auto dlg = MainWindowWithSample();
    CInputKeywordList& list = dlg->KeywordList(0);
    list.Model().FillUnrecorded(list.Model().Phrases().First(4).ToArray());
    list.RefreshItemCount();
    CQuietProgress quiet;
    const CAdPlatformCheckResult result = RunCheckForAdPlatforms(list.Model(), quiet);
    return MessageOver(*dlg, AdPlatformCheckMessage(result), MB_OK | MB_ICONINFORMATION);
}

QUILLET_GALLERY_SHOT("adplatform_export_anyway") {
    CShotProfile profile;
    auto dlg = MainWindowWithSample();
    return MessageOver(*dlg, ExportAnywayQuestion(5), MB_YESNO | MB_ICONQUESTION);
}

QUILLET_GALLERY_SHOT("adplatform_bad_chars_platform_safe") {
    CShotProfile profile;
    CBadCharDlg dlg;
    dlg.m_entries = kSampleList;
    dlg.Create(nullptr);
    auto* combo = dlg.Item<QComboBox>(IDC_BAD_CHARS_PRESET);
    combo->setCurrentIndex(combo->count() - 1);
    emit combo->activated(combo->currentIndex());
    QPixmap shot = gallery::GrabWindow(&dlg);
    dlg.hide();
    return shot;
}
