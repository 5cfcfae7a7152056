#include "editor/views/ui/registermulti.h"

#include "images/artprint.h"

#include "catalog/datacatalog.h"
#include "construct/drawing/schemepicture.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/views/ui/multitexturetab.h"
#include "editor/views/ui/pointdialogs.h"
#include "geometry/multifactory.h"
#include "orders/orderpreview.h"
#include "orders/schemeorder.h"
#include "orders/ui/orderpreviewwidget.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/ui/toolbar.h"
#include "print/ui/registerprint.h"
#include "shell/commandbutton.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace vls::editor::ui {

namespace {

// The reload stages that paint the order's views and the multi-texture page.
const QString OrderViewsStage = QStringLiteral("orderviews");
const QString MultiTextureStage = QStringLiteral("multitexture");

constexpr int TextCombinedCeiling = 358;      // "Комбинированный плюс/минус потолок"
constexpr int TextContourEditor = 371;        // "Редактор контуров"
constexpr int SchemeSide = 200;               // pixels of the scheme picture
constexpr int TextPartOrderNotListed = 2620;  // the part's order is not in the order list

// The scheme picture and the joined parts after every build, then the order
// preview while the orders tab shows.
void PaintOrderViews(QWidget* main, vls::shell::Shell& shell, const ReloadContext& ctx) {
  auto* orders = vls::orders::ui::FindOrdersTab(main);
  if (!ctx.build.ran) {
    // No drawing of this order: the picture of the one shown before must go.
    if (vls::orders::ui::TOrderPreview* preview = orders ? orders->PreviewWidget() : nullptr)
      preview->ShowPicture(QImage());
    return;
  }
  // An order whose outline is not built (no sizes yet) has no room to show;
  // the contours the views hold are still those of the order built before.
  const bool roomBuilt = ctx.drawing.DrawingValid;
  ConstructionTab* construction = FindConstructionTab(main);
  DrawingViews* views = FindDrawingViews(main);
  if (!orders || !construction || !views) return;
  const vls::orders::OrderRecord& row = ctx.order;
  const CDataCatalog& catalog = orders->Catalog();
  const vls::drawing::SchemeOrder order = vls::orders::SchemeOrderOf(row, &catalog);
  const vls::drawing::ColourCodes colours = vls::orders::LiveColours(catalog);

  QImage scheme(SchemeSide, SchemeSide, QImage::Format_RGB32);
  {
    vls::PainterCanvas canvas(scheme);
    vls::drawing::PaintSchemePicture(canvas, scheme.width(), scheme.height(), ctx.drawing, order, colours);
  }
  views->ImageBmp = std::move(scheme);
  vls::drawing::RebuildSchemeParts(ctx.drawing, order, construction->View().mirror, false, shell.State.TextTable,
                                   vls::orders::ui::OrdersTabFilms(main));

  // The preview follows every order the views load, also while another
  // page is shown: coming back to the card must not show the order before.
  vls::orders::ui::TOrderPreview* preview = orders->PreviewWidget();
  if (!preview) return;
  if (!roomBuilt) {
    preview->ShowPicture(QImage());
    return;
  }
  const QSize size = preview->PictureSize();
  QImage picture(size, QImage::Format_RGB32);
  vls::orders::PreviewOrder p;
  p.spayk = order.spayk;
  p.fpoint = order.fpoint;
  p.showDimensions = construction->View().showSizes;
  p.lengthDecimals = shell.State.Settings.nDigit;
  {
    vls::PainterCanvas canvas(picture);
    // The art prints and Apply strips, from 50 pixels in at the lower left as the outline.
    auto pictures = [&](vls::Canvas& on, const vls::orders::PreviewGrid& grid) {
      vls::drawing::PaintView view;
      view.originX = 50;
      view.originY = size.height() - 50;
      view.scale = grid.scale;
      view.extentWidth = ctx.drawing.DrawingWidth;
      view.extentHeight = ctx.drawing.DrawingHeight;
      vls::images::PaintPictures(on, view, row.bform, ctx.drawing.ContourX, ctx.drawing.ContourY,
                                 vls::images::PictureOptions(shell.State.Settings, false));
    };
    vls::orders::PaintOrderPreview(canvas, size.width(), size.height(), ctx.drawing, p, colours, pictures);
  }
  preview->ShowPicture(std::move(picture));
}

// The stages of the views on the construction tab's reload, each added once
// to the tab: the joins run again whenever a page is made, and a stage
// replaced then would move behind the others of its rank, or change the
// list while a stage caught up on its own runs.
void JoinReloadStages(QWidget* main, vls::shell::Shell& shell) {
  ConstructionTab* construction = FindConstructionTab(main);
  if (!construction) return;
  ReloadStages& stages = construction->Reload().Stages();
  const QStringList present = stages.Names();
  if (!present.contains(OrderViewsStage))
    stages.Add(OrderViewsStage, RankMultiTexture - 1,
               [main, &shell](const ReloadContext& ctx) { PaintOrderViews(main, shell, ctx); });
  if (!present.contains(MultiTextureStage))
    stages.Add(MultiTextureStage, RankMultiTexture, [main](const ReloadContext& ctx) {
      if (MultiTextureTab* multi = FindMultiTextureTab(main); multi && ctx.build.ran) multi->PaintMultiView();
    });
}

// The construction tab's buttons of windows not built yet, kept once, after
// the buttons the pages' joins put on its bar. (Its reload stages came with
// those joins.)
void AddWindowButtons(QWidget* main, vls::shell::Shell& shell) {
  ConstructionTab* construction = FindConstructionTab(main);
  if (!construction) return;
  QToolBar* bar = construction->DrawingToolBar;
  if (!bar || bar->findChild<QToolButton*>(QStringLiteral("ToolButton100"))) return;
  const std::pair<const char*, int> buttons[] = {{"ToolButton100", TextCombinedCeiling},
                                                 {"ToolButton64", TextContourEditor}};
  for (const auto& [name, text] : buttons) {
    QToolButton* b = vls::ui::AddToolCommand(bar, QLatin1StringView(name), shell.State.TextTable.text(text));
    // The commands come with their windows: the combined ceiling with the
    // multi-texture windows (editor/multi/ui), the contour editor with its
    // own (editor/contour/ui).
    vls::shell::BindCommandButton(b, shell.Commands, QLatin1StringView(name));
  }
}

}  // namespace

DrawingViews::DrawingViews(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("DrawingViews")); }

QList<QStringList> MultiPartsGrid(QObject* mainWindow) {
  QList<QStringList> rows;
  MultiTextureTab* tab = FindMultiTextureTab(mainWindow);
  if (!tab || !tab->StringMulti) return rows;
  const QTableWidget* grid = tab->StringMulti;
  for (int r = 0; r < grid->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    rows << cells;
  }
  return rows;
}

MultiTextureTab* FindMultiTextureTab(QObject* mainWindow) {
  return mainWindow
             ? mainWindow->findChild<MultiTextureTab*>(QStringLiteral("MultiTextureTab"), Qt::FindDirectChildrenOnly)
             : nullptr;
}

DrawingViews* FindDrawingViews(QObject* mainWindow) {
  return mainWindow ? mainWindow->findChild<DrawingViews*>(QStringLiteral("DrawingViews"), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

void RegisterDrawingViews(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  new DrawingViews(main);
  const vls::shell::MainWindowParts pages = parts.main;
  // The print tab's parts sheet lists the parts as the grid shows them; a
  // page not opened yet is made for it, with the order the last reload built.
  parts.hooks.of<vls::print::ui::PrintHooks>().partsGrid = [main, pages] {
    const bool made = pages.waits(vls::shell::PageMulti);
    pages.filledTab(vls::shell::PageMulti);
    // Made while a reload paints the print page, the page paints that
    // reload's ceiling only once the reload is through: the print page
    // then takes the painted grid in a second pass.
    if (ConstructionTab* construction = FindConstructionTab(main); made && construction && construction->Reloading())
      construction->CatchUpStage(PrintPagesStage());
    return MultiPartsGrid(main);
  };

  parts.windows.registerPage(
      QStringLiteral("TabMulti"),
      [&shell, main, pages, prompt = parts.prompt](QWidget* page) {
        if (!shell.ADOConnection || !shell.ADOConnection->isOpen() || FindMultiTextureTab(main)) return;
        auto orders = [main] { return vls::orders::ui::FindOrdersTab(main); };
        MultiHost host;
        host.Drawing = [main]() -> vls::drawing::DrawingState* {
          ConstructionTab* tab = FindConstructionTab(main);
          return tab ? &tab->Reload().Drawing() : nullptr;
        };
        host.DrawingLoaded = [main] {
          ConstructionTab* tab = FindConstructionTab(main);
          return tab && tab->LastReload().build.ran;
        };
        host.Order = [orders]() {
          MultiOrder order;
          if (auto* t = orders()) {
            order.id_zakaz = t->Controller().CurrentOrderId();
            order.spayk = t->Controller().Current(QStringLiteral("spayk")).toInt() != 0;
            order.fpoint = t->Controller().Current(QStringLiteral("fpoint")).toString();
            order.bform = t->Controller().Current(QStringLiteral("bform")).toString();
          }
          return order;
        };
        // A part's order opens where it is worked on: its cutting page, or
        // the construction page while its outline is not built yet (the
        // multi-texture page is a ceiling's, not a part's).
        host.OpenOrder = [orders, pages, &shell, prompt](qint64 id) {
          auto* t = orders();
          if (!t) return false;
          const int row = t->Controller().Rows().RowOf(static_cast<int>(id));
          if (row < 0) {
            prompt().information(QString(), shell.State.TextTable.text(TextPartOrderNotListed));
            return false;
          }
          if (!t->Run([t, row] { t->Controller().SetCurrentRow(row); })) return false;
          for (const vls::shell::MainPage page :
               {vls::shell::PageSquare, vls::shell::PageBaseForm, vls::shell::PageInput})
            if (pages.tabControl && pages.tab(page) && pages.isEnabled(pages.tab(page))) {
              pages.tabControl->setCurrentWidget(pages.tab(page));
              break;
            }
          return true;
        };
        auto* tab =
            new MultiTextureTab(*shell.ADOConnection, shell.State.TextTable, vls::orders::ui::OrdersTabFilms(main),
                                shell.State.Settings.nDigit, shell.State.Settings.f_Peres, page, std::move(host));
        tab->setParent(main);
        // The art prints of the ceiling over its parts, never mirrored.
        tab->View().ArtPrint = [main, &shell](vls::Canvas& canvas, const vls::drawing::PaintView& view,
                                              const MultiOrder& order) {
          ConstructionTab* construction = FindConstructionTab(main);
          if (!construction || !vls::images::HasPictureElements(order.bform)) return;
          const vls::drawing::DrawingState& d = construction->Reload().Drawing();
          vls::images::PaintPictures(canvas, view, order.bform, d.ContourX, d.ContourY,
                                     vls::images::PictureOptions(shell.State.Settings, false));
        };
        // The design button opens the multi-texture window, whose command
        // comes with that window (editor/multi/ui).
        vls::shell::BindCommandButton(tab->ButtonDesign, shell.Commands, QStringLiteral("BitBtn3"));
        AddWindowButtons(main, shell);
        // Shown now, the page is painted by the tab refresh below; made for a
        // lookup, it paints the order the last reload built.
        if (ConstructionTab* construction = FindConstructionTab(main); construction && !pages.isCurrent(page))
          construction->CatchUpStage(MultiTextureStage);
      },
      vls::shell::PageFill::WhenShown);

  const vls::TextTable& texts = shell.State.TextTable;
  parts.windows.registerWindow(QStringLiteral("TFormNewDot"),
                               [&texts](QWidget* owner) { return new TFormNewDot(texts, owner); });
  parts.windows.registerWindow(QStringLiteral("TFormPOnLine"), [&texts, main](QWidget* owner) {
    auto* dialog = new TFormPOnLine(texts, owner);
    dialog->Contours = [main]() -> QList<CShape*> {
      ConstructionTab* tab = FindConstructionTab(main);
      return tab ? tab->Reload().Drawing().MultiDrawing.Contours : QList<CShape*>{};
    };
    return dialog;
  });
  parts.windows.registerWindow(QStringLiteral("TDlgExportContour"),
                               [&texts](QWidget* owner) { return new TDlgExportContour(texts, owner); });

  // The stages join once the start has made its pages, before the main block
  // builds the current order: its preview and scheme come from that build.
  shell.PagesFilled.append([main, &shell] { JoinReloadStages(main, shell); });
  shell.MainBlock.append([main, &shell] { AddWindowButtons(main, shell); });
  shell.TabChanged.append([main, pages](int) {
    MultiTextureTab* multi = FindMultiTextureTab(main);
    if (!multi || !pages.isCurrent(vls::shell::PageMulti)) return;
    // Back from a part's order to its ceiling.
    if (multi->MultiParentOrder > 0) {
      const qint64 parent = multi->MultiParentOrder;
      multi->MultiParentOrder = 0;
      if (auto* t = vls::orders::ui::FindOrdersTab(main)) {
        const int row = t->Controller().Rows().RowOf(static_cast<int>(parent));
        if (row >= 0) t->Run([t, row] { t->Controller().SetCurrentRow(row); });
      }
    }
    multi->PaintMultiView();
  });
}

}  // namespace vls::editor::ui

#include "moc_registermulti.cpp"
