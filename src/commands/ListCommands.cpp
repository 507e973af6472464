#include "ListCommands.h"

#include "ListCommandFamilies.h"
#include "commands/AdPlatformCommands.h"

bool RunListCommand(int commandId, CommandContext& ctx) {
    return RunDeleteCommand(commandId, ctx) || RunCleanCommand(commandId, ctx) ||
           RunHighlightCommand(commandId, ctx) || RunModifyCommand(commandId, ctx) ||
           RunMultiplyCommand(commandId, ctx) || RunAdPlatformListCommand(commandId, ctx);
}
