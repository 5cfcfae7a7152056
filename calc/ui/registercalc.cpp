#include "calc/ui/registercalc.h"

#include "images/artprint.h"

#include "calc/ui/calctab.h"
#include "calc/ui/dlgcalczagr.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/ui/widgetanchor.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QCheckBox>

namespace vls::calc::ui {

CalcTab* FindCalcTab(QObject* mainWindow) { return vls::ui::AnchoredWidgetOf<CalcTab>(mainWindow); }

CalcTab* FilledCalcTab(const vls::shell::MainWindowParts& pages, QObject* mainWindow) {
  if (CalcTab* tab = FindCalcTab(mainWindow)) return tab;
  pages.filledTab(vls::shell::PageCalc);
  return FindCalcTab(mainWindow);
}

bool CalcTabAvailable(const vls::shell::MainWindowParts& pages, QObject* mainWindow) {
  return FindCalcTab(mainWindow) || pages.waits(vls::shell::PageCalc);
}

DrawingExtras LoadedDrawingExtras(QObject* mainWindow, const CalcHooks& hooks, int orderId) {
  DrawingExtras extras;
  auto* orders = vls::orders::ui::FindOrdersTab(mainWindow);
  if (orderId <= 0 || !orders || orders->Controller().CurrentOrderId() != orderId) return extras;
  // The built drawing, when it is this order's: its contours (the tiled walls
  // are measured on them) and the walls its level transitions replace.
  if (hooks.builtDrawing) hooks.builtDrawing(orderId, extras);
  // The art-print areas and Apply strips the shapes view gathered for this order.
  const vls::images::CollectedPictures& pictures = vls::images::LastCollectedPictures();
  if (pictures.order != 0 && pictures.order == orderId) {
    extras.artPrintAreas = pictures.photoElementAreas;
    extras.artPrintElements = pictures.photoElementNumbers;
    for (const vls::images::ApplyEntry& a : pictures.applyList)
      extras.applyPictures.append({a.id_server, a.kl, a.length});
  }
  return extras;
}

void RegisterCalcTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;

  const vls::shell::MainWindowParts pages = parts.main;
  // Each loaded order is shown on the tab once it exists.
  auto hookUp = [main] {
    CalcTab* tab = FindCalcTab(main);
    vls::orders::ui::OrdersTab* orders = vls::orders::ui::FindOrdersTab(main);
    if (!tab || !orders) return false;
    // Hooked up at the page's creation and again in the main block: one connection.
    QObject::connect(&orders->Controller(), &vls::orders::OrdersController::currentOrderLoaded, tab,
                     &CalcTab::OrderLoaded, Qt::UniqueConnection);
    return true;
  };
  // The orders tab recalculates the order totals through this tab, also
  // before the user has opened it: the page is then filled for it.
  auto hookOrders = [main, pages] {
    vls::orders::ui::OrdersTab* orders = vls::orders::ui::FindOrdersTab(main);
    if (!orders) return;
    orders->Controller().Hooks.RecalcOrderTotals = [main, pages] {
      if (CalcTab* tab = FilledCalcTab(pages, main)) tab->RecalcOrderTotals();
    };
  };

  const CalcHooks* hooks = &parts.hooks.of<CalcHooks>();
  parts.windows.registerPage(
      QStringLiteral("TabCalc"),
      [&shell, main, hookUp, hooks, prompt = parts.prompt](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || FindCalcTab(main)) return;
        auto orders = [main] { return vls::orders::ui::FindOrdersTab(main); };
        CalcHost host;
        host.CurrentOrderId = [orders] { return vls::orders::ui::CurrentOrderOf(orders()); };
        host.CurrentNumberText = [orders] {
          auto* t = orders();
          if (!t) return QString();
          const vls::RowSet& row = t->Controller().TableZakaz();
          if (row.isEmpty()) return QString();
          return vls::orders::OrderNumberText(t->Controller().NumberPrefix(), row.asString(QStringLiteral("numzaks")),
                                              row.asString(QStringLiteral("dvers")));
        };
        host.CurrentTitle = [orders, number = host.CurrentNumberText] {
          auto* t = orders();
          if (!t || t->Controller().TableZakaz().isEmpty()) return QString();
          return t->Controller().TableZakaz().asString(QStringLiteral("nik")) + number();
        };
        host.Catalog = [orders]() -> const CDataCatalog& { return orders()->Catalog(); };
        host.ReturnMode = [orders] {
          auto* t = orders();
          return t && t->ListWidget() && t->ListWidget()->CheckBackCompl &&
                 t->ListWidget()->CheckBackCompl->isChecked();
        };
        host.Drawing = [main, hooks, current = host.CurrentOrderId] {
          return LoadedDrawingExtras(main, *hooks, current());
        };
        host.LevelTransitionLength = [main, hooks, current = host.CurrentOrderId] {
          return LoadedDrawingExtras(main, *hooks, current()).levelTransitionCm;
        };
        host.PhotoLabels = [orders, &shell]() -> std::pair<QString, QString> {
          const vls::images::CollectedPictures& pictures = vls::images::LastCollectedPictures();
          auto* t = orders();
          if (!t || pictures.order == 0 || pictures.order != t->Controller().CurrentOrderId()) return {};
          return vls::images::PhotoLabels(shell.State.TextTable.text(1260), pictures.photoArea,
                                          pictures.photoPaintArea);
        };
        host.ArtPrintAreas = [orders]() -> QList<double> {
          const vls::images::CollectedPictures& pictures = vls::images::LastCollectedPictures();
          auto* t = orders();
          if (!t || pictures.order == 0 || pictures.order != t->Controller().CurrentOrderId()) return {};
          return pictures.photoElementAreas;
        };
        const auto currentOrder = host.CurrentOrderId;
        auto* tab = new CalcTab(*shell.ADOConnection, shell.State, shell.Store.get(), prompt(), page, std::move(host));
        vls::ui::AnchorWidget(main, tab);
        hookUp();
        // Made at its first showing: the order loaded before is this tab's too.
        if (currentOrder() > 0) tab->OrderLoaded();
      },
      vls::shell::PageFill::WhenShown);
  parts.windows.registerWindow(QStringLiteral("TZagrCalc"),
                               [&shell](QWidget* owner) { return new TZagrCalc(shell.State.TextTable, owner); });
  shell.MainBlock.append([hookUp, hookOrders] {
    hookUp();
    hookOrders();
  });
  // Opening the tab shows the current order's estimate as it stands now.
  shell.TabChanged.append([main](int) {
    CalcTab* tab = FindCalcTab(main);
    if (tab && tab->isVisible()) tab->RecalcOrderTotals();
  });
}

}  // namespace vls::calc::ui
