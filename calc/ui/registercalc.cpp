#include "calc/ui/registercalc.h"

#include "app/shell/shell.h"
#include "app/shell/shellparts.h"
#include "app/shell/windowregistry.h"
#include "calc/ui/calctab.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"

namespace vls::calc::ui {

CalcTab* FindCalcTab(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<CalcTab*>(QStringLiteral("CalcTab")) : nullptr;
}

void RegisterCalcTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;

  // The orders tab recalculates through this tab, and each loaded order is shown.
  auto hookUp = [main] {
    CalcTab* tab = FindCalcTab(main);
    vls::orders::ui::OrdersTab* orders = vls::orders::ui::FindOrdersTab(main);
    if (!tab || !orders) return false;
    orders->Controller().Hooks.RecalcOrderTotals = [tab] { tab->RecalcOrderTotals(); };
    // Hooked up at the page's creation and again in the main block: one connection.
    QObject::connect(&orders->Controller(), &vls::orders::OrdersController::currentOrderLoaded, tab,
                     &CalcTab::RecalcOrderTotals, Qt::UniqueConnection);
    return true;
  };

  parts.windows.registerPage(QStringLiteral("TabCalc"), [&shell, main, hookUp](QWidget* page) {
    if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || FindCalcTab(main)) return;
    auto orders = [main] { return vls::orders::ui::FindOrdersTab(main); };
    CalcHost host;
    host.CurrentOrderId = [orders] {
      auto* t = orders();
      return t ? t->Controller().CurrentOrderId() : 0;
    };
    host.CurrentTitle = [orders] {
      auto* t = orders();
      if (!t) return QString();
      const vls::RowSet& row = t->Controller().TableZakaz();
      if (row.isEmpty()) return QString();
      return row.asString(QStringLiteral("nik")) +
             vls::orders::OrderNumberText(t->Controller().NumberPrefix(), row.asString(QStringLiteral("numzaks")),
                                          row.asString(QStringLiteral("dvers")));
    };
    host.Catalog = [orders]() -> const CDataCatalog& { return orders()->Catalog(); };
    auto* tab = new CalcTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, page, std::move(host));
    (void)tab;
    hookUp();
  });
  shell.MainBlock.append([hookUp] { hookUp(); });
  // Opening the tab shows the current order's estimate as it stands now.
  shell.TabChanged.append([main](int) {
    CalcTab* tab = FindCalcTab(main);
    if (tab && tab->isVisible()) tab->RecalcOrderTotals();
  });
}

}  // namespace vls::calc::ui
