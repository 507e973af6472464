#include "common/AboutDlg.h"

#include "common/ResData.h"
#include "core/IdentityStrings.h"

#include "LogFont.h"
#include "QtStrings.h"

#include <QLabel>
#include <QPushButton>

const DialogTemplate& AboutDialogTemplate() {
    static const DialogTemplate tpl{
        IDD_ABOUTBOX,
        QStringLiteral("About"),
        252,
        238,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, {}, 9, 2, 231, 33},
            {IDC_ABOUT_LOGO, CtlKind::Picture, {}, 33, 8, 100, 23},
            {IDC_ABOUT_EDITION, CtlKind::StaticRight, QStringLiteral("Unicode Version"), 139, 9, 96, 11},
            {IDC_ABOUT_WEBSITE, CtlKind::Hyperlink, QStringLiteral("www.example.com"), 139, 23, 96, 11},
            {IDC_STATIC, CtlKind::GroupBox, {}, 9, 37, 231, 50},
            {IDC_ABOUT_PRODUCT, CtlKind::Static, QStringLiteral("<Product Name>"), 33, 46, 200, 14},
            {IDC_ABOUT_NOTICE, CtlKind::Static, QStringLiteral("Copyright"), 33, 66, 200, 15},
            {IDC_STATIC, CtlKind::GroupBox, {}, 9, 89, 231, 41},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Brought to you by"), 33, 96, 200, 11},
            {IDC_ABOUT_MAKER, CtlKind::Static, QStringLiteral("<Co-brand Name>"), 33, 111, 200, 16},
            {IDC_STATIC, CtlKind::GroupBox, {}, 9, 193, 231, 38},
            {IDC_ABOUT_BUILD, CtlKind::Hyperlink, QStringLiteral("<Version Date>"), 16, 204, 80, 20},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("Close"), 186, 204, 49, 20},
        },
    };
    return tpl;
}

CString AboutMakerText(const CString& makerName) {
    CString out;
    for (char16_t c : makerName) {
        out.push_back(c);
        if (c == u'&') out.push_back(u'&');
    }
    return out;
}

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(AboutDialogTemplate(), parent) {
    m_titleFont = ButtonFontFromLogFont(QStringLiteral("Arial"), 20, 700);
}

bool CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_websiteLink.Attach(GetDlgItem(IDC_ABOUT_WEBSITE));
    m_buildLink.Attach(GetDlgItem(IDC_ABOUT_BUILD));

    if (auto* logo = Item<QLabel>(IDC_ABOUT_LOGO)) logo->setPixmap(LoadBitmapResource(IDB_ABOUT_LOGO));

    // The notice names the maker too, so its ampersands are kept the same way.
    SetDlgItemText(IDC_ABOUT_NOTICE, AboutMakerText(GetRightsNotice()));
    SetDlgItemText(IDC_ABOUT_MAKER, AboutMakerText(GetMakerName()));
    if (QWidget* maker = GetDlgItem(IDC_ABOUT_MAKER)) maker->setFont(m_titleFont);
    SetDlgItemText(IDC_ABOUT_PRODUCT, GetDisplayName());
    if (QWidget* product = GetDlgItem(IDC_ABOUT_PRODUCT)) product->setFont(m_titleFont);
    SetDlgItemText(IDC_ABOUT_BUILD, u" Build Date: " + GetBuildDate());

    m_buildLink.SetURL(GetSitePageUrl(u"update"));
    m_buildLink.SetTipText(GetUpdateLinkTooltip());
    m_websiteLink.SetURL(GetSitePageUrl(u"chome"));
    m_websiteLink.SetTipText(GetWebsiteLinkTooltip());
    if (QLabel* website = m_websiteLink.Control()) website->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    if (auto* close = Item<QPushButton>(IDOK)) {
        close->setIcon(LoadIconResource(IDI_ABOUT_CLOSE));
        close->setIconSize(QSize(16, 16));
    }
    SetDlgItemText(IDC_ABOUT_EDITION, GetEditionLabel());
    return true;
}
