#pragma once

// How the stock movements join the running program: the page "Списание"
// (TabSpis) with the write-off of the current order's positions, and the
// store transfer window, which the warehouse window's button "Перемещение
// между складами" opens through OpenStoreTransfer.

class QWidget;
class CDataCatalog;

namespace vls {
class Prompt;
}
namespace vls::orders {
class CurrentOrder;
}
namespace vls::shell {
class Shell;
struct ShellParts;
}  // namespace vls::shell

namespace vls::stock::ui {

void RegisterStockMovements(vls::shell::ShellParts& parts);

// Opens the store transfer window modally over `parent`: the stores that
// have a client row take part; without any it tells "Задайте склады" and
// opens nothing and returns false. Returns true when the window has closed.
// Each of its commands that writes transfer orders is one change of the
// current order's list (CurrentOrder::RunOnList), which the list follows.
bool OpenStoreTransfer(vls::shell::Shell& shell, vls::orders::CurrentOrder& current, const CDataCatalog* catalog,
                       vls::Prompt& prompt, QWidget* parent);

}  // namespace vls::stock::ui
