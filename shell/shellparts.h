#pragma once

#include <functional>

class QWidget;

namespace vls {
class Prompt;
}

namespace vls::shell {

class Shell;
class WindowRegistry;

// What a subsystem receives to join the running program, in its registration
// function (`void Register...(vls::shell::ShellParts &)`):
//   shell.State      - settings, texts, folders, session (read; the owner writes)
//   shell.Commands   - attach handlers to the menu entries and tool commands
//   shell.ADOConnection - the order database (open once start-up has connected)
//   shell.SessionSetUp / MainBlock / TabChanged / SaveLayouts / CloseRequested - hooks
//   shell.ShowCriticalStock - the stock subsystem's warning dialog
//   shell.LoadOrderFile - the file import sets it
//   windows          - secondary windows and the contents of tab pages and panels
//   mainWindow       - owner of the windows it creates
//   prompt()         - message boxes, questions and file dialogs
struct ShellParts
{
    Shell &shell;
    WindowRegistry &windows;
    QWidget *mainWindow;
    std::function<Prompt &()> prompt;
};

// Calls the registration function of every subsystem that declares one; the
// build generates it from the declarations (see app/CMakeLists.txt).
void RegisterAllShellParts(ShellParts &parts);

} // namespace vls::shell
