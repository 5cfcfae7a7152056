#include "editor/ui/registercut.h"

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "catalog/ui/pickerboxes.h"
#include "editor/cut/cutsettings.h"
#include "editor/drawingreload.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/registerconstruction.h"
#include "files/accounting/exporthooks.h"
#include "orders/cardwrites.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/schema/ordersteps.h"
#include "print/ui/registerprint.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

#include <memory>
#include <optional>

namespace vls::editor::ui {

CutTab* FindCutTab(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<CutTab*>(QStringLiteral("CutTab"), Qt::FindDirectChildrenOnly) : nullptr;
}

namespace {

// The stage that hands every reload's order row to the cutting tab, right
// after the cut layout.
constexpr int RankCutTab = RankCutLayout + 1;
const QString kCutTabStage = QStringLiteral("cuttab");
// The stage that keeps what the cut layout laid, run after it in every reload.
const QString kKeptCutStage = QStringLiteral("cutkept");

// The cut the reloads laid, kept for the cutting tab, also while its page
// waits for its first showing.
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
  auto orders = [main] { return vls::orders::ui::FindOrdersTab(main); };
  auto construction = [main] { return FindConstructionTab(main); };

  auto kept = std::make_shared<KeptCut>();
  CutHooks& cutHooks = parts.hooks.of<CutHooks>();
  cutHooks.laid = [kept](const vls::cut::CutStageResult& result) {
    kept->result = result;
    kept->laid = true;
  };
  cutHooks.current = [main, kept]() -> const vls::cut::CutStageResult* {
    CutTab* cut = FindCutTab(main);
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
      [main, pages]() -> std::optional<vls::files::accounting::SeamControls> {
    pages.filledTab(vls::shell::PageSquare);
    CutTab* cut = FindCutTab(main);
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
  auto hookUp = [main, pages, construction, kept, markTab] {
    ConstructionTab* c = construction();
    if (!c) return false;
    ReloadStages& stages = c->Reload().Stages();
    stages.Add(kKeptCutStage, RankCutLayout, [main, pages, kept, markTab](const ReloadContext& context) {
      if (!kept->laid) kept->result = vls::cut::CutStageResult{};
      kept->laid = false;
      if (!FindCutTab(main)) markTab(pages.tab(vls::shell::PageSquare), (context.steps & OrderSteps::CutAccepted) != 0);
    });
    stages.Add(kCutTabStage, RankCutTab, [main, kept](const ReloadContext& context) {
      if (CutTab* cut = FindCutTab(main)) cut->OrderReloaded(context, kept->result);
    });
    return true;
  };

  // The page waits for its first showing; a lookup that needs its controls
  // sooner has it made, with the order the last reload built.
  parts.windows.registerPage(
      QStringLiteral("TabSquare"),
      [&shell, main, pages, prompt, orders, construction, markTab](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || FindCutTab(main)) return;
        CutHost host;
        host.RollWidthOf = [orders](qint64 texture) { return RollWidthOf(orders(), texture); };
        host.CatalogOf = [orders](int texture) {
          auto* t = orders();
          return t ? t->Catalog().CatalogOfFactura(texture) : 0;
        };
        WireDrawingTabHost(host, orders, construction);
        host.RecalcOrderTotals = [orders] {
          auto* t = orders();
          if (t && t->Controller().Hooks.RecalcOrderTotals) t->Controller().Hooks.RecalcOrderTotals();
        };
        host.SeamsAccepted = [orders] {
          auto* t = orders();
          if (t && t->Controller().Hooks.SeamsAccepted) t->Controller().Hooks.SeamsAccepted();
        };
        host.MarkTab = [markTab, page](bool accepted) { markTab(page, accepted); };
        host.FillMaterial = [orders](QComboBox& textures, QComboBox& colours, int cat, int texture, int colour) {
          auto* t = orders();
          if (!t) return;
          catalog::SetPickerItems(textures, catalog::FacturaPickerItems(t->Catalog(), cat));
          const bool known = t->Catalog().IndexOfFacturaInCatalog(texture, cat) >= 0;
          textures.setCurrentIndex(known ? IndexOfId(textures, texture) : -1);
          colours.clear();
          if (!known) return;
          const catalog::ColorPicker picker = catalog::ColorPickerItems(t->Catalog(), texture, colour);
          catalog::SetPickerItems(colours, picker.items);
          colours.setCurrentIndex(picker.selected);
        };
        host.PickedId = [](const QComboBox& box, int index) { return catalog::PickerId(box, index); };
        // A texture or colour chosen here opens the construction stage as the
        // order card's choice does (with "pre_const_dis" = 1).
        auto materialStage = [](vls::orders::ui::OrdersTab& t, int id, bool textureShown, bool colourShown) {
          auto* card = t.CardWidget();
          QCheckBox* multi = card ? card->CheckBoxMultiTexture : nullptr;
          vls::orders::MarkMaterialStage(t.Context(), id, t.Controller().Query().ComponentsMode,
                                         multi && multi->isChecked(), textureShown, colourShown);
        };
        host.ChooseTexture = [orders, materialStage](int texture) {
          auto* t = orders();
          if (!t) return;
          t->Write([&](int id) {
            if (texture <= 0) {
              vls::orders::ClearMaterial(t->Context(), id, vls::orders::MaterialList::Texture);
              return;
            }
            const catalog::ColorPicker colours = catalog::ColorPickerItems(t->Catalog(), texture, 0);
            const std::optional<int> colour =
                vls::orders::ChooseTexture(t->Context(), id, texture, catalog::PickerIds(colours.items), t->Catalog());
            if (colour) materialStage(*t, id, true, *colour > 0);
          });
          if (t->Controller().Hooks.LoadOrderDrawing) t->Controller().Hooks.LoadOrderDrawing();
        };
        host.ChooseColour = [orders, materialStage](int colour) {
          auto* t = orders();
          if (!t) return;
          t->Write([&](int id) {
            if (colour <= 0) {
              vls::orders::ClearMaterial(t->Context(), id, vls::orders::MaterialList::Color);
              return;
            }
            vls::orders::ChooseColor(t->Context(), id, colour);
            const bool texture = vls::orders::OrderStore(t->Context().db).ReadOrEmpty(id).id_faktura.value_or(0) != 0;
            materialStage(*t, id, texture, true);
          });
          if (t->Controller().Hooks.LoadOrderDrawing) t->Controller().Hooks.LoadOrderDrawing();
        };
        auto* tab = new CutTab(*shell.ADOConnection, shell.State.Settings, shell.State.TextTable, prompt(), page,
                               std::move(host));
        tab->setParent(main);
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
  shell.TabChanged.append([main, pages, construction](int) {
    CutTab* cut = FindCutTab(main);
    if (!cut || !pages.isCurrent(vls::shell::PageSquare)) return;
    if (!pages.isEnabled(pages.tab(vls::shell::PageSquare))) return;
    if (auto* c = construction()) c->LoadOrderDrawing();
  });
}

}  // namespace vls::editor::ui
