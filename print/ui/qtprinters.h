#pragma once
// The system's printers through Qt (CUPS on Linux) and the PDF output that
// stands beside them in the printer list: the names the print parameters
// offer, the metrics the print commands read, a job printer for the printing
// thread and a document for direct printing, each made for one printer name.

#include "print/printjobs.h"
#include "print/printrun.h"

#include <QStringList>

#include <memory>

namespace vls::print::ui {

// The printer of a choice: a system printer by name, or the PDF files.
struct PrinterChoice {
  bool available = false;  // false: nothing can be printed (no printer listed)
  bool pdf = false;
  QString name;  // the system printer; empty with pdf or for the default
};

// The system's printer names.
QStringList SystemPrinterNames();

// The choice of list index `index` (the system printers, then the PDF entry
// at their count); a negative or too large index is the system's default
// printer, which exists only when the system lists one.
PrinterChoice ChoosePrinter(const QStringList& systemPrinters, int index);

// Resolution and printable-area offsets of a choice (the PDF output: 600 dpi, none).
PrinterMetrics MetricsOf(const PrinterChoice& choice);

// The printer object of one queued job; a job that names no printer and
// `pdfFolder` set is written as PDF there.
std::unique_ptr<JobPrinter> MakeJobPrinter(const Printstruct& job, const QString& pdfFolder);

// Marks a job as bound for the PDF output (its printer name field).
QString PdfPrinterName();

// The document of one direct-mode sheet.
std::unique_ptr<DirectDocument> MakeDirectDocument(const PrinterChoice& choice, const QString& pdfFolder);

}  // namespace vls::print::ui
