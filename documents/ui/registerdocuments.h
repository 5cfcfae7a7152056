#pragma once
// How the spreadsheet documents join the running program: the documents menu
// ("Документы") commands (work order, contract, warranty, act of acceptance,
// cash order, sales receipt, materials statement) and the calculation tab's
// document buttons. The cash order, sales receipt and materials statement
// describe the selected invoice while the invoices tab is in front.

namespace vls::shell {
struct ShellParts;
}

namespace vls::documents::ui {

void RegisterDocumentsMenu(vls::shell::ShellParts& parts);

}  // namespace vls::documents::ui
