// A popup item runs its command however its action is triggered: here by
// the "press" of assistive technology, on a popup really shown, which must
// close by itself.
#include "MainDialogFixture.h"

#include <QAccessible>
#include <QTimer>

namespace {

struct PressRow {
    const char* name;
    int button;
    int command;
    bool fillList;    // the Add popup shows only for an empty list
    bool changesList; // the command leaves its mark on the list
};

void PrintTo(const PressRow& row, std::ostream* os) { *os << row.name; }

// The menu, among `menu` and its sub-popups, that holds `action`.
QMenu* MenuHolding(QMenu& menu, const QAction* action) {
    if (menu.actions().contains(action)) return &menu;
    for (QAction* a : menu.actions())
        if (QMenu* sub = a->menu())
            if (QMenu* found = MenuHolding(*sub, action)) return found;
    return nullptr;
}

class PopupMenuPressTest : public MainDialogTest, public ::testing::WithParamInterface<PressRow> {};

TEST_P(PopupMenuPressTest, AnAccessibilityPressRunsTheCommandAndClosesThePopup) {
    const PressRow& row = GetParam();
    if (row.fillList) Fill(0, {u"red  shoes", u"blue shoes", u"green hat"}, 1);
    bool pressed = false;
    bool closedByHand = false;
    QString accessibleName;
    dlg->SetMenuRunner([&](QMenu& menu, const QPoint& at) {
        accessibleName = QAccessible::queryAccessibleInterface(&menu)->text(QAccessible::Name);
        QTimer::singleShot(0, &menu, [&] {
            QAction* action = FindMenuAction(menu, row.command);
            ASSERT_NE(action, nullptr);
            QAccessibleInterface* holder = QAccessible::queryAccessibleInterface(MenuHolding(menu, action));
            ASSERT_NE(holder, nullptr);
            for (int i = 0; i < holder->childCount(); ++i) {
                QAccessibleInterface* item = holder->child(i);
                if (item && item->object() == action && item->actionInterface()) {
                    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    pressed = true;
                }
            }
        });
        // A popup left open would wait for ever; this ends the test instead.
        QTimer::singleShot(5000, &menu, [&] {
            closedByHand = true;
            menu.hide();
        });
        menu.exec(at);
    });
    const std::uint64_t before = dlg->KeywordList(0).Model().ChangeCount();
    Click(row.button);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(closedByHand) << "the popup stayed open after the press";
    EXPECT_EQ(dlg->commands, (std::vector<int>{row.button, row.command}));
    EXPECT_EQ(accessibleName, dlg->Item<QPushButton>(row.button)->text());
    if (row.changesList) {
        EXPECT_NE(dlg->KeywordList(0).Model().ChangeCount(), before) << "the command changed nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPopup, PopupMenuPressTest,
    ::testing::Values(PressRow{"Add", IDC_BTN_ADD, ID_ADD_DEMO_KEYWORDS, false, true},
                      PressRow{"Cleanup", IDC_BTN_CLEAN, ID_CLEANUP_REPEATEDSPACES, true, true},
                      PressRow{"Delete", IDC_BTN_DELETE, ID_DELETE_HIGHLIGHTED, true, true},
                      PressRow{"ModifySortSubPopup", IDC_BTN_MODIFY, ID_SORT_DESCENDING, true, true},
                      PressRow{"Multiply", IDC_BTN_MULTIPLY, ID_MULTIPLY_PHRASEMATCH, true, true},
                      PressRow{"Highlight", IDC_BTN_HIGHLIGHT, ID_HIGHLIGHT_ALL, true, true},
                      PressRow{"Export", IDC_BTN_EXPORT, ID_EXPORT_ALL_CLIPBOARD, true, false},
                      PressRow{"Config", IDC_BTN_CONFIG, ID_CONFIG_RESTORELISTS, true, false}),
    [](const ::testing::TestParamInfo<PressRow>& row) { return std::string(row.param.name); });

TEST_F(MainDialogTest, GreyedItemsOfAGreyedSubPopupRunNothing) {
    // An empty list greys the Sort sub-popup; its items cannot be pressed either.
    Fill(0, {});
    bool enabled = true;
    dlg->SetMenuRunner([&](QMenu& menu, const QPoint&) {
        QAction* action = FindMenuAction(menu, ID_SORT_ASCENDING);
        ASSERT_NE(action, nullptr);
        enabled = action->isEnabled();
        action->trigger();
    });
    Click(IDC_BTN_MODIFY);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(dlg->commands, std::vector<int>{IDC_BTN_MODIFY});
}

} // namespace
