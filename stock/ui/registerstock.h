#pragma once
// How the stock joins the running program: the orders tab's status step asks
// the stock check of the order's positions before it writes material off.

namespace vls::shell {
struct ShellParts;
}

namespace vls::stock::ui {

void RegisterStockCheck(vls::shell::ShellParts& parts);

}  // namespace vls::stock::ui
