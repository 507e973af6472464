#pragma once
// Which handler of the main window each command id reaches: the buttons and
// every command of the main popup menu.
#include <vector>

class CQuilletDlg;

using CommandHandler = void (CQuilletDlg::*)();

struct CommandRoute {
    int id;
    CommandHandler handler;
};

const std::vector<CommandRoute>& CommandRoutes();
// The handler of `id`, or nullptr when the main window has none.
CommandHandler FindCommandHandler(int id);
