// The six lists kept between runs, through the real main window, with the
// data folder under a temporary XDG_DATA_HOME.
#include "MainDialogFixture.h"

#include "app/ExitSignals.h"
#include "app/ListAutoSave.h"
#include "core/IdentityStrings.h"
#include "dialogs/SettingsNames.h"
#include "store/Crc32c.h"
#include "store/ListStore.h"

#include "Dialog.h"
#include "QtStrings.h"

#include <QCloseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <csignal>
#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <ostream>

namespace fs = std::filesystem;

namespace {

std::string ListName(int i) { return "List-" + std::string(1, char('A' + i)); }

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Six different lists, with what a plain text file could not keep.
CStringArray Phrases(int i) {
    CStringArray phrases = {u"red shoes " + CString(1, char16_t(u'a' + i)), u"tab\tinside", u"line\r\nbreak",
                            u"\U0001F600 smile"};
    phrases.resize(std::size_t(4 + i), u"more");
    return phrases;
}

class ListRestoreTest : public MainDialogTest {
protected:
    void SetUp() override {
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        ASSERT_TRUE(m_data.isValid());
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        m_folder = CListAutoSave::DefaultFolder();
        ASSERT_EQ(m_folder.string().rfind(m_data.path().toStdString(), 0), 0u) << m_folder;
        beforeCreate = [this](CRecordingQuilletDlg& window) { window.SetListStoreFolder(m_folder); };
        MainDialogTest::SetUp();
    }
    void TearDown() override {
        MainDialogTest::TearDown();
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    CListAutoSave& AutoSave() { return *dlg->ListAutoSave(); }
    bool WaitIdle() {
        return QTest::qWaitFor([this] { return AutoSave().IsIdle(); }, 20000);
    }
    CListLoad Stored(int i) { return CListStore(m_folder).ReadList(ListName(i)); }
    CKeywordListModel& Model(int i) { return dlg->KeywordList(i).Model(); }
    // Writes the files a window would have written, without one.
    void StoreList(int i, const CStringArray& phrases, const std::vector<std::uint8_t>& flags) {
        const CFileResult result = CListStore(m_folder).WriteList(ListName(i), EncodeListImage(phrases, flags));
        ASSERT_TRUE(result.ok) << result.reason;
    }
    // A new window, once its kept lists are back.
    void OpenDialog() {
        MainDialogTest::OpenDialog();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                for (int i = 0; i < kKeywordListCount; ++i)
                    if (dlg->IsListRestoring(i)) return false;
                return true;
            },
            20000));
    }
    void Reopen() {
        dlg.reset();
        OpenDialog();
    }

    QTemporaryDir m_data;
    QByteArray m_oldDataHome;
    fs::path m_folder;
};

struct ExitPath {
    const char* name;
    void (*exit)(CRecordingQuilletDlg& window);
};
void PrintTo(const ExitPath& row, std::ostream* os) { *os << row.name; }

class ListRestoreExitTest : public ListRestoreTest, public ::testing::WithParamInterface<ExitPath> {};

TEST_P(ListRestoreExitTest, EveryExitSavesTheSixListsTheirHighlightAndTheTab) {
    // The first start finds no kept list (the folder holds only the running copy's lock).
    for (int i = 0; i < kKeywordListCount; ++i) EXPECT_FALSE(fs::exists(m_folder / (ListName(i) + ".qlist")));
    for (int i = 0; i < kKeywordListCount; ++i) {
        Fill(i, Phrases(i));
        Model(i).SetSelected(i % 4, true);
        Model(i).SetSelected(3, true);
    }
    dlg->TabControl()->setCurrentIndex(4);

    GetParam().exit(*dlg);
    ASSERT_TRUE(dlg->IsEnded());
    EXPECT_TRUE(fs::exists(m_folder / "List-F.qlist"));

    Reopen();
    for (int i = 0; i < kKeywordListCount; ++i) {
        SCOPED_TRACE(ListName(i));
        EXPECT_EQ(dlg->KeywordList(i).Phrases().ToArray(), Phrases(i));
        EXPECT_EQ(dlg->KeywordList(i).GetItemCount(), int(Phrases(i).size()));
        std::vector<std::uint8_t> flags(Phrases(i).size(), 0);
        flags[std::size_t(i % 4)] = flags[3] = 1;
        EXPECT_EQ(Model(i).HighlightFlags(), flags);
        EXPECT_EQ(Model(i).GetSelectedCount(), i % 4 == 3 ? 1 : 2);
    }
    EXPECT_EQ(dlg->TabControl()->currentIndex(), 4);
    EXPECT_TRUE(seam->ShownMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ListRestoreExitTest,
    ::testing::Values(ExitPath{"CloseButton",
                               [](CRecordingQuilletDlg& window) {
                                   window.Item<QPushButton>(IDOK)->click();
                               }},
                      ExitPath{"CloseBox",
                               [](CRecordingQuilletDlg& window) {
                                   QCloseEvent event;
                                   QSpontaneKeyEvent::setSpontaneous(&event);
                                   QApplication::instance()->notify(&window, &event);
                               }},
                      ExitPath{"TrayExit", [](CRecordingQuilletDlg& window) { window.OnCommand(ID_APP_EXIT); }},
                      // What the application does on the session's end and on SIGTERM.
                      ExitPath{"SessionEnd", [](CRecordingQuilletDlg& window) {
                                   window.SaveListsNow(false);
                                   window.RequestExit();
                                   window.OnCancel();
                               }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListRestoreTest, AChangedListIsWrittenInTheBackgroundSoACrashLosesOnlyTheWait) {
    AutoSave().SetDelay(10);
    dlg->TabControl()->setCurrentIndex(2);
    dlg->OnCommand(ID_ADD_DEMO_KEYWORDS);
    const CStringArray demo = Model(2).Phrases().ToArray();
    ASSERT_FALSE(demo.empty());
    Model(2).SetSelectedRange(1, 2, true);
    ASSERT_TRUE(WaitIdle());
    CListLoad stored = Stored(2);
    EXPECT_EQ(stored.outcome, CListLoad::Outcome::Restored);
    EXPECT_EQ(stored.phrases, demo);
    EXPECT_EQ(stored.flags, Model(2).HighlightFlags());
    EXPECT_FALSE(fs::exists(m_folder / "List-A.qlist")) << "an unchanged list is not written";

    // No exit at all: the window goes as in a crash, and what was written comes back.
    dlg.reset();
    OpenDialog();
    EXPECT_EQ(dlg->KeywordList(2).Phrases().ToArray(), demo);
    EXPECT_EQ(Model(2).GetSelectedCount(), 2);
    EXPECT_EQ(dlg->TabControl()->currentIndex(), 2);
}

TEST_F(ListRestoreTest, ASnapshotInterruptedByAChangeIsThrownAwayNotWritten) {
    // One batch of ten rows per turn of the event loop.
    AutoSave().SetDelay(0);
    AutoSave().SetSliceRows(10);
    AutoSave().SetSliceBudget(std::chrono::microseconds(0));
    CStringArray rows;
    for (int r = 0; r < 200; ++r) rows.push_back(u"row " + CString(std::size_t(r % 7), u'x'));
    Fill(1, rows);
    ASSERT_TRUE(QTest::qWaitFor([this] { return AutoSave().SnapshotIndex() == 1; }, 5000));

    // A change of rows already read: the half-read image must not reach the disk.
    AutoSave().SetDelay(60000);
    Model(1).EditPhrasesInPlace([](CEditablePhrases arr, CPhrasesChanged* changes) {
        if (changes) changes->Add(0, arr[0]);
        arr.Set(0, u"changed");
        return 0;
    });
    EXPECT_EQ(AutoSave().SnapshotIndex(), -1);
    QTest::qWait(50);
    EXPECT_EQ(Stored(1).outcome, CListLoad::Outcome::NothingStored);

    dlg->SaveListsNow();
    EXPECT_EQ(Stored(1).phrases[0], u"changed");
}

TEST_F(ListRestoreTest, NoRowIsReadWhileACommandWorksOnTheLists) {
    AutoSave().SetDelay(1);
    Fill(0, {u"cat food", u"dog food"});
    bool touchedDuringCommand = true;
    seam->QueueDialog(DialogScript()
                          .Do([&](CDialog&) {
                              // The wait is over long before this: the write must still not start.
                              touchedDuringCommand = QTest::qWaitFor(
                                  [&] {
                                      return AutoSave().SnapshotIndex() >= 0 || fs::exists(m_folder / "List-A.qlist");
                                  },
                                  300);
                          })
                          .SetText(1016, u"cat")
                          .Press(IDOK));
    dlg->OnCommand(ID_HIGHLIGHT_WORDANYWHERE);
    EXPECT_FALSE(touchedDuringCommand);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Stored(0).flags, (std::vector<std::uint8_t>{1, 0}));
}

// Damage to List-B's stored file; the previous copy holds one entry, the
// stored one two.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& stored);
    CStringArray restored;
    const char* message;
};
void PrintTo(const Damage& row, std::ostream* os) { *os << row.name; }

void Rewrite(const fs::path& p, std::string (*change)(std::string)) { Put(p, change(Bytes(p))); }

const Damage kDamages[] = {
    {"CutInsideTheBitmap",
     [](const fs::path& p) { Rewrite(p, [](std::string b) { return b.substr(0, b.size() - 1); }); },
     {u"latest copy", u"second"},
     "List-B came back as the first 2 of its 2 entries, without their highlight: the saved file is incomplete; its "
     "previous copy held only 1."},
    {"CutInsideTheFirstEntry", [](const fs::path& p) { Rewrite(p, [](std::string b) { return b.substr(0, 51); }); },
     {u"previous copy"},
     "List-B came back from its previous copy: the saved file is incomplete."},
    {"BadChecksum",
     [](const fs::path& p) {
         Rewrite(p, [](std::string b) {
             b[60] ^= 0x04;
             return b;
         });
     },
     {u"previous copy"},
     "List-B came back from its previous copy: the saved file is damaged."},
    {"VersionFieldFlipped",
     [](const fs::path& p) {
         Rewrite(p, [](std::string b) {
             b[8] = 2;
             return b;
         });
     },
     {u"previous copy"},
     "List-B came back from its previous copy: the saved file is damaged."},
    {"Missing", [](const fs::path& p) { fs::remove(p); }, {u"previous copy"},
     "List-B came back from its previous copy: the saved file is missing."},
};

class ListRestoreDamageTest : public ListRestoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ListRestoreDamageTest, TheListComesFromWhatIsLeftAndOneMessageSaysWhereFromAndWhy) {
    dlg.reset();
    StoreList(0, {u"a kept list"}, {1});
    StoreList(1, {u"previous copy"}, {0});
    StoreList(1, {u"latest copy", u"second"}, {0, 1});
    const fs::path stored = m_folder / "List-B.qlist";
    const bool missing = std::string(GetParam().name) == "Missing";
    const std::string damaged = missing ? std::string() : Bytes(stored);
    GetParam().apply(stored);
    const std::string bad = missing ? std::string() : Bytes(stored);

    OpenDialog();
    EXPECT_EQ(dlg->KeywordList(1).Phrases().ToArray(), GetParam().restored);
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), CStringArray{u"a kept list"});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !seam->ShownMessages().empty(); }, 5000));
    const QString text = ToQString(seam->ShownMessages()[0].text);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(GetParam().message))) << text.toStdString();
    EXPECT_EQ(text.contains(QString::fromStdString(m_folder.string())), !missing) << text.toStdString();

    // The bad file is kept aside, and the list that came back is written
    // back soon, so that the next start finds it in its own file.
    if (!missing) {
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(m_folder))
            if (entry.path().filename().string().rfind("List-B.qlist.damaged-", 0) == 0 && Bytes(entry.path()) == bad)
                ++kept;
        EXPECT_EQ(kept, 1);
    }
    AutoSave().SetDelay(1);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Stored(1).outcome, CListLoad::Outcome::Restored);
    EXPECT_EQ(Stored(1).phrases, GetParam().restored);
    Reopen();
    QApplication::processEvents();
    EXPECT_EQ(dlg->KeywordList(1).Phrases().ToArray(), GetParam().restored);
    EXPECT_EQ(seam->ShownMessages().size(), 1u) << "nothing more to say at the next start";
}

INSTANTIATE_TEST_SUITE_P(Files, ListRestoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListRestoreTest, WithBothCopiesBadTheListStartsEmptyAndOneMessageNamesIt) {
    dlg.reset();
    StoreList(0, {u"a kept list"}, {1});
    StoreList(1, {u"previous copy"}, {0});
    StoreList(1, {u"latest copy", u"second"}, {0, 1});
    StoreList(3, {u"list d"}, {0});
    const fs::path stored = m_folder / "List-B.qlist";
    Put(stored, Bytes(stored).substr(0, 40));
    Put(CListStore::BackupPath(stored), "QLSTORE");

    OpenDialog();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !seam->ShownMessages().empty(); }, 5000));
    QApplication::processEvents();
    ASSERT_EQ(seam->ShownMessages().size(), 1u);
    const QString text = ToQString(seam->ShownMessages()[0].text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("List-B could not be restored and starts empty: the saved file is incomplete.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(m_folder.string()))) << text.toStdString();
    EXPECT_TRUE(dlg->KeywordList(1).Phrases().empty());
    EXPECT_EQ(dlg->KeywordList(1).GetItemCount(), 0);
    // The other lists still load.
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), CStringArray{u"a kept list"});
    EXPECT_EQ(dlg->KeywordList(3).Phrases().ToArray(), CStringArray{u"list d"});

    // Both files are kept aside, never deleted.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(m_folder))
        if (entry.path().filename().string().rfind("List-B.qlist", 0) == 0 &&
            entry.path().filename().string().find(".damaged-") != std::string::npos)
            ++kept;
    EXPECT_EQ(kept, 2);
}

// A stored file that is sound as far as can be told but cannot be used in this run.
struct HeldFile {
    const char* name;
    void (*make)(const fs::path& stored);
    const char* message;
};
void PrintTo(const HeldFile& row, std::ostream* os) { *os << row.name; }

const HeldFile kHeldFiles[] = {
    {"WrittenByANewerQuillet",
     [](const fs::path& p) {
         Rewrite(p, [](std::string b) {
             b[8] = 2;
             const std::uint32_t crc = Crc32c(b.data(), 44);
             for (int i = 0; i < 4; ++i) b[std::size_t(44 + i)] = char((crc >> (8 * i)) & 0xFF);
             return b;
         });
     },
     "List-B starts empty: the saved file was written by a newer Quillet. The file stays as it is and is not "
     "overwritten until you change List-B; it then becomes the list's backup."},
    // The super-user reads any file: a link that leads to itself stands for
    // one the system will not open now.
    {"OutOfReach",
     [](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink(p.filename(), p);
     },
     "List-B starts empty: the saved file cannot be read now ("},
};

class ListRestoreHeldTest : public ListRestoreTest, public ::testing::WithParamInterface<HeldFile> {};

TEST_P(ListRestoreHeldTest, StaysUntouchedUntilTheUserChangesTheListThenStaysAsTheBackup) {
    dlg.reset();
    StoreList(1, {u"previous copy"}, {0});
    StoreList(1, {u"kept by a newer run"}, {1});
    const fs::path stored = m_folder / "List-B.qlist";
    const std::string previous = Bytes(CListStore::BackupPath(stored));
    GetParam().make(stored);
    const auto held = fs::symlink_status(stored).type() == fs::file_type::symlink ? std::string("link")
                                                                                  : Bytes(stored);
    auto heldThere = [&](const fs::path& p) {
        return held == "link" ? fs::symlink_status(p).type() == fs::file_type::symlink : Bytes(p) == held;
    };

    OpenDialog();
    EXPECT_TRUE(dlg->KeywordList(1).Phrases().empty()) << "no older copy stands in for it";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !seam->ShownMessages().empty(); }, 5000));
    const QString text = ToQString(seam->ShownMessages()[0].text);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(GetParam().message))) << text.toStdString();

    // Other lists change, the window closes and opens again: the file is as it was.
    AutoSave().SetDelay(1);
    Fill(0, {u"another list"});
    ASSERT_TRUE(WaitIdle());
    Reopen();
    EXPECT_TRUE(heldThere(stored));
    EXPECT_EQ(Bytes(CListStore::BackupPath(stored)), previous);
    EXPECT_EQ(Stored(0).phrases, CStringArray{u"another list"});

    // The user changes the list: the file becomes the backup and stays it
    // through every write of this run.
    AutoSave().SetDelay(1);
    Fill(1, {u"typed now"});
    ASSERT_TRUE(WaitIdle());
    Fill(1, {u"typed now", u"and more"});
    ASSERT_TRUE(WaitIdle());
    Click(IDOK);
    EXPECT_EQ(Stored(1).phrases, (CStringArray{u"typed now", u"and more"}));
    EXPECT_TRUE(heldThere(CListStore::BackupPath(stored)));
}

INSTANTIATE_TEST_SUITE_P(Files, ListRestoreHeldTest, ::testing::ValuesIn(kHeldFiles),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListRestoreTest, SeveralLostListsShareOneMessage) {
    dlg.reset();
    for (int i : {2, 4}) {
        StoreList(i, {u"x"}, {0});
        Put(m_folder / (ListName(i) + ".qlist"), "not a list");
    }
    OpenDialog();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !seam->ShownMessages().empty(); }, 5000));
    QApplication::processEvents();
    ASSERT_EQ(seam->ShownMessages().size(), 1u);
    EXPECT_TRUE(ToQString(seam->ShownMessages()[0].text)
                    .startsWith(QStringLiteral("List-C and List-E could not be restored and start empty.\n\n"
                                               "List-C: the saved file is not a saved list.\n"
                                               "List-E: the saved file is not a saved list.")));
}

TEST_F(ListRestoreTest, AnUnwritableFolderIsReportedOnceAndTheProgramGoesOn) {
    dlg.reset();
    // A file where the data folder should be: not even the super-user can write there.
    const fs::path blocker = fs::path(m_data.path().toStdString()) / "blocked";
    Put(blocker, "a file");
    m_folder = blocker / "Quillet";
    OpenDialog();
    AutoSave().SetDelay(1);

    dlg->OnCommand(ID_ADD_DEMO_KEYWORDS);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !seam->ShownMessages().empty(); }, 5000));
    const QString text = ToQString(seam->ShownMessages()[0].text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The lists cannot be saved in\n") +
                                QString::fromStdString(m_folder.string())))
        << text.toStdString();

    // Still working, and not asking again: later changes, the exit.
    dlg->TabControl()->setCurrentIndex(1);
    dlg->OnCommand(ID_ADD_DEMO_KEYWORDS);
    EXPECT_FALSE(Model(1).Phrases().empty());
    ASSERT_TRUE(WaitIdle());
    Click(IDOK);
    EXPECT_TRUE(dlg->IsEnded());
    EXPECT_EQ(seam->ShownMessages().size(), 1u);
}

TEST_F(ListRestoreTest, WithRestoreOffTheListsStartEmptyAndNothingIsWritten) {
    dlg.reset();
    StoreList(0, {u"stored"}, {1});
    const std::string before = Bytes(m_folder / "List-A.qlist");
    profile.Set(kSettingsSection, kRestoreListsEntry, 0);
    OpenDialog();
    EXPECT_TRUE(dlg->KeywordList(0).Phrases().empty());

    AutoSave().SetDelay(1);
    Fill(0, {u"new", u"rows"});
    Fill(2, {u"another"});
    dlg->TabControl()->setCurrentIndex(2);
    ASSERT_TRUE(WaitIdle());
    Click(IDOK);
    EXPECT_EQ(Bytes(m_folder / "List-A.qlist"), before);
    EXPECT_FALSE(fs::exists(m_folder / "List-C.qlist"));
    EXPECT_FALSE(fs::exists(m_folder / CListStore::kWindowStateName));
}

TEST_F(ListRestoreTest, TheConfigEntryShowsAndSwitchesTheSetting) {
    auto restoreItem = [this] {
        const std::unique_ptr<QMenu> menu = dlg->BuildPopupMenu(MenuPopup::Config);
        for (QAction* action : menu->actions())
            if (action->data().toInt() == ID_CONFIG_RESTORELISTS)
                return std::make_pair(action->isCheckable(), action->isChecked());
        return std::make_pair(false, false);
    };
    EXPECT_EQ(restoreItem(), std::make_pair(true, true)) << "on by default";

    AutoSave().SetDelay(1);
    Fill(0, {u"kept"});
    nextMenuAnswer = ID_CONFIG_RESTORELISTS;
    Click(IDC_BTN_CONFIG);
    EXPECT_EQ(profile.GetProfileInt(kSettingsSection, kRestoreListsEntry, -1), 0);
    EXPECT_EQ(restoreItem(), std::make_pair(true, false));
    EXPECT_FALSE(AutoSave().IsEnabled());

    // Back on: the list changed meanwhile is written; nothing else is.
    nextMenuAnswer = ID_CONFIG_RESTORELISTS;
    Click(IDC_BTN_CONFIG);
    EXPECT_EQ(profile.GetProfileInt(kSettingsSection, kRestoreListsEntry, -1), 1);
    EXPECT_TRUE(AutoSave().IsEnabled());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Stored(0).phrases, CStringArray{u"kept"});
    EXPECT_EQ(Stored(5).outcome, CListLoad::Outcome::NothingStored);
}

TEST_F(ListRestoreTest, TurningTheSettingBackOnKeepsWhatIsStoredUntilTheUserChangesThatList) {
    // Stored by an earlier run; this run starts with the setting off, so its lists start empty.
    dlg.reset();
    for (int i = 0; i < kKeywordListCount; ++i) StoreList(i, Phrases(i), {});
    std::vector<std::string> before;
    for (int i = 0; i < kKeywordListCount; ++i) before.push_back(Bytes(m_folder / (ListName(i) + ".qlist")));
    profile.Set(kSettingsSection, kRestoreListsEntry, 0);
    OpenDialog();
    AutoSave().SetDelay(1);
    EXPECT_TRUE(dlg->KeywordList(0).Phrases().empty());

    nextMenuAnswer = ID_CONFIG_RESTORELISTS;
    Click(IDC_BTN_CONFIG);
    ASSERT_TRUE(AutoSave().IsEnabled());
    ASSERT_TRUE(WaitIdle());
    // The user changes one list: only that one is written, its old file the backup.
    Fill(2, {u"new entries"});
    ASSERT_TRUE(WaitIdle());
    Click(IDOK);
    ASSERT_TRUE(dlg->IsEnded());
    for (int i = 0; i < kKeywordListCount; ++i) {
        SCOPED_TRACE(ListName(i));
        const fs::path stored = m_folder / (ListName(i) + ".qlist");
        if (i == 2) {
            EXPECT_EQ(Stored(i).phrases, CStringArray{u"new entries"});
            EXPECT_EQ(Bytes(CListStore::BackupPath(stored)), before[std::size_t(i)]);
        } else {
            EXPECT_EQ(Bytes(stored), before[std::size_t(i)]) << "not overwritten by an empty list";
        }
    }
    // The next start, with the setting on, finds them all.
    Reopen();
    EXPECT_EQ(dlg->KeywordList(5).Phrases().ToArray(), Phrases(5));
}

// What a crash, a full disk or a user may leave where the running copy's lock goes.
struct LockLeftover {
    const char* name;
    void (*make)(const fs::path& lock);
};
void PrintTo(const LockLeftover& row, std::ostream* os) { *os << row.name; }

class ListRestoreLockTest : public ListRestoreTest, public ::testing::WithParamInterface<LockLeftover> {};

TEST_P(ListRestoreLockTest, ALockNobodyHoldsDoesNotStopTheListsBeingKept) {
    dlg.reset();
    StoreList(0, {u"kept"}, {0});
    GetParam().make(m_folder / "lists.lock");
    OpenDialog();
    QApplication::processEvents();
    EXPECT_TRUE(AutoSave().IsKeeper());
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), CStringArray{u"kept"});
    EXPECT_TRUE(seam->ShownMessages().empty());
    AutoSave().SetDelay(1);
    Fill(0, {u"changed"});
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Stored(0).phrases, CStringArray{u"changed"});
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, ListRestoreLockTest,
    ::testing::Values(LockLeftover{"ZeroLength", [](const fs::path& p) { Put(p, ""); }},
                      LockLeftover{"Garbage", [](const fs::path& p) { Put(p, "\x7F\x01garbage"); }},
                      LockLeftover{"Folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }}),
    [](const auto& row) { return std::string(row.param.name); });

#ifdef Q_OS_LINUX
TEST_F(ListRestoreTest, TemporaryFilesOfAWriteThatWasKilledGoAtStart) {
    dlg.reset();
    StoreList(0, {u"kept"}, {0});
    // A process id that names no process any more.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const fs::path leftover = m_folder / ("List-C.qlist.tmp." + std::to_string(gone) + ".1");
    Put(leftover, std::string(1000, 'x'));
    OpenDialog();
    EXPECT_FALSE(fs::exists(leftover)) << "without a write of List-C";
    EXPECT_FALSE(fs::exists(m_folder / "List-C.qlist"));
}
#endif

#ifdef Q_OS_LINUX
// Whether process `pid` has its own handler for SIGTERM yet.
bool CatchesTermination(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// The real program on temporary settings and data folders.
class ProgramExit : public ::testing::Test {
protected:
    fs::path Folder() const {
        return fs::path(m_data.path().toStdString()) / ToQString(GetMakerName()).toStdString() / "Quillet";
    }
    // Starts it and waits until it would see a termination signal.
    void Start(const QString& program = QStringLiteral(QUILLET_PROGRAM), const QStringList& arguments = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_program.setProcessEnvironment(env);
        m_program.start(program, arguments);
        ASSERT_TRUE(m_program.waitForStarted(20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesTermination(m_program.processId()); }, 20000));
    }
    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    QTemporaryDir m_config, m_data;
    QProcess m_program;
};

TEST_F(ProgramExit, ATerminationSignalEndsTheProgramAfterItWroteWhatChanged) {
    const fs::path folder = Folder();
    ASSERT_TRUE(CListStore(folder).WriteList("List-A", EncodeListImage(CStringArray{u"kept"}, {1})).ok);
    Start();
    QProcess& program = m_program;

    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the signal ended it without its exit";
    EXPECT_EQ(program.exitCode(), 0);
    // The restored list is left as it was; the tab, never stored before, is written on the way out.
    EXPECT_EQ(CListStore(folder).ReadList("List-A").phrases, CStringArray{u"kept"});
    EXPECT_EQ(CListStore(folder).ReadWindowState(), 0);
}

// The dynamic loader that started this test, or empty.
QString DynamicLoader() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find("/ld-linux") != std::string::npos)
            return QString::fromStdString(line.substr(slash));
    }
    return {};
}

std::string ProcessName(qint64 pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The program runs under its own name, and a start through the dynamic
// loader (as valgrind and some launchers start it) opens the files named.
TEST_F(ProgramExit, RunsUnderItsOwnNameAndOpensItsFilesWhenStartedThroughTheLoader) {
    const fs::path folder = Folder();
    const QString file = m_config.filePath(QStringLiteral("opened.txt"));
    Put(fs::path(file.toStdString()), "first phrase\nsecond phrase\n");

    Start(QStringLiteral(QUILLET_PROGRAM));
    EXPECT_EQ(ProcessName(m_program.processId()), "quillet");
    ::kill(pid_t(m_program.processId()), SIGTERM);
    ASSERT_TRUE(m_program.waitForFinished(20000));

    const QString loader = DynamicLoader();
    if (loader.isEmpty()) GTEST_SKIP() << "no dynamic loader found in this process";
    Start(loader, {QStringLiteral(QUILLET_PROGRAM), file});
    // The file is read as a pass; the exit writes the list it went into.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return CListStore(folder).ReadList("List-A").phrases == CStringArray{u"first phrase", u"second phrase"};
        },
        30000))
        << "the file named was not opened";
    ::kill(pid_t(m_program.processId()), SIGTERM);
    ASSERT_TRUE(m_program.waitForFinished(20000));
    EXPECT_EQ(m_program.exitCode(), 0);
}

TEST_F(ProgramExit, ATerminationSignalEndsTheProgramWhileAMessageBoxIsOpen) {
    // Both of List-A's files are damaged: the start says so in a message
    // box, which waits for OK.
    const fs::path folder = Folder();
    ASSERT_TRUE(CListStore(folder).WriteList("List-A", EncodeListImage(CStringArray{u"lost"}, {0})).ok);
    ASSERT_TRUE(CListStore(folder).WriteList("List-A", EncodeListImage(CStringArray{u"lost"}, {0})).ok);
    ASSERT_TRUE(CListStore(folder).WriteList("List-C", EncodeListImage(CStringArray{u"kept"}, {1})).ok);
    Put(folder / "List-A.qlist", "not a list");
    Put(CListStore::BackupPath(folder / "List-A.qlist"), "not a list either");
    Start();
    // The damaged files moved aside: the lists are restored and the message is on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fs::exists(CListStore::BackupPath(folder / "List-A.qlist")); }, 20000));

    ::kill(pid_t(m_program.processId()), SIGTERM);
    ASSERT_TRUE(m_program.waitForFinished(20000)) << "still running with its message box open";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
    // It ended through its exit: the tab, never stored before, was written.
    EXPECT_EQ(CListStore(folder).ReadWindowState(), 0);
    EXPECT_EQ(CListStore(folder).ReadList("List-C").phrases, CStringArray{u"kept"});
}
#endif

#ifndef Q_OS_WIN
TEST(ExitSignals, ATerminationSignalArrivesAsAQtSignal) {
    CExitSignals watcher;
    ASSERT_TRUE(watcher.IsWatching());
    QSignalSpy spy(&watcher, &CExitSignals::exitRequested);
    std::raise(SIGTERM);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), SIGTERM);
}
#endif

} // namespace

TEST_F(ListRestoreTest, ASecondRunningCopyNeitherRestoresNorOverwritesTheKeptLists) {
    dlg.reset();
    StoreList(0, {u"kept"}, {0});
    OpenDialog();
    ASSERT_EQ(dlg->KeywordList(0).Phrases().ToArray(), CStringArray{u"kept"});

    // A second window on the same folder, as a second copy of the program.
    auto second = std::make_unique<CRecordingQuilletDlg>();
    second->SetListStoreFolder(m_folder);
    ASSERT_TRUE(second->Create());
    QApplication::processEvents();
    EXPECT_FALSE(second->ListAutoSave()->IsKeeper());
    EXPECT_TRUE(second->KeywordList(0).Phrases().empty());
    ASSERT_EQ(seam->ShownMessages().size(), 1u);
    const QString text = ToQString(seam->ShownMessages()[0].text);
    EXPECT_TRUE(text.startsWith(QString::fromStdU16String(std::u16string(kNotKeeperText)))) << text.toStdString();
    // It names the file that the running copy holds.
    EXPECT_TRUE(text.contains(QString::fromStdString((m_folder / "lists.lock").string()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("process %1 on ").arg(QCoreApplication::applicationPid())))
        << text.toStdString();
    // What it holds is not written, not even when the setting is switched on again.
    second->ListAutoSave()->SetEnabled(true);
    second->KeywordList(0).Model().FillUnrecorded({u"other"});
    second->KeywordList(0).RefreshItemCount();
    second->SaveListsNow(false);
    second.reset();
    EXPECT_EQ(Stored(0).phrases, CStringArray{u"kept"});

    // Once the first copy ends, the next one keeps the lists again.
    dlg.reset();
    OpenDialog();
    EXPECT_TRUE(AutoSave().IsKeeper());
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), CStringArray{u"kept"});
}
