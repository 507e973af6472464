#pragma once
// One entry point per menu family; each returns false for ids it does not own.
#include "commands/CommandContext.h"

bool RunDeleteCommand(int commandId, CommandContext& ctx);
bool RunCleanCommand(int commandId, CommandContext& ctx);
bool RunHighlightCommand(int commandId, CommandContext& ctx);
bool RunModifyCommand(int commandId, CommandContext& ctx);
bool RunMultiplyCommand(int commandId, CommandContext& ctx);
