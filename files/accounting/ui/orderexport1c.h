#pragma once
// "Экспорт 1C" of one order in the running program: the orders toolbar's
// button (Tool1С) and the order list's button (Tool1С_1) ask for the file and
// export the current order with its live child orders; the list's pop-up item
// (Menu_export_1c) exports the current order and its children, or every
// selected row, into the folder `FileSave1`; and the status step exports each
// order it moves to status 3 when `flag1c` is 1.
//
// The commands are enabled while an order is current and the print tab has
// the sheet painters the pages need (a print tab made at its first use has).

#include <QString>

namespace vls::shell {
struct ShellParts;
}

namespace vls::files::accounting::ui {

// Attaches the three commands, places their buttons and the pop-up item, and
// sets the status step's hook. The print tab, whose painters draw the pages,
// is made when it waits for its first showing.
void RegisterOrderExport1C(vls::shell::ShellParts& parts);

}  // namespace vls::files::accounting::ui
