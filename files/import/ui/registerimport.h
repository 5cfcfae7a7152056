#pragma once

#include <functional>

namespace vls::shell {
struct ShellParts;
}

namespace vls::files::import::ui {

// What the import takes from the drawing's windows, whose subsystem sets it
// in its registration (parts.hooks.of<ImportHooks>()).
struct ImportHooks {
  // Whether the drawing names its vertices by numbers at the moment; empty:
  // by letters. Measurement texts name their sides and seams the same way.
  std::function<bool()> numberedVertices;
};

// Joins the running program: "Загрузить заказ из файла" (menu, toolbar) opens
// an order file through the import, and so does a file handed to the program.
void RegisterFileImport(vls::shell::ShellParts& parts);

}  // namespace vls::files::import::ui
