// Exports to files and the clipboard byte for byte, imports of the text
// encodings the program reads, and the Add Keywords and List Selection
// dialogs' remembered choices.
#include "ListCommandFixture.h"

#include "dialogs/AddWordsDlg.h"
#include "dialogs/SelectListDlg.h"

#include "QtStrings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

namespace {

class IoFileTest : public ListCommandTest {
protected:
    CString PathOf(const QString& name) const { return ToCString(QDir(m_dir.path()).filePath(name)); }
    QByteArray ReadBytes(const QString& name) const {
        QFile f(QDir(m_dir.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void WriteBytes(const QString& name, const QByteArray& bytes) const {
        QFile f(QDir(m_dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir m_dir;
};

// FF FE, then each entry and CR LF in UTF-16 little-endian.
QByteArray Utf16File(const std::u16string& text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (char16_t c : text) {
        bytes.append(char(c & 0xFF));
        bytes.append(char(c >> 8));
    }
    return bytes;
}

TEST_F(IoFileTest, ExportsToTextFilesByteForByte) {
    Fill(0, {u"a", u"b"});
    Fill(1, {u"red, shoes", u"caf\u00e9", u"x", u"\u20ac 5"});
    Highlight(1, {3, 1});

    m_seam->QueueFilePath(PathOf("all.txt"));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 0));
    EXPECT_EQ(ReadBytes("all.txt"), QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14));

    m_seam->QueueFilePath(PathOf("highlighted.txt"));
    ASSERT_TRUE(Run(ID_EXPORT_HIGHLIGHTED_FILE, 1));
    EXPECT_EQ(ReadBytes("highlighted.txt"), Utf16File(u"caf\u00e9\r\n\u20ac 5\r\n"));

    EXPECT_EQ(MessageTexts(), (std::vector<CString>{u"Done    ", u"Done    "}));
    EXPECT_EQ(m_seam->ShownFilePromptTitles(), (std::vector<CString>{u"Save File Name", u"Save File Name"}));
    for (const ShownFilePrompt& p : m_seam->ShownFilePrompts()) EXPECT_FALSE(p.open);
    EXPECT_EQ(List(1).size(), 4u);
}

// The save prompt offers the program's UTF-16 and UTF-8 for other programs;
// the type chosen is the one the next prompt starts with.
TEST_F(IoFileTest, ExportSavesAsTheChosenTypeAndRemembersIt) {
#ifdef _WIN32
    const QByteArray nl("\r\n");
#else
    const QByteArray nl("\n");
#endif
    Fill(0, {u"caf\u00e9", u"\U0001F600 x"});
    struct Row {
        const char* name;
        std::optional<int> picked; // nothing: the type the prompt starts with
        int startsWith;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"first prompt: UTF-16", std::nullopt, 0, Utf16File(u"caf\u00e9\r\n\U0001F600 x\r\n")},
        {"UTF-8 picked", 1, 0, "caf\xC3\xA9" + nl + "\xF0\x9F\x98\x80 x" + nl},
        {"remembered UTF-8", std::nullopt, 1, "caf\xC3\xA9" + nl + "\xF0\x9F\x98\x80 x" + nl},
        {"back to UTF-16", 0, 1, Utf16File(u"caf\u00e9\r\n\U0001F600 x\r\n")},
    };
    for (const Row& row : rows) {
        m_seam->Reset();
        m_seam->QueueFilePath(PathOf("out.txt"));
        if (row.picked) m_seam->QueueFileTypeChoice(*row.picked);
        ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 0)) << row.name;
        ASSERT_EQ(m_seam->ShownFilePrompts().size(), 1u) << row.name;
        EXPECT_EQ(m_seam->ShownFilePrompts()[0].filter, u"Text, UTF-16 (*.txt)|*.txt|Text, UTF-8 (*.txt)|*.txt||")
            << row.name;
        EXPECT_EQ(m_seam->ShownFilePrompts()[0].fileType, row.startsWith) << row.name;
        EXPECT_EQ(ReadBytes("out.txt"), row.bytes) << row.name;
    }
}

TEST_F(IoFileTest, ExportCancelledOrEmptyShowsNothing) {
    Fill(0, {u"a"});
    m_seam->QueueFileCancel();
    ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 0));
    // Nothing highlighted (and an empty list): no prompt at all.
    ASSERT_TRUE(Run(ID_EXPORT_HIGHLIGHTED_FILE, 0));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 3));
    ASSERT_TRUE(Run(ID_EXPORT_HIGHLIGHTED_CLIPBOARD, 0));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_CLIPBOARD_COMMA, 3));
    EXPECT_EQ(m_seam->ShownFilePrompts().size(), 1u);
    EXPECT_TRUE(m_seam->ShownMessages().empty());
    EXPECT_TRUE(m_seam->ClipboardText().empty());
}

// A file that cannot be written is reported, and a file already there keeps its content.
TEST_F(IoFileTest, FailedExportSaysWhyAndKeepsTheOldFile) {
    Fill(0, {u"new"});
    WriteBytes("blocker", "not a folder");
    m_seam->QueueFilePath(PathOf("blocker/list.txt"));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 0));
    ASSERT_EQ(m_seam->ShownMessages().size(), 1u);
    const QString text = ToQString(m_seam->ShownMessages()[0].text);
    EXPECT_TRUE(text.startsWith("The keywords could not be saved to\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("blocker/list.txt")) << text.toStdString();
    EXPECT_NE(text, "Done    ");
    EXPECT_EQ(ReadBytes("blocker"), QByteArray("not a folder"));

    // A folder in the way of the name: the rename fails, the folder stays.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("taken.txt/inner"));
    m_seam->QueueFilePath(PathOf("taken.txt"));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 0));
    ASSERT_EQ(m_seam->ShownMessages().size(), 2u);
    EXPECT_NE(m_seam->ShownMessages()[1].text, u"Done    ");
    EXPECT_TRUE(QDir(QDir(m_dir.path()).filePath("taken.txt/inner")).exists());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"blocker"});

    // Replacing an existing file works and leaves no temporary file behind.
    WriteBytes("old.txt", "old content");
    m_seam->QueueFilePath(PathOf("old.txt"));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 0));
    EXPECT_EQ(ReadBytes("old.txt"), Utf16File(u"new\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"blocker", "old.txt"}));
}

TEST_F(ListCommandTest, ClipboardExportsInBothFormsWithThePlatformsLineEnds) {
    struct Case {
        int command;
        CString expected;
    };
    // Pasted into a plain editor, the lines show no stray carriage returns
    // outside Windows.
#ifdef _WIN32
    const CString nl = u"\r\n";
#else
    const CString nl = u"\n";
#endif
    Fill(2, {u"a", u"red, shoes", u"b"});
    Highlight(2, {2, 1});
    for (const Case& c : {Case{ID_EXPORT_ALL_CLIPBOARD, u"a" + nl + u"red, shoes" + nl + u"b" + nl},
                          Case{ID_EXPORT_ALL_CLIPBOARD_COMMA, u"a, red, shoes, b, "},
                          Case{ID_EXPORT_HIGHLIGHTED_CLIPBOARD, u"red, shoes" + nl + u"b" + nl},
                          Case{ID_EXPORT_HIGHLIGHTED_CLIPBOARD_COMMA, u"red, shoes, b, "}}) {
        m_seam->Reset();
        ASSERT_TRUE(Run(c.command, 2));
        EXPECT_EQ(m_seam->ClipboardText(), c.expected) << c.command;
        ASSERT_EQ(m_seam->ShownMessages().size(), 1u) << c.command;
        EXPECT_EQ(m_seam->ShownMessages()[0].text, CString(kClipboardDoneText));
        EXPECT_EQ(m_seam->ShownMessages()[0].type, unsigned(MB_OK | MB_ICONINFORMATION));
    }
    EXPECT_EQ(List(2).size(), 3u);
}

TEST_F(IoFileTest, ImportReadsUtf16Utf8AndWindows1252) {
    struct Case {
        const char* file;
        QByteArray bytes;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {"utf16.txt", Utf16File(u"red shoes\r\n\r\nblue\tgreen \u20ac\r\n"), {u"red shoes", u"blue", u"green \u20ac"}},
        {"utf8.txt", QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\nna\xC3\xAFve\n\n"), {u"caf\u00e9", u"na\u00efve"}},
        {"utf8-no-mark.txt", QByteArray("\xE2\x82\xAC 10\r\nx"), {u"\u20ac 10", u"x"}},
        {"cp1252.txt", QByteArray("caf\xE9\r\n\x80 sign\r\n"), {u"caf\u00e9", u"\u20ac sign"}},
    };
    Entries expected = {u"already here"};
    Fill(4, expected);
    for (const Case& c : cases) {
        WriteBytes(c.file, c.bytes);
        m_seam->QueueFilePath(PathOf(c.file));
        ASSERT_TRUE(Run(ID_IMPORT_BUTTON, 4));
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(List(4), expected) << c.file;
    }
    EXPECT_EQ(m_lists[4].GetItemCount(), int(expected.size()));
    EXPECT_EQ(m_seam->ShownFilePromptTitles(), std::vector<CString>(cases.size(), u"Select The Text File"));
    for (const ShownFilePrompt& p : m_seam->ShownFilePrompts()) EXPECT_TRUE(p.open);
    EXPECT_TRUE(m_seam->ShownMessages().empty());
}

// An import that reads nothing says why, naming the file; the list stays.
TEST_F(IoFileTest, ImportThatReadsNothingSaysWhy) {
    WriteBytes("empty.txt", "");
    WriteBytes("delimiters.txt", "\r\n\t\r\n");
    WriteBytes("zero-first.txt", QByteArray("\0abc", 4));
    WriteBytes("zero-inside.txt", QByteArray("a\nb\0c\nd\n", 8));
    WriteBytes("half-character.txt", QByteArray("\xFF\xFE" "a\0\n\0b", 7));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("folder.txt"));
    // Far more than the memory of the machine, without taking any disk.
    {
        QFile huge(QDir(m_dir.path()).filePath("huge.txt"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(1) << 42));
    }
    // Opens, then fails to read: the first page of a process's memory is
    // never mapped, so reading it gives an input/output error.
    ASSERT_TRUE(QFile::link("/proc/self/mem", QDir(m_dir.path()).filePath("failing.txt")));
    // A device and a pipe: neither is read (a pipe would wait for a writer).
    ASSERT_TRUE(QFile::link("/dev/null", QDir(m_dir.path()).filePath("device.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(m_dir.path()).filePath("pipe.txt")).constData(), 0600), 0);
    struct Case {
        const char* file;
        QString start;  // the message starts so
        QString reason; // and ends so
    };
    const QString unreadable = QStringLiteral("The keywords could not be read from\n");
    const QString nothing = QStringLiteral("There are no keywords in\n");
    const std::vector<Case> cases = {
        {"missing.txt", unreadable, "No such file or directory"},
        {"folder.txt", unreadable, "It is a folder, not a file."},
        {"huge.txt", unreadable, "The file is too large to read into memory (4.0 TB)."},
        {"failing.txt", unreadable, "Input/output error"},
        {"device.txt", unreadable, "It is a device, a pipe or a socket, not a file."},
        {"pipe.txt", unreadable, "It is a device, a pipe or a socket, not a file."},
        {"empty.txt", nothing, ""},
        {"delimiters.txt", nothing, ""},
        // A zero character or half a UTF-16 character: nothing is read, and
        // the message says where (before, the list was cut there in silence).
        {"zero-first.txt", unreadable,
         "The text cannot be read: zero byte at byte offset 0 (not text in UTF-8, UTF-16 or Windows-1252)."},
        {"zero-inside.txt", unreadable,
         "The text cannot be read: zero byte at byte offset 3 (not text in UTF-8, UTF-16 or Windows-1252)."},
        {"half-character.txt", unreadable,
         "The text cannot be read: UTF-16 text ends in half a character at byte offset 6."},
    };
    Fill(0, {u"keep"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_seam->Reset();
        m_seam->QueueFilePath(PathOf(c.file));
        ASSERT_TRUE(Run(ID_IMPORT_BUTTON, 0));
        EXPECT_EQ(List(0), Entries{u"keep"});
        ASSERT_EQ(m_seam->ShownMessages().size(), 1u);
        const QString text = ToQString(m_seam->ShownMessages()[0].text);
        const QString path = ToQString(PathOf(c.file));
        EXPECT_EQ(text, c.reason.isEmpty() ? c.start + path : c.start + path + "\n\n" + c.reason);
    }
    // Cancel says nothing.
    m_seam->Reset();
    m_seam->QueueFileCancel();
    ASSERT_TRUE(Run(ID_IMPORT_BUTTON, 0));
    EXPECT_TRUE(m_seam->ShownMessages().empty());
    EXPECT_EQ(List(0), Entries{u"keep"});
}

// The open prompt takes an existing file without an extension as it is.
TEST_F(IoFileTest, ImportTakesTheChosenNameAsItIs) {
    WriteBytes("keywords", "red shoes\n");
    WriteBytes("keywords.txt", "wrong file\n");
    m_seam->QueueFilePath(PathOf("keywords"));
    ASSERT_TRUE(Run(ID_IMPORT_BUTTON, 0));
    EXPECT_EQ(List(0), Entries{u"red shoes"});
    EXPECT_TRUE(m_seam->ShownMessages().empty());
}

// Exporting over a write-protected file is refused and the file stays.
TEST_F(IoFileTest, ExportOverAWriteProtectedFileIsRefused) {
    Fill(0, {u"new"});
    WriteBytes("locked.txt", "old content");
    QFile::setPermissions(QDir(m_dir.path()).filePath("locked.txt"),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    m_seam->QueueFilePath(PathOf("locked.txt"));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 0));
    ASSERT_EQ(m_seam->ShownMessages().size(), 1u);
    EXPECT_EQ(m_seam->ShownMessages()[0].text,
              u"The keywords could not be saved to\n" + PathOf("locked.txt") + u"\n\nThe file is read-only.");
    EXPECT_EQ(ReadBytes("locked.txt"), QByteArray("old content"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"locked.txt"});
}

// An exported list read back in gives the same entries.
TEST_F(IoFileTest, ExportedListImportsAsTheSameEntries) {
    const Entries entries = {u"red shoes", u" padded ", u"caf\u00e9 \u20ac", u"red shoes"};
    Fill(0, entries);
    m_seam->QueueFilePath(PathOf("round.txt"));
    m_seam->QueueFilePath(PathOf("round.txt"));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_FILE, 0));
    ASSERT_TRUE(Run(ID_IMPORT_BUTTON, 1));
    EXPECT_EQ(List(1), entries);
}

// Add Keywords and List Selection keep their check box on OK only.
TEST_F(ListCommandTest, AddAndSelectListRememberTheirCheckBoxOnOkOnly) {
    struct Case {
        int command;
        int checkId;
        const char* value;
        int defaultChecked;
    };
    for (const Case& c : {Case{ID_ADD_KEYWORDS, IDC_ADD_WORDS_APPEND, "Append Added Words", 1},
                          Case{ID_EXPORT_ALL_LIST, IDC_SELECT_LIST_CLEAR, "Output List Clear", 0}}) {
        SCOPED_TRACE(c.value);
        Fill(0, {u"a"});
        std::vector<bool> seen;
        auto look = [&](CDialog& dlg) { seen.push_back(dlg.Item<QAbstractButton>(c.checkId)->isChecked()); };
        m_seam->QueueDialog(DialogScript().Do(look).Check(c.checkId, !c.defaultChecked).Press(IDCANCEL));
        DialogScript ok = DialogScript().Do(look).Check(c.checkId, !c.defaultChecked);
        // OK is greyed until a list other than the source is chosen.
        if (c.command == ID_EXPORT_ALL_LIST) ok.ChooseCombo(IDC_SELECT_LIST_COMBO, 1);
        m_seam->QueueDialog(ok.Press(IDOK));
        m_seam->QueueDialog(DialogScript().Do(look).Press(IDCANCEL));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(Run(c.command, 0));
        EXPECT_EQ(seen, (std::vector<bool>{bool(c.defaultChecked), bool(c.defaultChecked), !c.defaultChecked}));
        EXPECT_EQ(Setting(c.value), !c.defaultChecked);
    }
}

TEST_F(ListCommandTest, SelectListOffersTheOtherListsAndOpensOnTheSource) {
    m_profile.WriteProfileInt("Settings", "Output List", 4);
    Fill(3, {u"a"});
    QStringList items;
    int current = -2;
    m_seam->QueueDialog(DialogScript()
                            .Do([&](CDialog& dlg) {
                                auto* box = dlg.Item<QComboBox>(IDC_SELECT_LIST_COMBO);
                                for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
                                current = box->currentIndex();
                            })
                            .Press(IDCANCEL));
    ASSERT_TRUE(Run(ID_EXPORT_ALL_LIST, 3));
    EXPECT_EQ(items, QStringList({"List-A", "List-B", "List-C", "----", "List-E", "List-F"}));
    EXPECT_EQ(current, 3);
    EXPECT_EQ(m_seam->ShownDialogTitles(), std::vector<CString>{u"List Selection"});
    EXPECT_EQ(Setting("Output List"), 4);
    EXPECT_TRUE(List(4).empty());
}

} // namespace
