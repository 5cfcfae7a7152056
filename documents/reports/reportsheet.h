#pragma once
// What a report is made of: the context it reads (its own connection, the
// catalogue, the texts, the settings, progress and cancel) and the sheet
// description it returns (the queued cells and the value block at their
// places), which the window side hands to the document engine.

#include "documents/creportgenerator.h"
#include "texts/textid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class CDataCatalog;

namespace vls {
class Database;
class RowReader;
class RowSet;
}  // namespace vls

namespace vls::documents::reports {

struct ReportSheet;

// The user stopped the report; nothing is written.
class ReportCancelled : public std::runtime_error {
 public:
  ReportCancelled() : std::runtime_error("report cancelled") {}
};

// A pass of this many orders and their positions takes a few hundred
// megabytes at most.
inline constexpr qint64 kOrdersPerPass = 250000;

// What a running report tells and asks beyond its database: the texts, the
// progress window and its Cancel.
class ReportRun {
 public:
  virtual ~ReportRun() = default;
  virtual QString text(vls::TextId id) const = 0;
  // The bar of the progress window, 0..100.
  virtual void progress(int /*percent*/) const {}
  // Asked before every statement; true stops the report (ReportCancelled).
  virtual bool cancelled() const { return false; }
};

// Where the block rows of a sheet go as the report makes them.
class ReportRowSink {
 public:
  virtual ~ReportRowSink() = default;
  virtual void take(ReportSheet& sheet, QVariantList&& row) = 0;
};

struct ReportContext {
  Database& db;
  const CDataCatalog& catalog;
  const ReportRun& run;
  int langIndex = 0;
  int easySolveZp = 0;     // ini key easy_solve_zp
  int pieceMeasure = 0;    // ini key piece_measure
  int reportSaleMode = 0;  // ini key report_sale: reserved quantities count as sold
  QDate today = QDate::currentDate();
  // Run the statements the way the report was first described (one per row
  // or per line); the grouped form gives the same sheet with few statements.
  bool perRowStatements = false;
  // The most orders a report holds with their positions at once: more are
  // read in passes (a million orders' positions would take gigabytes).
  qint64 ordersPerPass = kOrdersPerPass;
  // Statements run so far.
  int statements = 0;
  // Where the block rows of a sheet made by NewSheet go as the report makes
  // them (ReportSheet::AppendRow): straight into the workbook being
  // written, none kept. None: the sheet keeps them in its block.
  ReportRowSink* rows = nullptr;

  QString text(vls::TextId id) const { return run.text(id); }
  // The texts for the helpers that take them as a function.
  std::function<QString(vls::TextId)> Texts() const {
    return [&run = run](vls::TextId number) { return run.text(number); };
  }
  bool cancelled() const { return run.cancelled(); }

  RowSet Query(const QString& sql, const QVariantList& params = {});
  // Every row of a large result handed to `row` as it is read, without a copy
  // of the whole result first; `row` reads the values it needs in place
  // (RowReader::intAt and the like). `row` runs no statement of its own: the
  // rows are streamed from the connection (Database::stream).
  void ForEachRow(const QString& sql, const std::function<void(const RowReader& row)>& row);
  // The same with values bound to the statement's "?".
  void ForEachRow(const QString& sql, const QVariantList& params, const std::function<void(const RowReader& row)>& row);
  void Progress(int percent) const;
};

struct ReportSheet {
  // Template names (.xlsx) for language slot 0 and for the others.
  QString templateRu;
  QString templateEn;
  int sheetCount = 1;
  // First sheet row of the value block; 0 for a report of queued cells only.
  int blockRow = 0;
  // The row of the column headings on every sheet, printed again atop each
  // page of a long report: the row above the block, or the report's own.
  int headingRow = 0;
  QList<celldata> cells;
  QList<QVariantList> block;
  // Where AppendRow hands the rows (the context's `rows`), when set.
  ReportRowSink* rowSink = nullptr;
  qsizetype rowsHandedOn = 0;
  // False when the report found nothing to show and opens no workbook; the
  // text that tells the user why (none: the general one).
  bool produce = true;
  std::optional<TextId> nothingText{};
  // The sheet goes into a new one-sheet workbook; the template name only
  // names the file.
  bool newWorkbook = false;

  QString TemplateName(int langIndex) const { return langIndex < 1 ? templateRu : templateEn; }
  void AddCell(int row, int column, int flags, int kind, const QString& value, int sheet = 0) {
    cells.append(celldata{sheet, row, column, flags, kind, value});
  }
  // The block's next row: into the workbook as it is written when the sheet
  // has a sink, else kept in `block`. A cell for a block row is queued
  // before the row, or at most CreportGenerator::kBlockWindow rows after.
  void AppendRow(QVariantList row) {
    if (rowSink) {
      ++rowsHandedOn;
      rowSink->take(*this, std::move(row));
    } else {
      block.append(std::move(row));
    }
  }
  // The rows of the block so far, handed on or kept.
  qsizetype BlockSize() const { return rowsHandedOn + block.size(); }
};

// Runs `report` inside one read-only transaction of the context's connection
// (its totals stay consistent while other workstations write); the
// transaction is rolled back on every way out, as nothing was changed.
template <typename Report>
ReportSheet RunReadOnly(ReportContext& context, Report report);
// The transaction's own statements, kept with the reports' others (documents/sheetstore.cpp).
void BeginReadOnly(Database& db);
void EndReadOnly(Database& db) noexcept;

template <typename Report>
ReportSheet RunReadOnly(ReportContext& context, Report report) {
  BeginReadOnly(context.db);
  try {
    ReportSheet sheet = report(context);
    EndReadOnly(context.db);
    return sheet;
  } catch (...) {
    EndReadOnly(context.db);
    throw;
  }
}

// Number texts of the report cells, written with the decimal comma: fixed
// with `digits` decimals (a half rounds away from zero), and the general form
// (12.5 reads "12,5"). The process-wide locale is never touched.
QString CommaFixed(double value, int digits);
// A total row's figure: the sum (kept in extended precision) rounded to
// hundredths, as amounts and areas are shown; the rows' own binary
// fractions would otherwise show as 6913671.99999999 for 6913672.
double ReportTotal(long double sum);
QString CommaGeneral(double value);

// The label of an order on report lines: "К-" for a multi-texture order, the
// nick, "-", the number, and "-" with the version when there is one.
QString OrderLabel(bool multiTexture, const QString& nick, const QString& number, const QString& version);

}  // namespace vls::documents::reports
