#pragma once
// How the calculation tab joins the running program: it fills the tab page
// "TabCalc" and becomes the orders tab's recalculation of the order totals,
// following every order the list loads.

#include "calc/autospec.h"

class QObject;

namespace vls::shell {
struct ShellParts;
}

namespace vls::calc::ui {

class CalcTab;

void RegisterCalcTab(vls::shell::ShellParts& parts);

// The calculation tab of a main window once its page is filled; null before.
CalcTab* FindCalcTab(QObject* mainWindow);

// What the drawing tabs know of order `orderId` when it is the loaded one (its
// built contours, the walls under its level transitions, its art-print and
// Apply pictures); nothing for any other order.
DrawingExtras LoadedDrawingExtras(QObject* mainWindow, int orderId);

}  // namespace vls::calc::ui
