#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"

#include "images/artprint.h"
#include "images/loadeddrawing.h"
#include "texts/textids.h"

#include "catalog/datacatalog.h"
#include "editor/cut/cutreloadstage.h"
#include "editor/cut/cutwrites.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuthooks.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/drawingtabhost.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/outlineguard.h"
#include "editor/ui/outlinetools.h"
#include "editor/ui/printdrawingtabs.h"
#include "editor/ui/shapestab.h"
#include "editor/views/multitexture.h"
#include "files/import/ui/registerimport.h"
#include "files/ui/registerfiles.h"
#include "orders/currentorder.h"
#include "orders/orderlookups.h"
#include "orders/ordertabservices.h"
#include "platform/database.h"
#include "platform/schema/ordersteps.h"
#include "shell/placedcommands.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QDebug>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <optional>

namespace vls::editor::ui {

namespace {

// Tab pages of the main window that the drawing's steps open and close, and
// the menu item "Калькуляция", whose command asks the window's property.
void ApplyTabs(QWidget* main, const vls::shell::MainWindowParts& pages, vls::shell::Shell& shell,
               const DrawingTabs& tabs) {
  if (tabs.calcMenu) {
    main->setProperty(vls::shell::CalcMenuAllowedProperty, *tabs.calcMenu);
    shell.Commands.refresh();
  }
  using namespace vls::shell;
  const std::pair<MainPage, const std::optional<bool>*> rules[] = {{PageBaseForm, &tabs.construction},
                                                                   {PageDopForms, &tabs.shapes},
                                                                   {PageMulti, &tabs.multi},
                                                                   {PageSquare, &tabs.cutting},
                                                                   {PageForms, &tabs.mounting},
                                                                   {PagePrint, &tabs.print},
                                                                   {PageCalc, &tabs.calc},
                                                                   {PageSchet, &tabs.invoices}};
  for (const auto& [page, state] : rules)
    if (state->has_value()) pages.setEnabled(pages.tab(page), **state);
}

}  // namespace

EditorTabs& EditorTabsOf(const vls::shell::ShellParts& parts) { return parts.hooks.of<EditorTabs>(); }

ConstructionTab* FindConstructionTab(const vls::shell::ShellParts& parts) { return EditorTabsOf(parts).construction; }
ShapesTab* FindShapesTab(const vls::shell::ShellParts& parts) { return EditorTabsOf(parts).shapes; }
CutTab* FindCutTab(const vls::shell::ShellParts& parts) { return EditorTabsOf(parts).cut; }
MountingTab* FindMountingTab(const vls::shell::ShellParts& parts) { return EditorTabsOf(parts).mounting; }

double& SharedViewZoom(EditorTabs& tabs, const vls::Settings& settings) {
  if (!(tabs.viewZoom > 0)) tabs.viewZoom = settings.Zoom > 0 ? settings.Zoom : 1.0;
  return tabs.viewZoom;
}

const QString& PrintPagesStage() {
  static const QString name = QStringLiteral("printpages");
  return name;
}

void RegisterConstructionTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const vls::shell::MainWindowParts pages = parts.main;
  const std::function<Prompt&()> prompt = parts.prompt;
  EditorTabs* tabs = &EditorTabsOf(parts);
  vls::orders::CurrentOrder* current = parts.currentOrder;
  vls::images::LoadedDrawing* loaded = parts.loadedDrawing;
  const CDataCatalog* catalogue = parts.catalogue;
  const vls::orders::OrderTabServices* services = &parts.hooks.of<vls::orders::OrderTabServices>();
  auto find = [tabs] { return tabs->construction.data(); };

  // The print tab follows every drawing reload after the cut layout, and
  // shares the mirrored view with this tab.
  JoinPrintToConstruction(parts, PrintPagesStage());

  // The CAD drawing import writes into the order this tab shows and adds its
  // button to this tab's tool bar.
  vls::files::ui::OrderFileHooks& files = parts.hooks.of<vls::files::ui::OrderFileHooks>();
  files.drawingOrder = [find]() -> qint64 {
    ConstructionTab* tab = find();
    return tab ? tab->Order() : 0;
  };
  files.storeDrawing = [find](const std::function<bool(qint64 order)>& write) {
    ConstructionTab* tab = find();
    return tab && tab->StoreEdit(write);
  };
  // Measurement texts name vertices as the drawing does at the moment: by
  // letters, or by numbers while this tab's "A/1" button is down.
  parts.hooks.of<vls::files::import::ui::ImportHooks>().numberedVertices = [find] {
    const ConstructionTab* tab = find();
    const QAbstractButton* mode = tab ? tab->ToolButtonLetters : nullptr;
    return mode && mode->isChecked();
  };

  // The tab follows the current order: every order made current, and every
  // change that needs the drawing built again, rebuilds the drawing views.
  // Component and return orders have no drawing: switching the list to them
  // closes the drawing tabs and opens the calculation at once, also when the
  // list they switch to is empty and no order reload follows.
  auto follow = [main, pages, &shell, current](ConstructionTab* tab) {
    QObject::connect(current, &vls::orders::CurrentOrder::changed, tab, [tab](const vls::orders::OrderChange& change) {
      if (change.loaded || change.drawing) tab->LoadOrderDrawing();
    });
    QObject::connect(current, &vls::orders::CurrentOrder::listModeChanged, tab,
                     [main, pages, &shell, tab](bool ceilingList) {
                       // Back on the ceiling orders, the current order's own
                       // steps open the tabs (none while the list is empty).
                       if (ceilingList) {
                         tab->LoadOrderDrawing();
                         return;
                       }
                       DrawingTabs tabs;
                       tabs.construction = tabs.cutting = tabs.mounting = tabs.multi = tabs.print = false;
                       tabs.calcMenu = true;
                       ApplyTabs(main, pages, shell, tabs);
                     });
  };

  const vls::shell::Hooks hooks = parts.hooks;
  auto placed = std::make_shared<vls::shell::PlacedCommands>(
      shell.Commands, [&shell](int number) { return shell.State.TextTable.text(number); });
  shell.DealerLayout.append([placed] { placed->FollowLayout(); });
  parts.windows.registerPage(QStringLiteral("TabBaseForm"), [&shell, main, pages, prompt, follow, hooks, tabs, current,
                                                             loaded, catalogue, services, placed,
                                                             parts](QWidget* page) {
    if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || tabs->construction) return;
    ConstructionHost host;
    // The built drawing is handed to the rest of the program after every
    // reload, and forgotten with the tab.
    host.Reloaded = [tabs, loaded] {
      const ConstructionTab* tab = tabs->construction;
      if (!tab) return;
      const ReloadOutcome& last = tab->LastReload();
      loaded->Built(last.ran ? last.order.id_zakaz : 0, last.ran ? &tabs->construction->Reload().Drawing() : nullptr,
                    last.order.bform);
    };
    host.CurrentOrder = [current]() -> qint64 { return current->Id(); };
    host.OrderLoaded = [current] { return current->Loaded(); };
    host.OrderListHasRows = [current] { return current->ListHasRows(); };
    host.ComponentsMode = [current] { return current->ComponentsMode(); };
    host.TabActive = [pages, page] { return pages.isCurrent(page); };
    host.Order = current;
    host.ReopenOrderList = [current] { current->FollowList(); };
    host.ApplyTabs = [main, pages, &shell](const DrawingTabs& tabs) { ApplyTabs(main, pages, shell, tabs); };
    // The outline of a divided ceiling carries its parts along.
    auto made = std::make_shared<ConstructionTab*>(nullptr);
    OutlineGuard guard;
    guard.db = shell.ADOConnection.get();
    guard.texts = &shell.State.TextTable;
    guard.prompt = prompt;
    guard.session = [&shell] { return ChildSessionOf(shell); };
    guard.films = vls::orders::CatalogueFilms(*catalogue);
    host.WriteOutline = [made, guard](qint64 id, const QString& bform, const std::function<bool()>& write) {
      return *made ? WriteKeepingParts(guard, **made, id, bform, write) : write();
    };
    auto* tab = new ConstructionTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, prompt(), page,
                                    std::move(host));
    *made = tab;
    tab->setParent(main);
    tabs->construction = tab;
    // The commands other subsystems placed on the tab's tool bar.
    placed->Build(*tab->DrawingToolBar, vls::shell::places::DrawingTools);
    loaded->Rebuild = [tab] { tab->LoadOrderDrawing(); };
    QObject::connect(tab, &QObject::destroyed, loaded, [loaded] {
      loaded->Forget();
      loaded->Rebuild = nullptr;
    });

    AddCutLayoutStage(parts, *tab);
    // A divided ceiling's area to pay and weld length follow its part orders
    // at every build, for the card and the calculation, whether or not the
    // multi-texture page is ever shown.
    tab->Reload().Stages().Add(QStringLiteral("partsums"), RankMultiTexture - 2,
                               [&shell, films = vls::orders::CatalogueFilms(*catalogue)](const ReloadContext& c) {
                                 if (!c.build.ran || !c.order.spayk || c.order.fpoint.isEmpty()) return;
                                 vls::editor::StorePartSums(*shell.ADOConnection, c.orderId, c.drawing, c.order.fpoint,
                                                            shell.State.TextTable, films);
                               });
    // The order card's summary follows the figures the cut layout stored; the
    // window's language pass puts the labels' design captions back, so the
    // summary of the order last built is shown again after it.
    struct SummaryOf {
      qint64 orderId = 0;
      bool measured = false;
      // Lines of the element legend when the build brought the views up to
      // date; the additions caption then counts them.
      std::optional<qsizetype> legendLines;
    };
    auto shown = std::make_shared<std::optional<SummaryOf>>();
    auto showSummary = [services, &shell](const SummaryOf& of) {
      vls::editor::cut::CardSummaryOptions options;
      options.decimals = shell.State.Settings.nDigit;
      options.clientDayPerimeter = shell.State.Settings.view_client_p == 1;
      const vls::editor::cut::CardSummary summary = vls::editor::cut::OrderCardSummary(
          *shell.ADOConnection, of.orderId, of.measured, shell.State.TextTable, options);
      QString additions = summary.additions;
      constexpr TextId kTextAdditions = txt::AddIns;  // "Дополнения: "
      if (of.legendLines) additions = shell.State.TextTable.text(kTextAdditions) + QString::number(*of.legendLines);
      // The order card's summary lines, in their order.
      if (services->tab)
        services->tab->ShowSummary(
            {summary.angles, summary.area, summary.perimeter, summary.curves, summary.cutouts, additions});
    };
    tab->Reload().Stages().Add(
        QStringLiteral("cardsummary"), RankCutLayout + 2, [shown, showSummary](const ReloadContext& c) {
          std::optional<qsizetype> legendLines;
          if (!c.build.choosers.elementCountCaption.isEmpty()) legendLines = c.drawing.LegendLines.size();
          *shown = SummaryOf{c.orderId, c.orderListHasRows && (c.steps & OrderSteps::MeasurementsGiven), legendLines};
          showSummary(**shown);
        });
    shell.TextsApplied.append([shown, showSummary, &shell] {
      if (!*shown || !shell.ADOConnection || !shell.ADOConnection->isOpen()) return;
      try {
        showSummary(**shown);
      } catch (const vls::DatabaseError& e) {
        qWarning().noquote() << "card summary:" << e.message();
      }
    });
    // The film cut-off reads the order's texture from the same catalogue.
    tab->Tools().TextureOf = [catalogue](qint64 texture) -> std::optional<TextureWidth> {
      const int at = catalogue->IndexOfFactura(int(texture));
      if (at < 0) return std::nullopt;
      return TextureWidth{catalogue->Factura(at).sfakt, catalogue->Factura(at).kpr};
    };
    follow(tab);
  });

  // The order list opens in the main block and builds its current order
  // through the notice; only a drawing not built that way is built here.
  shell.MainBlock.append([find, current] {
    ConstructionTab* tab = find();
    if (tab && (!tab->LastReload().ran || tab->Order() != current->Id())) tab->LoadOrderDrawing();
  });
  shell.TextsApplied.append([find] {
    if (ConstructionTab* tab = find()) tab->ShowDeviationInLanguage();
  });
  // The grid switched in the settings: the construction tab's grid button
  // toggles its canvas grid and information panel; the cutting and mounting
  // tabs' buttons show the state of their actions.
  shell.GridChosen.append([tabs](bool on) {
    if (ConstructionTab* construction = tabs->construction;
        construction && construction->ToolButtonGrid && construction->ToolButtonGrid->isChecked() != on)
      construction->ToolButtonGrid->click();
    CutTab* cut = tabs->cut;
    MountingTab* mounting = tabs->mounting;
    for (QToolButton* button : {cut ? cut->ToolButtonGrid : nullptr, mounting ? mounting->ToolButtonGrid : nullptr})
      if (button) (button->defaultAction() ? button->defaultAction()->setChecked(on) : button->setChecked(on));
    if (mounting && mounting->EditStep) mounting->EditStep->setVisible(on);
  });
  shell.TabChanged.append([find](int) {
    if (ConstructionTab* tab = find()) tab->RedrawBaseForm();
  });
}

}  // namespace vls::editor::ui
