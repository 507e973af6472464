// Files from outside the real main window: named on the command line, or
// dropped on a list's view or tab, and dropped text.
#include "MainDialogFixture.h"
#include "QtStrings.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

class MainDialogFilesTest : public MainDialogTest {
protected:
    // A UTF-8 file of `lines` in the test folder.
    QString WriteFile(const QString& name, const QByteArray& lines) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        return path;
    }
    QString Missing(const QString& name) const { return m_dir.filePath(name); }

    // Drops `data` on `target` at `at`, as the window system delivers a drop.
    static bool Drop(QWidget* target, const QPoint& at, const QMimeData& data) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // The files come in once the drop has ended.
        QApplication::processEvents();
        return drop.isAccepted();
    }
    static QMimeData* Files(const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }

    QTemporaryDir m_dir;
};

TEST_F(MainDialogFilesTest, CommandLineFilesOpenIntoTheNextEmptyListsAndAMissingOneIsNamed) {
    ModalSeam& modal = ModalSeam::Instance();
    // List-A holds entries already (kept from the last run).
    Fill(0, {u"kept"});
    const QString first = WriteFile(QStringLiteral("first.txt"), "red shoes\nblue hat\n");
    const QString second = WriteFile(QStringLiteral("second.txt"), "\xEF\xBB\xBF" "caf\xC3\xA9\r\n");
    dlg->OpenFiles({first, Missing(QStringLiteral("missing.txt")), second});

    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), CStringArray{u"kept"});
    EXPECT_EQ(dlg->KeywordList(1).Phrases().ToArray(), (CStringArray{u"red shoes", u"blue hat"}));
    // The missing file says so, by name, and leaves List-C for the next file.
    ASSERT_EQ(modal.ShownMessages().size(), 1u);
    EXPECT_NE(modal.ShownMessages()[0].text.find(u"missing.txt"), CString::npos);
    EXPECT_EQ(dlg->KeywordList(2).Phrases().ToArray(), CStringArray{u"caf\u00e9"});
    EXPECT_EQ(dlg->KeywordList(3).GetItemCount(), 0);
    EXPECT_EQ(dlg->TabControl()->currentIndex(), 2);
    // Each opened file is a step of its own list.
    EXPECT_EQ(dlg->UndoHistory().UndoName(dlg->KeywordList(1).Model()), u"Open");
}

TEST_F(MainDialogFilesTest, FilesDroppedOnAViewComeInOneAfterAnotherAsOneStep) {
    ModalSeam& modal = ModalSeam::Instance();
    Fill(3, {u"old"});
    const QString a = WriteFile(QStringLiteral("a.txt"), "one\ntwo\n");
    const QString b = WriteFile(QStringLiteral("b.txt"), "three\n");
    std::unique_ptr<QMimeData> data(Files({a, m_dir.path(), b}));
    CInputKeywordList& list = dlg->KeywordList(3);
    ASSERT_TRUE(Drop(list.viewport(), QPoint(10, 10), *data));

    // The folder is named in a message; the files on either side still come in.
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"old", u"one", u"two", u"three"}));
    ASSERT_EQ(modal.ShownMessages().size(), 1u);
    EXPECT_NE(modal.ShownMessages()[0].text.find(ToCString(m_dir.path())), CString::npos);
    EXPECT_EQ(dlg->TabControl()->currentIndex(), 3);
    EXPECT_EQ(dlg->UndoHistory().UndoName(list.Model()), u"Drop");
    dlg->OnEditUndo();
    EXPECT_EQ(list.Phrases().ToArray(), CStringArray{u"old"});
}

TEST_F(MainDialogFilesTest, TextDroppedOnATabIsAddedToThatTabsList) {
    QTabBar* bar = dlg->TabControl()->tabBar();
    QMimeData data;
    data.setText(QStringLiteral("green cap\tred cap\nblue cap"));
    ASSERT_TRUE(Drop(bar, bar->tabRect(4).center(), data));
    EXPECT_EQ(dlg->KeywordList(4).Phrases().ToArray(), (CStringArray{u"green cap", u"red cap", u"blue cap"}));
    EXPECT_EQ(dlg->TabControl()->currentIndex(), 4);
    // Beside the tabs there is no list to drop on.
    EXPECT_FALSE(Drop(bar, QPoint(bar->width() + 50, 1), data));
    EXPECT_TRUE(ModalSeam::Instance().ShownMessages().empty());
}

} // namespace
