// The About box's texts and links, and the refusals of OpenUrl.
#include "common/AboutDlg.h"
#include "common/HyperLink.h"
#include "common/OpenUrl.h"
#include "core/CharClass.h"
#include "core/IdentityStrings.h"

#include "ModalSeam.h"
#include "QtStrings.h"

#include <QApplication>
#include <QLabel>
#include <QTextDocument>

#include <functional>

#include <gtest/gtest.h>

TEST(AboutDlg, ShowsTheIdentityTextsAndTheBuildDate) {
    CModalSeamScope seam;
    CAboutDlg about;
    std::map<int, CString> texts;
    std::map<int, QString> shown;
    seam->QueueDialog(DialogScript()
                          .Do([&](CDialog& d) {
                              for (int id : {1401, 1408, 1409, 1413, 1415, 1411}) {
                                  texts[id] = d.GetDlgItemText(id);
                                  shown[id] = d.Item<QLabel>(id)->text();
                              }
                          })
                          .Press(IDOK));
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(seam->ShownDialogTitles(), std::vector<CString>({u"About"}));
    EXPECT_EQ(shown[1408], ToQString(GetRightsNotice()));
    EXPECT_EQ(shown[1401], ToQString(GetMakerName()));
    EXPECT_EQ(texts[1413], GetDisplayName());
    EXPECT_EQ(texts[1409], u" Build Date: 03.10.2013");
    // The link is rich text, which would fold the leading blank away.
    QTextDocument shownBuild;
    shownBuild.setHtml(shown[1409]);
    EXPECT_EQ(shownBuild.toPlainText().replace(QChar::Nbsp, u' '), QStringLiteral(" Build Date: 03.10.2013"));
    EXPECT_EQ(texts[1415], GetEditionLabel());
    EXPECT_EQ(texts[1411], GetWebsiteDisplayText());
    EXPECT_TRUE(about.Item<QLabel>(1401)->font().bold());
    EXPECT_TRUE(about.Item<QLabel>(1413)->font().bold());
}

TEST(AboutDlg, AnAmpersandInTheMakersNameShowsAsItself) {
    CAboutDlg about;
    about.SetDlgItemText(1401, AboutMakerText(u"Smith & Sons"));
    EXPECT_EQ(about.Item<QLabel>(1401)->text(), QStringLiteral("Smith & Sons"));
}

TEST(AboutDlg, LinksOpenTheirPagesAndLeaveTheBoxOpen) {
    CModalSeamScope seam;
    CAboutDlg about;
    seam->QueueDialog(DialogScript()
                          .Do([](CDialog& d) {
                              d.Item<QLabel>(1409)->linkActivated(QStringLiteral("#"));
                              d.Item<QLabel>(1411)->linkActivated(QStringLiteral("#"));
                              EXPECT_FALSE(d.IsEnded());
                              EXPECT_EQ(d.Item<QLabel>(1409)->toolTip(), ToQString(GetUpdateLinkTooltip()));
                              EXPECT_EQ(d.Item<QLabel>(1411)->toolTip(), ToQString(GetWebsiteLinkTooltip()));
                          })
                          .Press(IDOK));
    about.DoModal();
    EXPECT_EQ(seam->OpenedUrls(), std::vector<CString>({GetSitePageUrl(u"update"), GetSitePageUrl(u"chome")}));
}

TEST(OpenUrl, RefusesEmptyAndAdvertisementAddressesAndOpensTheRest) {
    struct Case {
        const char16_t* address;
        const char16_t* message; // nullptr: opened
        const char16_t* opened;
    };
    const std::vector<Case> cases = {
        {u"", u"No URL Specified", nullptr},
        {u"  \t ", u"No URL Specified", nullptr},
        {u"http://www.GOOGLE.com/URL?SA=l&q=x", u"Unable to open URL\nIt appears to be a PPC advertisement.", nullptr},
        {u"http://www.google.com/search?q=quill pens", nullptr, u"http://www.google.com/search?q=quill%20pens"},
        {u" https://www.example.com/a b ", nullptr, u"https://www.example.com/a%20b"},
    };
    for (const Case& c : cases) {
        CModalSeamScope seam;
        const int result = OpenUrl(c.address);
        SCOPED_TRACE(ToUtf8(c.address));
        if (c.message) {
            EXPECT_EQ(result, 0);
            ASSERT_EQ(seam->ShownMessages().size(), 1u);
            EXPECT_EQ(seam->ShownMessages()[0].text, c.message);
            EXPECT_EQ(seam->ShownMessages()[0].type & 0xF, MB_OK);
            EXPECT_TRUE(seam->OpenedUrls().empty());
        } else {
            EXPECT_GT(result, 32);
            EXPECT_TRUE(seam->ShownMessages().empty());
            EXPECT_EQ(seam->OpenedUrls(), std::vector<CString>({c.opened}));
        }
    }
}

// Without a browser the commands and the links say so instead of doing
// nothing visible.
TEST(OpenUrl, ABrowserThatCannotStartIsReported) {
    struct Case {
        const char* name;
        std::function<bool()> open;
        CString address;
    };
    CHyperLink link;
    QLabel label;
    link.Attach(&label);
    link.SetURL(u"https://www.example.com/chome");
    const std::vector<Case> cases = {
        {"website command", [] { return OpenUrl(u"https://www.example.com/more") > 32; },
         u"https://www.example.com/more"},
        {"link", [&] { return link.Open(); }, u"https://www.example.com/chome"},
    };
    for (const Case& c : cases) {
        CModalSeamScope seam;
        seam->SetBrowserFails(true);
        EXPECT_FALSE(c.open()) << c.name;
        EXPECT_EQ(seam->OpenedUrls(), std::vector<CString>({c.address})) << c.name;
        ASSERT_EQ(seam->ShownMessages().size(), 1u) << c.name;
        EXPECT_EQ(seam->ShownMessages()[0].text,
                  u"Unable to open URL\n" + c.address + u"\n\nNo web browser could be started.")
            << c.name;
        EXPECT_EQ(seam->ShownMessages()[0].type, unsigned(MB_OK | MB_ICONWARNING)) << c.name;
    }
}
