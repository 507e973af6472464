// The window's command line: --help and --version answer without a display,
// "--" ends the options so that a file starting with "-" can be opened, and
// an unknown option is refused instead of being taken for a file.
#include "app/QuilletApp.h"
#include "core/IdentityStrings.h"
#include "store/ListStore.h"

#include "QtStrings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(ProgramCommandLine, FilesToOpen) {
    struct Case {
        const char* name;
        QStringList arguments;
        QStringList files;
        QString unknown;
    } cases[] = {
        {"files", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, {}},
        {"double dash ends the options", {"--", "-dash.txt", "--"}, {"-dash.txt", "--"}, {}},
        {"files before the double dash", {"a.txt", "--", "-b"}, {"a.txt", "-b"}, {}},
        {"a lone dash is a name", {"-"}, {"-"}, {}},
        {"unknown option", {"a.txt", "-x"}, {}, "-x"},
        {"unknown long option", {"--open=a.txt"}, {}, "--open=a.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString unknown;
        EXPECT_EQ(CQuilletApp::FilesToOpen(c.arguments, &unknown), c.files);
        EXPECT_EQ(unknown, c.unknown);
    }
}

struct Answer {
    int exitCode = -1;
    QString out, err;
};

// Runs the program where no display can be had: what needs none answers,
// anything that starts the window fails.
Answer RunWithoutDisplay(const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUILLET_PROGRAM), arguments);
    if (!program.waitForFinished(20000)) return {};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

TEST(ProgramCommandLine, HelpAndVersionAnswerWithoutADisplay) {
    const Answer help = RunWithoutDisplay({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: quillet [OPTION]... [--] [FILE]...\n")) << help.out.toStdString();
    for (const QString& line : help.out.split('\n')) EXPECT_LE(line.size(), 80) << line.toStdString();
    EXPECT_EQ(RunWithoutDisplay({"-h"}).out, help.out);

    const Answer version = RunWithoutDisplay({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("quillet ")) << version.out.toStdString();
    EXPECT_TRUE(version.out.endsWith("\n"));
    EXPECT_EQ(version.err, "");
}

#ifdef Q_OS_LINUX
TEST(ProgramCommandLine, AfterDoubleDashAFileStartingWithADashIsOpened) {
    QTemporaryDir config, data, files;
    const std::string dashed = (fs::path(files.path().toStdString()) / "-dash.txt").string();
    std::ofstream(dashed) << "from the dashed file\n";
    const fs::path folder = fs::path(data.path().toStdString()) / ToQString(GetMakerName()).toStdString() / "Quillet";

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(files.path());
    // Started in the file's folder with the name alone: without "--" it is an option.
    program.start(QStringLiteral(QUILLET_PROGRAM), {"-dash.txt"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains("unknown option '-dash.txt'"));

    program.start(QStringLiteral(QUILLET_PROGRAM), {"--", "-dash.txt"});
    ASSERT_TRUE(program.waitForStarted(20000));
    // The opened list is kept a few seconds after it changed.
    const bool kept = QTest::qWaitFor(
        [&] { return CListStore(folder).ReadList("List-A").phrases == CStringArray{u"from the dashed file"}; }, 30000);
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_TRUE(kept) << "the file was not opened into the first list";
}
#endif

} // namespace
