#pragma once
// How the print tab joins the running program: it fills the tab page
// "TabPrint", follows every drawing reload of the construction tab, prints
// through the order list's popup ("Печать пакета"), starts its job queue at
// the end of start-up and registers the report dialogs.

class QObject;

namespace vls::shell {
struct ShellParts;
}

namespace vls::print::ui {

void RegisterPrintTab(vls::shell::ShellParts& parts);

// The badge of a user (the user administration window's "Print Scancode").
void PrintUserCode(QObject* mainWindow, int idMan);

}  // namespace vls::print::ui
