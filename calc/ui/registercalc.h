#pragma once
// How the calculation tab joins the running program: it fills the tab page
// "TabCalc" at its first showing and becomes the orders tab's recalculation
// of the order totals, following every order the list loads.

#include "calc/autospec.h"
#include "platform/records/zakaz.h"

#include <optional>

namespace vls::shell {
struct ShellParts;
class WindowRegistry;
}  // namespace vls::shell
namespace vls::images {
class LoadedDrawing;
}
namespace vls::orders {
class CurrentOrder;
}

namespace vls::calc::ui {

void RegisterCalcTab(vls::shell::ShellParts& parts);

// Whether the calculation tab is part of the program (its page registered):
// a command working on the estimate it shows is offered.
bool CalcTabRegistered(const vls::shell::WindowRegistry& windows);

// What the built drawing knows of order `orderId` when it is the order built
// (its contours, the walls under its level transitions, its art-print and
// Apply pictures); nothing for any other order.
DrawingExtras LoadedDrawingExtras(const vls::images::LoadedDrawing& drawing, int orderId);

// The current order's row as the orders tab holds it, as a record for the
// calculation; none without a current order or while the row held is not
// the current order's. Throws vls::DatabaseError when the row held lacks a
// column.
std::optional<vls::records::zakaz::Row> CurrentOrderRecord(const vls::orders::CurrentOrder& current);

}  // namespace vls::calc::ui
