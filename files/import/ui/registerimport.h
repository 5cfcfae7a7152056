#pragma once

#include <functional>

namespace vls::shell {
struct ShellParts;
}

namespace vls::files::import::ui {

// Joins the running program: "Загрузить заказ из файла" (menu, toolbar) opens
// an order file through the import, and so does a file handed to the program.
void RegisterFileImport(vls::shell::ShellParts& parts);

// What the import asks of the drawing tabs, whose subsystem sets it in its
// registration (parts.hooks.of<ImportHooks>()).
struct ImportHooks {
  // Whether the drawing names its vertices by numbers instead of letters at
  // the moment, as measurement texts read in then do too. Empty: letters.
  std::function<bool()> vertexNumbers;
};

}  // namespace vls::files::import::ui
