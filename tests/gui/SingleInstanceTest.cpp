// A second start hands its files to the running copy: the socket between the
// two, the main window that receives them, and two real processes.
#include "MainDialogFixture.h"

#include "app/ListAutoSave.h"
#include "app/SingleInstance.h"
#include "core/IdentityStrings.h"
#include "store/ListStore.h"

#include "QtStrings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

TEST(SingleInstance, TheFirstStartListensAndTheNextOneHandsItsFilesOver) {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("q.socket"));
    CSingleInstance first(socket);
    EXPECT_FALSE(first.HandOverOrListen({QStringLiteral("ignored.txt")}, 500));
    ASSERT_TRUE(first.IsListening());
    QSignalSpy received(&first, &CSingleInstance::filesReceived);

    // The second start runs in another thread here, as it runs in another process.
    bool handed = false;
    QThread* second = QThread::create([&] {
        CSingleInstance other(socket);
        // Relative names are made absolute against the second start's folder.
        handed = other.HandOverOrListen({QStringLiteral("relative.txt"), QStringLiteral("/abs/b.txt")}, 5000);
    });
    second->start();
    ASSERT_TRUE(received.wait(5000));
    second->wait();
    delete second;
    EXPECT_TRUE(handed);
    const QStringList files = received.takeFirst().at(0).toStringList();
    EXPECT_EQ(files, (QStringList{QDir::current().absoluteFilePath(QStringLiteral("relative.txt")), QStringLiteral("/abs/b.txt")}));

    // Closed (an ending copy), it takes nothing more: the next start listens itself.
    first.Close();
    CSingleInstance third(socket);
    EXPECT_FALSE(third.HandOverOrListen({}, 500));
    EXPECT_TRUE(third.IsListening());
}

TEST(SingleInstance, ASocketLeftByACrashIsTakenOverAndStrangersAreRefused) {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("q.socket"));
    // A file where the socket would be, as a copy that died leaves it.
    WriteFile(dir, QStringLiteral("q.socket"), "left over");
    CSingleInstance first(socket);
    EXPECT_FALSE(first.HandOverOrListen({}, 500));
    ASSERT_TRUE(first.IsListening());
    // The socket is its owner's only.
    EXPECT_EQ(QFileInfo(socket).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());

    // Bytes that are not a request open nothing.
    QSignalSpy received(&first, &CSingleInstance::filesReceived);
    QLocalSocket stranger;
    stranger.connectToServer(socket);
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write(QByteArray(64, 'x'));
    stranger.flush();
    QTest::qWait(200);
    EXPECT_EQ(received.count(), 0);
}

TEST(SingleInstance, EachDataFolderHasItsOwnSocket) {
    const QString a = CSingleInstance::SocketPathFor(fs::path("/data/one"));
    EXPECT_EQ(a, CSingleInstance::SocketPathFor(fs::path("/data/one")));
    EXPECT_NE(a, CSingleInstance::SocketPathFor(fs::path("/data/two")));
    // A socket's address is at most 107 bytes long.
    EXPECT_LT(a.toUtf8().size(), 108);
}

class SingleInstanceWindowTest : public MainDialogTest {
protected:
    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceWindowTest, HandedOverFilesComeOutOfTheTrayIntoTheNextEmptyLists) {
    Fill(0, {u"already here"});
    const QString a = WriteFile(m_dir, QStringLiteral("a.txt"), "red shoes\nblue hat\n");
    const QString b = WriteFile(m_dir, QStringLiteral("b.txt"), "green socks\n");
    dlg->OnCommand(ID_APP_TOGGLETRAY);
    ASSERT_TRUE(dlg->IsInTray() || dlg->isMinimized());

    CSingleInstance running(m_dir.filePath(QStringLiteral("q.socket")));
    ASSERT_FALSE(running.HandOverOrListen({}, 500));
    QObject::connect(&running, &CSingleInstance::filesReceived, dlg.get(), &CQuilletDlg::ReceiveFiles);
    emit running.filesReceived({a, b});

    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isMinimized());
    EXPECT_FALSE(dlg->IsInTray());
    EXPECT_EQ(dlg->KeywordList(0).Phrases(), CStringArray{u"already here"});
    EXPECT_EQ(dlg->KeywordList(1).Phrases(), (CStringArray{u"red shoes", u"blue hat"}));
    EXPECT_EQ(dlg->KeywordList(2).Phrases(), CStringArray{u"green socks"});
    EXPECT_EQ(dlg->TabControl()->currentIndex(), 2);
    // Opening is one step per file, as for files named on the command line.
    dlg->TabControl()->setCurrentIndex(1);
    EXPECT_EQ(dlg->UndoHistory().UndoCount(dlg->KeywordList(1).Model()), 1u);
}

TEST_F(SingleInstanceWindowTest, FilesHandedOverDuringADialogWaitForIt) {
    const QString a = WriteFile(m_dir, QStringLiteral("a.txt"), "red shoes\n");
    // A dialog of the user's is open (the About box, shown for real).
    QDialog modal(dlg.get());
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    dlg->ReceiveFiles({a});
    QTest::qWait(400);
    EXPECT_TRUE(dlg->KeywordList(0).Model().Empty()) << "opened under the user's dialog";
    modal.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->KeywordList(0).Model().Empty(); }, 3000));
    EXPECT_EQ(dlg->KeywordList(0).Phrases(), CStringArray{u"red shoes"});
}

#ifdef Q_OS_LINUX
TEST(SingleInstanceProgram, ASecondStartEndsAtOnceAndTheRunningCopyKeepsItsFile) {
    QTemporaryDir config, data, files;
    const fs::path folder = fs::path(data.path().toStdString()) / ToQString(GetMakerName()).toStdString() / "Quillet";
    const QString list = WriteFile(files, QStringLiteral("handed.txt"), "handed over\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program's data folder is the one above: so is its socket.
    const QString socket = CSingleInstance::SocketPathFor(folder);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(QUILLET_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 20000));

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(files.path());
    QElapsedTimer clock;
    clock.start();
    second.start(QStringLiteral(QUILLET_PROGRAM), {QStringLiteral("handed.txt")});
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second start kept running";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The running copy opened it into List-A and writes it as it ends.
    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(CListStore(folder).ReadList("List-A").phrases, CStringArray{u"handed over"});
    EXPECT_FALSE(QFileInfo::exists(socket)) << "an ended copy leaves no socket";
    static_cast<void>(list);
}
#endif

} // namespace

#ifdef Q_OS_LINUX
namespace {

TEST(SingleInstanceProgram, AStartWhileTheLastCopyStillWritesItsListsWaitsAndKeepsTheLists) {
    QTemporaryDir config, data, files;
    const fs::path folder = fs::path(data.path().toStdString()) / ToQString(GetMakerName()).toStdString() / "Quillet";
    fs::create_directories(folder);
    WriteFile(files, QStringLiteral("late.txt"), "kept after all\n");
    // The copy that is ending still holds the lists' lock.
    CKeeperLock ending(folder / kKeeperLockName);
    ASSERT_EQ(ending.TryLock(), CKeeperLock::Result::Taken);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess next;
    next.setProcessEnvironment(env);
    next.setWorkingDirectory(files.path());
    next.start(QStringLiteral(QUILLET_PROGRAM), {QStringLiteral("late.txt")});
    ASSERT_TRUE(next.waitForStarted(20000));
    QTest::qWait(1500);
    EXPECT_EQ(next.state(), QProcess::Running);
    ending.Unlock();

    // It keeps the lists: what it opened is written a few seconds later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CListStore(folder).ReadList("List-A").phrases.size() == 1; }, 20000))
        << "the lists were not kept";
    ::kill(pid_t(next.processId()), SIGTERM);
    ASSERT_TRUE(next.waitForFinished(20000));
    EXPECT_EQ(CListStore(folder).ReadList("List-A").phrases, CStringArray{u"kept after all"});
}

} // namespace
#endif
