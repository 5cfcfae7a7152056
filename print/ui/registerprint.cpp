#include "print/ui/registerprint.h"

#include "catalog/datacatalog.h"
#include "clients/ui/registerclients.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "orders/orderlistrows.h"
#include "orders/orderlookups.h"
#include "orders/orderscontext.h"
#include "orders/orderstatus.h"
#include "orders/ordertabservices.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "print/cuttingsheet.h"
#include "print/drawingsheet.h"
#include "print/mountingsheet.h"
#include "print/sheetframe.h"
#include "print/ui/reportdialogs.h"
#include "print/ui/tabprint.h"
#include "print/warrantycard.h"
#include "shell/placedcommands.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "texts/textids.h"

#include <QAction>
#include <QDate>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vls::print::ui {

namespace {

constexpr TextId TextPrintPack = txt::PrintingMultiDocuments;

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

namespace {

// The print tab of the running program, once its page made it.
struct PrintTabSlot {
  QPointer<TabPrint> tab;
};

}  // namespace

TabPrint* FindTabPrint(const vls::shell::ShellParts& parts) { return parts.hooks.of<PrintTabSlot>().tab; }

TabPrint* FilledTabPrint(const vls::shell::ShellParts& parts) {
  if (TabPrint* tab = FindTabPrint(parts)) return tab;
  parts.main.filledTab(vls::shell::PagePrint);
  return FindTabPrint(parts);
}

bool TabPrintAvailable(const vls::shell::ShellParts& parts) {
  return FindTabPrint(parts) || parts.main.waits(vls::shell::PagePrint);
}

void PrintUserCode(const vls::shell::ShellParts& parts, int idMan) {
  if (TabPrint* tab = FilledTabPrint(parts)) tab->PrintUserCode(idMan);
}

void RegisterPrintTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const vls::shell::MainWindowParts pages = parts.main;
  const std::function<Prompt&()> prompt = parts.prompt;
  vls::orders::CurrentOrder* current = parts.currentOrder;
  vls::images::LoadedDrawing* drawing = parts.loadedDrawing;
  const CDataCatalog* catalogue = parts.catalogue;
  const vls::orders::OrderTabServices* list = &parts.hooks.of<vls::orders::OrderTabServices>();
  // The staff windows print a user's badge through this tab.
  const vls::shell::ShellParts* running = &parts;
  parts.hooks.of<vls::clients::ui::ClientsHooks>().printBadge = [running](int idMan) {
    PrintUserCode(*running, idMan);
  };

  // Every drawing reload hands the order to the print tab after the cut
  // layout; a tab made after a reload takes that reload's order at once.
  const vls::shell::Hooks hooks = parts.hooks;
  auto hookUp = [running, hooks] {
    TabPrint* tab = FindTabPrint(*running);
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

  auto placed = std::make_shared<vls::shell::PlacedCommands>(
      shell.Commands, [&shell](int number) { return shell.State.TextTable.text(number); });
  parts.windows.registerPage(
      QStringLiteral("TabPrint"),
      [&shell, main, pages, prompt, current, drawing, catalogue, list, finish, hooks, running, placed](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen()) return;
        // A first making that failed half-way (a database error while the
        // first sheet was shown) left the tab made: it is finished now.
        if (TabPrint* made = FindTabPrint(*running)) {
          finish(*made);
          return;
        }
        PrintHost host;
        host.MirrorChanged = [hooks](bool on) {
          if (const PrintHooks& h = hooks.of<PrintHooks>(); h.setMirror) h.setMirror(on);
        };
        host.CurrentOrder = [current]() -> qint64 { return current->Id(); };
        host.OrderListHasRows = [current] { return current->ListHasRows(); };
        host.OrderRow = [current]() -> const vls::RowSet* { return current->Attached() ? &current->Row() : nullptr; };
        host.OrderNumber = [current]() -> QString {
          return current->Id() > 0 ? current->ListRow().Verszak : QString();
        };
        host.OrderClient = [current]() -> QString {
          return current->Id() > 0 ? current->ListRow().clientName : QString();
        };
        host.LoadOrderDrawing = [hooks] {
          if (const PrintHooks& h = hooks.of<PrintHooks>(); h.loadOrderDrawing) h.loadOrderDrawing();
        };
        host.Order = current;
        host.TabActive = [pages, page] { return pages.isCurrent(page); };
        host.Cut = [hooks]() -> const vls::cut::CutStageResult* {
          const PrintHooks& h = hooks.of<PrintHooks>();
          return h.cut ? h.cut() : nullptr;
        };
        host.SeamCaption = [hooks](const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing) {
          const PrintHooks& h = hooks.of<PrintHooks>();
          return h.seamCaption ? h.seamCaption(cut, drawing) : QString();
        };
        // Inside the print's action on the order: a failure throws and
        // undoes the printed mark with it.
        host.MoveToProduction = [list, &shell](qint64 id) {
          if (!list->tab) return false;
          const std::optional<vls::orders::zakaz_lstate> entry =
              vls::orders::OrderStore(*shell.ADOConnection).PendingStatus(id, 3);
          return entry && list->tab->RunStatusStep(*entry);
        };
        host.ChosenOrders = [list]() {
          QList<qint64> out;
          if (list->tab)
            for (int id : list->tab->ChosenOrders()) out << id;
          return out;
        };
        host.LocateOrder = [current](qint64 id) { return current->Id() == id || current->Open(int(id)); };
        host.ShowStatus = [main](const QString& text) {
          if (auto* window = qobject_cast<QMainWindow*>(main); window && window->statusBar())
            window->statusBar()->showMessage(text, 10000);
        };
        host.Today = [current] { return current->Context() ? current->Context()->today() : QDate::currentDate(); };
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
        host.Films = [catalogue] { return vls::orders::CatalogueFilms(*catalogue); };
        host.Pictures = [drawing](qint64 orderId) { return drawing->PicturesOf(orderId); };
        host.KeepPaintedArea = [drawing](qint64 orderId, double area) { drawing->KeepPaintedArea(orderId, area); };
        host.PartsGrid = [hooks] {
          const PrintHooks& h = hooks.of<PrintHooks>();
          return h.partsGrid ? h.partsGrid() : QList<QStringList>();
        };
        auto* tab = new TabPrint(*shell.ADOConnection, shell.State.Settings, shell.Store.get(), shell.State.TextTable,
                                 prompt(), shell.State.DataFolder, page, std::move(host));
        tab->setParent(main);
        running->hooks.of<PrintTabSlot>().tab = tab;
        // The commands other subsystems placed on the working drawing's page,
        // in the row of its options.
        if (auto* rows = tab->TabRabRis ? qobject_cast<QVBoxLayout*>(tab->TabRabRis->layout()) : nullptr;
            rows && rows->count() > 0)
          if (auto* row = qobject_cast<QHBoxLayout*>(rows->itemAt(0)->layout()))
            placed->Build(*row, tab->TabRabRis, vls::shell::places::PrintDrawingPage);
        finish(*tab);
      },
      vls::shell::PageFill::WhenShown);

  parts.windows.registerWindow(QStringLiteral("TFormAzak"), [&shell](QWidget* owner) -> QWidget* {
    return new TFormAzak(shell.State.TextTable, owner);
  });

  // The order list's popup prints the packs of the chosen orders, through the
  // print tab (made at the first such print when not opened yet).
  shell.Commands.setHandler(
      cmd::PrintPack,
      [running] {
        if (TabPrint* tab = FilledTabPrint(*running)) tab->Menu_print_packClick();
      },
      [running] { return TabPrintAvailable(*running); });
  shell.Commands.place(
      {.place = vls::shell::places::OrderListMenu, .command = cmd::PrintPack, .textNumber = TextPrintPack});
  // Entering the print tab reloads the drawing, which repaints the page shown.
  shell.TabChanged.append([running, pages, hooks](int) {
    TabPrint* tab = FindTabPrint(*running);
    if (!tab || !pages.isCurrent(vls::shell::PagePrint)) return;
    const PrintHooks& h = hooks.of<PrintHooks>();
    if (!h.loadOrderDrawing || !h.loadOrderDrawing()) tab->RefreshPrintViews();
  });
}

}  // namespace vls::print::ui
