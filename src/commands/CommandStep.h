#pragma once
// The one road by which commands change lists. A command run through
// RunCommandStep (or any code inside a CommandStep) becomes one undo step on
// each list it changed, named after the command; a command that changes
// nothing leaves no step. New list-changing commands get undo by running
// here: the main window sends every dialog command through RunCommandStep.
#include "commands/CommandContext.h"

#include "core/undo/EditScope.h"

#include <cstddef>
#include <functional>

// The name a step of command `commandId` carries: the command's menu text
// without its dots ("Duplicate Entries"), made plain where the text alone is
// ambiguous ("Delete All Entries"); "Edit" for ids without a text.
CString CommandStepName(int commandId);

// Records the lists of `ctx` while alive; see CEditScope.
class CommandStep {
public:
    CommandStep(const CommandContext& ctx, int commandId);
    CommandStep(const CommandContext& ctx, std::u16string_view name);

private:
    CEditScope m_scope;
};

// Runs command `commandId` (list, combination, I/O and generator commands) as one step.
// False when no handler owns the id.
bool RunCommandStep(int commandId, CommandContext& ctx);

// Texts of the Undo and Redo entries for `list`: "Undo Duplicate Entries",
// or plain "Undo" / "Redo" when there is nothing to take back.
CString UndoEntryText(const CKeywordListModel& list);
CString RedoEntryText(const CKeywordListModel& list);

// The memory all six lists' undo steps may keep: a share of the physical
// memory (or the process's limit), kept in the settings as a percentage.
inline constexpr int kDefaultUndoMemoryPercent = 25;
std::size_t UndoMemoryCapBytes();
