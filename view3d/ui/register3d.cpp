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
#include "platform/prompt.h"
#include "print/dealerblock.h"
#include "print/sheetdata.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "view3d/textids.h"
#include "texts/texttable.h"
#include "view3d/pictures3d.h"
#include "view3d/sceneorder.h"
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

// The 3D window's view of the running program: the drawing built for the
// current order, and the print tab's page and printer.
class MainWindowHost final : public View3DHost {
 public:
  explicit MainWindowHost(const vls::shell::ShellParts& parts)
      : m_parts(parts), m_catalogueRead(parts.currentOrder->Attached()) {}

  SceneInput Scene() override {
    const vls::images::LoadedDrawing* loaded = m_parts.loadedDrawing;
    vls::shell::Shell& shell = m_parts.shell;
    const qint64 id = loaded->Order();
    if (!loaded->HoldsValid(id) || !shell.ADOConnection) return SceneInput{};
    // The scene borrows the drawing's scheme scale while it paints and gives it back.
    auto& drawing = const_cast<vls::drawing::DrawingState&>(*loaded->Drawing());
    const std::optional<vls::orders::OrderRecord> row = vls::view3d::SceneOrderRecord(*shell.ADOConnection, id);
    vls::drawing::SchemeOrder order;
    vls::drawing::ColourCodes colours;
    if (row) {
      const CDataCatalog* catalog = m_catalogueRead ? m_parts.catalogue : nullptr;
      order = vls::orders::SchemeOrderOf(*row, catalog);
      // A ceiling joined from parts shows each part in its own colour.
      if (catalog) colours = vls::orders::LiveColours(*catalog);
    }
    return SceneOfDrawing(drawing, row ? row->bform : QString(), order, colours);
  }

  Page3DInput Page() override {
    Page3DInput page;
    auto* print = vls::print::ui::FilledTabPrint(m_parts);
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
  }

  std::unique_ptr<vls::print::DirectDocument> Printer() override {
    auto* print = vls::print::ui::FilledTabPrint(m_parts);
    if (!print) return nullptr;
    const vls::print::ui::PrinterChoice choice = print->ChosenPrinter();
    if (!choice.available) return nullptr;
    return vls::print::ui::MakeDirectDocument(choice, print->PdfFolder());
  }

  vls::print::SheetGeometry ScreenGeometry() override {
    QWidget* main = m_parts.mainWindow;
    return vls::print::ScreenGeometry(main->logicalDpiX(), main->logicalDpiY());
  }

 private:
  const vls::shell::ShellParts& m_parts;
  // The catalogue is read once the orders tab is made.
  const bool m_catalogueRead;
};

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
  MainWindowHost host(parts);
  TFormOpenGL window(shell.State.TextTable, prompt, host, owner);
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

void RegisterView3D(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  auto prompt = parts.prompt;
  const vls::shell::ShellParts* running = &parts;
  shell.Commands.setHandler(cmd::Show3D, [running, main, prompt] { Show3DWindow(*running, prompt(), main); });
  // The multi-texture window's own 3D command, over that window.
  parts.hooks.of<vls::editor::multi::ui::MultiWindowHooks>().show3D = [running, prompt](QWidget* owner) {
    Show3DWindow(*running, prompt(), owner);
  };
}

}  // namespace vls::view3d::ui
