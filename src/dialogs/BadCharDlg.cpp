#include "BadCharDlg.h"

#include "DialogIds.h"
#include "SettingsNames.h"

#include "core/operations/AdPlatformRules.h"
#include "platform/DataExchange.h"
#include "platform/WaitCursor.h"
#include "platform/PlatformProfile.h"
#include "platform/QtStrings.h"

#include <QComboBox>

const DialogTemplate& CBadCharDlg::Template() {
    static const DialogTemplate tpl{
        IDD_BAD_CHAR,
        QStringLiteral("Unwanted characters"),
        194,
        169,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Type in the characters you don't want..."), 7, 7, 180, 130},
            {IDC_BAD_CHARS, CtlKind::Edit, QString(), 16, 22, 162, 14, CF_HSCROLL},
            {IDC_BAD_CHARS_LF, CtlKind::CheckBox, QStringLiteral("Include <Line Feed>"), 16, 44, 162, 10},
            {IDC_BAD_CHARS_CR, CtlKind::CheckBox, QStringLiteral("Include <Carriage Return>"), 16, 58, 162, 10},
            {IDC_BAD_CHARS_TAB, CtlKind::CheckBox, QStringLiteral("Include <Tab>"), 16, 72, 162, 10},
            {IDC_STATIC, CtlKind::EtchedLine, QString(), 16, 90, 162, 1},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Pre-selected character sets"), 16, 98, 162, 8},
            {IDC_BAD_CHARS_PRESET, CtlKind::ComboDropList, QString(), 16, 110, 162, 90, CF_VSCROLL | CF_NOSORT},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 83, 148, 50, 14},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 137, 148, 50, 14},
        }};
    return tpl;
}

const std::array<CBadCharDlg::Preset, 6>& CBadCharDlg::Presets() {
    static const std::array<Preset, 6> presets = {{
        {kCustomPreset, u""},
        {u"All Digits", u"0123456789"},
        {u"All Alphabets", u"abcdefghijklmnopqrstuvwxyz"},
        {u"All Alpha-Numeric", u"abcdefghijklmnopqrstuvwxyz0123456789"},
        {u"All Non Alpha-Numeric", u"`~,.<>/;:'\"[]}{|\\()_*^&%#@$!+=-?"},
        {u"Punctuations", u".?!:;-()[]'`/,"},
    }};
    return presets;
}

CBadCharDlg::CBadCharDlg(QWidget* parent) : CDialog(Template(), parent) {
    IProfile& profile = AppProfile();
    m_strBadChars = profile.GetProfileString(kSettingsSection, kBadCharsEntry, CString(kDefaultBadChars));
    m_bIncludeLF = profile.GetProfileInt(kSettingsSection, kBadCharsLFEntry, 1);
    m_bIncludeCR = profile.GetProfileInt(kSettingsSection, kBadCharsCREntry, 1);
    m_bIncludeTab = profile.GetProfileInt(kSettingsSection, kBadCharsTabEntry, 1);
    m_strPreset = CString(kCustomPreset);
}

void CBadCharDlg::DoDataExchange(CDataExchange& dx) {
    // The edit box before the combo box: writing the characters switches the
    // combo to "Custom", and the preset written after it wins.
    DDX_Text(dx, IDC_BAD_CHARS, m_strBadChars);
    DDX_Check(dx, IDC_BAD_CHARS_LF, m_bIncludeLF);
    DDX_Check(dx, IDC_BAD_CHARS_CR, m_bIncludeCR);
    DDX_Check(dx, IDC_BAD_CHARS_TAB, m_bIncludeTab);
    DDX_CBString(dx, IDC_BAD_CHARS_PRESET, m_strPreset);
}

bool CBadCharDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* combo = Item<QComboBox>(IDC_BAD_CHARS_PRESET)) {
        for (const Preset& preset : Presets()) combo->addItem(ToQString(preset.name));
        combo->addItem(ToQString(kPlatformSafePreset));
        // The preset choice is not remembered: the box opens without selection.
        combo->setCurrentIndex(-1);
    }
    return true;
}

void CBadCharDlg::OnControlChanged(int id) {
    if (id == IDC_BAD_CHARS) {
        // Typed characters are a custom set.
        if (auto* combo = Item<QComboBox>(IDC_BAD_CHARS_PRESET); combo && combo->count() > 0)
            combo->setCurrentIndex(0);
    } else if (id == IDC_BAD_CHARS_PRESET) {
        ApplyPreset();
    }
}

void CBadCharDlg::ApplyPreset() {
    UpdateData(true);
    for (const Preset& preset : Presets()) {
        if (preset.name != kCustomPreset && m_strPreset == preset.name) m_strBadChars = CString(preset.chars);
    }
    if (m_strPreset == kPlatformSafePreset) ApplyPlatformSafePreset();
    UpdateData(false);
}

void CBadCharDlg::ApplyPlatformSafePreset() {
    CWaitCursor wait;
    const CString refused = CollectRefusedCharacters(m_entries);
    // Line feed, carriage return and tab have their own check boxes, and a
    // one-line box would not keep them.
    m_strBadChars.clear();
    for (char16_t c : refused) {
        if (c == u'\n')
            m_bIncludeLF = 1;
        else if (c == u'\r')
            m_bIncludeCR = 1;
        else if (c == u'\t')
            m_bIncludeTab = 1;
        else
            m_strBadChars += c;
    }
}

void CBadCharDlg::OnOK() {
    if (!UpdateData(true)) return;
    IProfile& profile = AppProfile();
    profile.WriteProfileString(kSettingsSection, kBadCharsEntry, m_strBadChars);
    profile.WriteProfileInt(kSettingsSection, kBadCharsLFEntry, m_bIncludeLF);
    profile.WriteProfileInt(kSettingsSection, kBadCharsCREntry, m_bIncludeCR);
    profile.WriteProfileInt(kSettingsSection, kBadCharsTabEntry, m_bIncludeTab);

    m_strCharSet = m_strBadChars;
    if (m_bIncludeLF) m_strCharSet += u'\n';
    if (m_bIncludeCR) m_strCharSet += u'\r';
    if (m_bIncludeTab) m_strCharSet += u'\t';
    EndDialog(IDOK);
}
