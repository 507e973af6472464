#pragma once
// Runs a piece of long work on a worker thread while the GUI thread keeps
// turning: the lists handed over are owned by the pass (their views draw
// what they showed before, greyed, and hear of the changes when the pass
// ends), the work reports to a shared progress object that the GUI thread
// shows in `shown` on a timer, and Cancel there reaches the work as an
// atomic flag. No user input reaches any window but the progress dialog
// meanwhile. Commands go through RunPass (commands/PassRunner.h); dialogs
// that do long work of their own call this directly.
#include "core/KeywordListModel.h"
#include "core/Progress.h"

#include <chrono>
#include <functional>
#include <initializer_list>

// How often the GUI thread looks at a running pass.
inline constexpr std::chrono::milliseconds kPassPollInterval{20};

// Runs work(progress) on a worker thread with `lists` owned by the pass and
// returns when it is done, rethrowing what it threw. True when the pass saw
// no cancel request.
bool RunWorkerPass(IProgress& shown, std::initializer_list<CKeywordListModel*> lists,
                   const std::function<void(IProgress&)>& work);

// The same on the calling thread, reporting straight to `shown` (tests that
// script the progress, and measurements of the old way).
bool RunPassHere(IProgress& shown, const std::function<void(IProgress&)>& work);
