// Speed of printing: one sheet painted at 300 dpi (outline, lines, texts and
// a QR code) and saved as its PNG, and ten queued sheets written as PDF by
// the printing thread. Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "platform/canvas.h"
#include "print/barcodes.h"
#include "print/printjobs.h"
#include "print/printrun.h"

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
  const SheetGeometry& g = page.geometry;
  c.Pen.Width = g.PixelsX(0.05);
  c.Font.Size = 10;
  QList<QPoint> outline;
  for (int i = 0; i < 40; ++i) {
    const double t = 2.0 * std::numbers::pi * i / 40.0;
    outline << g.Map(10.5 + 8.0 * std::cos(t), 15.0 + 6.0 * std::sin(t));
    c.TextOut(outline.last().x(), outline.last().y(), QString::number(120.5 + i));
  }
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
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  SheetPainterRegistry painters;
  painters.Register(SheetKind::Fax, PaintSheet);
  PrintSetup setup;
  setup.imageFolder = dir.filePath(QStringLiteral("img"));
  setup.printer = {600, 600, 0, 0};

  std::vector<double> sheet, sheetCpu;
  for (int run = 0; run < 7; ++run) {
    PrintJobQueue queue([](const Printstruct&) { return nullptr; });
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
    PrintJobQueue queue([out](const Printstruct&) { return std::make_unique<PdfJobPrinter>(out); });
    SheetProducer producer(painters, &queue, {});
    for (int i = 0; i < 10; ++i) producer.Produce(SheetKind::Fax, {1000 + i, QString::number(1000 + i)}, setup);
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    while (queue.Cursor() < int(queue.Jobs().size()) || queue.Printing()) {
      queue.Tick();
      queue.WaitForRunning();
    }
    pdf.push_back(double(t.nsecsElapsed()) / 1e6);
    pdfCpu.push_back(CpuMs() - cpu);
  }
  vls::bench::PrintFigure("ten_jobs_to_pdf_median", vls::bench::Median(pdf), "ms");
  vls::bench::PrintFigure("ten_jobs_to_pdf_cpu_median", vls::bench::Median(pdfCpu), "ms");
  return 0;
}
