#pragma once
// The commands "Рассчитать" and "Удалить все" on the calculation tab's tool
// bar, enabled while an order is loaded. Each runs
// on the loaded order and its child orders (calc/calccommands.h) and then
// rebuilds the estimate and the order totals.

class QObject;

namespace vls::shell {
struct ShellParts;
}

namespace vls::calc::ui {

void RegisterCalcCommands(vls::shell::ShellParts& parts);

// For the cutting tab's accepted seams: when "auto_solve_calc" is 1 and the
// loaded order has no live automatic position, calculates it as "Рассчитать"
// does. True when it ran.
bool AutoCalculateAfterSeams(QObject* mainWindow);

}  // namespace vls::calc::ui
