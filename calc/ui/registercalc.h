#pragma once
// How the calculation tab joins the running program: it fills the tab page
// "TabCalc" at its first showing and becomes the orders tab's recalculation
// of the order totals, following every order the list loads.

#include "calc/autospec.h"
#include "platform/records/zakaz.h"

#include <QVariantMap>

#include <optional>

class QObject;

namespace vls::shell {
struct MainWindowParts;
struct ShellParts;
}  // namespace vls::shell
namespace vls::images {
class LoadedDrawing;
}
namespace vls::orders {
class CurrentOrder;
}

namespace vls::calc::ui {

class CalcTab;

void RegisterCalcTab(vls::shell::ShellParts& parts);

// The calculation tab of a main window once its page is filled; null before.
CalcTab* FindCalcTab(QObject* mainWindow);
// The calculation tab, its page filled first when it still waits for its
// first showing: for whatever must work on the tab's estimate (the order
// totals, a printed calculation) before the user has opened it.
CalcTab* FilledCalcTab(const vls::shell::MainWindowParts& pages, QObject* mainWindow);
// Whether the tab exists or its page waits to be filled: a command working on
// it is offered.
bool CalcTabAvailable(const vls::shell::MainWindowParts& pages, QObject* mainWindow);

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
