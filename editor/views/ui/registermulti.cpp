#include "editor/views/ui/registermulti.h"

#include "images/artprint.h"
#include "images/loadeddrawing.h"
#include "editor/textids.h"

#include "catalog/datacatalog.h"
#include "construct/drawing/schemepicture.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/printdrawingtabs.h"
#include "editor/ui/registerconstruction.h"
#include "editor/views/ui/multitexturetab.h"
#include "editor/views/ui/pointdialogs.h"
#include "geometry/multifactory.h"
#include "orders/currentorder.h"
#include "orders/orderlookups.h"
#include "orders/orderpreview.h"
#include "orders/ordertabservices.h"
#include "orders/schemeorder.h"
#include "platform/canvas.h"
#include "platform/prompt.h"
#include "platform/records/zakaz.h"
#include "platform/ui/toolbar.h"
#include "shell/commandbutton.h"
#include "shell/places.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <optional>

namespace vls::editor::ui {

namespace zakaz = vls::records::zakaz;

namespace {

// The reload stages that paint the order's views and the multi-texture page.
const QString OrderViewsStage = QStringLiteral("orderviews");
const QString MultiTextureStage = QStringLiteral("multitexture");

constexpr TextId TextCombinedCeiling = txt::Combodraft;  // "Комбинированный плюс/минус потолок"
constexpr TextId TextContourEditor = txt::ContourEditorViews;      // "Редактор контуров"
constexpr int SchemeSide = 200;                                    // pixels of the scheme picture
constexpr TextId TextPartOrderNotListed = txt::PartOrderNotOrder;  // the part's order is not in the order list

// The order the card's picture was last painted for: painted again for it
// when the picture takes another size. None while the picture is empty.
struct PreviewSource {
  std::optional<vls::orders::OrderRecord> order;
};

// What the views' registration works with.
struct ViewsWiring {
  vls::shell::Shell& shell;
  QWidget* main;
  EditorTabs& tabs;
  DrawingViews& views;
  vls::orders::CurrentOrder& current;
  vls::images::LoadedDrawing& loaded;
  const CDataCatalog& catalogue;
  const vls::orders::OrderTabServices& card;
  vls::shell::MainWindowParts pages;
  std::function<vls::Prompt&()> prompt;
  std::shared_ptr<PreviewSource> preview = std::make_shared<PreviewSource>();
};

// The picture of the ceiling beside the order card, at the size it is shown.
void PaintCardPreview(const ViewsWiring& w, const vls::drawing::DrawingState& drawing,
                      const vls::orders::OrderRecord& row) {
  const QSize size = w.card.tab ? w.card.tab->PreviewSize() : QSize();
  ConstructionTab* construction = w.tabs.construction;
  if (size.isEmpty() || !construction) return;
  vls::shell::Shell& shell = w.shell;
  const vls::drawing::SchemeOrder order = vls::orders::SchemeOrderOf(row, &w.catalogue);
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
      view.extentWidth = drawing.DrawingWidth;
      view.extentHeight = drawing.DrawingHeight;
      vls::images::PaintPictures(on, view, row.bform, drawing.ContourX, drawing.ContourY,
                                 vls::images::PictureOptions(shell.State.Settings, false));
    };
    vls::orders::PaintOrderPreview(canvas, size.width(), size.height(), drawing, p,
                                   vls::orders::LiveColours(w.catalogue), pictures);
  }
  w.preview->order = row;
  w.card.tab->ShowPreview(picture);
}

// The picture painted again at the size the card's picture took since.
void RepaintCardPreview(const ViewsWiring& w) {
  ConstructionTab* construction = w.tabs.construction;
  // A reload under way paints the picture at its end, at the size then.
  if (!w.preview->order || !construction || construction->Reloading()) return;
  const vls::orders::OrderRecord row = *w.preview->order;
  PaintCardPreview(w, construction->Reload().Drawing(), row);
}

// The scheme picture and the joined parts after every build, then the order
// preview beside the order card.
void PaintOrderViews(const ViewsWiring& w, const ReloadContext& ctx) {
  auto showPreview = [&w](const QImage& picture) {
    w.preview->order.reset();
    if (w.card.tab) w.card.tab->ShowPreview(picture);
  };
  if (!ctx.build.ran) {
    // No drawing of this order: the picture of the one shown before must go.
    showPreview(QImage());
    return;
  }
  // An order whose outline is not built (no sizes yet) has no room to show;
  // the contours the views hold are still those of the order built before.
  const bool roomBuilt = ctx.drawing.DrawingValid;
  ConstructionTab* construction = w.tabs.construction;
  if (!w.current.Attached() || !construction) return;
  vls::shell::Shell& shell = w.shell;
  const vls::orders::OrderRecord& row = ctx.order;
  const CDataCatalog& catalog = w.catalogue;
  const vls::drawing::SchemeOrder order = vls::orders::SchemeOrderOf(row, &catalog);
  const vls::drawing::ColourCodes colours = vls::orders::LiveColours(catalog);

  QImage scheme(SchemeSide, SchemeSide, QImage::Format_RGB32);
  {
    vls::PainterCanvas canvas(scheme);
    vls::drawing::PaintSchemePicture(canvas, scheme.width(), scheme.height(), ctx.drawing, order, colours);
  }
  w.views.ImageBmp = std::move(scheme);
  vls::drawing::RebuildSchemeParts(ctx.drawing, order, construction->View().mirror, false, shell.State.TextTable,
                                   vls::orders::CatalogueFilms(catalog));

  // The preview follows every order the views load, also while another
  // page is shown: coming back to the card must not show the order before.
  const QSize size = w.card.tab ? w.card.tab->PreviewSize() : QSize();
  if (size.isEmpty()) return;
  if (!roomBuilt) {
    showPreview(QImage());
    return;
  }
  PaintCardPreview(w, ctx.drawing, row);
}

// The order as the reload read it: the parts are those of the part text the
// row holds now, also inside the edit that wrote it.
MultiOrder MultiOrderOf(const ReloadContext& ctx) {
  MultiOrder order;
  order.id_zakaz = ctx.orderId;
  order.spayk = ctx.order.spayk;
  order.fpoint = ctx.order.fpoint;
  order.bform = ctx.order.bform;
  return order;
}

// A reload without an order (a search that finds nothing, an empty list of
// return orders) runs no stage: the pictures of the order shown before go
// all the same.
void ForgetPicturesWithoutOrder(const std::shared_ptr<const ViewsWiring>& w) {
  QObject::connect(&w->loaded, &vls::images::LoadedDrawing::built, w->main, [w](qint64 order) {
    if (order > 0) return;
    w->preview->order.reset();
    w->views.ImageBmp = QImage();
    if (w->card.tab) w->card.tab->ShowPreview(QImage());
  });
}

// The stages of the views on the construction tab's reload, each added once
// to the tab: the joins run again whenever a page is made, and a stage
// replaced then would move behind the others of its rank, or change the
// list while a stage caught up on its own runs.
void JoinReloadStages(const std::shared_ptr<const ViewsWiring>& w) {
  ConstructionTab* construction = w->tabs.construction;
  if (!construction) return;
  // The card's picture is laid out after the start painted it, and follows
  // the window's and the list panel's size: each new size is painted anew.
  if (w->card.tab) w->card.tab->FollowPreviewSize([w] { RepaintCardPreview(*w); });

  ReloadStages& stages = construction->Reload().Stages();
  const QStringList present = stages.Names();
  if (!present.contains(OrderViewsStage))
    stages.Add(OrderViewsStage, RankMultiTexture - 1, [w](const ReloadContext& ctx) { PaintOrderViews(*w, ctx); });
  if (!present.contains(MultiTextureStage))
    stages.Add(MultiTextureStage, RankMultiTexture, [w](const ReloadContext& ctx) {
      if (MultiTextureTab* multi = w->views.multi; multi && ctx.build.ran) multi->PaintMultiView(MultiOrderOf(ctx));
    });
}

}  // namespace

DrawingViews& FindDrawingViews(const vls::shell::ShellParts& parts) { return parts.hooks.of<DrawingViews>(); }

MultiTextureTab* FindMultiTextureTab(const vls::shell::ShellParts& parts) { return FindDrawingViews(parts).multi; }

namespace {

QList<QStringList> PartsGrid(const DrawingViews& views) {
  QList<QStringList> rows;
  MultiTextureTab* tab = views.multi;
  if (!tab || !tab->StringMulti) return rows;
  const QTableWidget* grid = tab->StringMulti;
  for (int r = 0; r < grid->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    rows << cells;
  }
  return rows;
}

// The print tab's parts sheet lists the parts as the grid shows them; a page
// not opened yet is made for it, with the order the last reload built.
class PartsGridForPrint final : public PrintPartsGrid {
 public:
  PartsGridForPrint(EditorTabs& tabs, DrawingViews& views, const vls::shell::MainWindowParts& pages)
      : m_tabs(tabs), m_views(views), m_pages(pages) {}

  QList<QStringList> Cells() override {
    const bool made = m_pages.waits(vls::shell::PageMulti);
    m_pages.filledTab(vls::shell::PageMulti);
    // Made while a reload paints the print page, the page paints that
    // reload's ceiling only once the reload is through: the print page
    // then takes the painted grid in a second pass.
    if (ConstructionTab* construction = m_tabs.construction; made && construction && construction->Reloading())
      construction->CatchUpStage(PrintPagesStage());
    return PartsGrid(m_views);
  }

 private:
  EditorTabs& m_tabs;
  DrawingViews& m_views;
  const vls::shell::MainWindowParts m_pages;
};

}  // namespace

QList<QStringList> MultiPartsGrid(const vls::shell::ShellParts& parts) { return PartsGrid(FindDrawingViews(parts)); }

namespace {

// The page's host over the construction tab's drawing and the current order.
class MainWindowMultiPageHost final : public MultiHost {
 public:
  explicit MainWindowMultiPageHost(std::shared_ptr<const ViewsWiring> w) : m_keep(std::move(w)), m_w(*m_keep) {}

  vls::drawing::DrawingState* Drawing() const override {
    ConstructionTab* tab = m_w.tabs.construction;
    return tab ? &tab->Reload().Drawing() : nullptr;
  }
  bool DrawingLoaded() const override {
    ConstructionTab* tab = m_w.tabs.construction;
    return tab && tab->LastReload().build.ran;
  }
  MultiOrder Order() const override {
    MultiOrder order;
    const vls::RowSet& row = m_w.current.Row();
    if (!row.isEmpty()) {
      order.id_zakaz = m_w.current.Id();
      order.spayk = variantToInt(zakaz::spayk.value(row)) != 0;
      order.fpoint = zakaz::fpoint.in(row);
      order.bform = zakaz::bform.in(row);
    }
    return order;
  }
  // A part's order opens where it is worked on: its cutting page, or the
  // construction page while its outline is not built yet (the multi-texture
  // page is a ceiling's, not a part's).
  bool OpenOrder(qint64 id) override {
    if (!m_w.current.Open(int(id))) {
      m_w.prompt().information(QString(), m_w.shell.State.TextTable.text(TextPartOrderNotListed));
      return false;
    }
    const vls::shell::MainWindowParts& pages = m_w.pages;
    for (const vls::shell::MainPage page : {vls::shell::PageSquare, vls::shell::PageBaseForm, vls::shell::PageInput})
      if (pages.tabControl && pages.tab(page) && pages.isEnabled(pages.tab(page))) {
        pages.tabControl->setCurrentWidget(pages.tab(page));
        break;
      }
    return true;
  }

 private:
  const std::shared_ptr<const ViewsWiring> m_keep;
  const ViewsWiring& m_w;
};

// The art prints of the ceiling over its parts, never mirrored.
void PaintPartsPictures(const ViewsWiring& w, vls::Canvas& canvas, const vls::drawing::PaintView& view,
                        const MultiOrder& order) {
  ConstructionTab* construction = w.tabs.construction;
  if (!construction || !vls::images::HasPictureElements(order.bform)) return;
  const vls::drawing::DrawingState& d = construction->Reload().Drawing();
  vls::images::PaintPictures(canvas, view, order.bform, d.ContourX, d.ContourY,
                             vls::images::PictureOptions(w.shell.State.Settings, false));
}

// The multi-texture page, made at its first showing or lookup.
void FillMultiPage(const std::shared_ptr<const ViewsWiring>& w, QWidget* page) {
  vls::shell::Shell& shell = w->shell;
  if (!shell.DatabaseOpen() || w->views.multi) return;
  auto* tab =
      new MultiTextureTab(*shell.ADOConnection, shell.State.TextTable, vls::orders::CatalogueFilms(w->catalogue),
                          shell.State.Settings.nDigit, shell.State.Settings.f_Peres, page,
                          std::make_unique<MainWindowMultiPageHost>(w), SharedViewZoom(w->tabs, shell.State.Settings));
  tab->setParent(w->main);
  w->views.multi = tab;
  tab->View().ArtPrint = [w](vls::Canvas& canvas, const vls::drawing::PaintView& view, const MultiOrder& order) {
    PaintPartsPictures(*w, canvas, view, order);
  };
  // The design button opens the multi-texture window, whose command
  // comes with that window (editor/multi/ui).
  vls::shell::BindCommandButton(tab->ButtonDesign, shell.Commands, cmd::CombinedDesign);
  // Shown now, the page is painted by the tab refresh below; made for a
  // lookup, it paints the order the last reload built.
  if (ConstructionTab* construction = w->tabs.construction; construction && !w->pages.isCurrent(page))
    construction->CatchUpStage(MultiTextureStage);
}

// The point dialogs of the contour tools, made when first asked for.
void RegisterPointDialogs(vls::shell::ShellParts& parts, EditorTabs* tabs) {
  const vls::TextTable& texts = parts.shell.State.TextTable;
  parts.windows.registerWindow(QStringLiteral("TFormNewDot"),
                               [&texts](QWidget* owner) { return new TFormNewDot(texts, owner); });
  parts.windows.registerWindow(QStringLiteral("TFormPOnLine"), [&texts, tabs](QWidget* owner) {
    auto* dialog = new TFormPOnLine(texts, owner);
    if (ConstructionTab* tab = tabs->construction) dialog->Outline = &tab->Reload().Drawing().MultiDrawing;
    return dialog;
  });
  parts.windows.registerWindow(QStringLiteral("TDlgExportContour"),
                               [&texts](QWidget* owner) { return new TDlgExportContour(texts, owner); });
}

// The construction tab's buttons of the windows that rework its drawing;
// their commands come with their windows: the combined ceiling with the
// multi-texture windows (editor/multi/ui), the contour editor with its own
// (editor/contour/ui).
void PlaceDrawingTools(vls::shell::CommandRegistry& commands) {
  for (const auto& [name, text] :
       {std::pair{cmd::CombinedCeiling, TextCombinedCeiling}, {cmd::ContourEditor, TextContourEditor}})
    commands.place({.place = vls::shell::places::DrawingTools, .command = name, .text = text});
}

// The multi-texture page shown: back from a part's order to its ceiling,
// then the page painted.
void FollowMultiPageShown(const ViewsWiring& w) {
  MultiTextureTab* multi = w.views.multi;
  if (!multi || !w.pages.isCurrent(vls::shell::PageMulti)) return;
  if (multi->MultiParentOrder > 0) {
    const qint64 parent = multi->MultiParentOrder;
    multi->MultiParentOrder = 0;
    w.current.Open(int(parent));
  }
  multi->PaintMultiView();
}

}  // namespace

void RegisterDrawingViews(vls::shell::ShellParts& parts) {
  EditorTabs* tabs = &EditorTabsOf(parts);
  const auto wiring = std::make_shared<const ViewsWiring>(ViewsWiring{
      parts.shell, parts.mainWindow, *tabs, FindDrawingViews(parts), *parts.currentOrder, *parts.loadedDrawing,
      *parts.catalogue, parts.hooks.of<vls::orders::OrderTabServices>(), parts.main, parts.prompt});
  JoinPrintToPartsGrid(parts, std::make_shared<PartsGridForPrint>(wiring->tabs, wiring->views, wiring->pages));
  parts.windows.registerPage(
      QStringLiteral("TabMulti"), [wiring](QWidget* page) { FillMultiPage(wiring, page); },
      vls::shell::PageFill::WhenShown);
  RegisterPointDialogs(parts, tabs);
  // The stages join once the start has made its pages, before the main block
  // builds the current order: its preview and scheme come from that build.
  parts.shell.PagesFilled.append([wiring] { JoinReloadStages(wiring); });
  ForgetPicturesWithoutOrder(wiring);
  PlaceDrawingTools(parts.shell.Commands);
  parts.shell.TabChanged.append([wiring](int) { FollowMultiPageShown(*wiring); });
}

}  // namespace vls::editor::ui
