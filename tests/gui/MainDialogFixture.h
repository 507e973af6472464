#pragma once
// A main window shown offscreen, with the test seam on and a profile in
// memory; popups are captured instead of shown.
#include "app/QuilletDlg.h"

#include "ModalSeam.h"
#include "PlatformProfile.h"
#include "Profile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Records every command that reaches the window, then routes it as usual.
class CRecordingQuilletDlg : public CQuilletDlg {
public:
    std::vector<int> commands;
    void OnCommand(int id) override {
        commands.push_back(id);
        CQuilletDlg::OnCommand(id);
    }
};

// What a popup looked like when it was shown.
struct CShownPopup {
    QString title;
    QPoint at;
    std::set<int> greyed;  // commands that cannot be chosen (greyed, or under a greyed sub-popup)
    std::set<int> enabled;
    QStringList layout;    // "text", "-" for separators, "text>" opening a sub-popup, "<" closing it
};

inline void DescribeMenu(const QMenu& menu, bool parentEnabled, CShownPopup& out) {
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            out.layout << QStringLiteral("-");
        } else if (QMenu* sub = action->menu()) {
            out.layout << sub->title() + QStringLiteral(">");
            DescribeMenu(*sub, parentEnabled && action->isEnabled(), out);
            out.layout << QStringLiteral("<");
        } else {
            out.layout << action->text();
            (parentEnabled && action->isEnabled() ? out.enabled : out.greyed).insert(action->data().toInt());
        }
    }
}

// The item of `menu` or its sub-popups that runs `command` (nullptr: none).
inline QAction* FindMenuAction(const QMenu& menu, int command) {
    if (command == 0) return nullptr;
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindMenuAction(*sub, command)) return found;
        } else if (!action->isSeparator() && action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppProfile(&profile);
        OpenDialog();
    }
    void TearDown() override {
        dlg.reset();
        SetAppProfile(nullptr);
    }

    void OpenDialog() {
        dlg = std::make_unique<CRecordingQuilletDlg>();
        if (beforeCreate) beforeCreate(*dlg);
        // Each popup is recorded; the test may answer with a command.
        dlg->SetMenuRunner([this](QMenu& menu, const QPoint& at) {
            CShownPopup shown;
            shown.title = menu.title();
            shown.at = at;
            DescribeMenu(menu, true, shown);
            popups.push_back(shown);
            const int answer = nextMenuAnswer;
            nextMenuAnswer = 0;
            // Chosen as any user chooses: by triggering the item's action.
            if (QAction* action = FindMenuAction(menu, answer)) action->trigger();
        });
        ASSERT_TRUE(dlg->Create());
        QApplication::processEvents();
    }

    void Click(int id) {
        auto* button = dlg->Item<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    void Fill(int listIndex, const CStringArray& phrases, int highlighted = 0) {
        CInputKeywordList& list = dlg->KeywordList(listIndex);
        list.Model().FillUnrecorded(phrases);
        list.RefreshItemCount();
        if (highlighted > 0) list.Model().SetSelectedRange(0, highlighted - 1, true);
    }

    CModalSeamScope seam;
    CMemoryProfile profile;
    std::unique_ptr<CRecordingQuilletDlg> dlg;
    std::vector<CShownPopup> popups;
    int nextMenuAnswer = 0;
    // Runs on each new window before it is created.
    std::function<void(CRecordingQuilletDlg&)> beforeCreate;
};
