#pragma once
// How the analytical reports join the running program: the report commands
// of the menu "Аналитика" ask for their filter in the report parameters
// dialog and open their workbook. One report runs at a time.

namespace vls::shell {
struct ShellParts;
}

namespace vls::documents::reports::ui {

void RegisterReportsMenu(vls::shell::ShellParts &parts);

} // namespace vls::documents::reports::ui
