#include "print/ui/registerprint.h"

#include "catalog/datacatalog.h"
#include "clients/ui/registerclients.h"
#include "orders/orderlistrows.h"
#include "orders/orderrecords.h"
#include "orders/orderstatus.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "print/cuttingsheet.h"
#include "print/drawingsheet.h"
#include "print/mountingsheet.h"
#include "print/sheetframe.h"
#include "print/ui/reportdialogs.h"
#include "print/ui/tabprint.h"
#include "print/warrantycard.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>

namespace vls::print::ui {

namespace {

constexpr int TextPrintPack = 1337;

// The sheets this program paints, each from what the tab gathers for it.
void RegisterSheetPainters(TabPrint& tab, const vls::TextTable& texts) {
  TabPrint* t = &tab;
  const vls::TextTable* x = &texts;
  tab.Painters().Register(SheetKind::Fax, [t, x](SheetPage& page) { DrawFaxSheet(page, t->SheetDataFor(ParFax), *x); });
  tab.Painters().Register(SheetKind::Picture,
                          [t, x](SheetPage& page) { DrawDrawingSheet(page, t->SheetDataFor(ParPicture), *x); });
  // The working drawing's and the coordinates' pages have no drawing of their
  // own: white sheets, shown, paged and printed as such.
  tab.Painters().Register(SheetKind::WorkingDrawing, [](SheetPage&) {});
  tab.Painters().Register(SheetKind::Coordinates, [](SheetPage&) {});
  // The panels page carries the workshop's cutting sheet.
  tab.Painters().Register(SheetKind::Panels,
                          [t, x](SheetPage& page) { DrawCuttingSheet(page, t->SheetDataFor(ParPanels), *x); });
  tab.Painters().Register(SheetKind::Warranty,
                          [t, x](SheetPage& page) { DrawWarrantySheet(page, t->WarrantyData(), *x); });
  // The mounting sheet shows what is painted of it; printing and export wait
  // until every element kind has its painter (TabPrint::Printable).
  tab.Painters().Register(SheetKind::Mounting,
                          [t, x](SheetPage& page) { DrawMountingSheet(page, t->MountingData(), *x); });
  tab.PaintersChanged();
}

}  // namespace

TabPrint* FilledTabPrint(const vls::shell::MainWindowParts& pages, QObject* mainWindow) {
  if (TabPrint* tab = FindTabPrint(mainWindow)) return tab;
  pages.filledTab(vls::shell::PagePrint);
  return FindTabPrint(mainWindow);
}

bool TabPrintAvailable(const vls::shell::MainWindowParts& pages, QObject* mainWindow) {
  return FindTabPrint(mainWindow) || pages.waits(vls::shell::PagePrint);
}

void PrintUserCode(const vls::shell::MainWindowParts& pages, QObject* mainWindow, int idMan) {
  if (TabPrint* tab = FilledTabPrint(pages, mainWindow)) tab->PrintUserCode(idMan);
}

void RegisterPrintTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const vls::shell::MainWindowParts pages = parts.main;
  const std::function<Prompt&()> prompt = parts.prompt;
  auto orders = [main] { return vls::orders::ui::FindOrdersTab(main); };
  // The staff windows print a user's badge through this tab.
  parts.hooks.of<vls::clients::ui::ClientsHooks>().printBadge = [pages, main](int idMan) {
    PrintUserCode(pages, main, idMan);
  };

  // Every drawing reload hands the order to the print tab after the cut
  // layout; a tab made after a reload takes that reload's order at once.
  const vls::shell::Hooks hooks = parts.hooks;
  auto hookUp = [main, hooks] {
    TabPrint* tab = FindTabPrint(main);
    const PrintHooks& drawingTabs = hooks.of<PrintHooks>();
    return tab && drawingTabs.followReloads && drawingTabs.followReloads(*tab);
  };

  // What a tab needs besides its controls, in an order that a failure cannot
  // cut short: its queue prints and it follows the reloads from the moment it
  // is made (after the start), then its painters show the current sheet,
  // which reads the database. Each step may run again.
  auto finish = [hookUp, &shell](TabPrint& tab) {
    tab.Queue().Start();
    hookUp();
    RegisterSheetPainters(tab, shell.State.TextTable);
  };

  parts.windows.registerPage(
      QStringLiteral("TabPrint"),
      [&shell, main, pages, prompt, orders, finish, hooks](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen()) return;
        // A first making that failed half-way (a database error while the
        // first sheet was shown) left the tab made: it is finished now.
        if (TabPrint* made = FindTabPrint(main)) {
          finish(*made);
          return;
        }
        PrintHost host;
        host.MirrorChanged = [hooks](bool on) {
          if (const PrintHooks& h = hooks.of<PrintHooks>(); h.setMirror) h.setMirror(on);
        };
        host.CurrentOrder = [orders]() -> qint64 { return vls::orders::ui::CurrentOrderOf(orders()); };
        host.OrderListHasRows = [orders] { return vls::orders::ui::OrderListHasRows(orders()); };
        host.OrderRow = [orders]() -> const vls::RowSet* {
          auto* t = orders();
          return t ? &t->Controller().TableZakaz() : nullptr;
        };
        host.OrderNumber = [orders]() -> QString {
          auto* t = orders();
          if (!t || t->Controller().CurrentRow() < 0) return {};
          return t->Controller().Rows().At(t->Controller().CurrentRow()).Verszak;
        };
        host.OrderClient = [orders]() -> QString {
          auto* t = orders();
          if (!t) return {};
          COrdersContainer& records = t->Controller().Rows().Records();
          const int at = records.IndexOf(int(t->Controller().CurrentOrderId()));
          return at >= 0 ? records.At(at).clientName : QString();
        };
        host.LoadOrderDrawing = [hooks] {
          if (const PrintHooks& h = hooks.of<PrintHooks>(); h.loadOrderDrawing) h.loadOrderDrawing();
        };
        host.OrderRowChanged = [orders] {
          if (auto* t = orders()) t->Run([t] { t->Controller().ReloadCurrentOrder(false); });
        };
        host.ReopenOrderList = [orders] {
          if (auto* t = orders()) t->Run([t] { t->Controller().ReloadOrderListKeepPosition(); });
        };
        host.TabActive = [pages, page] { return pages.isCurrent(page); };
        host.Cut = [hooks]() -> const vls::cut::CutStageResult* {
          const PrintHooks& h = hooks.of<PrintHooks>();
          return h.cut ? h.cut() : nullptr;
        };
        host.SeamCaption = [hooks](const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing) {
          const PrintHooks& h = hooks.of<PrintHooks>();
          return h.seamCaption ? h.seamCaption(cut, drawing) : QString();
        };
        host.MoveToProduction = [orders, &shell](qint64 id) {
          auto* t = orders();
          if (!t) return;
          t->Run([&] {
            vls::orders::OrderStatusStep& step = t->StatusStep();
            const std::optional<vls::orders::zakaz_lstate> entry =
                vls::orders::OrderStore(*shell.ADOConnection).PendingStatus(id, 3);
            if (!entry) return;
            step.PendingStatusList = {*entry};
            step.Run();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct RestoreCursor {
              ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
            } restore;
            t->Controller().ReloadOrderListKeepPosition();
          });
        };
        host.ChosenOrders = [orders]() {
          QList<qint64> out;
          auto* t = orders();
          if (!t) return out;
          QList<int> rows;
          if (auto* panel = t->ListWidget(); panel && panel->GridOrders->selectionModel())
            for (const QModelIndex& index : panel->GridOrders->selectionModel()->selectedRows()) rows << index.row();
          for (int id : t->Controller().ChosenOrders(rows)) out << id;
          return out;
        };
        host.LocateOrder = [orders](qint64 id) {
          auto* t = orders();
          if (!t) return false;
          const int row = t->Controller().Rows().RowOf(int(id));
          if (row < 0) return false;
          t->Controller().SetCurrentRow(row);
          return true;
        };
        host.ShowStatus = [main](const QString& text) {
          if (auto* window = qobject_cast<QMainWindow*>(main); window && window->statusBar())
            window->statusBar()->showMessage(text, 10000);
        };
        host.Today = [orders] {
          auto* t = orders();
          return t ? t->Context().today() : QDate::currentDate();
        };
        host.StorePendingNotes = [hooks] {
          if (const PrintHooks& h = hooks.of<PrintHooks>(); h.storePendingNotes) h.storePendingNotes();
        };
        host.MountGridOn = [hooks] {
          const PrintHooks& h = hooks.of<PrintHooks>();
          return h.mountGridOn && h.mountGridOn();
        };
        host.MountGridStep = [hooks] {
          const PrintHooks& h = hooks.of<PrintHooks>();
          return h.mountGridStep ? h.mountGridStep() : QString();
        };
        host.Films = [main] { return vls::orders::ui::OrdersTabFilms(main); };
        host.PartsGrid = [hooks] {
          const PrintHooks& h = hooks.of<PrintHooks>();
          return h.partsGrid ? h.partsGrid() : QList<QStringList>();
        };
        auto* tab = new TabPrint(*shell.ADOConnection, shell.State.Settings, shell.Store.get(), shell.State.TextTable,
                                 prompt(), shell.State.DataFolder, page, std::move(host));
        tab->setParent(main);
        finish(*tab);
      },
      vls::shell::PageFill::WhenShown);

  parts.windows.registerWindow(QStringLiteral("TFormAzak"), [&shell](QWidget* owner) -> QWidget* {
    return new TFormAzak(shell.State.TextTable, owner);
  });

  // The order list's popup prints the packs of the chosen orders, through the
  // print tab (made at the first such print when not opened yet).
  shell.MainBlock.append([main, pages, orders, &shell] {
    auto* t = orders();
    if (!TabPrintAvailable(pages, main) || !t || !t->ListWidget() ||
        t->ListWidget()->PopupMenuGrid->findChild<QAction*>(QStringLiteral("Menu_print_pack")))
      return;
    QAction* pack =
        t->ListWidget()->PopupMenuGrid->addAction(shell.State.TextTable.text(TextPrintPack), t, [main, pages] {
          if (TabPrint* tab = FilledTabPrint(pages, main)) tab->Menu_print_packClick();
        });
    pack->setObjectName(QStringLiteral("Menu_print_pack"));
  });
  // Entering the print tab reloads the drawing, which repaints the page shown.
  shell.TabChanged.append([main, pages, hooks](int) {
    TabPrint* tab = FindTabPrint(main);
    if (!tab || !pages.isCurrent(vls::shell::PagePrint)) return;
    const PrintHooks& h = hooks.of<PrintHooks>();
    if (!h.loadOrderDrawing || !h.loadOrderDrawing()) tab->RefreshPrintViews();
  });
}

}  // namespace vls::print::ui
