// Gallery shots of the kept lists: the message of a list that could not be
// restored, and of a data folder that cannot be written, each over the main
// window as the user meets it.
#include "Gallery.h"

#include "app/ListAutoSave.h"
#include "app/QuilletDlg.h"
#include "store/Crc32c.h"
#include "store/ListStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Runs the event loop until the program shows a message box, then draws
// the box centred over the window and closes it.
QPixmap WindowWithMessage(CQuilletDlg& dlg) {
    QPixmap picture;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !picture.isNull()) return;
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QPixmap window = dlg.grab();
        const QPixmap message = box->grab();
        picture = QPixmap(std::max(window.width(), message.width()), std::max(window.height(), message.height()));
        picture.fill(QColor(0x80, 0x80, 0x80));
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, window);
        painter.drawPixmap((picture.width() - message.width()) / 2, (picture.height() - message.height()) / 2,
                           message);
        box->done(QMessageBox::Ok);
    });
    poll.start(20);
    QElapsedTimer waited;
    waited.start();
    while (picture.isNull() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return picture;
}

// The message a window shows at start over the lists stored in `folder`.
QPixmap StartWithStore(const fs::path& folder) {
    CQuilletDlg dlg;
    dlg.SetListStoreFolder(folder);
    dlg.Create();
    return WindowWithMessage(dlg);
}

void Damage(const fs::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "QLSTORE";
}

} // namespace

QUILLET_GALLERY_SHOT("store_restore_failed") {
    QTemporaryDir data;
    const fs::path folder = fs::path(data.path().toStdString()) / "Quillet";
    CListStore store(folder);
    store.WriteList("List-A", EncodeListImage(CStringArray{u"red shoes", u"blue shoes", u"running shoes sale"}, {0, 1, 0}));
    for (const char* name : {"List-B", "List-D"}) {
        store.WriteList(name, EncodeListImage(CStringArray{u"lost"}, {0}));
        store.WriteList(name, EncodeListImage(CStringArray{u"lost"}, {0}));
    }
    Damage(store.ListPath("List-B"));
    Damage(CListStore::BackupPath(store.ListPath("List-B")));
    Damage(store.ListPath("List-D"));
    fs::remove(CListStore::BackupPath(store.ListPath("List-D")));
    return StartWithStore(folder);
}

QUILLET_GALLERY_SHOT("store_restore_failed_one_list") {
    QTemporaryDir data;
    const fs::path folder = fs::path(data.path().toStdString()) / "Quillet";
    CListStore store(folder);
    store.WriteList("List-C", EncodeListImage(CStringArray{u"lost"}, {0}));
    Damage(store.ListPath("List-C"));
    return StartWithStore(folder);
}

// Each list of a different fate: from its previous copy, from the entries
// before a cut, kept in place for a newer Quillet.
QUILLET_GALLERY_SHOT("store_restore_report") {
    QTemporaryDir data;
    const fs::path folder = fs::path(data.path().toStdString()) / "Quillet";
    CListStore store(folder);
    CStringArray many;
    for (int i = 0; i < 40; ++i) many.push_back(u"running shoes " + CString(std::size_t(i % 9 + 1), u'x'));
    for (const char* name : {"List-A", "List-C", "List-E"}) {
        store.WriteList(name, EncodeListImage(CStringArray{u"older"}, {0}));
        store.WriteList(name, EncodeListImage(many, {}));
    }
    Damage(store.ListPath("List-A"));
    fs::resize_file(store.ListPath("List-C"), fs::file_size(store.ListPath("List-C")) - 200);
    std::fstream newer(store.ListPath("List-E"), std::ios::binary | std::ios::in | std::ios::out);
    std::string header(kListImageHeaderSize, '\0');
    newer.read(header.data(), std::streamsize(header.size()));
    header[8] = 2;
    const std::uint32_t crc = Crc32c(header.data(), 44);
    for (int i = 0; i < 4; ++i) header[std::size_t(44 + i)] = char((crc >> (8 * i)) & 0xFF);
    newer.seekp(0);
    newer.write(header.data(), std::streamsize(header.size()));
    newer.close();
    return StartWithStore(folder);
}

// A list still being read at start: greyed, with its note, while the window
// is up and the other lists are there.
QUILLET_GALLERY_SHOT("store_restoring") {
    QTemporaryDir data;
    const fs::path folder = fs::path(data.path().toStdString()) / "Quillet";
    CListStore store(folder);
    store.WriteList("List-A", EncodeListImage(CStringArray{u"red shoes", u"blue shoes"}, {0, 1}));
    store.WriteList("List-B", EncodeListImage(CStringArray{u"cheap boots"}, {0}));
    std::atomic<bool> release{false};
    CQuilletDlg dlg;
    dlg.SetListStoreFolder(folder);
    dlg.SetRestoreGate([&release](int index) {
        while (index == 0 && !release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    dlg.Create();
    QElapsedTimer waited;
    waited.start();
    while (dlg.IsListRestoring(1) && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QPixmap shot = dlg.grab();
    release = true;
    return shot;
}

// A second copy started while the first keeps the lists.
QUILLET_GALLERY_SHOT("store_second_copy") {
    QTemporaryDir data;
    const fs::path folder = fs::path(data.path().toStdString()) / "Quillet";
    CQuilletDlg first;
    first.SetListStoreFolder(folder);
    first.Create();
    return StartWithStore(folder);
}

QUILLET_GALLERY_SHOT("store_write_failed") {
    QTemporaryDir data;
    const fs::path blocker = fs::path(data.path().toStdString()) / "blocked";
    std::ofstream(blocker) << "a file where the data folder should be";

    CQuilletDlg dlg;
    dlg.SetListStoreFolder(blocker / "Quillet");
    dlg.Create();
    dlg.ListAutoSave()->SetDelay(0);
    dlg.OnCommand(ID_ADD_DEMO_KEYWORDS);
    return WindowWithMessage(dlg);
}
