#pragma once
// The list commands of the Delete, Cleanup, Highlight, Modify and Multiply
// menus, the ad-platform check and negatives among them. Each handler is
// thin: empty guard where the command has one, its parameter dialog, one
// operation on the list of the current tab, and the message the command
// reports.
#include "commands/CommandContext.h"

// Runs command `commandId` on `ctx`; false when the id is not one of these
// list commands (the caller routes it elsewhere).
bool RunListCommand(int commandId, CommandContext& ctx);
