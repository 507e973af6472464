// Files from outside the window: named on the command line, or dropped on a
// list's view or tab, and text dropped there. All of it arrives the way
// Import and Add Keywords bring it in: same encodings, progress, messages
// and undo.
#include "app/QuilletDlg.h"

#include "commands/CommandContext.h"
#include "commands/CommandStep.h"
#include "commands/IoCommands.h"

#include "QtStrings.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

namespace {

constexpr std::u16string_view kOpenStepName = u"Open";
constexpr std::u16string_view kDropStepName = u"Drop";

// The local files among the dropped addresses, in their order.
QStringList LocalFiles(const QMimeData& data) {
    QStringList files;
    if (!data.hasUrls()) return files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile());
    return files;
}

bool CanDrop(const QMimeData* data) { return data && (!LocalFiles(*data).isEmpty() || data->hasText()); }

} // namespace

void CQuilletDlg::OpenFiles(const QStringList& paths) {
    int index = -1;
    for (const QString& path : paths) {
        // The next empty list after the one the last file went into; when
        // every list holds entries, the rest join the last list used.
        for (int i = index + 1; i < kKeywordListCount; ++i) {
            if (KeywordList(i).Model().GetItemCount() == 0) {
                index = i;
                break;
            }
        }
        if (index < 0) index = kKeywordListCount - 1;
        const int target = index;
        if (QTabWidget* tab = TabControl()) tab->setCurrentIndex(target);
        bool added = false;
        RunInCommandContext(target, [&](CommandContext& context) {
            CommandStep step(context, kOpenStepName);
            added = ImportTextFile(context, *context.lists[std::size_t(target)], ToCString(QFileInfo(path).absoluteFilePath()));
        });
        // A file that could not be read leaves its list empty for the next one.
        if (!added && KeywordList(target).Model().GetItemCount() == 0) index = target - 1;
    }
}

void CQuilletDlg::ReceiveFiles(const QStringList& paths) {
    BringToFront();
    m_filesReceived += paths;
    OpenReceivedFiles();
}

void CQuilletDlg::OpenReceivedFiles() {
    if (m_filesReceived.isEmpty() || m_receivedWaiting) return;
    // A command or a dialog under way keeps its lists, and a list being
    // restored may not be empty after all: the files wait for them.
    bool restoring = false;
    for (int i = 0; i < kKeywordListCount; ++i) restoring = restoring || IsListRestoring(i);
    if (m_commandDepth > 0 || QApplication::activeModalWidget() || restoring) {
        m_receivedWaiting = true;
        QTimer::singleShot(250, this, [this] {
            m_receivedWaiting = false;
            OpenReceivedFiles();
        });
        return;
    }
    OpenFiles(std::exchange(m_filesReceived, {}));
}

void CQuilletDlg::BringToFront() {
    if (IsInTray()) ToggleTray();
    if (!isVisible()) show();
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void CQuilletDlg::DropOnList(int index, const QStringList& files, const QString& text) {
    if (index < 0 || index >= kKeywordListCount || m_commandDepth > 0) return;
    if (QTabWidget* tab = TabControl()) tab->setCurrentIndex(index);
    RunInCommandContext(index, [&](CommandContext& context) {
        CommandStep step(context, kDropStepName);
        CKeywordListModel& list = *context.lists[std::size_t(index)];
        // One file after another; one that cannot be read says so and the
        // others still come in.
        for (const QString& file : files) ImportTextFile(context, list, ToCString(file));
        if (!text.isEmpty()) AppendText(context, list, ToCString(text));
    });
}

void CQuilletDlg::SetupDrop() {
    for (int i = 0; i < kKeywordListCount; ++i) {
        QWidget* view = KeywordList(i).viewport();
        view->setAcceptDrops(true);
        view->installEventFilter(this);
    }
    if (QTabWidget* tab = TabControl()) {
        tab->tabBar()->setAcceptDrops(true);
        tab->tabBar()->installEventFilter(this);
    }
}

int CQuilletDlg::DropTarget(QObject* watched, const QPoint& pos) {
    for (int i = 0; i < kKeywordListCount; ++i)
        if (watched == KeywordList(i).viewport()) return i;
    const QTabWidget* tab = TabControl();
    if (tab && watched == tab->tabBar()) return tab->tabBar()->tabAt(pos);
    return -1;
}

bool CQuilletDlg::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Nothing comes in while a command works on the lists.
        const int target = DropTarget(watched, drag->position().toPoint());
        const bool accept = m_commandDepth == 0 && CanDrop(drag->mimeData()) && target >= 0 && !IsListRestoring(target);
        if (accept) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const int index = DropTarget(watched, drop->position().toPoint());
        if (m_commandDepth > 0 || index < 0 || !CanDrop(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The drop ends first, so the program it came from is not held while
        // the files are read; then they come in as Import brings them.
        const QStringList files = LocalFiles(*drop->mimeData());
        const QString text = files.isEmpty() ? drop->mimeData()->text() : QString();
        QTimer::singleShot(0, this, [this, index, files, text] { DropOnList(index, files, text); });
        return true;
    }
    default:
        return CAppDialog::eventFilter(watched, event);
    }
}
