// Export to the clipboard through the real main window when the entries are
// larger than the clipboard hands over in one piece: the user is told first,
// with both sizes, and chooses the file export, the copy, or nothing; the
// copy never claims more than it can promise.
#include "MainDialogFixture.h"

#include "commands/IoCommands.h"
#include "common/Clipboard.h"

#include "CharClass.h"
#include "PlatformShell.h"
#include "QtStrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ClipboardLimitTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        SetClipboardOnePieceLimitForTests(100);
        // 20 entries of "entry NN" and a line end: 180 bytes, more than 100.
        CStringArray entries;
        for (int i = 10; i < 30; ++i) entries.push_back(u"entry " + FromUtf8(std::to_string(i)));
        Fill(0, entries);
        for (const CString& e : entries) m_all += e + CString(kClipboardLineEnd);
    }
    void TearDown() override {
        SetClipboardOnePieceLimitForTests(std::nullopt);
        MainDialogTest::TearDown();
    }
    ModalSeam& modal() { return ModalSeam::Instance(); }
    CString m_all;
    QTemporaryDir m_dir;
};

TEST_F(ClipboardLimitTest, ALargerCopyAsksFirstWithBothSizes) {
    const CString question = u"These entries are 180\u00a0bytes of text, but the clipboard hands over only 100\u00a0bytes at once.";

    // Cancel: nothing is copied, and nothing more is said.
    modal().QueueMessageBoxAnswer(IDCANCEL);
    dlg->OnCommand(ID_EXPORT_ALL_CLIPBOARD);
    ASSERT_EQ(modal().ShownMessages().size(), 1u);
    EXPECT_EQ(modal().ShownMessages()[0].text.substr(0, question.size()), question);
    EXPECT_EQ(modal().ShownMessages()[0].type & MB_TYPEMASK, unsigned(MB_YESNOCANCEL));
    EXPECT_TRUE(GetClipboardText().empty());

    // Yes: the file export instead, with every entry.
    modal().Reset();
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("all.txt"));
    modal().QueueMessageBoxAnswer(IDYES);
    modal().QueueFilePath(ToCString(path));
    dlg->OnCommand(ID_EXPORT_ALL_CLIPBOARD);
    ASSERT_EQ(modal().ShownFilePrompts().size(), 1u);
    EXPECT_FALSE(modal().ShownFilePrompts()[0].open);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                  .count(QStringLiteral("\r\n")),
              20);
    EXPECT_TRUE(GetClipboardText().empty());
    EXPECT_EQ(modal().ShownMessages().back().text, CString(kExportDoneText));

    // No: copied all the same, read back whole, and the message says what may happen.
    modal().Reset();
    modal().QueueMessageBoxAnswer(IDNO);
    dlg->OnCommand(ID_EXPORT_ALL_CLIPBOARD);
    EXPECT_EQ(GetClipboardText(), m_all);
    ASSERT_EQ(modal().ShownMessages().size(), 2u);
    EXPECT_NE(modal().ShownMessages()[1].text, CString(kClipboardDoneText));
    EXPECT_NE(modal().ShownMessages()[1].text.find(u"(180\u00a0bytes) are on the clipboard"), CString::npos);
    EXPECT_EQ(modal().UnexpectedCount(), 0);
}

TEST_F(ClipboardLimitTest, WhatFitsIsCopiedWithoutAQuestionAndSizesCountUtf8) {
    SetClipboardOnePieceLimitForTests(180);
    dlg->OnCommand(ID_EXPORT_ALL_CLIPBOARD);
    EXPECT_EQ(GetClipboardText(), m_all);
    ASSERT_EQ(modal().ShownMessages().size(), 1u);
    EXPECT_EQ(modal().ShownMessages()[0].text, CString(kClipboardDoneText));

    // The size is that of the UTF-8 text other programs receive.
    const struct {
        CStringArray entries;
        std::uint64_t bytes;
    } cases[] = {
        {{u"abc"}, 4},
        {{u"caf\u00e9"}, 6},
        {{u"\u20ac"}, 4},
        {{u"\U0001F642"}, 5},
        {{u"a", u"b"}, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinedUtf8Size(c.entries, u"\n"), c.bytes);
    EXPECT_EQ(JoinedUtf8Size(CStringArray{u"a", u"b"}, u", "), 6u);
}

} // namespace
