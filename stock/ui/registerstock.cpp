#include "stock/ui/registerstock.h"

#include "orders/ui/ordercard.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "stock/stockcheck.h"

#include <QComboBox>

namespace vls::stock::ui {

void RegisterStockCheck(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  shell.MainBlock.append([&shell, main] {
    vls::orders::ui::OrdersTab* orders = vls::orders::ui::FindOrdersTab(main);
    if (!orders || !shell.ADOConnection) return;
    orders->StatusStep().Hooks.AllocateStockBatches = [&shell, orders](int orderId) {
      StockCheckContext context;
      context.catalog = &orders->Catalog();
      context.unknownFilm = shell.text(2943);
      context.harpoon = shell.text(191);
      context.notSet = shell.text(2944);
      // The harpoon kinds as the order card lists them.
      vls::orders::ui::TOrderCard* card = orders->CardWidget();
      if (QComboBox* box = card ? card->ComboBoxHarpoon : nullptr)
        for (int i = 0; i < box->count() && i < 2; ++i) context.harpoonKindNames << box->itemText(i);
      return StockCheck(*shell.ADOConnection).LackingStock(orderId, context);
    };
    orders->StatusStep().Hooks.Text = [&shell](int number) { return shell.text(number); };
  });
}

}  // namespace vls::stock::ui
