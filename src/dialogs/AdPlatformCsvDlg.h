#pragma once
// "Ad Platform CSV": what the bulk-upload file needs besides the keywords:
// the platform's editor it is for, the campaign and ad group names, and the
// match type of entries without marks. All four are remembered in
// "Settings" when OK is pressed.
#include "platform/Dialog.h"

class CAdPlatformCsvDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAdPlatformCsvDlg(QWidget* parent = nullptr);

    static const DialogTemplate& Template();
    static constexpr std::u16string_view kNoCampaignText = u"Enter the name of the campaign.";
    static constexpr std::u16string_view kNoAdGroupText = u"Enter the name of the ad group.";

    // Indices into AdPlatformFormats() and UnmarkedMatchTypes().
    int m_nFormat = 0;
    CString m_strCampaign;
    CString m_strAdGroup;
    int m_nMatchType = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;
};
