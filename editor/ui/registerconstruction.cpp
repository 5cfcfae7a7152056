#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"

#include "images/artprint.h"
#include "images/loadeddrawing.h"
#include "construct/textids.h"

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
  // The cut tab's icon tells whether the shown order's cut is accepted: with
  // no order it tells nothing (an order's reload sets it again).
  if (!tabs.orderShown && pages.tabControl)
    pages.tabControl->setTabIcon(pages.tabControl->indexOf(pages.tab(PageSquare)), QIcon());
}

// What the construction tab's registration hands its page fill, reload
// stages and followers: the running program's parts it needs, made once.
struct ConstructionEnv {
  vls::shell::Shell& shell;
  QWidget* main;
  vls::shell::MainWindowParts pages;
  std::function<Prompt&()> prompt;
  EditorTabs& tabs;
  vls::orders::CurrentOrder& current;
  vls::images::LoadedDrawing& loaded;
  const CDataCatalog& catalogue;
  const vls::orders::OrderTabServices& services;
  vls::shell::Hooks hooks;
  std::shared_ptr<vls::shell::PlacedCommands> placed;

  ConstructionTab* Tab() const { return tabs.construction.data(); }
};

// The construction tab's host in the main window: the current order and its
// list, the page, the tabs the drawing's steps open, the outline guard of a
// divided ceiling and the catalogue's textures.
class MainWindowConstructionHost final : public ConstructionHost {
 public:
  MainWindowConstructionHost(std::shared_ptr<const ConstructionEnv> env, QWidget* page, OutlineGuard guard)
      : m_env(std::move(env)), m_page(page), m_guard(std::move(guard)) {}

  vls::orders::CurrentOrder& Order() override { return m_env->current; }
  qint64 CurrentOrder() const override { return m_env->current.Id(); }
  bool OrderLoaded() const override { return m_env->current.Loaded(); }
  bool OrderListHasRows() const override { return m_env->current.ListHasRows(); }
  bool ComponentsMode() const override { return m_env->current.ComponentsMode(); }
  bool TabActive() const override { return m_env->pages.isCurrent(m_page); }
  void ReopenOrderList() override { m_env->current.FollowList(); }
  void ApplyTabs(const DrawingTabs& tabs) override { ui::ApplyTabs(m_env->main, m_env->pages, m_env->shell, tabs); }
  // The outline of a divided ceiling carries its parts along.
  bool WriteOutline(qint64 id, const QString& bform, const std::function<bool()>& write) override {
    ConstructionTab* tab = m_env->Tab();
    return tab ? WriteKeepingParts(m_guard, *tab, id, bform, write) : write();
  }
  // The built drawing is handed to the rest of the program after every
  // reload, and forgotten with the tab.
  void Reloaded() override {
    ConstructionTab* tab = m_env->Tab();
    if (!tab) return;
    const ReloadOutcome& last = tab->LastReload();
    m_env->loaded.Built(last.ran ? last.order.id_zakaz : 0, last.ran ? &tab->Reload().Drawing() : nullptr,
                        last.order.bform);
    // The commands on the order shown follow it (none without an order).
    m_env->shell.Commands.refresh();
  }
  // The film cut-off reads the order's texture from the same catalogue.
  std::optional<TextureWidth> TextureOf(qint64 texture) const override {
    const int at = m_env->catalogue.IndexOfFactura(int(texture));
    if (at < 0) return std::nullopt;
    return TextureWidth{m_env->catalogue.Factura(at).sfakt, m_env->catalogue.Factura(at).kpr};
  }

 private:
  std::shared_ptr<const ConstructionEnv> m_env;
  QWidget* m_page;
  OutlineGuard m_guard;
};

// The CAD drawing import writes into the order this tab shows and adds its
// button to this tab's tool bar; measurement texts name vertices as the
// drawing does at the moment: by letters, or by numbers while this tab's
// "A/1" button is down.
void SetFileHooks(const vls::shell::ShellParts& parts, std::shared_ptr<const ConstructionEnv> env) {
  vls::files::ui::OrderFileHooks& files = parts.hooks.of<vls::files::ui::OrderFileHooks>();
  files.drawingOrder = [env]() -> qint64 {
    ConstructionTab* tab = env->Tab();
    return tab ? tab->Order() : 0;
  };
  files.storeDrawing = [env](const std::function<bool(qint64 order)>& write) {
    ConstructionTab* tab = env->Tab();
    return tab && tab->StoreEdit(write);
  };
  parts.hooks.of<vls::files::import::ui::ImportHooks>().numberedVertices = [env] {
    const ConstructionTab* tab = env->Tab();
    const QAbstractButton* mode = tab ? tab->ToolButtonLetters : nullptr;
    return mode && mode->isChecked();
  };
}

// The tab follows the current order: every order made current, and every
// change that needs the drawing built again, rebuilds the drawing views.
// Component and return orders have no drawing: switching the list to them
// closes the drawing tabs and opens the calculation at once, also when the
// list they switch to is empty and no order reload follows.
void FollowCurrentOrder(std::shared_ptr<const ConstructionEnv> env, ConstructionTab* tab) {
  QObject::connect(&env->current, &vls::orders::CurrentOrder::changed, tab,
                   [tab](const vls::orders::OrderChange& change) {
                     if (change.loaded || change.drawing) tab->LoadOrderDrawing();
                   });
  QObject::connect(&env->current, &vls::orders::CurrentOrder::listModeChanged, tab, [env, tab](bool ceilingList) {
    // Back on the ceiling orders, the current order's own steps open the
    // tabs (none while the list is empty).
    if (ceilingList) {
      tab->LoadOrderDrawing();
      return;
    }
    DrawingTabs tabs;
    tabs.construction = tabs.cutting = tabs.mounting = tabs.multi = tabs.print = false;
    tabs.calcMenu = true;
    ApplyTabs(env->main, env->pages, env->shell, tabs);
  });
}

// A divided ceiling's area to pay and weld length follow its part orders at
// every build, for the card and the calculation, whether or not the
// multi-texture page is ever shown. A deleted ceiling, shown among the
// deleted orders, keeps the figures it was deleted with: its part orders
// went with it and come back with it.
void AddPartSumsStage(std::shared_ptr<const ConstructionEnv> env, ConstructionTab& tab) {
  tab.Reload().Stages().Add(QStringLiteral("partsums"), RankMultiTexture - 2,
                            [env, films = vls::orders::CatalogueFilms(env->catalogue)](const ReloadContext& c) {
                              if (!c.build.ran || !c.order.spayk || c.order.fpoint.isEmpty() || c.order.status == 1)
                                return;
                              vls::editor::StorePartSums(*env->shell.ADOConnection, c.orderId, c.drawing,
                                                         c.order.fpoint, env->shell.State.TextTable, films);
                            });
}

// The order card's summary follows the figures the cut layout stored; the
// window's language pass puts the labels' design captions back, so the
// summary of the order last built is shown again after it.
class CardSummaryFollower {
 public:
  explicit CardSummaryFollower(std::shared_ptr<const ConstructionEnv> env) : m_env(std::move(env)) {}

  // No order shown: the lines keep their captions, without the figures of
  // the order shown before.
  void NoOrder() {
    m_shown = Shown{};
    Show(*m_shown);
  }

  void OrderBuilt(const ReloadContext& c) {
    std::optional<qsizetype> legendLines;
    if (!c.build.choosers.elementCountCaption.isEmpty()) legendLines = c.drawing.LegendLines.size();
    m_shown = Shown{c.orderId, c.orderListHasRows && (c.steps & OrderSteps::MeasurementsGiven), legendLines};
    Show(*m_shown);
  }

  void TextsApplied() {
    const vls::shell::Shell& shell = m_env->shell;
    if (!m_shown || !shell.DatabaseOpen()) return;
    try {
      Show(*m_shown);
    } catch (const vls::DatabaseError& e) {
      qWarning().noquote() << "card summary:" << e.message();
    }
  }

 private:
  struct Shown {
    qint64 orderId = 0;
    bool measured = false;
    // Lines of the element legend when the build brought the views up to
    // date; the additions caption then counts them.
    std::optional<qsizetype> legendLines;
  };

  void Show(const Shown& of) const {
    const vls::shell::Shell& shell = m_env->shell;
    vls::editor::cut::CardSummaryOptions options;
    options.decimals = shell.State.Settings.nDigit;
    options.clientDayPerimeter = shell.State.Settings.view_client_p == 1;
    const vls::editor::cut::CardSummary summary = vls::editor::cut::OrderCardSummary(
        *shell.ADOConnection, of.orderId, of.measured, shell.State.TextTable, options);
    QString additions = summary.additions;
    constexpr TextId kTextAdditions = txt::AddIns;  // "Дополнения: "
    if (of.legendLines) additions = shell.State.TextTable.text(kTextAdditions) + QString::number(*of.legendLines);
    // The order card's summary lines, in their order.
    if (m_env->services.tab)
      m_env->services.tab->ShowSummary(
          {summary.angles, summary.area, summary.perimeter, summary.curves, summary.cutouts, additions});
  }

  std::shared_ptr<const ConstructionEnv> m_env;
  std::optional<Shown> m_shown;
};

void AddCardSummaryStage(std::shared_ptr<const ConstructionEnv> env, ConstructionTab& tab) {
  auto follower = std::make_shared<CardSummaryFollower>(env);
  tab.Reload().Stages().Add(QStringLiteral("cardsummary"), RankCutLayout + 2,
                            [follower](const ReloadContext& c) { follower->OrderBuilt(c); });
  // A reload without an order runs no stage.
  QObject::connect(&env->loaded, &vls::images::LoadedDrawing::built, &tab, [follower](qint64 order) {
    if (order <= 0) follower->NoOrder();
  });
  env->shell.TextsApplied.append([follower] { follower->TextsApplied(); });
}

// The page "TabBaseForm" at the start: the tab, its host and its reload
// stages, whose drawing the order card and the other tabs show from the
// first order on; its controls wait for the page's first showing.
void FillConstructionPage(std::shared_ptr<const ConstructionEnv> env, const vls::shell::ShellParts& parts,
                          QWidget* page) {
  vls::shell::Shell& shell = env->shell;
  if (!shell.DatabaseOpen() || env->Tab()) return;
  OutlineGuard guard;
  guard.db = shell.ADOConnection.get();
  guard.texts = &shell.State.TextTable;
  guard.prompt = env->prompt;
  guard.shell = &shell;
  guard.films = vls::orders::CatalogueFilms(env->catalogue);
  guard.current = &env->current;
  auto* tab = new ConstructionTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, env->prompt(),
                                  page, std::make_unique<MainWindowConstructionHost>(env, page, std::move(guard)),
                                  ConstructionTab::Controls::Later);
  tab->setParent(env->main);
  env->tabs.construction = tab;
  vls::images::LoadedDrawing* loaded = &env->loaded;
  loaded->Rebuild = [tab] { tab->LoadOrderDrawing(); };
  QObject::connect(tab, &QObject::destroyed, loaded, [loaded] {
    loaded->Forget();
    loaded->Rebuild = nullptr;
  });
  AddCutLayoutStage(parts, *tab);
  AddPartSumsStage(env, *tab);
  AddCardSummaryStage(env, *tab);
  FollowCurrentOrder(env, tab);
}

// The page's first showing: the tab's controls, with the commands other
// subsystems placed on its tool bar.
void MakeConstructionControls(const ConstructionEnv& env) {
  ConstructionTab* tab = env.Tab();
  if (!tab || tab->ControlsMade()) return;
  tab->MakeControls();
  env.placed->Build(*tab->DrawingToolBar, vls::shell::places::DrawingTools);
}

// The grid switched in the settings: the construction tab's grid button
// toggles its canvas grid and information panel; the cutting and mounting
// tabs' buttons show the state of their actions.
void FollowGridChoice(const EditorTabs& tabs, bool on) {
  if (ConstructionTab* construction = tabs.construction;
      construction && construction->ToolButtonGrid && construction->ToolButtonGrid->isChecked() != on)
    construction->ToolButtonGrid->click();
  else if (construction && !construction->ControlsMade() && construction->View().grid != on)
    construction->ToolButtonGridClick();
  CutTab* cut = tabs.cut;
  MountingTab* mounting = tabs.mounting;
  for (QToolButton* button : {cut ? cut->ToolButtonGrid : nullptr, mounting ? mounting->ToolButtonGrid : nullptr})
    if (button) (button->defaultAction() ? button->defaultAction()->setChecked(on) : button->setChecked(on));
  if (mounting && mounting->EditStep) mounting->EditStep->setVisible(on);
}

// What the tab follows of the running program besides the current order.
void FollowShell(std::shared_ptr<const ConstructionEnv> env) {
  vls::shell::Shell& shell = env->shell;
  // The order list opens in the main block and builds its current order
  // through the notice; only a drawing not built that way is built here.
  shell.MainBlock.append([env] {
    ConstructionTab* tab = env->Tab();
    if (tab && (!tab->LastReload().ran || tab->Order() != env->current.Id())) tab->LoadOrderDrawing();
  });
  shell.TextsApplied.append([env] {
    if (ConstructionTab* tab = env->Tab()) tab->ShowDeviationInLanguage();
  });
  shell.GridChosen.append([env](bool on) { FollowGridChoice(env->tabs, on); });
  shell.TabChanged.append([env](int page) {
    ConstructionTab* tab = env->Tab();
    if (!tab) return;
    // Controls made at this showing had the page's language pass after the
    // reload they show, which put the deviation's design caption back.
    if (page == vls::shell::PageBaseForm) tab->ShowDeviationLabel();
    tab->RedrawBaseForm();
  });
}

}  // namespace

EditorTabs& EditorTabsOf(const vls::shell::ShellParts& parts) { return parts.hooks.of<EditorTabs>(); }

ConstructionTab* FindConstructionTab(const vls::shell::ShellParts& parts) {
  // Asked for its controls: they are made now if its page was not shown yet.
  parts.main.filledTab(vls::shell::PageBaseForm);
  return EditorTabsOf(parts).construction;
}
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
  auto placed = std::make_shared<vls::shell::PlacedCommands>(
      shell.Commands, [&shell](vls::TextId number) { return shell.State.TextTable.text(number); });
  shell.DealerLayout.append([placed] { placed->FollowLayout(); });
  auto env = std::make_shared<const ConstructionEnv>(ConstructionEnv{
      shell, parts.mainWindow, parts.main, parts.prompt, EditorTabsOf(parts), *parts.currentOrder, *parts.loadedDrawing,
      *parts.catalogue, parts.hooks.of<vls::orders::OrderTabServices>(), parts.hooks, placed});
  // The print tab follows every drawing reload after the cut layout, and
  // shares the mirrored view with this tab.
  JoinPrintToConstruction(parts, PrintPagesStage());
  SetFileHooks(parts, env);
  parts.windows.registerPage(
      QStringLiteral("TabBaseForm"), [env, parts](QWidget* page) { FillConstructionPage(env, parts, page); },
      [env](QWidget*) { MakeConstructionControls(*env); });
  FollowShell(env);
}

}  // namespace vls::editor::ui
