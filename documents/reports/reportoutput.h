#pragma once
// Where a report's sheet goes: the template of the language slot (the user's
// copy in <data folder>/templates replaces the shipped one), checked before
// any query, and a new workbook in <data folder>/reports named by the
// template's base name and the date and time, never replacing a file.

#include "documents/spreadsheet/documentservices.h"
#include "documents/reports/reportsheet.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace vls::documents::reports {

// Raises DocumentError (text 1748 and the path) when the template of `name`
// is missing or is no workbook.
void CheckReportTemplate(const DocumentServices& services, const QString& name);

// The base name of a report's file in the interface language: its
// template's, and for the reports whose template has only a Russian name an
// English one in every slot but 0 ("заказы_зп.xlsx" gives "salary").
QString ReportFileBase(const QString& templateName, int langIndex);

// A free file name in `folder`: "<base>_<yyyy-MM-dd_HHmmss>.xlsx", then with
// "_2", "_3", ... when that exists (StampedFileName).
QString ReportFileName(const QString& folder, const QString& templateName, const QDateTime& when);

// A report's workbook written while the report runs. The rows the report
// hands over (its context's `rows` set to Rows()) go into the document as
// they come, through a window of a few hundred: a report of a million rows
// takes the memory of a few. Save() writes what is left of the sheet (its
// held block, its last cells) and saves the workbook whole under its name;
// Show() then hands it to the desktop. A writer let go before Save() leaves
// no file. The rows are written on a thread of the writer's own while the
// report goes on reading, and may come from another thread than Show() runs
// on: what the writing has to tell waits for Show().
class ReportWriter final : public ReportRowSink {
 public:
  ReportWriter(int langIndex, const DocumentServices& services, const QString& dataFolder,
               const QDateTime& when = QDateTime::currentDateTime());
  ~ReportWriter() override;
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // The sink for ReportContext::rows. `cancelFrom`, when given, is asked
  // every few hundred rows and stops the report (ReportCancelled).
  ReportRowSink* Rows(const ReportRun* cancelFrom = nullptr);
  void take(ReportSheet& sheet, QVariantList&& row) override;
  // DocumentError when the template cannot be read or the file cannot be
  // written; returns the workbook's path.
  QString Save(const ReportSheet& sheet);
  void Show();

 private:
  void Open(const ReportSheet& sheet);
  struct Pipe;

  int m_langIndex;
  DocumentServices m_services;
  DocumentServices m_caller;  // the caller's own, for what the writing tells
  QString m_dataFolder;
  QDateTime m_when;
  // What the engine tells while it writes, kept for Show().
  struct Told final : DocumentTeller {
    void report(const QString& message) override { messages.append(message); }
    QStringList messages;
  };
  Told m_told;
  std::unique_ptr<QTemporaryDir> m_scratch;
  std::unique_ptr<CreportGenerator> m_engine;
  std::unique_ptr<Pipe> m_pipe;  // while rows are handed over
  qsizetype m_cellsHanded = 0;
  const ReportRun* m_cancelFrom = nullptr;
  bool m_saved = false;
};

// Fills the template with the sheet through the document engine and hands the
// workbook to the desktop; returns its path. DocumentError when the template
// cannot be read or the file cannot be written.
QString WriteReport(const ReportSheet& sheet, int langIndex, const DocumentServices& services,
                    const QString& dataFolder, const QDateTime& when = QDateTime::currentDateTime());

}  // namespace vls::documents::reports
