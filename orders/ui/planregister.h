#pragma once

namespace vls::shell {
struct ShellParts;
}

namespace vls::orders::ui {

// Registers the installation plan window "TFormPlan1" and the production plan
// window "TFormPlan"; the menu entries "Планирование" > "Монтаж" and
// "Производство" open them.
void RegisterPlanWindows(vls::shell::ShellParts& parts);

}  // namespace vls::orders::ui
