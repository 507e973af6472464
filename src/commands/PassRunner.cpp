#include "commands/PassRunner.h"

bool RunPass(const CommandContext& ctx, std::initializer_list<CKeywordListModel*> lists,
             const std::function<void(IProgress&)>& work) {
    return ctx.passesOffThread ? RunWorkerPass(ctx.progress, lists, work) : RunPassHere(ctx.progress, work);
}
