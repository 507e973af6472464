#pragma once
// Runs the core operation of a command as a pass on a worker thread, so the
// window keeps painting while millions of entries are worked on.
//
// While the pass runs, the lists it works on are owned by it: the views draw
// the rows they showed before (greyed), the autosave and undo leave them
// alone, and what the lists would have told their views is delivered on the
// GUI thread when the pass hands them back. The pass reports to a shared
// progress object that the GUI thread reads on a timer and shows in the
// command's progress dialog; Cancel there reaches the pass as an atomic flag.
// No user input reaches the window while a pass runs. The handler's own
// dialogs and messages stay on the GUI thread, before and after RunPass.
// (The machinery is in common/WorkerPass.h, which dialogs use too.)
//
// A command context without passesOffThread (the command-layer tests with a
// scripted progress) runs the work right here, reporting to ctx.progress.
#include "commands/CommandContext.h"
#include "common/WorkerPass.h"

#include <functional>
#include <initializer_list>

// Runs work(progress) on a worker thread with `lists` owned by the pass and
// returns when it is done, rethrowing what it threw. True when the pass saw
// no cancel request.
bool RunPass(const CommandContext& ctx, std::initializer_list<CKeywordListModel*> lists,
             const std::function<void(IProgress&)>& work);
