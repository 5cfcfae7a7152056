// Speed of printing: one sheet painted at 300 dpi (outline, lines, texts and
// a QR code) and saved as its PNG, ten queued sheets written as PDF by the
// printing thread, the fax sheet of a 40-corner room painted at 300 dpi, and
// 300 labels placed among 1,000 taken places, the mounting sheet of a
// 40-corner room with 100 lights and light groups and the warranty card, both
// at 300 dpi without encoding, and that sheet with 200 elements of every kind
// printed with its list running on (goal: under 250 ms). Prints "name: value
// unit" lines.

#include "bench/support/figures.h"
#include "platform/canvas.h"
#include "print/barcodes.h"
#include "print/printjobs.h"
#include "print/labelplacement.h"
#include "print/mountingsheet.h"
#include "print/warrantycard.h"
#include "print/printrun.h"
#include "print/sheetdata.h"
#include "print/sheetframe.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <ctime>
#include <numbers>
#include <vector>

using namespace vls::print;

namespace {

// A sheet as a drawing sheet looks: a room outline of 40 corners with its
// side lengths, a frame of text lines, a Code 128 and a QR code.
void PaintSheet(SheetPage& page) {
  vls::Canvas& c = *page.canvas;
  // Positions below are centimetres on the sheet, which the geometry turns into pixels. The
  // outline spans 2.5 to 18.5 cm across and 9 to 21 cm down, and the text lines follow from 22 to
  // 27.8 cm.
  const SheetGeometry& g = page.geometry;
  c.Pen.Width = g.PixelsX(0.05);
  c.Font.Size = 10;
  QList<QPoint> outline;
  for (int i = 0; i < 40; ++i) {
    const double t = 2.0 * std::numbers::pi * i / 40.0;
    outline << g.Map(10.5 + 8.0 * std::cos(t), 15.0 + 6.0 * std::sin(t));
    c.TextOut(outline.last().x(), outline.last().y(), QString::number(120.5 + i));
  }
  // The side texts are already on the canvas, so the polygon must be painted without a fill, or it
  // would cover those reaching into the room.
  c.Brush.Style = vls::BrushStyle::Clear;
  c.Polygon(outline);
  for (int line = 0; line < 30; ++line)
    c.TextOut(g.MapX(1.5), g.MapY(22.0 + line * 0.2), QStringLiteral("Line %1: film 320 cm, seam 12.5 cm").arg(line));
  DrawCode(c, g, QStringLiteral("K-12345"), 1.2, 1.0, Code128);
  DrawCode(c, g, QStringLiteral("https://example.org/order/12345"), 1.2, 16.0, CodeQR);
}

// Processor time of the whole process (all threads), ms: the figure that a
// busy machine does not inflate.
double CpuMs() {
  // Only the difference of two readings means anything. As all threads count, that difference can
  // be larger than the elapsed time when threads work in parallel.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The fax sheet's order: a room of 40 corners with every second diagonal
// measured, turned contours, three seams.
SheetData FaxOrder() {
  SheetData d;
  d.drawingBuilt = true;
  d.number = QStringLiteral("K-12345");
  d.nick = QStringLiteral("Nord");
  d.par.namefont = QStringLiteral("DejaVu Sans");
  d.par.fstyle = {10, 10, 10, 0, 2};
  d.par.line = {0.5, 0.3, 0};
  d.comment = QStringLiteral("Mount on Monday\nCall before");
  const int n = 40;
  d.vertexCount = n;
  // The matrix starts as all zeros, and the loops below fill only the sides and some diagonals,
  // writing both [i][j] and [j][i] to keep it symmetric.
  d.measured.assign(n, std::vector<double>(n, 0));
  for (int i = 0; i < n; ++i) {
    const double t = 2.0 * std::numbers::pi * i / n;
    d.vertexX.push_back(300 + 250 * std::cos(t));
    d.vertexY.push_back(200 + 180 * std::sin(t));
    d.pointLabels << QStringLiteral("P%1").arg(i);
  }
  for (int i = 0; i < n; ++i) {
    // The modulus closes the room: corner 39 pairs with corner 0. The 40 and 75 are fixed figures,
    // not computed from the corner coordinates above.
    d.measured[i][(i + 1) % n] = d.measured[(i + 1) % n][i] = 40;
    // There is no wrap here, so the last pair is 37 and 39, and the pairs 38-0 and 39-1 stay 0.
    if (i + 2 < n) d.measured[i][i + 2] = d.measured[i + 2][i] = 75;
  }
  // The turned and cut contours are plain copies of the corners, so the corner loop must have run
  // before this point.
  d.rotatedOutlineX = d.vertexX;
  d.rotatedOutlineY = d.vertexY;
  d.rotatedX = {d.vertexX};
  d.rotatedY = {d.vertexY};
  d.cutX = d.rotatedX;
  d.cutY = d.rotatedY;
  d.seamCount = 3;
  // Each seam gets two points with the same seam index and x, at y 50 and 350; seam 1 lies at x =
  // 300. The comma joins both calls into the one statement that the unbraced loop repeats.
  for (int s = 0; s < 3; ++s) d.seams.push_back({s, 150.0 + 150 * s, 50}), d.seams.push_back({s, 150.0 + 150 * s, 350});
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is constructed, so this must come
  // first; with "offscreen" the program needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Takes the saved images and the PDF output, and removes the folder when main returns. It is
  // declared before the queues, so it outlives them.
  QTemporaryDir dir;
  SheetPainterRegistry painters;
  // Sheets produced as Fax in the first two measurements are therefore painted by PaintSheet. The
  // real fax sheet is measured further down by calling DrawFaxSheet directly.
  painters.Register(SheetKind::Fax, PaintSheet);
  PrintSetup setup;
  setup.imageFolder = dir.filePath(QStringLiteral("img"));
  setup.printer = {600, 600, 0, 0};

  std::vector<double> sheet, sheetCpu;
  for (int run = 0; run < 7; ++run) {
    // This loop never ticks the queue, so the factory can return null: the figure is about
    // producing the sheet, not printing it.
    PrintJobQueue queue([](const Printstruct&) { return nullptr; });
    // The producer holds a pointer to the queue, so the queue is declared first and destroyed
    // last.
    SheetProducer producer(painters, &queue, {});
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    producer.Produce(SheetKind::Fax, {12345, QStringLiteral("12345")}, setup);
    sheet.push_back(double(t.nsecsElapsed()) / 1e6);
    sheetCpu.push_back(CpuMs() - cpu);
  }
  vls::bench::PrintFigure("sheet_300dpi_render_and_png_median", vls::bench::Median(sheet), "ms");
  vls::bench::PrintFigure("sheet_300dpi_render_and_png_cpu_median", vls::bench::Median(sheetCpu), "ms");

  std::vector<double> pdf, pdfCpu;
  for (int run = 0; run < 3; ++run) {
    const QString out = dir.filePath(QStringLiteral("pdf%1").arg(run));
    // The output path is captured by value, so the factory keeps its own copy, and each run has
    // its own target (pdf0, pdf1, pdf2).
    PrintJobQueue queue([out](const Printstruct&) { return std::make_unique<PdfJobPrinter>(out); });
    SheetProducer producer(painters, &queue, {});
    // All ten sheets are produced before the timer starts, which leaves only the printing in the
    // figure.
    for (int i = 0; i < 10; ++i) producer.Produce(SheetKind::Fax, {1000 + i, QString::number(1000 + i)}, setup);
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    // The cursor test covers jobs still waiting; Printing() keeps the loop going when the cursor
    // has reached the end but a job is still running.
    while (queue.Cursor() < int(queue.Jobs().size()) || queue.Printing()) {
      queue.Tick();
      queue.WaitForRunning();
    }
    pdf.push_back(double(t.nsecsElapsed()) / 1e6);
    pdfCpu.push_back(CpuMs() - cpu);
  }
  vls::bench::PrintFigure("ten_jobs_to_pdf_median", vls::bench::Median(pdf), "ms");
  vls::bench::PrintFigure("ten_jobs_to_pdf_cpu_median", vls::bench::Median(pdfCpu), "ms");

  // The fax sheet painted on a 300 dpi A4 image.
  {
    const SheetData order = FaxOrder();
    vls::TextTable texts;
    const auto& english = vls::BuiltInTexts::Embedded().slot(1);
    // Copies the built-in texts of slot 1 into the same slot of the table, which is then made the
    // current one.
    for (auto it = english.begin(); it != english.end(); ++it)
      texts.setText(1, vls::TextId::FromNumber(it.key()), it.value());
    texts.setSlot(1);
    SheetGeometry g;
    // 300 dpi is about 118.1 pixels per centimetre. This must be set before PageSize(g) is asked
    // for the image size.
    g.PixelsPerCmX = g.PixelsPerCmY = 300 / CmPerInch;
    QImage image(PageSize(g), QImage::Format_RGB32);
    // QImage takes its resolution in dots per metre: 300 / 0.0254 is cut to 11811.
    image.setDotsPerMeterX(int(300 / 0.0254));
    image.setDotsPerMeterY(int(300 / 0.0254));
    std::vector<double> fax;
    for (int run = 0; run < 7; ++run) {
      image.fill(Qt::white);
      QElapsedTimer t;
      t.start();
      {
        // The inner block destroys the canvas before the clock is read, so work done at its end
        // counts too.
        vls::PainterCanvas canvas(image);
        SheetPage page;
        page.canvas = &canvas;
        page.geometry = g;
        DrawFaxSheet(page, order, texts);
      }
      fax.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    vls::bench::PrintFigure("fax_sheet_300dpi_median", vls::bench::Median(fax), "ms");
  }

  // The mounting sheet and the warranty card painted on a 300 dpi A4 image.
  {
    vls::TextTable texts;
    const auto& english = vls::BuiltInTexts::Embedded().slot(1);
    for (auto it = english.begin(); it != english.end(); ++it)
      texts.setText(1, vls::TextId::FromNumber(it.key()), it.value());
    texts.setSlot(1);
    MountingSheetInput mounting;
    mounting.data = FaxOrder();
    mounting.data.contourX = {mounting.data.vertexX};
    mounting.data.contourY = {mounting.data.vertexY};
    mounting.gridOn = true;
    mounting.notes = QStringLiteral("Mount on Monday, the hall first, then the bedroom; call before coming");
    // Every tenth record has the first form, with a position: i = 10 gives Form11 at 130,160. The
    // other 90 use i % 40, which stays below Last=40: i = 57 gives Form58 with 17 and 77.
    QString text = QStringLiteral("Last=40;");
    for (int i = 0; i < 100; ++i)
      text += i % 10 == 0
                  ? QStringLiteral("Form%1(20,0,1,0,%2,%3,4,6,0,0,30);").arg(i + 1).arg(100 + i * 3).arg(150 + i)
                  : QStringLiteral("Form%1(20,0,0,%2,30,%3,4);").arg(i + 1).arg(i % 40).arg(20 + i);
    mounting.drawingText = text;
    WarrantyInput warranty;
    warranty.data = FaxOrder();
    // A fixed date keeps the card's input the same on whatever day the benchmark runs.
    warranty.today = QDate(2026, 1, 1);
    for (int i = 0; i < 20; ++i)
      warranty.data.par.datatxt += QStringLiteral(
          "The warranty covers the film and the seams for ten years from the day "
          "of mounting, if the ceiling is used as agreed.\n");
    SheetGeometry g;
    g.PixelsPerCmX = g.PixelsPerCmY = 300 / CmPerInch;
    QImage image(PageSize(g), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(300 / 0.0254));
    image.setDotsPerMeterY(int(300 / 0.0254));
    std::vector<double> mountMs, warrantyMs;
    for (int run = 0; run < 7; ++run) {
      for (int sheetNo = 0; sheetNo < 2; ++sheetNo) {
        image.fill(Qt::white);
        QElapsedTimer t;
        t.start();
        {
          vls::PainterCanvas canvas(image);
          SheetPage page;
          page.canvas = &canvas;
          page.geometry = g;
          if (sheetNo == 0)
            DrawMountingSheet(page, mounting, texts);
          else
            DrawWarrantySheet(page, warranty, texts);
        }
        (sheetNo == 0 ? mountMs : warrantyMs).push_back(double(t.nsecsElapsed()) / 1e6);
      }
    }
    vls::bench::PrintFigure("mounting_sheet_300dpi_median", vls::bench::Median(mountMs), "ms");
    vls::bench::PrintFigure("warranty_card_300dpi_median", vls::bench::Median(warrantyMs), "ms");

    // 200 elements, every kind in turn, printed with the list running on.
    QString all = QStringLiteral("Last=40;");
    for (int i = 0; i < 200; ++i) {
      // Spreads the elements over x 120 to 479 and y 60 to 359; i = 10 lands at 130,290.
      const int x = 120 + (i * 37) % 360, y = 60 + (i * 53) % 300;
      const QString at = QStringLiteral("%1,%2").arg(x).arg(y);
      // The entries run from kind 20 to kind 35 without gaps, so index i % 16 gives kind 20 + i %
      // 16. In 200 elements the first eight kinds come 13 times, the others 12 times.
      static const char* const values[] = {"%1(20,0,1,0,%2,4);",
                                           "%1(21,%3,1,0,%2,40,25,30);",
                                           "%1(22,0,0,3,20,30,4);",
                                           "%1(23,0,1,0,%2,8);",
                                           "%1(24,0,1,0,%2,60,30,20);",
                                           "%1(25,0,1,0,%2,300,300);",
                                           "%1(26,0,0,5,10,20,10,120,90);",
                                           "%1(27,0,1,0,%2,10);",
                                           "%1(28,0,1,0,%2,10);",
                                           "%1(29,0,0,0,%3,12,0);",
                                           "%1(30,0,1,0,%2);",
                                           "%1(31,%3,1,0,%2,20,30,15);",
                                           "%1(32,0,1,0,%2,60,40,30);",
                                           "%1(33,0,0,0,%3,20,0);",
                                           "%1(34,0,%3,2,%2);",
                                           "%1(35,0,0,0,%3,30,0);"};
      // replace() leaves a text without the marker as it is, whereas arg() would warn, and several
      // entries lack %2 or %3.
      all += QString::fromLatin1(values[i % 16])
                 .replace(QStringLiteral("%1"), QStringLiteral("Form") + QString::number(i + 1))
                 .replace(QStringLiteral("%2"), at)
                 .replace(QStringLiteral("%3"), QString::number(i % 2 ? i % 40 : 1));
    }
    // Only the element text changes; the room, grid and notes of the earlier measurement stay.
    mounting.drawingText = all;
    std::vector<double> everyKindMs;
    int pages = 1;
    for (int run = 0; run < 7; ++run) {
      image.fill(Qt::white);
      // Counting restarts at the first page in each run, so the printed page count is that of the
      // last run, not a sum.
      pages = 1;
      QElapsedTimer t;
      t.start();
      {
        vls::PainterCanvas canvas(image);
        SheetPage page;
        page.canvas = &canvas;
        page.geometry = g;
        page.printing = true;
        // The run goes on painting over the page: encoding is not measured.
        page.NextPage = [&pages] {
          ++pages;
          return true;
        };
        DrawMountingSheet(page, mounting, texts);
      }
      everyKindMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    vls::bench::PrintFigure("mounting_sheet_200_elements_every_kind_300dpi_median", vls::bench::Median(everyKindMs),
                            "ms");
    vls::bench::PrintFigure("mounting_sheet_200_elements_pages", pages, "pages", 0);
  }

  // 300 labels placed among 1,000 taken places (segment bands of a grid).
  {
    std::vector<double> labels;
    int placed = 0;
    for (int run = 0; run < 7; ++run) {
      // Fresh places for every run, filled before the timer starts, so that no run begins with
      // labels left by the one before.
      LabelPlaces places;
      for (int i = 0; i < 1000; ++i) {
        // A grid of 40 columns and 25 rows. For i = 85, column 5 and row 2 give 350,230, and the
        // segment ends at 395,250 because 85 % 3 = 1 adds 20.
        const int x = 50 + (i % 40) * 60, y = 50 + (i / 40) * 90;
        places.AddSegmentRegion(x, y, x + 45, y + (i % 3) * 20);
      }
      QElapsedTimer t;
      t.start();
      placed = 0;
      for (int i = 0; i < 300; ++i) {
        int x = 70 + (i % 30) * 80, y = 60 + (i / 30) * 220;
        // Each result is added to the count, which is reset per run. The last argument grows from
        // 0 to 89.7 over the 300 labels, so they differ in more than position.
        placed += places.FindFreeLabelPlace(x, y, 60, 30, i * 0.3);
      }
      labels.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    vls::bench::PrintFigure("labels_300_among_1000_places_median", vls::bench::Median(labels), "ms", 1,
                            std::to_string(placed) + " placed");
  }
  return 0;
}
