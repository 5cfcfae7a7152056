#pragma once
// How the spreadsheet documents join the running program: the documents menu
// ("Документы") commands whose data the program holds (work order, contract,
// warranty, act of acceptance) and the calculation tab's export button (the
// full calculation). The sales receipt, cash order and materials statement
// stay disabled commands until their printers exist.

namespace vls::shell {
struct ShellParts;
}

namespace vls::documents::ui {

void RegisterDocumentsMenu(vls::shell::ShellParts &parts);

} // namespace vls::documents::ui
