#pragma once
// How the calculation tab joins the running program: it fills the tab page
// "TabCalc" and becomes the orders tab's recalculation of the order totals,
// following every order the list loads.

class QObject;

namespace vls::shell {
struct ShellParts;
}

namespace vls::calc::ui {

class CalcTab;

void RegisterCalcTab(vls::shell::ShellParts& parts);

// The calculation tab of a main window once its page is filled; null before.
CalcTab* FindCalcTab(QObject* mainWindow);

}  // namespace vls::calc::ui
