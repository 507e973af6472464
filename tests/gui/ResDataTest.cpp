// The built-in resources: the demo list and the pictures the windows use.
#include "common/ResData.h"
#include "core/Progress.h"
#include "core/CharClass.h"
#include "core/TextUtils.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

// The returned size is compared with the raw resource file, while the text is checked after
// trimming, so the count includes the final CR LF that the text no longer holds.
TEST(ResData, DemoListIsTrimmedAsciiAndSplitsIntoItsPhrases) {
    CString text;
    const int size = LoadTextResource(IDR_DEMO_KEYWORDS, text);

    QFile raw(ResourcePath("rcdata", IDR_DEMO_KEYWORDS));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_EQ(size, bytes.size());
    // Every line of the resource ends with CR LF; the loaded text is trimmed.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts of CR LF pairs and LF bytes mean no line ends with a bare LF.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(IsWhiteSpace(text.front()));
    EXPECT_FALSE(IsWhiteSpace(text.back()));

    CStringArray entries;
    CQuietProgress quiet;
    SplitTextToArray(text, entries, kEntryDelimiters, quiet);
    // 2713 is the number of phrases the demo list must split into; adding or removing a line
    // changes it.
    ASSERT_EQ(entries.size(), 2713u);
    std::set<CString> distinct(entries.begin(), entries.end());
    // A set drops repeats, so equal sizes mean no phrase occurs twice.
    EXPECT_EQ(distinct.size(), entries.size());
    for (const CString& phrase : entries) {
        ASSERT_FALSE(phrase.empty());
        // Each character must be below 0x80 and not an uppercase A to Z; a failure prints the
        // whole phrase as UTF-8.
        for (char16_t c : phrase) ASSERT_TRUE(c < 0x80 && !(c >= u'A' && c <= u'Z')) << ToUtf8(phrase);
    }
}

TEST(ResData, MissingResourcesGiveNothing) {
    CString text = u"left over";
    // With no resource under the ID, the call returns 0 and empties text that held something
    // before.
    EXPECT_EQ(LoadTextResource(9999, text), 0);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(LoadIconResource(9999).isNull());
    EXPECT_TRUE(LoadBitmapResource(9999).isNull());
}

TEST(ResData, PicturesHaveTheirSizes) {
    struct Case {
        int id;
        QSize size;
    };
    for (const Case& c : {Case{IDB_HEADER, {16, 16}}, Case{IDB_LOGO, {100, 27}}, Case{IDB_ABOUT_LOGO, {100, 23}}}) {
        const QPixmap picture = LoadBitmapResource(c.id);
        EXPECT_EQ(picture.size(), c.size) << c.id;
    }
    // The strip is cut into six separate 16 by 16 pictures.
    const std::vector<QPixmap> tabs = LoadBitmapStrip(IDB_TAB_IMAGES);
    ASSERT_EQ(tabs.size(), 6u);
    for (const QPixmap& p : tabs) EXPECT_EQ(p.size(), QSize(16, 16));
    // Each icon must load and give a usable 16 by 16 pixmap.
    for (int id : {128, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 142, 152, 155, 1301}) {
        const QIcon icon = LoadIconResource(id);
        ASSERT_FALSE(icon.isNull()) << id;
        EXPECT_FALSE(icon.pixmap(16, 16).toImage().isNull()) << id;
    }
}
