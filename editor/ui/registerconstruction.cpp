#include "editor/ui/registerconstruction.h"

#include "images/artprint.h"

#include "calc/ui/registercalc.h"
#include "catalog/datacatalog.h"
#include "editor/cut/cutreloadstage.h"
#include "editor/cut/cutwrites.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuthooks.h"
#include "editor/ui/drawingtabhost.h"
#include "editor/ui/outlineguard.h"
#include "editor/ui/outlinetools.h"
#include "editor/views/multitexture.h"
#include "files/import/ui/registerimport.h"
#include "files/ui/registerfiles.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/schema/ordersteps.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QCheckBox>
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

ConstructionTab* FindConstructionTab(QObject* mainWindow) {
  return mainWindow
             ? mainWindow->findChild<ConstructionTab*>(QStringLiteral("ConstructionTab"), Qt::FindDirectChildrenOnly)
             : nullptr;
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

  // The print tab follows every drawing reload after the cut layout, and
  // shares the mirrored view with this tab.
  vls::print::ui::PrintHooks& print = parts.hooks.of<vls::print::ui::PrintHooks>();
  print.followReloads = [main](vls::print::ui::TabPrint& tab) {
    ConstructionTab* construction = FindConstructionTab(main);
    if (!construction) return false;
    vls::print::ui::TabPrint* t = &tab;
    construction->Reload().Stages().Add(PrintPagesStage(), RankPrintPages,
                                        [t](const ReloadContext& c) { t->OrderReloaded(c.order, c.drawing); });
    QObject::connect(construction, &ConstructionTab::MirrorSwitched, t, &vls::print::ui::TabPrint::SetMirror,
                     Qt::UniqueConnection);
    t->SetMirror(construction->View().mirror);
    // A print tab made after the order's reload takes the order that reload
    // built, also when it is being opened: the reload its opening starts may
    // be cancelled or fail, and the tab then keeps the drawing shown before.
    construction->CatchUpStage(PrintPagesStage());
    return true;
  };
  print.setMirror = [main](bool on) {
    if (ConstructionTab* construction = FindConstructionTab(main)) construction->SetMirror(on);
  };
  print.loadOrderDrawing = [main] {
    ConstructionTab* construction = FindConstructionTab(main);
    if (!construction) return false;
    construction->LoadOrderDrawing();
    return true;
  };

  // The calculation measures the tiled walls on the built contours and counts
  // the walls under the level transitions, when this tab built that order.
  parts.hooks.of<vls::calc::ui::CalcHooks>().builtDrawing = [main](int orderId, vls::calc::DrawingExtras& extras) {
    ConstructionTab* tab = FindConstructionTab(main);
    if (!tab) return;
    const vls::editor::ReloadOutcome& last = tab->LastReload();
    if (!last.ran || last.order.id_zakaz != orderId) return;
    const vls::drawing::DrawingState& drawing = tab->Reload().Drawing();
    extras.contourX = drawing.ContourX;
    extras.contourY = drawing.ContourY;
    extras.levelTransitionCm = drawing.TransitionWallLength;
  };

  // A measurement text read in names its vertices as this tab's drawing
  // does: by numbers while the "A/1" button is down.
  parts.hooks.of<vls::files::import::ui::ImportHooks>().numberedVertices = [main] {
    const ConstructionTab* tab = FindConstructionTab(main);
    const QAbstractButton* mode = tab ? tab->ToolButtonLetters : nullptr;
    return mode && mode->isChecked();
  };

  // The CAD drawing import writes into the order this tab shows and adds its
  // button to this tab's tool bar.
  vls::files::ui::OrderFileHooks& files = parts.hooks.of<vls::files::ui::OrderFileHooks>();
  files.drawingOrder = [main]() -> qint64 {
    ConstructionTab* tab = FindConstructionTab(main);
    return tab ? tab->Order() : 0;
  };
  files.guardedDrawingWrite = [main](const std::function<void()>& write) {
    ConstructionTab* tab = FindConstructionTab(main);
    return tab && tab->GuardedWrite(write);
  };
  files.drawingWritten = [main] {
    if (ConstructionTab* tab = FindConstructionTab(main)) tab->AfterWrite();
  };
  files.drawingToolBar = [main]() -> QToolBar* {
    ConstructionTab* tab = FindConstructionTab(main);
    QToolButton* neighbour = tab ? tab->Tools().ToolButtonReorient : nullptr;
    return neighbour ? qobject_cast<QToolBar*>(neighbour->parentWidget()) : nullptr;
  };

  // The orders tab's reload of the drawing is this tab's.
  auto hookUp = [main, pages, &shell] {
    ConstructionTab* tab = FindConstructionTab(main);
    vls::orders::ui::OrdersTab* orders = vls::orders::ui::FindOrdersTab(main);
    if (!tab || !orders) return false;
    orders->Controller().Hooks.LoadOrderDrawing = [tab] { tab->LoadOrderDrawing(); };
    // Component and return orders have no drawing: switching the list to them
    // closes the drawing tabs and opens the calculation at once, also when the
    // list they switch to is empty and no order reload follows.
    if (!tab->property("listModeHooked").toBool()) {
      tab->setProperty("listModeHooked", true);
      QObject::connect(&orders->Controller(), &vls::orders::OrdersController::listModeChanged, tab,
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
    }
    return true;
  };

  const vls::shell::Hooks hooks = parts.hooks;
  parts.windows.registerPage(QStringLiteral("TabBaseForm"), [&shell, main, pages, prompt, hookUp,
                                                             hooks](QWidget* page) {
    if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || FindConstructionTab(main)) return;
    ConstructionHost host;
    auto orders = [main] { return vls::orders::ui::FindOrdersTab(main); };
    host.CurrentOrder = [orders]() -> qint64 { return vls::orders::ui::CurrentOrderOf(orders()); };
    host.OrderLoaded = [orders] {
      auto* t = orders();
      return t && t->Controller().OrderLoaded;
    };
    host.OrderListHasRows = [orders] { return vls::orders::ui::OrderListHasRows(orders()); };
    host.ComponentsMode = [orders] {
      auto* t = orders();
      auto* list = t ? t->ListWidget() : nullptr;
      return list && list->CheckBoxComponents && list->CheckBoxComponents->isChecked();
    };
    host.TabActive = [pages, page] { return pages.isCurrent(page); };
    host.OrderRowChanged = [orders] {
      if (auto* t = orders()) t->Run([t] { t->Controller().ReloadCurrentOrder(false); });
    };
    host.ReloadWholeOrder = [orders] {
      if (auto* t = orders()) t->Run([t] { t->Controller().ReloadCurrentOrder(true); });
    };
    host.ReopenOrderList = [orders] {
      if (auto* t = orders()) t->Run([t] { t->Controller().ReloadOrderListKeepPosition(); });
    };
    host.ApplyTabs = [main, pages, &shell](const DrawingTabs& tabs) { ApplyTabs(main, pages, shell, tabs); };
    // The outline of a divided ceiling carries its parts along.
    auto made = std::make_shared<ConstructionTab*>(nullptr);
    OutlineGuard guard;
    guard.db = shell.ADOConnection.get();
    guard.texts = &shell.State.TextTable;
    guard.prompt = prompt;
    guard.session = [&shell] { return ChildSessionOf(shell); };
    guard.films = FilmsOf(orders);
    host.WriteOutline = [made, guard](qint64 id, const QString& bform, const std::function<bool()>& write) {
      return *made ? WriteKeepingParts(guard, **made, id, bform, write) : write();
    };
    auto* tab = new ConstructionTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, prompt(), page,
                                    std::move(host));
    *made = tab;
    tab->setParent(main);

    // Every reload lays the film strips of a built drawing and stores the
    // order's cut figures; the roll width comes from the orders tab's catalogue.
    vls::cut::CutReloadHost cut;
    cut.db = shell.ADOConnection.get();
    cut.settings = &shell.State.Settings;
    cut.rollWidthOf = [orders](qint64 texture) { return RollWidthOf(orders(), texture); };
    cut.seamSideImported = [orders] {
      auto* t = orders();
      return t && t->Controller().SeamSideImported;
    };
    cut.seamSideTranslated = [orders] {
      if (auto* t = orders()) t->Controller().SeamSideImported = false;
    };
    // The pictures of the drawing just built: their areas and Apply strips for
    // the cut figures, kept for the calculation too.
    cut.pictureFigures = [](const vls::editor::ReloadContext& c) -> std::pair<double, double> {
      const vls::images::CollectedPictures& kept =
          vls::images::CollectPictures(c.orderId, c.order.bform, c.drawing.ContourX, c.drawing.ContourY);
      return {vls::images::ApplyLength(kept.applyList), kept.photoArea};
    };
    cut.onResult = [prompt, &shell, hooks](const vls::cut::CutStageResult& result) {
      if (result.messageText > 0) prompt().warning(QString(), shell.State.TextTable.text(result.messageText));
      if (const CutHooks& cutTab = hooks.of<CutHooks>(); cutTab.laid) cutTab.laid(result);
    };
    vls::cut::RegisterCutLayoutStage(tab->Reload().Stages(), std::move(cut));
    // A divided ceiling's area to pay and weld length follow its part orders
    // at every build, for the card and the calculation, whether or not the
    // multi-texture page is ever shown.
    tab->Reload().Stages().Add(QStringLiteral("partsums"), RankMultiTexture - 2,
                               [&shell, films = FilmsOf(orders)](const ReloadContext& c) {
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
    auto showSummary = [orders, &shell](const SummaryOf& of) {
      vls::editor::cut::CardSummaryOptions options;
      options.decimals = shell.State.Settings.nDigit;
      options.clientDayPerimeter = shell.State.Settings.view_client_p == 1;
      const vls::editor::cut::CardSummary summary = vls::editor::cut::OrderCardSummary(
          *shell.ADOConnection, of.orderId, of.measured, shell.State.TextTable, options);
      QString additions = summary.additions;
      constexpr int kTextAdditions = 6;  // "Дополнения: "
      if (of.legendLines) additions = shell.State.TextTable.text(kTextAdditions) + QString::number(*of.legendLines);
      // The orders tab's summary lines, in their order.
      const QString* texts[] = {&summary.angles, &summary.area,    &summary.perimeter,
                                &summary.curves, &summary.cutouts, &additions};
      auto* t = orders();
      const QList<QLabel*> labels = t ? t->SummaryLabels() : QList<QLabel*>();
      for (qsizetype i = 0; i < labels.size() && i < qsizetype(std::size(texts)); ++i)
        if (labels[i]) labels[i]->setText(*texts[i]);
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
    tab->Tools().TextureOf = [orders](qint64 texture) -> std::optional<TextureWidth> {
      auto* t = orders();
      const int at = t ? t->Catalog().IndexOfFactura(int(texture)) : -1;
      if (at < 0) return std::nullopt;
      return TextureWidth{t->Catalog().Factura(at).sfakt, t->Catalog().Factura(at).kpr};
    };
    hookUp();
  });

  // The order list opens in the main block: from then on the tab follows it.
  // The orders tab opens its list first and builds its current order through
  // the hook; only a drawing not built that way is built here.
  shell.MainBlock.append([main, hookUp] {
    if (!hookUp()) return;  // both tabs exist from here on
    ConstructionTab* tab = FindConstructionTab(main);
    const qint64 current = vls::orders::ui::FindOrdersTab(main)->Controller().CurrentOrderId();
    if (!tab->LastReload().ran || tab->Order() != current) tab->LoadOrderDrawing();
  });
  shell.TextsApplied.append([main] {
    if (ConstructionTab* tab = FindConstructionTab(main)) tab->ShowDeviationInLanguage();
  });
  shell.TabChanged.append([main](int) {
    if (ConstructionTab* tab = FindConstructionTab(main)) tab->RedrawBaseForm();
  });
}

}  // namespace vls::editor::ui
