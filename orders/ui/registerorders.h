#pragma once

// How the orders tab joins the running program: it fills the tab page
// "TabInput" with the order card and the panel "Panel18" with the order
// list, opens the list at the end of start-up, and attaches the order
// commands of the main menu. The clients command stays disabled until the
// clients window ("TFormClient2") is registered.

#include "construct/drawing/multiparts.h"

#include <functional>

class QObject;
class QWidget;

namespace vls::shell {
struct ShellParts;
}

namespace vls::orders::ui {

class OrdersTab;

void RegisterOrdersTab(vls::shell::ShellParts& parts);

// The orders tab of a main window once its pages are filled; null before.
OrdersTab* FindOrdersTab(QObject* mainWindow);

// What the other tabs ask of the orders tab `tab` (null: no tab yet): its
// current order (0: none), and whether its list is open with rows.
int CurrentOrderOf(OrdersTab* tab);
bool OrderListHasRows(OrdersTab* tab);

// Texture and colour names from the orders tab's catalogue, looked up when
// asked (nothing while the tab is not there).
vls::drawing::FilmLookup OrdersTabFilms(QObject* mainWindow);

// Subsystems whose windows serve the tab's hooks (OpenClientsForm,
// PickClient, ShowClientData, ...) add their set-up from their registration;
// each runs once on the new tab, before its card and list are made.
void AddOrdersTabSetUp(QWidget* mainWindow, std::function<void(OrdersTab&)> setUp);

}  // namespace vls::orders::ui
