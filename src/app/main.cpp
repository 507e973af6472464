// Starts the program: the application object runs the main window until the
// user ends it.
#include "app/QuilletApp.h"

#include "core/HeapTuning.h"
#include "core/ProcessGuards.h"

int main(int argc, char* argv[]) {
    // Before the descriptors are guarded: a second start must find them as
    // the first one did.
    TuneHeapAtStart(argv);
    // Before anything opens a file: closed standard descriptors taken by
    // /dev/null, the file-size signal ignored.
    GuardProcessAtStart();
    CQuilletApp app(argc, argv);
    app.InitInstance();
    return 0;
}
