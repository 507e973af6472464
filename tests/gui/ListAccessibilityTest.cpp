// The keyword list as assistive technology reads it: a table over the model,
// built on request, with one event per change however many rows change.
#include "MainDialogFixture.h"

#include "controls/ListCtrlExAccessEvents.h"
#include "controls/ListCtrlExAccessible.h"

#include <QAccessible>
#include <QFile>
#include <QTest>

#include <string>

namespace {

// A copy of the parts of an accessibility event the tests check; the event itself is only in scope
// during the observer call.
struct SeenEvent {
    QObject* object;
    QAccessible::Event type;
    int child;
    int change; // QAccessibleTableModelChangeEvent::ModelChangeType, -1 for other events
};


// Resident memory of this process in kB, as the kernel reports it.
long ResidentKb() {
    // Linux-specific: reads the kernel's status file and returns -1 if it cannot be opened or has
    // no VmRSS line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

CStringArray NumberedPhrases(int count) {
    CStringArray phrases(static_cast<std::size_t>(count));
    // Gives "phrase 0" to "phrase count-1", so a row's text names its own index.
    for (int i = 0; i < count; ++i) phrases[std::size_t(i)] = u"phrase " + CString(QString::number(i).toStdU16String());
    return phrases;
}

class ListAccessibilityTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        // Every event the lists send, as a listener on the bus would get it.
        CListCtrlExAccessEvents::SetObserver([this](QAccessibleEvent& event) {
            int change = -1;
            // Only a TableModelChanged event carries a change kind, and the type check makes the
            // static_cast valid; every other event records -1.
            if (event.type() == QAccessible::TableModelChanged)
                change = static_cast<QAccessibleTableModelChangeEvent&>(event).modelChangeType();
            events.push_back({event.object(), event.type(), event.child(), change});
        });
    }
    void TearDown() override {
        // Removed before the base teardown, so the lambda holding this is not called while the
        // fixture is being taken apart.
        CListCtrlExAccessEvents::SetObserver(nullptr);
        MainDialogTest::TearDown();
    }
    std::vector<SeenEvent> EventsOf(QObject* object) const {
        std::vector<SeenEvent> out;
        for (const SeenEvent& e : events)
            if (e.object == object) out.push_back(e);
        return out;
    }
    CListCtrlExAccessible* TableOf(CInputKeywordList& list) {
        // Null when the list has no interface of this class; each test asserts it is not null
        // before using it.
        return dynamic_cast<CListCtrlExAccessible*>(QAccessible::queryAccessibleInterface(&list));
    }

    std::vector<SeenEvent> events;
};

TEST_F(ListAccessibilityTest, AMillionRowListReadsAsATable) {
    constexpr int kRows = 1'000'000;
    CInputKeywordList& list = dlg->KeywordList(0);
    Fill(0, NumberedPhrases(kRows));
    list.Model().SetSelected(kRows / 2, true);

    CListCtrlExAccessible* iface = TableOf(list);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(iface->text(QAccessible::Name), "List-A");
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), kRows);
    EXPECT_EQ(table->columnCount(), 2);
    // Two columns over the rows plus one header row: 2 × (1,000,000 + 1) children. Child 0 is the
    // "#" header.
    EXPECT_EQ(iface->childCount(), 2 * (kRows + 1));

    struct CellCase {
        int row, column;
        QString text;
    };
    // Column 0 counts rows from 1, so row 0 reads "1" and the last row reads "1000000".
    for (const CellCase& c : std::vector<CellCase>{{0, 0, "1"},
                                                   {0, 1, "phrase 0"},
                                                   {kRows / 2, 1, "phrase 500000"},
                                                   {kRows - 1, 0, "1000000"},
                                                   {kRows - 1, 1, "phrase 999999"}}) {
        QAccessibleInterface* cell = table->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr) << c.row;
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), c.text);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), c.row);
        EXPECT_EQ(cell->parent(), iface);
        // The child numbering and the cells agree both ways.
        EXPECT_EQ(iface->child(iface->indexOfChild(cell)), cell);
    }
    EXPECT_EQ(table->cellAt(kRows, 0), nullptr);

    // Column titles, as header cells and as descriptions.
    const QList<QAccessibleInterface*> headers = table->cellAt(7, 1)->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), "Keywords");
    EXPECT_EQ(iface->child(0)->text(QAccessible::Name), "#");
    EXPECT_EQ(table->columnDescription(1), "Keywords");

    // The highlight is the selected state.
    EXPECT_TRUE(table->isRowSelected(kRows / 2));
    EXPECT_TRUE(table->cellAt(kRows / 2, 1)->state().selected);
    EXPECT_FALSE(table->cellAt(kRows / 2 + 1, 1)->state().selected);
    EXPECT_EQ(table->selectedRowCount(), 1);
    EXPECT_EQ(table->selectedRows(), QList<int>{kRows / 2});

    // Selecting through the interface highlights in the model, as a click does, with one event.
    QApplication::processEvents();
    events.clear();
    constexpr int k = 123'457;
    EXPECT_TRUE(table->selectRow(k));
    EXPECT_TRUE(list.Model().IsSelected(k));
    EXPECT_TRUE(list.Model().IsSelected(kRows / 2));
    EXPECT_TRUE(table->unselectRow(kRows / 2));
    EXPECT_FALSE(list.Model().IsSelected(kRows / 2));
    EXPECT_EQ(list.GetSelectedCount(), 1);
    // The two selection changes arrive as one SelectionWithin event, possibly posted later, hence
    // the waiting comparison.
    QTRY_COMPARE(EventsOf(&list).size(), std::size_t(1));
    EXPECT_EQ(EventsOf(&list)[0].type, QAccessible::SelectionWithin);

    // Walking many cells keeps only a few of them.
    for (int row = 0; row < 5000; ++row) ASSERT_NE(table->cellAt(row, row % 2), nullptr);
    // The 5000 cells walked are more than the cache may hold; the cache keeps at most
    // kCellCacheSize of them.
    EXPECT_LE(iface->CachedCellCount(), CListCtrlExAccessible::kCellCacheSize);
}

TEST_F(ListAccessibilityTest, ACommandSendsOneChangeEventNotOnePerRow) {
    constexpr int kRows = 1'000'000;
    CInputKeywordList& list = dlg->KeywordList(0);
    Fill(0, NumberedPhrases(kRows), kRows / 2);
    ASSERT_NE(TableOf(list), nullptr);
    QApplication::processEvents();

    struct CommandCase {
        int button;
        int command;
        int change; // expected kind of the one event
        QAccessible::Event type;
    };
    for (const CommandCase& c : std::vector<CommandCase>{
             {IDC_BTN_HIGHLIGHT, ID_HIGHLIGHT_INVERT, -1, QAccessible::SelectionWithin},
             {IDC_BTN_MODIFY, ID_MODIFY_UPPERCASE, QAccessibleTableModelChangeEvent::DataChanged,
              QAccessible::TableModelChanged},
             {IDC_BTN_DELETE, ID_DELETE_HIGHLIGHTED, QAccessibleTableModelChangeEvent::ModelReset,
              QAccessible::TableModelChanged}}) {
        events.clear();
        const std::uint64_t before = list.Model().ChangeCount();
        // The menu that the button opens is answered with this command.
        nextMenuAnswer = c.command;
        Click(c.button);
        // Waits for the model change and its first event; the two processEvents passes after it
        // run anything still queued, so a second event would be counted.
        QTRY_VERIFY(list.Model().ChangeCount() != before);
        QTRY_VERIFY(!EventsOf(&list).empty());
        // Any later event of the same command would be waiting in the queue.
        QApplication::processEvents();
        QApplication::processEvents();
        const std::vector<SeenEvent> seen = EventsOf(&list);
        ASSERT_EQ(seen.size(), 1u) << c.command;
        EXPECT_EQ(seen[0].type, c.type) << c.command;
        EXPECT_EQ(seen[0].change, c.change) << c.command;
    }
    // Deleting the highlighted rows leaves half of the million.
    EXPECT_EQ(list.GetItemCount(), kRows / 2);
}

TEST_F(ListAccessibilityTest, TheTableCostsNoMemoryPerRow) {
    constexpr int kRows = 10'000'000;
    // Another list's interface first, so that loading code counts for nothing.
    Fill(1, {u"warm up"});
    ASSERT_NE(TableOf(dlg->KeywordList(1)), nullptr);
    TableOf(dlg->KeywordList(1))->cellAt(0, 1)->text(QAccessible::Name);

    CInputKeywordList& list = dlg->KeywordList(0);
    list.Model().FillUnrecorded(CStringArray(std::size_t(kRows), CString(u"kw")));
    list.RefreshItemCount();
    QApplication::processEvents();
    const long before = ResidentKb();
    ASSERT_GT(before, 0);

    CListCtrlExAccessible* iface = TableOf(list);
    ASSERT_NE(iface, nullptr);
    QAccessibleTableInterface* table = iface->tableInterface();
    EXPECT_EQ(table->rowCount(), kRows);
    EXPECT_EQ(iface->childCount(), 2 * (kRows + 1));
    EXPECT_EQ(table->cellAt(kRows - 1, 1)->text(QAccessible::Name), "kw");
    EXPECT_EQ(table->selectedRowCount(), 0);
    const long after = ResidentKb();
    // Under 1024 kB for ten million rows, that is about 0.1 byte per row at most, so neither the
    // rows nor their cells are materialised.
    EXPECT_LT(after - before, 1024) << "grew by " << (after - before) << " kB";
}

TEST_F(ListAccessibilityTest, FocusGivenThroughTheInterfaceIsReportedWithTheFocusRow) {
    CInputKeywordList& list = dlg->KeywordList(0);
    Fill(0, {u"alpha", u"beta", u"gamma"});
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    CListCtrlExAccessible* iface = TableOf(list);
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->state().focusable);

    // Focus is asked for through the interface's action, not by a click or a key.
    iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(list.hasFocus());
    EXPECT_TRUE(iface->state().focused);

    // A key moves the focus row: the focused cell is announced and the highlight follows.
    events.clear();
    // After the two presses the focus row is 1, "beta", which the focused child must match and be
    // selected.
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.FocusRow(), 1);
    QAccessibleInterface* focused = iface->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), "beta");
    EXPECT_TRUE(focused->state().focused);
    EXPECT_TRUE(focused->state().selected);
    QTRY_VERIFY(std::any_of(events.begin(), events.end(), [&](const SeenEvent& e) {
        return e.object == &list && e.type == QAccessible::SelectionWithin;
    }));
    // Searches from the newest event for a focus event that names a child, and that child index
    // must map back to the "beta" cell.
    const auto focusEvent = std::find_if(events.rbegin(), events.rend(), [&](const SeenEvent& e) {
        return e.object == &list && e.type == QAccessible::Focus && e.child >= 0;
    });
    ASSERT_NE(focusEvent, events.rend());
    EXPECT_EQ(iface->child(focusEvent->child)->text(QAccessible::Name), "beta");
}

} // namespace
