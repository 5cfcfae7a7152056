#pragma once

// How the order-state lists join the running program: "Состояние заказов"
// (N20), "Контроль договоров" (N61) and "Инспекция Брака" (N29) of
// "Аналитика" open their list windows, the column choice of the exports
// ("TExecDlg") is registered with the other dialogs, and the archive window
// ("TFormZakArch") serves the orders tab's "Извлечь из архива", and the
// status notice ("TFormStatusChange") its scanner.

namespace vls::shell {
struct ShellParts;
}

namespace vls::orders::ui {

void RegisterOrderWindows(vls::shell::ShellParts& parts);

}  // namespace vls::orders::ui
