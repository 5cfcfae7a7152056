#include "view3d/ui/register3d.h"

#include "catalog/datacatalog.h"
#include "construct/drawing/schemepicture.h"
#include "construct/drawing/drawingstate.h"
#include "editor/multi/ui/registermultiwindow.h"
#include "images/artprint.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "orders/schemeorder.h"
#include "platform/canvas.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "print/dealerblock.h"
#include "print/sheetdata.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "texts/textids.h"
#include "texts/texttable.h"
#include "view3d/pictures3d.h"
#include "view3d/ui/tformopengl.h"

#include <QScreen>
#include <QWidget>

namespace vls::view3d::ui {

namespace {

constexpr TextId TextNoDrawing = txt::DraftNotDefinedView3d;  // "Чертеж не определен"

// The dealer's logo of the page: the own row's logo when its reference is
// longer than 10 bytes, else the logo loaded at start.
QImage PageLogo(const vls::print::SheetData& d) {
  if (const vls::print::ClientRow* own = d.FindClient(1); own && own->datalogo.toUtf8().size() > 10 && d.loadLogo) {
    const QImage loaded = d.loadLogo(own->datalogo);
    if (!loaded.isNull()) return loaded;
  }
  return d.baseLogo;
}

View3DHost HostFor(vls::shell::Shell& shell, const vls::shell::ShellParts& parts) {
  View3DHost host;
  const vls::images::LoadedDrawing* loaded = parts.loadedDrawing;
  const CDataCatalog* catalogue = parts.catalogue;
  const bool catalogueRead = parts.currentOrder->Attached();
  host.Scene = [&shell, loaded, catalogue, catalogueRead] {
    const qint64 id = loaded->Order();
    if (!loaded->HoldsValid(id) || !shell.ADOConnection) return SceneInput{};
    // The scene borrows the drawing's scheme scale while it paints and gives it back.
    auto& drawing = const_cast<vls::drawing::DrawingState&>(*loaded->Drawing());
    const std::optional<vls::orders::OrderRecord> row = vls::orders::OrderStore(*shell.ADOConnection).Read(id);
    vls::drawing::SchemeOrder order;
    vls::drawing::ColourCodes colours;
    if (row) {
      const CDataCatalog* catalog = catalogueRead ? catalogue : nullptr;
      order = vls::orders::SchemeOrderOf(*row, catalog);
      // A ceiling joined from parts shows each part in its own colour.
      if (catalog) colours = vls::orders::LiveColours(*catalog);
    }
    return SceneOfDrawing(drawing, row ? row->bform : QString(), order, colours);
  };
  const vls::shell::ShellParts* running = &parts;
  host.Page = [running] {
    Page3DInput page;
    auto* print = vls::print::ui::FilledTabPrint(*running);
    if (!print) return page;
    const vls::print::SheetData d = print->SheetDataFor(vls::print::ParWarranty);
    page.fontName = d.par.namefont;
    page.captionPoints = d.par.fstyle[0];
    page.logo = PageLogo(d);
    page.orderNumber = d.number;
    page.texture = d.texture;
    page.colour = d.colour;
    page.today = QDate::currentDate();
    return page;
  };
  host.Printer = [running]() -> std::unique_ptr<vls::print::DirectDocument> {
    auto* print = vls::print::ui::FilledTabPrint(*running);
    if (!print) return nullptr;
    const vls::print::ui::PrinterChoice choice = print->ChosenPrinter();
    if (!choice.available) return nullptr;
    return vls::print::ui::MakeDirectDocument(choice, print->PdfFolder());
  };
  QWidget* main = parts.mainWindow;
  host.ScreenGeometry = [main] { return vls::print::ScreenGeometry(main->logicalDpiX(), main->logicalDpiY()); };
  return host;
}

}  // namespace

SceneInput SceneOfDrawing(vls::drawing::DrawingState& drawing, const QString& bform,
                          const vls::drawing::SchemeOrder& order, const vls::drawing::ColourCodes& colours) {
  SceneInput in;
  in.contourX = drawing.ContourX;
  in.contourY = drawing.ContourY;
  in.extent = drawing.DrawingExtent;
  in.bform = bform;
  if (in.extent <= 0) return in;
  // The scheme picture at 1000/E pixels per cm: the ceiling's texture
  // coordinates x/E and y/E then cover the outline exactly.
  QImage ceiling(CeilingPictureSide, CeilingPictureSide, QImage::Format_RGB32);
  const double kept = drawing.SchemeScale;
  drawing.SchemeScale = CeilingPictureSide / in.extent;
  {
    vls::PainterCanvas canvas(ceiling);
    vls::drawing::PaintSchemePicture(canvas, ceiling.width(), ceiling.height(), drawing, order, colours);
    // The art prints and Apply strips on the film, as the ceiling shows them.
    vls::drawing::PaintView view;
    view.originX = 0;
    view.originY = ceiling.height();
    view.scale = drawing.SchemeScale;
    view.extentWidth = drawing.DrawingWidth;
    view.extentHeight = drawing.DrawingHeight;
    vls::images::PaintPictures(canvas, view, bform, drawing.ContourX, drawing.ContourY, {});
  }
  drawing.SchemeScale = kept;
  in.ceiling = std::move(ceiling);
  return in;
}

void Show3DWindow(const vls::shell::ShellParts& parts, vls::Prompt& prompt, QWidget* owner) {
  vls::shell::Shell& shell = parts.shell;
  const vls::images::LoadedDrawing& loaded = *parts.loadedDrawing;
  if (!loaded.HoldsValid(loaded.Order())) {
    prompt.information(QString(), shell.State.TextTable.text(TextNoDrawing));
    return;
  }
  // The opener owns its window: it lives while it is shown.
  TFormOpenGL window(shell.State.TextTable, prompt, HostFor(shell, parts), owner);
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

void RegisterView3D(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  const vls::shell::MainWindowParts pages = parts.main;
  auto prompt = parts.prompt;
  const vls::shell::ShellParts* running = &parts;
  shell.Commands.setHandler(QStringLiteral("ToolButton99"),
                            [running, main, prompt] { Show3DWindow(*running, prompt(), main); });
  // The multi-texture window's own 3D command, over that window.
  parts.hooks.of<vls::editor::multi::ui::MultiWindowHooks>().show3D = [running, prompt](QWidget* owner) {
    Show3DWindow(*running, prompt(), owner);
  };
}

}  // namespace vls::view3d::ui
