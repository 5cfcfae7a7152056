#pragma once
// How the calculation tab joins the running program: it fills the tab page
// "TabCalc" at its first showing and becomes the orders tab's recalculation
// of the order totals, following every order the list loads.

#include "calc/autospec.h"

#include <functional>

class QObject;

namespace vls::shell {
struct MainWindowParts;
struct ShellParts;
}  // namespace vls::shell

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

// What the calculation takes from the drawing tabs, whose subsystem sets it
// in its registration (parts.hooks.of<CalcHooks>()).
struct CalcHooks {
  // Puts the built contours of order `orderId` and the walls under its level
  // transitions into `extras` when the drawing tabs hold that order's built
  // drawing; leaves them alone otherwise. Empty: the calculation goes without.
  std::function<void(int orderId, DrawingExtras& extras)> builtDrawing;
};

// What the drawing tabs know of order `orderId` when it is the loaded one (its
// built contours, the walls under its level transitions, its art-print and
// Apply pictures); nothing for any other order.
DrawingExtras LoadedDrawingExtras(QObject* mainWindow, const CalcHooks& hooks, int orderId);

}  // namespace vls::calc::ui
