// The stored list font: read and write order of the fifteen values, the
// defaults, bad stored values, and the translation to a Qt font.
#include "ListTestSupport.h"

#include "controls/ListCtrlEx.h"
#include "controls/ListCtrlExSettings.h"
#include "LogFont.h"
#include "lists/InputKeywordList.h"

#include <QFontMetrics>
#include <QWidget>

#include <climits>

namespace {

using ListFontStore = MemoryProfileFixture;

TEST_F(ListFontStore, FreshProfileGivesArialTwelveBold) {
    LogFont lf;
    lf.lfItalic = 9; // everything is replaced
    COLORREF color = 123;
    CXTListCtrlEx::ReadListFont(lf, color, "List-A");
    EXPECT_EQ(lf, DefaultListLogFont());
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 800);
    EXPECT_EQ(lf.lfFaceName, u"Arial");
    EXPECT_EQ(color, 0u);
    EXPECT_TRUE(m_profile.Values().empty()) << "reading writes nothing";
}

TEST_F(ListFontStore, WrittenFontReadsBackFieldForField) {
    LogFont lf;
    lf.lfHeight = 17;
    lf.lfWidth = 6;
    lf.lfEscapement = 900;
    lf.lfOrientation = 450;
    lf.lfWeight = 300;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    lf.lfCharSet = 204;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 5;
    lf.lfPitchAndFamily = 0x31;
    lf.lfFaceName = u"Courier New";
    CXTListCtrlEx::WriteListFont(lf, 0x00123456, "List-C");
    EXPECT_EQ(m_profile.Values().size(), 15u);
    EXPECT_EQ(ProfileInt("List-C", "Font lfCharSet"), 204);
    EXPECT_EQ(m_profile.GetProfileString("List-C", "Font lfFaceName", u""), u"Courier New");
    EXPECT_EQ(ProfileInt("List-C", "Font Color"), 0x00123456);

    LogFont back;
    COLORREF color = 0;
    CXTListCtrlEx::ReadListFont(back, color, "List-C");
    EXPECT_EQ(back, lf);
    EXPECT_EQ(color, 0x00123456u);
}

TEST_F(ListFontStore, StoredValuesOutOfShapeStillGiveAFont) {
    m_profile.Set("List-D", "Font lfItalic", 0x101);        // a byte keeps its low byte
    m_profile.Set("List-D", "Font lfWeight", CString(u"x")); // wrong type: the default
    m_profile.Set("List-D", "Font lfHeight", INT_MIN);
    m_profile.Set("List-D", "Font lfFaceName", CString(40, u'F'));
    LogFont lf;
    COLORREF color = 0;
    CXTListCtrlEx::ReadListFont(lf, color, "List-D");
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfWeight, 800);
    EXPECT_EQ(lf.lfHeight, INT_MIN);
    EXPECT_EQ(lf.lfFaceName, CString(31, u'F'));

    const QFont font = FontFromLogFont(lf);
    EXPECT_GT(font.pixelSize(), 0);
    EXPECT_LE(QFontMetrics(font).height(), kMaxDrawnFontHeight);
}

// Extreme stored heights and widths: the list draws rows a person can use,
// and the stored values stay exactly as they were.
TEST_F(ListFontStore, ExtremeStoredSizesAreDrawnWithinReasonAndKeptAsStored) {
    struct Case {
        const char* name;
        int height;
        int width;
    };
    const Case cases[] = {
        {"most negative height", INT_MIN, 0},
        {"largest height", INT_MAX, 0},
        {"huge character height", -100000, 0},
        {"one pixel character", -1, 0},
        {"one pixel cell", 1, 0},
        {"largest width", -12, INT_MAX},
        {"most negative width", -12, INT_MIN},
        {"one unit width", -12, 1},
        {"both extreme", INT_MIN, INT_MIN},
    };
    QWidget window;
    for (const Case& c : cases) {
        m_profile.Set("List-E", "Font lfHeight", c.height);
        m_profile.Set("List-E", "Font lfWidth", c.width);
        CInputKeywordList list;
        list.SetRegistrySection("List-E");
        ASSERT_TRUE(list.CreateList(&window)) << c.name;

        EXPECT_GE(list.RowHeight(), kMinDrawnRowHeight) << c.name;
        EXPECT_LE(list.RowHeight(), kMaxDrawnRowHeight) << c.name;
        EXPECT_GE(QFontMetrics(list.GetListFont()).height(), 1) << c.name;
        EXPECT_LE(QFontMetrics(list.GetListFont()).height(), list.RowHeight()) << c.name << ": the text fits its row";
        if (c.width != 0) {
            EXPECT_GE(list.GetListFont().stretch(), kMinDrawnStretch) << c.name;
            EXPECT_LE(list.GetListFont().stretch(), kMaxDrawnStretch) << c.name;
        }
        list.LoadColorsAndFont(true); // as after the colours and font dialog
        EXPECT_EQ(ProfileInt("List-E", "Font lfHeight"), c.height) << c.name;
        EXPECT_EQ(ProfileInt("List-E", "Font lfWidth"), c.width) << c.name;
    }
}

TEST(LogFontMapping, UsualSizesAreDrawnAsStored) {
    // The limits leave every size a person picks alone.
    for (int px : {8, 12, 24, 72}) {
        LogFont lf = DefaultListLogFont();
        lf.lfHeight = -px;
        EXPECT_EQ(FontFromLogFont(lf).pixelSize(), px) << px;
    }
    LogFont lf = DefaultListLogFont();
    const int natural = QFontMetrics(FontFromLogFont(lf)).averageCharWidth();
    lf.lfWidth = natural * 3 / 2;
    const int stretch = FontFromLogFont(lf).stretch();
    EXPECT_GE(stretch, 140);
    EXPECT_LE(stretch, 160);
}

TEST(LogFontMapping, HeightWeightAndStylesBecomeTheQtFont) {
    struct Case {
        const char* name;
        int height;
        int weight;
        std::uint8_t italic, underline, strikeOut;
        int pixelSize;
        int qtWeight;
    };
    const Case cases[] = {
        {"default", -12, 800, 0, 0, 0, 12, 800},
        {"dont-care weight is normal", -15, 0, 1, 0, 0, 15, 400},
        {"thin underlined", -9, 100, 0, 1, 1, 9, 100},
        {"weight above range is clamped", -12, 5000, 0, 0, 0, 12, 1000},
    };
    for (const Case& c : cases) {
        LogFont lf = DefaultListLogFont();
        lf.lfHeight = c.height;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        lf.lfStrikeOut = c.strikeOut;
        const QFont f = FontFromLogFont(lf);
        EXPECT_EQ(f.pixelSize(), c.pixelSize) << c.name;
        EXPECT_EQ(int(f.weight()), c.qtWeight) << c.name;
        EXPECT_EQ(f.italic(), c.italic != 0) << c.name;
        EXPECT_EQ(f.underline(), c.underline != 0) << c.name;
        EXPECT_EQ(f.strikeOut(), c.strikeOut != 0) << c.name;
        EXPECT_EQ(f.family(), QStringLiteral("Arial")) << c.name;
    }
}

TEST(LogFontMapping, PositiveHeightIsTheCellHeight) {
    LogFont lf = DefaultListLogFont();
    lf.lfHeight = 20;
    const QFont f = FontFromLogFont(lf);
    EXPECT_LE(QFontMetrics(f).height(), 21);
    EXPECT_GE(QFontMetrics(f).height(), 16);
}

TEST(LogFontMapping, ChosenFontKeepsWhatQtCannotSay) {
    LogFont base = DefaultListLogFont();
    base.lfCharSet = 238;
    base.lfEscapement = 0;
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(17);
    chosen.setWeight(QFont::Light);
    chosen.setItalic(true);
    const LogFont lf = LogFontFromFont(chosen, base);
    EXPECT_EQ(lf.lfFaceName, u"DejaVu Serif");
    EXPECT_EQ(lf.lfHeight, -17);
    EXPECT_EQ(lf.lfWeight, 300);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, 238);

    const LogFont again = LogFontFromFont(FontFromLogFont(lf), lf);
    EXPECT_EQ(again, lf);
}

TEST(LogFontMapping, ColorRefIsBlueGreenRed) {
    EXPECT_EQ(ColorFromColorRef(0x00D0FFD0), QColor(208, 255, 208));
    EXPECT_EQ(ColorFromColorRef(0x00EBEBFF), QColor(255, 235, 235));
    EXPECT_EQ(ColorFromColorRef(0xFF0000FF), QColor(255, 0, 0)) << "the top byte is ignored";
    EXPECT_EQ(ColorRefFromColor(QColor(1, 2, 3)), 0x00030201u);
}

TEST(LogFontMapping, FaceNamesAreCutToThirtyOneUnitsWithoutSplittingAPair) {
    EXPECT_EQ(FitFaceName(u"Arial"), u"Arial");
    EXPECT_EQ(FitFaceName(CString(31, u'a')).size(), 31u);
    CString withPair = CString(30, u'a') + u"\U0001F600";
    EXPECT_EQ(FitFaceName(withPair), CString(30, u'a'));
}

} // namespace
