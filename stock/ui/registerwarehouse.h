#pragma once
// How the warehouse window joins the running program: the main menu's
// "Склад" opens it on the order database, for the user's store.

namespace vls::shell {
struct ShellParts;
}

namespace vls::stock::ui {

void RegisterWarehouse(vls::shell::ShellParts& parts);

}  // namespace vls::stock::ui
