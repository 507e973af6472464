#pragma once
// What a list command needs from the main window: the six keyword lists, the
// index of the current tab, the window that owns the command's dialogs and
// the progress object that long passes report to. The view of each list
// repaints itself from its model's row state notifications, so handlers work
// on the models only.
#include "core/KeywordListModel.h"
#include "core/Progress.h"

#include <array>

class QWidget;

struct CommandContext {
    static constexpr int kListCount = 6;

    std::array<CKeywordListModel*, kListCount> lists{};
    int currentTab = 0;
    QWidget* owner = nullptr;
    IProgress& progress;
    // Long passes run on a worker thread (see PassRunner.h); off, they run
    // on the calling thread, reporting straight to `progress`.
    bool passesOffThread = false;

    // The list of the current tab; List-A when no valid tab is selected.
    CKeywordListModel& Current() const { return *lists[ValidTab() ? currentTab : 0]; }
    // The list of the current tab, or nullptr when no valid tab is selected:
    // the Multiply commands then add nothing anywhere.
    CKeywordListModel* TabList() const { return ValidTab() ? lists[currentTab] : nullptr; }
    bool ValidTab() const { return currentTab >= 0 && currentTab < kListCount; }
};
