#pragma once
// How the order file and the CAD drawing import join the running program:
// "Сохранить заказ в файл" (cmd::SaveOrderFile, and the tool buttons bound to it)
// saves the current order as an order file; the construction tab's tool bar
// gets the CAD drawing import (cmd::ImportDrawing), which takes a room over
// from a DXF file into the current order. The print tab's export to files
// (ToolButton60) calls the contour export command itself.

#include "files/orderfile.h"
#include "files/ordersave.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace vls::shell {
class Shell;
struct ShellParts;
}  // namespace vls::shell

namespace vls::files::ui {

void RegisterOrderFileCommands(vls::shell::ShellParts& parts);

// The order list's current row as the saved file names it.
struct CurrentOrderRow {
  QString clientName;  // the list's name of the order
  QString number;      // its displayed number
};

// The order list as the order file commands use it; the orders subsystem
// gives its own.
class OrderListAccess {
 public:
  virtual ~OrderListAccess() = default;
  // The current order (0: none) and its row (nothing while no row is current).
  virtual int CurrentOrderId() const = 0;
  virtual std::optional<CurrentOrderRow> CurrentRow() const = 0;
  // `write` of the current order's rows as one action of the current order:
  // one transaction, one notice (false: it failed and was told).
  virtual bool RunOnOrder(const std::function<void()>& write) = 0;
};

// What the order file commands take from the order list and the construction
// tab, whose subsystems set these in their registration
// (parts.hooks.of<OrderFileHooks>()). A command whose hooks are empty stays
// disabled.
struct OrderFileHooks {
  OrderListAccess* orderList = nullptr;

  // The construction tab: the order it shows (0: none), and a write into
  // that order's drawing as one action of the current order, with the
  // drawing's reload that follows (false: nothing stored, or it failed and
  // was told).
  std::function<qint64()> drawingOrder;
  std::function<bool(const std::function<bool(qint64 order)>& write)> storeDrawing;
};

// The order file options of the running program's settings.
OrderFileOptions OrderFileOptionsOf(const vls::shell::Shell& shell);

}  // namespace vls::files::ui
