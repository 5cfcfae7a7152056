#include "editor/ui/registercut.h"

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "catalog/ui/pickerboxes.h"
#include "editor/cut/cutreloadstage.h"
#include "editor/cut/cutsettings.h"
#include "editor/drawingreload.h"
#include "editor/heldorder.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/editortabs.h"
#include "files/accounting/exporthooks.h"
#include "images/artprint.h"
#include "images/loadeddrawing.h"
#include "orders/cardwrites.h"
#include "orders/currentorder.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "platform/schema/ordersteps.h"
#include "editor/ui/printdrawingtabs.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "platform/records/zakaz.h"
#include "orders/textids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

#include <memory>
#include <optional>

namespace zakaz = vls::records::zakaz;

namespace vls::editor::ui {

namespace {

// The stage that hands every reload's order row to the cutting tab, right
// after the cut layout.
constexpr int RankCutTab = RankCutLayout + 1;
const QString kCutTabStage = QStringLiteral("cuttab");
// The stage that keeps what the cut layout laid, run after it in every reload.
const QString kKeptCutStage = QStringLiteral("cutkept");

// The cut the reloads laid, kept for the cutting tab, also while its page
// waits for its first showing.
// The cutting tab's host in the main window.
struct KeptCut {
  vls::cut::CutStageResult result;
  bool laid = false;  // the reload that runs laid it
};

int IndexOfId(const QComboBox& box, int id) {
  for (int i = 0; i < box.count(); ++i)
    if (catalog::PickerId(box, i) == id) return i;
  return -1;
}

// The tab's icon tells whether the order's seams are accepted.
void MarkCutTab(const vls::shell::MainWindowParts& pages, QWidget* page, bool accepted) {
  if (!pages.tabControl || !page) return;
  const int index = pages.tabControl->indexOf(page);
  if (index >= 0)
    pages.tabControl->setTabIcon(
        index, page->style()->standardIcon(accepted ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning));
}

// The change of a texture or colour chosen on the tab: the order row, and
// the drawing built again with the order read anew.
vls::orders::OrderChange MaterialChange(int id, QStringList columns) {
  vls::orders::OrderChange change = vls::orders::OrderChange::OrderRow(id, std::move(columns));
  change.drawing = true;
  return change;
}

// The cutting tab's view of the main window: the catalogue, the current
// order with the order card's writes, the order tab's totals and the tab's
// own icon among the main window's pages.
class MainWindowCutHost final : public LinkedDrawingTabHost<CutHost> {
 public:
  MainWindowCutHost(const vls::shell::ShellParts& parts, QWidget* page)
      : LinkedDrawingTabHost(*parts.currentOrder, EditorTabsOf(parts)),
        m_shell(parts.shell),
        m_current(*parts.currentOrder),
        m_catalogue(*parts.catalogue),
        m_loaded(*parts.loadedDrawing),
        m_orderHooks(parts.hooks.of<vls::orders::OrderTabHooks>()),
        m_pages(parts.main),
        m_page(page) {}

  std::optional<double> RollWidthOf(qint64 texture) const override {
    return vls::editor::ui::RollWidthOf(m_catalogue, texture);
  }
  int CatalogOf(int texture) const override { return m_catalogue.CatalogOfFactura(texture); }
  void RecalcOrderTotals() override {
    if (m_orderHooks.RecalcOrderTotals) m_orderHooks.RecalcOrderTotals();
  }
  void SeamsAccepted() override {
    if (m_orderHooks.SeamsAccepted) m_orderHooks.SeamsAccepted();
  }
  void MarkTab(bool accepted) override { MarkCutTab(m_pages, m_page, accepted); }
  void FillMaterial(QComboBox& textures, QComboBox& colours, int cat, int texture, int colour) override;
  void ChooseTexture(int texture) override;
  void ChooseColour(int colour) override;
  int PickedId(const QComboBox& box, int index) const override { return catalog::PickerId(box, index); }
  void KeepPaintedArea(qint64 order, double area) override { m_loaded.KeepPaintedArea(order, area); }

 private:
  // A texture or colour chosen here opens the construction stage as the
  // order card's choice does (with "pre_const_dis" = 1).
  void MarkMaterialStage(int id, bool textureShown, bool colourShown) {
    vls::orders::MarkMaterialStage(*m_current.Context(), id, m_current.ComponentsMode(),
                                   zakaz::spayk.in(m_current.Row()), textureShown, colourShown);
  }

  vls::shell::Shell& m_shell;
  vls::orders::CurrentOrder& m_current;
  const CDataCatalog& m_catalogue;
  vls::images::LoadedDrawing& m_loaded;
  const vls::orders::OrderTabHooks& m_orderHooks;
  const vls::shell::MainWindowParts m_pages;
  QWidget* const m_page;
};

void MainWindowCutHost::FillMaterial(QComboBox& textures, QComboBox& colours, int cat, int texture, int colour) {
  catalog::SetPickerItems(textures, catalog::FacturaPickerItems(m_catalogue, cat));
  const bool known = m_catalogue.IndexOfFacturaInCatalog(texture, cat) >= 0;
  textures.setCurrentIndex(known ? IndexOfId(textures, texture) : -1);
  colours.clear();
  if (!known) return;
  const catalog::ColorPicker picker = catalog::ColorPickerItems(m_catalogue, texture, colour);
  catalog::SetPickerItems(colours, picker.items);
  colours.setCurrentIndex(picker.selected);
}

void MainWindowCutHost::ChooseTexture(int texture) {
  if (!m_current.Attached()) return;
  m_current.Run(m_shell.text(txt::Texture), [&](int id) {
    vls::orders::OrdersContext& ctx = *m_current.Context();
    if (texture <= 0) {
      vls::orders::ClearMaterial(ctx, id, vls::orders::MaterialList::Texture);
      return MaterialChange(id, {QStringLiteral("id_faktura"), QStringLiteral("id_color")});
    }
    const catalog::ColorPicker colours = catalog::ColorPickerItems(m_catalogue, texture, 0);
    const std::optional<int> colour =
        vls::orders::ChooseTexture(ctx, id, texture, catalog::PickerIds(colours.items), m_catalogue);
    if (colour) MarkMaterialStage(id, true, *colour > 0);
    return MaterialChange(id, {});
  });
}

void MainWindowCutHost::ChooseColour(int colour) {
  if (!m_current.Attached()) return;
  m_current.Run(m_shell.text(txt::ColourMulti), [&](int id) {
    vls::orders::OrdersContext& ctx = *m_current.Context();
    if (colour <= 0) {
      vls::orders::ClearMaterial(ctx, id, vls::orders::MaterialList::Color);
      return MaterialChange(id, {QStringLiteral("id_color")});
    }
    vls::orders::ChooseColor(ctx, id, colour);
    const bool texture = vls::editor::ReadHeldOrder(m_current, ctx.db, id).id_faktura.value_or(0) != 0;
    MarkMaterialStage(id, texture, true);
    return MaterialChange(id, {});
  });
}

// The reload's cut layout as the main window lends it: the catalogue's roll
// widths, the import's seam side flag, the pictures of the drawing just
// built, and its result for the construction tab and the cutting tab.
class MainWindowCutReloadHost final : public vls::cut::CutReloadHost {
 public:
  explicit MainWindowCutReloadHost(const vls::shell::ShellParts& parts)
      : m_shell(parts.shell),
        m_current(*parts.currentOrder),
        m_catalogue(*parts.catalogue),
        m_loaded(*parts.loadedDrawing),
        m_tabs(EditorTabsOf(parts)),
        m_hooks(parts.hooks) {}

  vls::Database& Db() override { return *m_shell.ADOConnection; }
  const vls::Settings& Settings() const override { return m_shell.State.Settings; }
  std::optional<double> RollWidthOf(qint64 texture) const override {
    return vls::editor::ui::RollWidthOf(m_catalogue, texture);
  }
  bool SeamSideImported() const override { return m_current.SeamSideImported; }
  void SeamSideTranslated() override { m_current.SeamSideImported = false; }
  // The pictures' areas and Apply strips for the cut figures, kept with the
  // built drawing for the calculation too.
  std::optional<std::pair<double, double>> PictureFigures(const vls::editor::ReloadContext& c) override {
    const vls::images::CollectedPictures kept =
        vls::images::CollectPictures(c.orderId, c.order.bform, c.drawing.ContourX, c.drawing.ContourY);
    m_loaded.KeepPictures(kept);
    return std::pair{vls::images::ApplyLength(kept.applyList), kept.photoArea};
  }
  void OnResult(const vls::cut::CutStageResult& result) override {
    // Told once the reload's writes are through.
    if (result.messageText && m_tabs.construction)
      m_tabs.construction->Warn(m_shell.State.TextTable.text(*result.messageText));
    if (const CutHooks& cutTab = m_hooks.of<CutHooks>(); cutTab.laid) cutTab.laid(result);
  }

 private:
  vls::shell::Shell& m_shell;
  vls::orders::CurrentOrder& m_current;
  const CDataCatalog& m_catalogue;
  vls::images::LoadedDrawing& m_loaded;
  EditorTabs& m_tabs;
  const vls::shell::Hooks m_hooks;
};

// The cut layout of the current order for the print sheets, the projector
// and the 1C export: what the reloads laid, or the tab's own once it is made.
void SetCutHooks(const vls::shell::ShellParts& parts, const std::shared_ptr<KeptCut>& kept) {
  EditorTabs* tabs = &EditorTabsOf(parts);
  CutHooks& cutHooks = parts.hooks.of<CutHooks>();
  cutHooks.laid = [kept](const vls::cut::CutStageResult& result) {
    kept->result = result;
    kept->laid = true;
  };
  cutHooks.current = [tabs, kept]() -> const vls::cut::CutStageResult* {
    CutTab* cut = tabs->cut;
    return cut ? &cut->Layout() : &kept->result;
  };
}

// The per-order 1C export names the seam as this tab's controls place it.
std::optional<vls::files::accounting::SeamControls> SeamOfCutTab(const vls::shell::MainWindowParts& pages,
                                                                 const EditorTabs& tabs) {
  pages.filledTab(vls::shell::PageSquare);
  CutTab* cut = tabs.cut;
  if (!cut) return std::nullopt;
  using vls::files::accounting::SeamControls;
  SeamControls seam;
  seam.mode = cut->RadioPar->isChecked()    ? SeamControls::Parallel
              : cut->RadioPerp->isChecked() ? SeamControls::Perpendicular
                                            : SeamControls::NoMode;
  seam.reference = cut->RadioShovP->currentIndex();
  seam.offset = cut->Editotst->text();
  return seam;
}

// The construction tab's reload tells the cutting tab about every order it
// shows, with the cut it laid; while the page waits, the cut is kept and
// the tab's icon follows the order. False while the construction tab is not made.
bool HookUpCutStages(const vls::shell::MainWindowParts& pages, EditorTabs* tabs, const std::shared_ptr<KeptCut>& kept) {
  ConstructionTab* c = tabs->construction;
  if (!c) return false;
  ReloadStages& stages = c->Reload().Stages();
  stages.Add(kKeptCutStage, RankCutLayout, [tabs, pages, kept](const ReloadContext& context) {
    if (!kept->laid) kept->result = vls::cut::CutStageResult{};
    kept->laid = false;
    if (!tabs->cut)
      MarkCutTab(pages, pages.tab(vls::shell::PageSquare), (context.steps & OrderSteps::CutAccepted) != 0);
  });
  stages.Add(kCutTabStage, RankCutTab, [tabs, kept](const ReloadContext& context) {
    if (CutTab* cut = tabs->cut) cut->OrderReloaded(context, kept->result);
  });
  return true;
}

// The page waits for its first showing; a lookup that needs its controls
// sooner has it made, with the order the last reload built.
void FillCutPage(const vls::shell::ShellParts& parts, QWidget* page) {
  vls::shell::Shell& shell = parts.shell;
  EditorTabs& tabs = EditorTabsOf(parts);
  if (!shell.DatabaseOpen() || tabs.cut) return;
  auto* tab = new CutTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, parts.prompt(), page,
                         std::make_unique<MainWindowCutHost>(parts, page));
  tab->setParent(parts.mainWindow);
  tabs.cut = tab;
  // Shown now, the page lays the cut again (the tab refresh below);
  // made for a lookup, it shows the order the last reload built.
  const bool relaidWhenShown = parts.main.isCurrent(page) && parts.main.isEnabled(page);
  if (ConstructionTab* c = tabs.construction; c && !relaidWhenShown) c->CatchUpStage(kCutTabStage);
}

// Showing the cutting page lays the cut of the order again, so its stored
// figures are current (settings not yet accepted are given up).
void RelayShownCut(const vls::shell::MainWindowParts& pages, const EditorTabs& tabs) {
  if (!tabs.cut || !pages.isCurrent(vls::shell::PageSquare)) return;
  if (!pages.isEnabled(pages.tab(vls::shell::PageSquare))) return;
  if (ConstructionTab* c = tabs.construction) c->LoadOrderDrawing();
}

}  // namespace

void AddCutLayoutStage(const vls::shell::ShellParts& parts, ConstructionTab& tab) {
  vls::cut::RegisterCutLayoutStage(tab.Reload().Stages(), std::make_shared<MainWindowCutReloadHost>(parts));
}

void RegisterCutTab(vls::shell::ShellParts& parts) {
  const vls::shell::MainWindowParts pages = parts.main;
  EditorTabs* tabs = &EditorTabsOf(parts);
  auto kept = std::make_shared<KeptCut>();
  SetCutHooks(parts, kept);
  // The print tab's sheets show this tab's cut layout and describe its seam.
  JoinPrintToCut(parts);
  parts.hooks.of<vls::files::accounting::OrderExportHooks>().cutSeam = [tabs, pages] {
    return SeamOfCutTab(pages, *tabs);
  };
  parts.windows.registerPage(
      QStringLiteral("TabSquare"), [parts](QWidget* page) { FillCutPage(parts, page); },
      vls::shell::PageFill::WhenShown);
  // The construction page is filled at the start, before the order list opens.
  parts.shell.PagesFilled.append([pages, tabs, kept] { HookUpCutStages(pages, tabs, kept); });
  parts.shell.TabChanged.append([pages, tabs](int) { RelayShownCut(pages, *tabs); });
}

}  // namespace vls::editor::ui
