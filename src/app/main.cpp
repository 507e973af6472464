// Starts the program: the application object runs the main window until the
// user ends it.
#include "app/QuilletApp.h"

#include "core/HeapTuning.h"
#include "core/ProcessGuards.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "Usage: quillet [OPTION]... [--] [FILE]...\n"
    "\n"
    "Opens Quillet, the keyword list editor for search advertising. Each FILE is\n"
    "read into the lists as Import reads it.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help\n"
    "  --version      show the version\n"
    "  --             end of the options: what follows is a file name, even one\n"
    "                 that starts with -\n"
    "\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are understood too.\n"
    "quillet-cli runs the same list operations in scripts.\n";

// --help and --version answer before anything starts: no display is needed.
// Returns true when one of them was given.
bool AnswerInformationOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quillet %s\n", QUILLET_VERSION);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (AnswerInformationOption(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;
    TuneHeapAtStart();
    // Before anything opens a file: closed standard descriptors taken by
    // /dev/null, the file-size signal ignored.
    GuardProcessAtStart();
    CQuilletApp app(argc, argv);
    QString unknown;
    const QStringList files = CQuilletApp::FilesToOpen(app.arguments().mid(1), &unknown);
    if (!unknown.isEmpty()) {
        std::fprintf(stderr, "quillet: unknown option '%s' (see quillet --help; -- FILE opens a file named so)\n",
                     unknown.toLocal8Bit().constData());
        return 2;
    }
    app.InitInstance(files);
    return 0;
}
