/*
 * Prints sheets to a system printer through QPrinter or writes them as PDF through QPdfWriter, for
 * queued jobs and for direct documents. ChoosePrinter turns a list index into a PrinterChoice,
 * which MetricsOf and MakeDirectDocument act on; a queued job instead carries the PDF choice as a
 * marker in its printer name. A document's Begin must succeed before its Device is painted on,
 * since the PDF writer exists only from then. An empty text from Print or Begin means success.
 */
#include "print/ui/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vls::print::ui {

namespace {

// Ends in a character no printer name carries, so no system printer is taken for it.
const QString PdfName = QStringLiteral("\x01pdf");

void SetUp(QPrinter& printer, const QString& name, const QString& title, int copies, bool landscape) {
  // An empty name leaves QPrinter on the system's default printer.
  if (!name.isEmpty()) printer.setPrinterName(name);
  printer.setDocName(title);
  printer.setCopyCount(std::max(1, copies));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

class SystemJobPrinter : public JobPrinter {
 public:
  QString Print(const Printstruct& job) override {
    QImage image;
    // Loading comes first, so an unreadable sheet starts no print job.
    if (QString error = LoadSheetImage(job.filename, image); !error.isEmpty()) return error;
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, job.printerName, job.title, job.copies, job.landscape == 1);
    // A failure is never an empty text, also on the system's default printer.
    const QString failure = printer.printerName().isEmpty() ? job.title : printer.printerName();
    if (!printer.isValid()) return failure;
    QPainter painter;
    if (!painter.begin(&printer)) return failure;
    // The image is stretched to the whole printable area; its proportions are kept only if they
    // match the page's.
    painter.drawImage(QRect(0, 0, printer.width(), printer.height()), image);
    painter.end();
    return {};
  }
};

class PrinterDocument : public DirectDocument {
 public:
  explicit PrinterDocument(QString name) : m_name(std::move(name)), m_printer(QPrinter::HighResolution) {}
  QString Begin(const QString& title, int copies, bool landscape) override {
    SetUp(m_printer, m_name, title, copies, landscape);
    if (m_printer.isValid()) return QString();
    return m_printer.printerName().isEmpty() ? title : m_printer.printerName();
  }
  QPaintDevice* Device() override { return &m_printer; }
  PrinterMetrics Metrics() const override {
    PrinterMetrics m;
    m.dpiX = m.dpiY = m_printer.resolution();
    const QRectF paper = m_printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = m_printer.pageRect(QPrinter::DevicePixel);
    // Distance from the paper's edge to the printable area, in device pixels at the resolution
    // reported above.
    m.offsetX = page.left() - paper.left();
    m.offsetY = page.top() - paper.top();
    return m;
  }
  bool NewPage() override { return m_printer.newPage(); }
  // Nothing to close: QPrinter finishes the job when the painter on Device() ends.
  void End() override {}
  void Abort() override { m_printer.abort(); }
  QString PrinterName() const override { return m_printer.printerName(); }

 private:
  QString m_name;
  QPrinter m_printer;
};

class PdfDocument : public DirectDocument {
 public:
  explicit PdfDocument(QString folder) : m_folder(std::move(folder)) {}
  // The file is opened here, so that one that cannot be written is told
  // before anything is drawn, by its name.
  QString Begin(const QString& title, int copies, bool landscape) override {
    m_path = PdfJobPrinter::OutputPath(m_folder, title);
    if (!QDir().mkpath(m_folder)) return m_folder;
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly)) return m_path;
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    // The 600 must agree with what Metrics and MetricsOf report for PDF output.
    SetUpSheetPdf(*m_writer, title, 600, landscape);
    m_copies = std::max(1, copies);
    return {};
  }
  // The writer gets no copy count, so the copies are reported here for the caller to paint.
  int PaintedCopies() const override { return m_copies; }
  QPaintDevice* Device() override { return m_writer.get(); }
  PrinterMetrics Metrics() const override { return {600, 600, 0, 0}; }
  bool NewPage() override { return m_writer->newPage(); }
  // Painting must have ended by now, because QPdfWriter completes the PDF at the painter's end and
  // needs the file open.
  void End() override { m_file.close(); }
  void Abort() override {
    if (!m_writer) return;
    // The writer goes first because it holds a pointer to m_file, which is closed and deleted
    // next.
    m_writer.reset();
    // Only a file this document opened is taken away.
    m_file.remove();
    // WrittenFile then names no file after an abort.
    m_path.clear();
  }
  QString WrittenFile() const override { return m_path; }

 private:
  QString m_folder;
  QString m_path;
  int m_copies = 1;
  QFile m_file;  // outlives the writer, which writes into it
  std::unique_ptr<QPdfWriter> m_writer;
};

}  // namespace

QStringList SystemPrinterNames() { return QPrinterInfo::availablePrinterNames(); }

PrinterChoice ChoosePrinter(const QStringList& systemPrinters, int index) {
  PrinterChoice c;
  // With two printers, 0 and 1 pick them by name, 2 is PDF, and -1 or 3 the default. With an empty
  // list 0 is still PDF, while -1 is unavailable.
  if (index == systemPrinters.size()) {
    c.available = c.pdf = true;
    return c;
  }
  if (index >= 0 && index < systemPrinters.size()) {
    c.available = true;
    c.name = systemPrinters[index];
    return c;
  }
  c.available = !systemPrinters.isEmpty();
  return c;
}

PrinterMetrics MetricsOf(const PrinterChoice& choice) {
  if (choice.pdf || !choice.available) return {600, 600, 0, 0};
  PrinterDocument doc(choice.name);
  // Begin only applies the settings here; nothing is painted, so nothing is printed. The offsets
  // are those of a portrait page.
  doc.Begin(QString(), 1, false);
  return doc.Metrics();
}

QString PdfPrinterName() { return PdfName; }

std::unique_ptr<JobPrinter> MakeJobPrinter(const Printstruct& job, const QString& pdfFolder) {
  // Only the exact marker selects PDF; an empty name goes to the system's default printer.
  if (job.printerName == PdfName) return std::make_unique<PdfJobPrinter>(pdfFolder);
  return std::make_unique<SystemJobPrinter>();
}

std::unique_ptr<DirectDocument> MakeDirectDocument(const PrinterChoice& choice, const QString& pdfFolder) {
  if (choice.pdf) return std::make_unique<PdfDocument>(pdfFolder);
  return std::make_unique<PrinterDocument>(choice.name);
}

}  // namespace vls::print::ui
