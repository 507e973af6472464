#include "AdPlatformCsvDlg.h"

#include "DialogIds.h"
#include "SettingsNames.h"

#include "core/operations/AdPlatformCsv.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/PlatformProfile.h"
#include "platform/QtStrings.h"

#include <QComboBox>
#include <QLineEdit>

#include <tuple>

namespace {

// Stored indices are outside input: anything out of range means the first item.
int ValidIndex(int index, std::size_t count) { return index >= 0 && std::size_t(index) < count ? index : 0; }

// Names longer than any platform takes are cut when they are read back.
constexpr std::size_t kStoredNameMax = 1000;

bool IsBlank(const CString& s) { return s.find_first_not_of(u" \t") == CString::npos; }

} // namespace

const DialogTemplate& CAdPlatformCsvDlg::Template() {
    static const DialogTemplate tpl{
        IDD_AD_PLATFORM_CSV,
        QStringLiteral("Ad Platform CSV"),
        262,
        112,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Bulk upload file for the platform's editor"), 7, 4, 248,
             82},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Platform format:"), 15, 19, 96, 8},
            {IDC_AD_PLATFORM_FORMAT, CtlKind::ComboDropList, QString(), 114, 17, 133, 80, CF_VSCROLL | CF_GROUP},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Campaign:"), 15, 36, 96, 8},
            {IDC_AD_PLATFORM_CAMPAIGN, CtlKind::Edit, QString(), 114, 34, 133, 14, CF_HSCROLL | CF_GROUP},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Ad group:"), 15, 53, 96, 8},
            {IDC_AD_PLATFORM_AD_GROUP, CtlKind::Edit, QString(), 114, 51, 133, 14, CF_HSCROLL | CF_GROUP},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Match type:"), 15, 70, 96, 8},
            {IDC_AD_PLATFORM_MATCH_TYPE, CtlKind::ComboDropList, QString(), 114, 68, 133, 80, CF_VSCROLL | CF_GROUP},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 151, 92, 50, 14, CF_GROUP},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 205, 92, 50, 14},
        }};
    return tpl;
}

namespace {

// The choice says what becomes of entries without quotes or brackets.
QString MatchTypeChoice(UnmarkedMatchType type) {
    switch (type) {
    case UnmarkedMatchType::FromMarks: return QStringLiteral("From the marks (none: broad)");
    case UnmarkedMatchType::Broad: return QStringLiteral("Unmarked entries as broad");
    case UnmarkedMatchType::Phrase: return QStringLiteral("Unmarked entries as phrase");
    case UnmarkedMatchType::Exact: return QStringLiteral("Unmarked entries as exact");
    }
    return {};
}

} // namespace

CAdPlatformCsvDlg::CAdPlatformCsvDlg(QWidget* parent) : CDialog(Template(), parent) {
    IProfile& profile = AppProfile();
    m_nFormat = ValidIndex(profile.GetProfileInt(kSettingsSection, kAdPlatformFormatEntry, 0),
                           AdPlatformFormats().size());
    m_nMatchType = ValidIndex(profile.GetProfileInt(kSettingsSection, kAdPlatformMatchTypeEntry, 0),
                              UnmarkedMatchTypes().size());
    m_strCampaign = profile.GetProfileString(kSettingsSection, kAdPlatformCampaignEntry, {}).substr(0, kStoredNameMax);
    m_strAdGroup = profile.GetProfileString(kSettingsSection, kAdPlatformAdGroupEntry, {}).substr(0, kStoredNameMax);
}

void CAdPlatformCsvDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_AD_PLATFORM_FORMAT, m_nFormat);
    DDX_Text(dx, IDC_AD_PLATFORM_CAMPAIGN, m_strCampaign);
    DDX_Text(dx, IDC_AD_PLATFORM_AD_GROUP, m_strAdGroup);
    DDX_CBIndex(dx, IDC_AD_PLATFORM_MATCH_TYPE, m_nMatchType);
}

bool CAdPlatformCsvDlg::OnInitDialog() {
    // The items first, so that the exchange can select the remembered ones.
    if (auto* combo = Item<QComboBox>(IDC_AD_PLATFORM_FORMAT))
        for (const CAdPlatformFormatInfo& info : AdPlatformFormats()) combo->addItem(ToQString(info.displayName));
    if (auto* combo = Item<QComboBox>(IDC_AD_PLATFORM_MATCH_TYPE))
        for (const CUnmarkedMatchTypeInfo& info : UnmarkedMatchTypes()) combo->addItem(MatchTypeChoice(info.type));
    CDialog::OnInitDialog();
    // An empty name is what the user most likely has to type.
    const int first = m_strCampaign.empty() || !m_strAdGroup.empty() ? IDC_AD_PLATFORM_CAMPAIGN : IDC_AD_PLATFORM_AD_GROUP;
    if (auto* edit = Item<QLineEdit>(first)) {
        edit->setFocus();
        edit->selectAll();
    }
    return true;
}

void CAdPlatformCsvDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Both names go into every row; the editors refuse rows without them.
    for (auto [id, name, text] : {std::tuple{IDC_AD_PLATFORM_CAMPAIGN, &m_strCampaign, kNoCampaignText},
                                  std::tuple{IDC_AD_PLATFORM_AD_GROUP, &m_strAdGroup, kNoAdGroupText}}) {
        if (!IsBlank(*name)) continue;
        ShowMessageBox(CString(text), MB_OK | MB_ICONWARNING);
        if (QWidget* edit = GetDlgItem(id)) edit->setFocus();
        return;
    }
    IProfile& profile = AppProfile();
    profile.WriteProfileInt(kSettingsSection, kAdPlatformFormatEntry, m_nFormat);
    profile.WriteProfileString(kSettingsSection, kAdPlatformCampaignEntry, m_strCampaign);
    profile.WriteProfileString(kSettingsSection, kAdPlatformAdGroupEntry, m_strAdGroup);
    profile.WriteProfileInt(kSettingsSection, kAdPlatformMatchTypeEntry, m_nMatchType);
    EndDialog(IDOK);
}
