#pragma once
// The About box: product, maker, rights notice, build date and edition, with
// links to the website's update and home pages.
#include "common/HyperLink.h"

#include "Dialog.h"

#include <QFont>

enum : int {
    IDD_ABOUTBOX = 1600,
    IDC_ABOUT_LOGO = 1400,
    IDC_ABOUT_MAKER = 1401,
    IDC_ABOUT_NOTICE = 1408,
    IDC_ABOUT_BUILD = 1409,
    IDC_ABOUT_WEBSITE = 1411,
    IDC_ABOUT_PRODUCT = 1413,
    IDC_ABOUT_EDITION = 1415,
};

const DialogTemplate& AboutDialogTemplate();

// A name as the label text that shows it: "&" marks an access key in a
// label, so each one is doubled to show as itself.
CString AboutMakerText(const CString& makerName);

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;

    CHyperLink& WebsiteLink() { return m_websiteLink; }
    CHyperLink& BuildLink() { return m_buildLink; }

private:
    QFont m_titleFont;
    CHyperLink m_websiteLink;
    CHyperLink m_buildLink;
};
