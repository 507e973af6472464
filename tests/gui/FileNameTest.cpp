// File prompts remember the folder of the last chosen file per extension.
#include "common/FileName.h"

#include "FileDialog.h"
#include "ModalSeam.h"
#include "PlatformProfile.h"
#include "QtStrings.h"
#include "TextFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileNameTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppProfile(&m_profile); }
    void TearDown() override { SetAppProfile(nullptr); }
    CString Dir() const { return ToCString(m_dir.path() + QLatin1Char('/')); }
    CString Remembered() { return m_profile.GetProfileString("File Path", "txt", u"<none>"); }

    CMemoryProfile m_profile;
    CModalSeamScope m_seam;
    QTemporaryDir m_dir;
};

// With nothing remembered, prompts start in the documents folder, or in the
// home folder when there is none.
TEST_F(FileNameTest, FirstPromptStartsInDocumentsOrHome) {
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toUtf8());
    const CString home = Dir();
    CString noDocuments = GetDefaultPromptFolder();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Documents"));
    CString documents = GetDefaultPromptFolder();
    m_seam->QueueFileCancel();
    CString path;
    EXPECT_FALSE(PromptOpenTextFile(path, u"Select The Text File"));
    qputenv("HOME", oldHome);

    EXPECT_EQ(noDocuments, home);
    EXPECT_EQ(documents, home + u"Documents/");
    ASSERT_EQ(m_seam->ShownFilePrompts().size(), 1u);
    EXPECT_EQ(m_seam->ShownFilePrompts()[0].initialName, home + u"Documents/*.txt");
}

TEST_F(FileNameTest, FirstPromptStartsInTheDefaultFolderAndTheChoiceIsRemembered) {
    m_seam->QueueFilePath(Dir() + u"sub/list.txt");
    CString path;
    ASSERT_TRUE(PromptOpenTextFile(path, u"Select The Text File"));
    EXPECT_EQ(path, Dir() + u"sub/list.txt");
    ASSERT_EQ(m_seam->ShownFilePrompts().size(), 1u);
    const ShownFilePrompt& shown = m_seam->ShownFilePrompts()[0];
    EXPECT_TRUE(shown.open);
    EXPECT_EQ(shown.title, u"Select The Text File");
    EXPECT_EQ(shown.initialName, GetDefaultPromptFolder() + u"*.txt");
    EXPECT_EQ(shown.filter, u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(Remembered(), Dir() + u"sub/*.txt");

    // The save prompt shares the remembered folder.
    m_seam->QueueFileCancel();
    EXPECT_FALSE(PromptSaveTextFile(path, u"Save File Name"));
    EXPECT_FALSE(m_seam->ShownFilePrompts()[1].open);
    EXPECT_EQ(m_seam->ShownFilePrompts()[1].initialName, Dir() + u"sub/*.txt");
    // Cancel changes nothing.
    EXPECT_EQ(path, Dir() + u"sub/list.txt");
    EXPECT_EQ(Remembered(), Dir() + u"sub/*.txt");
    EXPECT_EQ(m_seam->UnexpectedCount(), 0);
}

TEST_F(FileNameTest, EmptyRememberedValueGivesAnEmptyStartAndNamesGetTheDefaultExtension) {
    m_profile.WriteProfileString("File Path", "txt", u"");
    m_seam->QueueFilePath(Dir() + u"export");
    CString path;
    ASSERT_TRUE(PromptSaveTextFile(path, u"Save File Name"));
    EXPECT_EQ(m_seam->ShownFilePrompts()[0].initialName, u"");
    EXPECT_EQ(path, Dir() + u"export.txt");
}

TEST_F(FileNameTest, WrittenFileReadsBackAndFailuresCarryTheirReason) {
    m_seam->QueueFilePath(Dir() + u"out.txt");
    CString failure = u"stale";
    ASSERT_TRUE(PromptAndWriteTextFile(u"shoes\r\nred boots\r\n", &failure));
    EXPECT_TRUE(failure.empty());
    EXPECT_EQ(m_seam->ShownFilePromptTitles(), std::vector<CString>{u"Save File Name"});

    m_seam->QueueFilePath(Dir() + u"out.txt");
    CString text;
    EXPECT_EQ(PromptAndReadTextFile(text, u"Select The Text File", &failure), 18u);
    EXPECT_EQ(text, u"shoes\r\nred boots\r\n");

    m_seam->QueueFilePath(Dir() + u"missing folder/out.txt");
    EXPECT_FALSE(PromptAndWriteTextFile(u"x", &failure));
    EXPECT_FALSE(failure.empty());

    m_seam->QueueFileCancel();
    EXPECT_FALSE(PromptAndWriteTextFile(u"x", &failure));
    EXPECT_TRUE(failure.empty());
    m_seam->QueueFileCancel();
    text = u"kept";
    EXPECT_EQ(PromptAndReadTextFile(text, u"Select The Text File", &failure), 0u);
    EXPECT_EQ(text, u"kept");
}

TEST(FileDialogTest, FiltersAndDefaultExtensionsConvert) {
    EXPECT_EQ(ConvertFileFilter(u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"),
              QStringLiteral("Text Files (*.txt);;All Files (*)"));
    EXPECT_EQ(ConvertFileFilter(u"Lists|*.txt;*.csv||"), QStringLiteral("Lists (*.txt *.csv)"));
    const std::vector<std::pair<CString, CString>> names = {
        {u"/a/b/list", u"/a/b/list.txt"},
        {u"/a/b/list.csv", u"/a/b/list.csv"},
        {u"/a.dir/list", u"/a.dir/list.txt"},
        {u"/a/b/", u"/a/b/"},
    };
    for (const auto& [in, out] : names) EXPECT_EQ(AppendDefaultExtension(in, u"txt"), out);
}

} // namespace
