#pragma once
// The commands "Рассчитать" and "Удалить все" on the calculation tab's tool
// bar, enabled while an order is loaded. Each runs
// on the loaded order and its child orders (calc/calccommands.h) and then
// rebuilds the estimate and the order totals. The cutting tab's accepted
// seams calculate the order at once (the orders tab's SeamsAccepted) when
// "auto_solve_calc" is 1 and the order has no live automatic position.

namespace vls::shell {
struct ShellParts;
}

namespace vls::calc::ui {

void RegisterCalcCommands(vls::shell::ShellParts& parts);

}  // namespace vls::calc::ui
