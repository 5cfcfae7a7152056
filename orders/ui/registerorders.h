#pragma once

// How the orders tab joins the running program: it fills the tab page
// "TabInput" with the order card and the panel "Panel18" with the order
// list, opens the list at the end of start-up, and attaches the order
// commands of the main menu. The clients command stays disabled until the
// clients window ("TFormClient2") is registered.

namespace vls::shell {
struct ShellParts;
}

namespace vls::orders::ui {

class OrdersTab;

void RegisterOrdersTab(vls::shell::ShellParts& parts);

// The orders tab of a running program once its pages are filled; null
// before. The other subsystems reach the current order through the parts
// (parts.currentOrder), never the tab; tests look at the tab with it.
OrdersTab* FindOrdersTab(const vls::shell::ShellParts& parts);

}  // namespace vls::orders::ui
