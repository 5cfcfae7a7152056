#pragma once
// How the analytical reports join the running program: the report commands
// of the menu "Аналитика" ask for their filter in the report parameters
// dialog and open their workbook. One report runs at a time.

namespace vls::shell {
class Hooks;
struct ShellParts;
}  // namespace vls::shell

namespace vls::documents::reports::ui {

void RegisterReportsMenu(vls::shell::ShellParts& parts);

// The remnants report of one store (0 or less: every store) without its
// dialog, as the warehouse window's button asks for it; false when the
// reports are not part of the running program.
bool RunRemnantsReport(const vls::shell::Hooks& hooks, int store);

}  // namespace vls::documents::reports::ui
