#pragma once
// The names of the tool bars, button rows and pop-up menus of the main
// window's tabs where other subsystems place their commands
// (CommandRegistry::place). The tab that owns each makes the placed controls.

#include <QString>

namespace vls::shell::places {

// The order list's pop-up menu.
inline const QString OrderListMenu = QStringLiteral("PopupMenu2");
// The order list's row of tool buttons (filter, refresh, new order, add sheet).
inline const QString OrderListTools = QStringLiteral("OrderListTools");
// The order card's tool bar.
inline const QString OrderCardTools = QStringLiteral("ToolBarOrders");
// The construction tab's tool bar.
inline const QString DrawingTools = QStringLiteral("DrawingToolBar");
// The calculation tab's tool bar, and its own controls the placed commands
// go beside: the separator ahead of the price level and "Удалить позицию".
inline const QString CalcTools = QStringLiteral("ToolBarCalc");
inline const QString CalcToolsAnchor = QStringLiteral("CommandAnchor");
inline const QString CalcToolsDeleteItem = QStringLiteral("DeleteClientButton");
// The print tab's page of the working drawing.
inline const QString PrintDrawingPage = QStringLiteral("TabRabRis");

}  // namespace vls::shell::places
