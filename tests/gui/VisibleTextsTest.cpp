// The texts a user reads, as the main window shows them: menu entries,
// dialog captions and labels, messages and the progress status line.
#include "MainDialogFixture.h"

#include "commands/IoCommands.h"
#include "common/ProgressDlg.h"
#include "dialogs/AddWordsDlg.h"
#include "dialogs/BadWordsDlg.h"
#include "core/IdentityStrings.h"
#include "dialogs/DialogIds.h"

#include "Dialog.h"
#include "MessageBox.h"
#include "QtStrings.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>

#include <functional>

namespace {

// The text of the menu entry `id`, as the popup shows it.
QString MenuText(int id) {
    // Searches depth first: a matching command returns its text, otherwise each item's children
    // are searched, so entries in submenus are found too; an empty result means no entry has the
    // ID or its text is empty.
    std::function<QString(const std::vector<CMenuItem>&)> find = [&](const std::vector<CMenuItem>& items) {
        for (const CMenuItem& item : items) {
            if (item.kind == CMenuItem::Kind::Command && item.id == id) return ToQString(CString(item.text));
            if (const QString inner = find(item.items); !inner.isEmpty()) return inner;
        }
        return QString();
    };
    // The search starts from the top level of the main popup menu.
    return find(MainPopupMenu());
}

// The titles of a dialog's group boxes, in template order.
QStringList GroupTitles(CDialog& dlg) {
    QStringList titles;
    for (QGroupBox* box : dlg.findChildren<QGroupBox*>()) titles << box->title();
    return titles;
}

// One row of the table: a name for failure messages, a callable that reads the shown text when the
// row is checked, and the text expected.
struct ShownText {
    const char* name;
    std::function<QString()> shown;
    QString expected;
};

TEST_F(MainDialogTest, VisibleTextsReadAsWritten) {
    Fill(0, {u"red shoes"});
    // Queues a script that presses Cancel at once, runs the command and takes the title of the
    // last dialog shown; back() needs the command to have opened one.
    const auto captionOf = [this](int command) {
        ModalSeam::Instance().QueueDialog(DialogScript().Press(IDCANCEL));
        dlg->OnCommand(command);
        return ToQString(ModalSeam::Instance().ShownDialogTitles().back());
    };
    // The callables run only in the loop below, so any dialog they open opens in table order.
    const std::vector<ShownText> table = {
        {"all to clipboard comma", [] { return MenuText(ID_EXPORT_ALL_CLIPBOARD_COMMA); },
         "All To Clipboard (Comma Separated)..."},
        {"highlighted to clipboard comma", [] { return MenuText(ID_EXPORT_HIGHLIGHTED_CLIPBOARD_COMMA); },
         "Highlighted Words To Clipboard (Comma Separated)..."},
        {"highlight word anywhere", [] { return MenuText(ID_HIGHLIGHT_WORDANYWHERE); }, "Word Anywhere..."},
        {"delete terms anywhere", [] { return MenuText(ID_DELETE_TERMSANYWHERE); }, "Entries With Terms Anywhere..."},
        {"delete terms at start", [] { return MenuText(ID_DELETE_TERMSATSTART); }, "Entries With Terms At Start..."},
        {"delete terms at end", [] { return MenuText(ID_DELETE_TERMSATEND); }, "Entries With Terms At End..."},
        {"delete terms at middle", [] { return MenuText(ID_DELETE_TERMSATMIDDLE); }, "Entries With Terms At Middle..."},
        {"first letters upper", [] { return MenuText(ID_MODIFY_FIRSTUPPER); }, "First Letters To Uppercase"},
        {"highlight words caption", [&] { return captionOf(ID_HIGHLIGHT_WORDANYWHERE); }, "Words To Look For"},
        {"add keywords group",
         [] {
             // Built without a parent and never shown; the group box titles are read from the
             // created controls.
             CAddWordsDlg add(nullptr);
             // value(0) gives an empty string when the dialog has no group box, so the row fails
             // rather than indexing past the end.
             return GroupTitles(add).value(0);
         },
         "Type in the keywords (one entry per line) and click OK"},
        {"unwanted words group",
         [] {
             CBadWordsDlg words(nullptr);
             return GroupTitles(words).value(0);
         },
         "Type in the words below (one entry per line) and click 'OK'"},
#ifdef _WIN32
        {"clipboard message", [] { return ToQString(CString(kClipboardDoneText)); },
         "Keyword data transferred to Windows clipboard\nUse your application's 'Paste' menu option to\naccess the "
         "clipboard."},
#else
        {"clipboard message", [] { return ToQString(CString(kClipboardDoneText)); },
         "Keyword data transferred to the clipboard\nUse your application's 'Paste' menu option to\naccess the "
         "clipboard."},
#endif
    };
    // The row name goes with a failure so it tells which text differs.
    for (const ShownText& row : table) EXPECT_EQ(row.shown(), row.expected) << row.name;
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}

// Watches the progress dialog and keeps the status line it showed when it went away.
class StatusLineWatcher : public QObject {
public:
    QStringList shown;
    // Records the status label's text each time a progress dialog gets a Hide event; returning
    // false passes every event on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            if (auto* progress = qobject_cast<CProgressDlg*>(watched))
                if (auto* status = progress->Item<QLabel>(IDC_PROGRESS_STATUS)) shown << status->text();
        return false;
    }
};

TEST_F(MainDialogTest, SearchAndReplaceShowsItsAmpersandInTheProgressStatus) {
    // Long enough that the pass shows its progress dialog (a pass over a few
    // rows ends before the window looks at it).
    CStringArray rows(1'000'000, CString(u"red shoes"));
    // One row differs, so the replacement is seen to act on more than the first kind of entry.
    rows[1] = u"blue shoes";
    Fill(0, rows);
    StatusLineWatcher watcher;
    // Filtering on the application catches the progress dialog the command creates; the filter is
    // removed right after, before the watcher goes out of scope.
    qApp->installEventFilter(&watcher);
    ModalSeam::Instance().QueueDialog(
        DialogScript().SetText(IDC_FIND_COMBO, u"shoes").SetText(IDC_REPLACE_COMBO, u"boots").Press(IDOK));
    dlg->OnCommand(ID_MODIFY_SEARCHREPLACE);
    qApp->removeEventFilter(&watcher);
    EXPECT_EQ(dlg->KeywordList(0).Phrases()[0], CString(u"red boots"));
    EXPECT_EQ(dlg->KeywordList(0).Phrases()[1], CString(u"blue boots"));
    // Exactly one progress dialog hid during the pass, and its status held the title with its
    // ampersand.
    EXPECT_EQ(watcher.shown, QStringList{QStringLiteral("Search & Replace...")});
}

TEST_F(MainDialogTest, ResultMessagesCarryTheInformationIconAndTheLocalesDigitGrouping) {
    struct Row {
        const char* name;
        QLocale locale;
        int copies;
        CString expected;
    };
    // The default locale is kept and put back after the loop so later tests format numbers as
    // before.
    const QLocale before;
    // Worked numbers: 2500 copies of one phrase leave one, so 2,499 are removed with US grouping;
    // 1235 copies give 1.234 with German grouping; one copy gives the no-duplicates message. The
    // trailing spaces belong to the expected text.
    for (const Row& row : {Row{"english", QLocale(QLocale::English, QLocale::UnitedStates), 2500,
                               u"2,499 duplicates removed.    "},
                           Row{"german", QLocale(QLocale::German, QLocale::Germany), 1235,
                               u"1.234 duplicates removed.    "},
                           Row{"none removed", QLocale(QLocale::English, QLocale::UnitedStates), 1,
                               u"No duplicates found    "}}) {
        QLocale::setDefault(row.locale);
        // Clears the messages recorded so far, so each row sees only its own message.
        ModalSeam::Instance().Reset();
        Fill(0, CStringArray(std::size_t(row.copies), u"red shoes"));
        dlg->OnCommand(ID_DELETE_DUPLICATES);
        ASSERT_EQ(ModalSeam::Instance().ShownMessages().size(), 1u) << row.name;
        EXPECT_EQ(ModalSeam::Instance().ShownMessages()[0].text, row.expected) << row.name;
        EXPECT_EQ(ModalSeam::Instance().ShownMessages()[0].type, unsigned(MB_OK | MB_ICONINFORMATION)) << row.name;
    }
    QLocale::setDefault(before);
    // The export's "Done" is a result too.
    ModalSeam::Instance().Reset();
    QTemporaryDir dir;
    // The queued path answers the save prompt the export shows.
    ModalSeam::Instance().QueueFilePath(ToCString(dir.filePath(QStringLiteral("out.txt"))));
    dlg->OnCommand(ID_EXPORT_ALL_FILE);
    ASSERT_EQ(ModalSeam::Instance().ShownMessages().size(), 1u);
    EXPECT_EQ(ModalSeam::Instance().ShownMessages()[0].text, u"Done    ");
    EXPECT_EQ(ModalSeam::Instance().ShownMessages()[0].type, unsigned(MB_OK | MB_ICONINFORMATION));
}

// Even with a short message, the box must be at least 100 pixels wider than its title's text, and
// it takes the program's display name as title and the information icon.
TEST(MessageBoxTest, AShortResultStillShowsItsWholeTitle) {
    QMessageBox box;
    SetupMessageBox(box, u"Done    ", MB_OK | MB_ICONINFORMATION);
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(box.windowTitle(), ToQString(GetDisplayName()));
    EXPECT_GE(box.width(), box.fontMetrics().horizontalAdvance(box.windowTitle()) + 100);
    EXPECT_EQ(box.icon(), QMessageBox::Information);
}

} // namespace
