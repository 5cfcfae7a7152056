#include "editor/ui/registercut.h"

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "catalog/ui/pickerboxes.h"
#include "editor/cut/cutsettings.h"
#include "editor/drawingreload.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/registerconstruction.h"
#include "files/accounting/exporthooks.h"
#include "images/loadeddrawing.h"
#include "orders/cardwrites.h"
#include "orders/currentorder.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/schema/ordersteps.h"
#include "print/ui/registerprint.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "platform/records/zakaz.h"
#include "texts/textids.h"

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
class MainWindowCutHost final : public LinkedDrawingTabHost<CutHost> {
 public:
  using LinkedDrawingTabHost::LinkedDrawingTabHost;
};

struct KeptCut {
  vls::cut::CutStageResult result;
  bool laid = false;  // the reload that runs laid it
};

int IndexOfId(const QComboBox& box, int id) {
  for (int i = 0; i < box.count(); ++i)
    if (catalog::PickerId(box, i) == id) return i;
  return -1;
}

}  // namespace

void RegisterCutTab(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const vls::shell::MainWindowParts pages = parts.main;
  const std::function<Prompt&()> prompt = parts.prompt;
  EditorTabs* tabs = &EditorTabsOf(parts);
  vls::orders::CurrentOrder* current = parts.currentOrder;
  const CDataCatalog* catalogue = parts.catalogue;
  vls::images::LoadedDrawing* loaded = parts.loadedDrawing;
  const vls::orders::OrderTabHooks* orderHooks = &parts.hooks.of<vls::orders::OrderTabHooks>();
  auto construction = [tabs] { return tabs->construction.data(); };

  auto kept = std::make_shared<KeptCut>();
  CutHooks& cutHooks = parts.hooks.of<CutHooks>();
  cutHooks.laid = [kept](const vls::cut::CutStageResult& result) {
    kept->result = result;
    kept->laid = true;
  };
  cutHooks.current = [tabs, kept]() -> const vls::cut::CutStageResult* {
    CutTab* cut = tabs->cut;
    return cut ? &cut->Layout() : &kept->result;
  };

  // The print tab's sheets show this tab's cut layout and describe its seam.
  vls::print::ui::PrintHooks& print = parts.hooks.of<vls::print::ui::PrintHooks>();
  print.cut = cutHooks.current;
  print.seamCaption = [&shell](const vls::cut::CutStageResult& cut, const vls::drawing::DrawingState& drawing) {
    return vls::editor::cut::SeamCaption(cut.seam, cut.choice, vls::editor::cut::SeamRows(drawing),
                                         vls::cut::CutStageSettings::From(shell.State.Settings).numberLabels,
                                         shell.State.TextTable);
  };

  // The per-order 1C export names the seam as this tab's controls place it.
  parts.hooks.of<vls::files::accounting::OrderExportHooks>().cutSeam =
      [tabs, pages]() -> std::optional<vls::files::accounting::SeamControls> {
    pages.filledTab(vls::shell::PageSquare);
    CutTab* cut = tabs->cut;
    if (!cut) return std::nullopt;
    using vls::files::accounting::SeamControls;
    SeamControls seam;
    seam.mode = cut->RadioPar->isChecked()    ? SeamControls::Parallel
                : cut->RadioPerp->isChecked() ? SeamControls::Perpendicular
                                              : SeamControls::NoMode;
    seam.reference = cut->RadioShovP->currentIndex();
    seam.offset = cut->Editotst->text();
    return seam;
  };

  // The tab's icon tells whether the order's seams are accepted.
  auto markTab = [pages](QWidget* page, bool accepted) {
    if (!pages.tabControl || !page) return;
    const int index = pages.tabControl->indexOf(page);
    if (index >= 0)
      pages.tabControl->setTabIcon(
          index, page->style()->standardIcon(accepted ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning));
  };

  // The construction tab's reload tells the cutting tab about every order it
  // shows, with the cut it laid; while the page waits, the cut is kept and
  // the tab's icon follows the order.
  auto hookUp = [tabs, pages, construction, kept, markTab] {
    ConstructionTab* c = construction();
    if (!c) return false;
    ReloadStages& stages = c->Reload().Stages();
    stages.Add(kKeptCutStage, RankCutLayout, [tabs, pages, kept, markTab](const ReloadContext& context) {
      if (!kept->laid) kept->result = vls::cut::CutStageResult{};
      kept->laid = false;
      if (!tabs->cut) markTab(pages.tab(vls::shell::PageSquare), (context.steps & OrderSteps::CutAccepted) != 0);
    });
    stages.Add(kCutTabStage, RankCutTab, [tabs, kept](const ReloadContext& context) {
      if (CutTab* cut = tabs->cut) cut->OrderReloaded(context, kept->result);
    });
    return true;
  };

  // The page waits for its first showing; a lookup that needs its controls
  // sooner has it made, with the order the last reload built.
  parts.windows.registerPage(
      QStringLiteral("TabSquare"),
      [&shell, main, pages, prompt, tabs, current, catalogue, loaded, orderHooks, construction,
       markTab](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || tabs->cut) return;
        auto host = std::make_unique<MainWindowCutHost>(*current, *tabs);
        host->RollWidthOf = [catalogue](qint64 texture) { return RollWidthOf(*catalogue, texture); };
        host->CatalogOf = [catalogue](int texture) { return catalogue->CatalogOfFactura(texture); };
        host->RecalcOrderTotals = [orderHooks] {
          if (orderHooks->RecalcOrderTotals) orderHooks->RecalcOrderTotals();
        };
        host->SeamsAccepted = [orderHooks] {
          if (orderHooks->SeamsAccepted) orderHooks->SeamsAccepted();
        };
        host->MarkTab = [markTab, page](bool accepted) { markTab(page, accepted); };
        host->FillMaterial = [catalogue](QComboBox& textures, QComboBox& colours, int cat, int texture, int colour) {
          catalog::SetPickerItems(textures, catalog::FacturaPickerItems(*catalogue, cat));
          const bool known = catalogue->IndexOfFacturaInCatalog(texture, cat) >= 0;
          textures.setCurrentIndex(known ? IndexOfId(textures, texture) : -1);
          colours.clear();
          if (!known) return;
          const catalog::ColorPicker picker = catalog::ColorPickerItems(*catalogue, texture, colour);
          catalog::SetPickerItems(colours, picker.items);
          colours.setCurrentIndex(picker.selected);
        };
        host->PickedId = [](const QComboBox& box, int index) { return catalog::PickerId(box, index); };
        host->KeepPaintedArea = [loaded](qint64 order, double area) { loaded->KeepPaintedArea(order, area); };
        // A texture or colour chosen here opens the construction stage as the
        // order card's choice does (with "pre_const_dis" = 1); the drawing is
        // built again with the order read anew.
        auto materialStage = [current](int id, bool textureShown, bool colourShown) {
          vls::orders::MarkMaterialStage(*current->Context(), id, current->ComponentsMode(),
                                         zakaz::spayk.in(current->Row()), textureShown, colourShown);
        };
        auto material = [current](int id, QStringList columns) {
          vls::orders::OrderChange change = vls::orders::OrderChange::OrderRow(id, std::move(columns));
          change.drawing = true;
          return change;
        };
        host->ChooseTexture = [&shell, current, catalogue, materialStage, material](int texture) {
          if (!current->Attached()) return;
          current->Run(shell.text(txt::Texture), [&](int id) {
            vls::orders::OrdersContext& ctx = *current->Context();
            if (texture <= 0) {
              vls::orders::ClearMaterial(ctx, id, vls::orders::MaterialList::Texture);
              return material(id, {QStringLiteral("id_faktura"), QStringLiteral("id_color")});
            }
            const catalog::ColorPicker colours = catalog::ColorPickerItems(*catalogue, texture, 0);
            const std::optional<int> colour =
                vls::orders::ChooseTexture(ctx, id, texture, catalog::PickerIds(colours.items), *catalogue);
            if (colour) materialStage(id, true, *colour > 0);
            return material(id, {});
          });
        };
        host->ChooseColour = [&shell, current, materialStage, material](int colour) {
          if (!current->Attached()) return;
          current->Run(shell.text(txt::ColourMulti), [&](int id) {
            vls::orders::OrdersContext& ctx = *current->Context();
            if (colour <= 0) {
              vls::orders::ClearMaterial(ctx, id, vls::orders::MaterialList::Color);
              return material(id, {QStringLiteral("id_color")});
            }
            vls::orders::ChooseColor(ctx, id, colour);
            const bool texture = vls::orders::OrderStore(ctx.db).ReadOrEmpty(id).id_faktura.value_or(0) != 0;
            materialStage(id, texture, true);
            return material(id, {});
          });
        };
        auto* tab = new CutTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, prompt(), page,
                               std::move(host));
        tab->setParent(main);
        tabs->cut = tab;
        // Shown now, the page lays the cut again (the tab refresh below);
        // made for a lookup, it shows the order the last reload built.
        const bool relaidWhenShown = pages.isCurrent(page) && pages.isEnabled(page);
        if (ConstructionTab* c = construction(); c && !relaidWhenShown) c->CatchUpStage(kCutTabStage);
      },
      vls::shell::PageFill::WhenShown);

  // The construction page is filled at the start, before the order list opens.
  shell.PagesFilled.append([hookUp] { hookUp(); });
  // Showing the cutting page lays the cut of the order again, so its stored
  // figures are current (settings not yet accepted are given up).
  shell.TabChanged.append([tabs, pages, construction](int) {
    CutTab* cut = tabs->cut;
    if (!cut || !pages.isCurrent(vls::shell::PageSquare)) return;
    if (!pages.isEnabled(pages.tab(vls::shell::PageSquare))) return;
    if (auto* c = construction()) c->LoadOrderDrawing();
  });
}

}  // namespace vls::editor::ui
