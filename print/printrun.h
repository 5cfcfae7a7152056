#pragma once
// Producing the sheets of an order for the printer, the work of the print
// command and the print pack without their windows.
//
// Image mode: each sheet is painted at 300 dpi into an A4 image less the
// printer's margins (the resolution kept in the image, so point sizes come out
// right), saved as a PNG file of its own and queued as a print job for the
// printer chosen now. Direct mode: the sheet is drawn straight onto a printer
// document on the calling thread, one document per sheet with the sheet's
// copies and orientation.
//
// Landscape is decided per sheet: only the panels sheet printed "on separate
// sheets" is landscape. A sheet whose painter is missing produces nothing. A
// sheet whose painter fails, or one of whose pages cannot be written, queues
// none of its pages and leaves none of its files; the failure is recorded in
// the result and the next sheet goes on.

#include "print/coordpaging.h"
#include "print/printjobs.h"
#include "print/sheetgeometry.h"
#include "print/sheetpainters.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QImage;
class QPaintDevice;

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::print {

// A printer document of the direct mode.
class DirectDocument {
 public:
  virtual ~DirectDocument() = default;
  // Starts the document; an error text when it cannot.
  virtual QString Begin(const QString& title, int copies, bool landscape) = 0;
  virtual QPaintDevice* Device() = 0;
  virtual PrinterMetrics Metrics() const = 0;
  virtual bool NewPage() = 0;
  virtual void End() = 0;
  // Gives up a begun document: nothing of it is printed or kept.
  virtual void Abort() {}
  // How often the sheet is painted into the begun document: a printer makes
  // the copies itself, a file holds each copy as pages of its own.
  virtual int PaintedCopies() const { return 1; }
  // Where the document goes, to tell the user: the file a PDF document
  // writes (also the one it could not write), or the name of the printer
  // (empty: not known).
  virtual QString WrittenFile() const { return {}; }
  virtual QString PrinterName() const { return {}; }
};

// Makes the document of one direct-mode sheet for the chosen printer.
using DirectDocumentFactory = std::function<std::unique_ptr<DirectDocument>()>;

// The panels layout item that prints every panel on its own landscape sheet.
inline constexpr int PanelsOnSeparateSheets = 2;

struct PrintSetup {
  bool direct = false;
  QString imageFolder;     // where sheet images are written (image mode)
  PrinterMetrics printer;  // of the chosen printer
  QString printerName;     // captured into every queued job
  double sheetDpi = SheetImageDpi;
  std::array<int, 5> copies{1, 1, 1, 1, 1};  // n_page1 .. n_page5
  int panelsLayout = 0;                      // the panels page's layout item
  CoordinatePaging coordinates;              // rows and rows per page of the coordinates sheet
};

struct OrderToPrint {
  qint64 id = 0;
  QString number;  // the displayed order number
};

struct SheetResult {
  bool produced = false;       // at least one page reached the queue or the printer
  bool folderMissing = false;  // image mode: the images folder could not be made
  int pages = 0;
  QStringList files;  // image mode: the sheet images written
  // The files that could not be written: a sheet image, or the PDF file of
  // the direct mode. Their sheets were not printed.
  QStringList unwritten;
  QStringList errors;
};

class SheetProducer {
 public:
  SheetProducer(const SheetPainterRegistry& painters, PrintJobQueue* queue, DirectDocumentFactory direct);

  SheetResult Produce(SheetKind sheet, const OrderToPrint& order, const PrintSetup& setup);

  static bool Landscape(SheetKind sheet, const PrintSetup& setup);
  static int Copies(SheetKind sheet, const PrintSetup& setup);

 private:
  SheetResult ProduceImages(SheetKind sheet, const SheetPainter& painter, const OrderToPrint& order,
                            const PrintSetup& setup);
  SheetResult ProduceDirect(SheetKind sheet, const SheetPainter& painter, const OrderToPrint& order,
                            const PrintSetup& setup);

  const SheetPainterRegistry& m_painters;
  PrintJobQueue* m_queue;
  DirectDocumentFactory m_direct;
};

// The order card's gaps that keep an order from printing when the check is
// on: the text numbers of the messages, in the card's order (texture,
// colour, client and company, phone, address, full name).
QList<int> MissingCardTexts(const vls::RowSet& order);

// Saves a sheet image as PNG with its resolution; false when it cannot be written.
bool SaveSheetPng(const QImage& image, const QString& file);

// Adds the bit OrderSteps::Printed to the order's steps when missing; the new steps.
int MarkPrinted(vls::Database& db, qint64 idZakaz, int steps);

// The print error log of one run: written to `path` (replacing it) when it
// holds any line. True when it was written.
bool WritePrintErrorLog(const QString& path, const QStringList& lines);

}  // namespace vls::print
