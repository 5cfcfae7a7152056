#pragma once
// How the order file and the CAD drawing import join the running program:
// "Сохранить заказ в файл" (menu_save_zak, and the tool buttons bound to it)
// saves the current order as an order file; the construction tab's tool bar
// gets the CAD drawing import (ToolImportFromAuto), which takes a room over
// from a DXF file into the current order. The print tab's export to files
// (ToolButton60) calls the contour export command itself.

#include "files/orderfile.h"

class QObject;

namespace vls::shell {
class Shell;
struct ShellParts;
}  // namespace vls::shell

namespace vls::files::ui {

void RegisterOrderFileCommands(vls::shell::ShellParts& parts);

// The order file options of the running program's settings.
OrderFileOptions OrderFileOptionsOf(const vls::shell::Shell& shell);

}  // namespace vls::files::ui
