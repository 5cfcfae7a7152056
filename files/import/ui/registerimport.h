#pragma once

namespace vls::shell {
struct ShellParts;
}

namespace vls::files::import::ui {

// Joins the running program: "Загрузить заказ из файла" (menu, toolbar) opens
// an order file through the import, and so does a file handed to the program.
void RegisterFileImport(vls::shell::ShellParts& parts);

}  // namespace vls::files::import::ui
