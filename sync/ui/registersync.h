#pragma once
// How the cloud exchange joins the running program: the progress window
// "TFormUpLoad" and the load command of the networked dealer ("загрузить
// данные с сервера": the tool buttons ToolButton_load_server and
// ToolButton13), which downloads the changed rows on a worker thread, then
// reloads the catalogue and the order list and returns to the current order.

namespace vls::shell {
struct ShellParts;
}

namespace vls::sync::ui {

void RegisterSync(vls::shell::ShellParts& parts);

}  // namespace vls::sync::ui
