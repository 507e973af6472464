// Starts the program: the application object runs the main window until the
// user ends it.
#include "app/QuilletApp.h"

int main(int argc, char* argv[]) {
    CQuilletApp app(argc, argv);
    app.InitInstance();
    return 0;
}
