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
#include "print/productionstep.h"
#include "print/cuttingsheet.h"
#include "print/drawingsheet.h"
#include "print/mountingsheet.h"
#include "print/sheetframe.h"
#include "print/ui/reportdialogs.h"
#include "print/ui/tabprint.h"
#include "print/warrantycard.h"
#include "shell/placedcommands.h"
#include "shell/places.h"
#include "shell/commandtable.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "print/textids.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPointer>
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

// The print tab of the running program, once its page made it.
struct PrintTabSlot {
  QPointer<TabPrint> tab;
};

// The drawing tabs, while their subsystem is part of the program; null else.
PrintDrawingTabs* DrawingTabs(const vls::shell::ShellParts& parts) {
  return parts.hooks.of<PrintHooks>().drawingTabs.get();
}

// The print tab's host in the running program: the current order and its
// list, the drawing tabs, the built drawing and the main window.
class MainWindowPrintHost final : public PrintHost {
 public:
  MainWindowPrintHost(const vls::shell::ShellParts& parts, QWidget* page)
      : m_parts(parts),
        m_current(*parts.currentOrder),
        m_drawing(*parts.loadedDrawing),
        m_catalogue(*parts.catalogue),
        m_list(parts.hooks.of<vls::orders::OrderTabServices>()),
        m_page(page) {}

  qint64 CurrentOrder() const override { return m_current.Id(); }
  bool OrderListHasRows() const override { return m_current.ListHasRows(); }
  const vls::RowSet* OrderRow() const override { return m_current.Attached() ? &m_current.Row() : nullptr; }
  QString OrderNumber() const override { return m_current.Id() > 0 ? m_current.ListRow().Verszak : QString(); }
  QString OrderClient() const override { return m_current.Id() > 0 ? m_current.ListRow().clientName : QString(); }
  void LoadOrderDrawing() override {
    if (PrintDrawingTabs* tabs = DrawingTabs(m_parts)) tabs->LoadOrderDrawing();
  }
  vls::orders::CurrentOrder& Order() const override { return m_current; }
  bool TabActive() const override { return m_parts.main.isCurrent(m_page); }
  const vls::cut::CutStageResult* Cut() const override {
    const PrintDrawingTabs* tabs = DrawingTabs(m_parts);
    return tabs ? tabs->Cut() : nullptr;
  }
  QString SeamCaption(const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing) const override {
    const PrintDrawingTabs* tabs = DrawingTabs(m_parts);
    return tabs ? tabs->SeamCaption(cut, drawing) : QString();
  }
  // Inside the print's action on the order: a failure throws and undoes the
  // printed mark with it.
  bool MoveToProduction(qint64 idZakaz) override {
    if (!m_list.tab) return false;
    const std::optional<vls::orders::zakaz_lstate> entry =
        vls::print::ProductionStepOf(*m_parts.shell.ADOConnection, idZakaz);
    return entry && m_list.tab->RunStatusStep(*entry);
  }
  QList<qint64> ChosenOrders() const override {
    QList<qint64> out;
    if (m_list.tab)
      for (int id : m_list.tab->ChosenOrders()) out << id;
    return out;
  }
  bool LocateOrder(qint64 idZakaz) override { return m_current.Id() == idZakaz || m_current.Open(int(idZakaz)); }
  void ShowStatus(const QString& text) override { m_parts.main.showAboutOrder(text); }
  QDate Today() const override { return m_current.Context() ? m_current.Context()->today() : QDate::currentDate(); }
  void MirrorChanged(bool on) override {
    if (PrintDrawingTabs* tabs = DrawingTabs(m_parts)) tabs->SetMirror(on);
  }
  void StorePendingNotes() override {
    if (PrintDrawingTabs* tabs = DrawingTabs(m_parts)) tabs->StorePendingNotes();
  }
  bool MountGridOn() const override {
    const PrintDrawingTabs* tabs = DrawingTabs(m_parts);
    return tabs && tabs->MountGridOn();
  }
  QString MountGridStep() const override {
    const PrintDrawingTabs* tabs = DrawingTabs(m_parts);
    return tabs ? tabs->MountGridStep() : QString();
  }
  vls::drawing::FilmLookup Films() const override { return vls::orders::CatalogueFilms(m_catalogue); }
  QList<QStringList> PartsGrid() override {
    PrintDrawingTabs* tabs = DrawingTabs(m_parts);
    return tabs ? tabs->PartsGrid() : QList<QStringList>();
  }
  const vls::images::CollectedPictures* Pictures(qint64 orderId) const override {
    return m_drawing.PicturesOf(orderId);
  }
  void KeepPaintedArea(qint64 orderId, double area) override { m_drawing.KeepPaintedArea(orderId, area); }

 private:
  const vls::shell::ShellParts& m_parts;
  vls::orders::CurrentOrder& m_current;
  vls::images::LoadedDrawing& m_drawing;
  const CDataCatalog& m_catalogue;
  const vls::orders::OrderTabServices& m_list;
  QWidget* m_page;
};

// Every drawing reload hands the order to the print tab after the cut
// layout; a tab made after a reload takes that reload's order at once.
bool FollowReloads(const vls::shell::ShellParts& parts) {
  TabPrint* tab = FindTabPrint(parts);
  PrintDrawingTabs* tabs = DrawingTabs(parts);
  return tab && tabs && tabs->FollowReloads(*tab);
}

// What a tab needs besides its controls, in an order that a failure cannot
// cut short: its queue prints and it follows the reloads from the moment it
// is made (after the start), then its painters show the current sheet,
// which reads the database. Each step may run again.
void FinishTab(const vls::shell::ShellParts& parts, TabPrint& tab) {
  tab.Queue().Start();
  FollowReloads(parts);
  RegisterSheetPainters(tab, parts.shell.State.TextTable);
}

// The commands other subsystems placed on the working drawing's page, in the
// row of its options.
void BuildPlacedCommands(TabPrint& tab, vls::shell::PlacedCommands& placed) {
  if (auto* rows = tab.TabRabRis ? qobject_cast<QVBoxLayout*>(tab.TabRabRis->layout()) : nullptr;
      rows && rows->count() > 0)
    if (auto* row = qobject_cast<QHBoxLayout*>(rows->itemAt(0)->layout()))
      placed.Build(*row, tab.TabRabRis, vls::shell::places::PrintDrawingPage);
}

// Fills the page "TabPrint" once the database is open.
void FillPrintPage(const vls::shell::ShellParts& parts, vls::shell::PlacedCommands& placed, QWidget* page) {
  vls::shell::Shell& shell = parts.shell;
  if (!shell.DatabaseOpen()) return;
  // A first making that failed half-way (a database error while the first
  // sheet was shown) left the tab made: it is finished now.
  if (TabPrint* made = FindTabPrint(parts)) {
    FinishTab(parts, *made);
    return;
  }
  auto* tab =
      new TabPrint(*shell.ADOConnection, shell.State.Settings, shell.Store.get(), shell.State.TextTable, parts.prompt(),
                   shell.State.DataFolder, page, std::make_unique<MainWindowPrintHost>(parts, page));
  tab->setParent(parts.mainWindow);
  parts.hooks.of<PrintTabSlot>().tab = tab;
  BuildPlacedCommands(*tab, placed);
  FinishTab(parts, *tab);
}

// Entering the print tab reloads the drawing, which repaints the page shown.
void ReloadOnEntering(const vls::shell::ShellParts& parts) {
  TabPrint* tab = FindTabPrint(parts);
  if (!tab || !parts.main.isCurrent(vls::shell::PagePrint)) return;
  PrintDrawingTabs* tabs = DrawingTabs(parts);
  if (!tabs || !tabs->LoadOrderDrawing()) tab->RefreshPrintViews();
}

// What the print commands need of the running program.
struct PrintEnv {
  const vls::shell::ShellParts& parts;
};

// The order list's popup prints the packs of the chosen orders, through the
// print tab (made at the first such print when not opened yet).
void PrintPacksOfChosen(PrintEnv& env) {
  if (TabPrint* tab = FilledTabPrint(env.parts)) tab->Menu_print_packClick();
}
bool CanPrintPacks(PrintEnv& env) { return TabPrintAvailable(env.parts); }

const vls::shell::CommandRow<PrintEnv> PrintCommands[] = {
    {cmd::PrintPack, &PrintPacksOfChosen, &CanPrintPacks},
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
  const vls::shell::ShellParts* running = &parts;
  // The staff windows print a user's badge through this tab.
  parts.hooks.of<vls::clients::ui::ClientsHooks>().printBadge = [running](int idMan) {
    PrintUserCode(*running, idMan);
  };

  auto placed = std::make_shared<vls::shell::PlacedCommands>(
      shell.Commands, [&shell](vls::TextId number) { return shell.State.TextTable.text(number); });
  parts.windows.registerPage(
      QStringLiteral("TabPrint"), [running, placed](QWidget* page) { FillPrintPage(*running, *placed, page); },
      vls::shell::PageFill::WhenShown);

  parts.windows.registerWindow(QStringLiteral("TFormAzak"), [&shell](QWidget* owner) -> QWidget* {
    return new TFormAzak(shell.State.TextTable, owner);
  });

  vls::shell::AttachCommands(shell.Commands, std::make_shared<PrintEnv>(PrintEnv{parts}), PrintCommands);
  shell.Commands.place({.place = vls::shell::places::OrderListMenu, .command = cmd::PrintPack, .text = TextPrintPack});
  shell.TabChanged.append([running](int) { ReloadOnEntering(*running); });
}

}  // namespace vls::print::ui
