#pragma once
// The document engine: fills one spreadsheet document from a template and
// hands it to the desktop's spreadsheet program.
//
// A printer creates one engine, sets the dialog texts, SheetCount and, for a
// row run, Lines or Block, queues cells with AddCell (and FillOrderHeader for
// an order's requisites), calls one run and deletes the engine:
//   Generate()                 the plain run
//   WriteBlock(R), AutoFitColumns()      reports in working copies temp1..temp99
//   CopyTemplateRows(R), ExpandInvoiceRows(R), ExpandNoteRows(R)
//                              line blocks that grow one or two rows a line
//   ExpandWorkOrderRows(S), ExpandStatementRows(S), ExpandCalculationRows(S)
//                              tables that copy a prototype row per line
//   WriteActRows(S)            Block rows below the template's header
// The runs fill the document themselves (no office program is needed for that)
// and then open it with the desktop's program. ResultCode: 0 shown; 1 the
// document could not be shown (reported); 2 the user cancelled the template
// dialog. A file that cannot be written raises DocumentError.

#include "documents/spreadsheet/documentservices.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "texts/textid.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vls {
class Database;
}

namespace vls::documents {

// One queued cell: sheet from 0, row and column from 1; flags bit 0 a thin
// border, bit 1 bold; kind 0 text, 1 number, 2 formula (A1 form, English
// function names), 4 literal text.
//
// A text (kind 0) goes in as a spreadsheet program takes it typed: a number
// or a date in it ("450", "12,50", "15.03.2024") becomes a number or a date
// shown as it was written (XlsxSheet::SetTyped), so the reader can compute
// with it. A literal text (kind 4) stays text whatever it looks like: the
// requisites of an order's data column, which the template's formulas join
// into their texts, and codes.
struct celldata {
  int sheet = 0;
  int row = 0;
  int column = 0;
  int flags = 0;
  int kind = 0;
  QString text;
};

}  // namespace vls::documents

// A report queues a cell for every value it shows, often hundreds of
// thousands: the list of cells grows by moving its memory, not its cells.
// Declared before any list of cells is made.
Q_DECLARE_TYPEINFO(vls::documents::celldata, Q_RELOCATABLE_TYPE);

namespace vls::documents {

struct DocumentBuyer;

class CreportGenerator {
 public:
  enum Flags { Border = 1, Bold = 2 };
  enum Kind { Text = 0, Number = 1, Formula = 2, Literal = 4 };

  CreportGenerator(const QString& outputFile, const QString& templateFile, const QString& templateFolder,
                   const QString& baseName, bool useExcel, const DocumentServices& services);

  QString TemplateFile;  // a template name (looked up as TemplatePath) or a full path
  QString OutputFile;    // the document; a report run sets its working copy here
  // A report run makes this new file (never replacing one) instead of a
  // working copy, when set.
  QString ReportFile;
  QString TemplateFolder;  // folder of the working copies (the user's data folder)
  QString BaseName;        // prefix of the templates the dialog offers
  bool UseExcel = true;    // kept for stored settings; every document is an .xlsx file
  bool FillCells = true;
  // The answer "Загрузить" to an existing document: false shows it as it
  // is; true writes the cells into it again.
  bool ReopenFills = false;
  int ResultCode = 0;
  QString ExistsLabel;
  QString LoadCaption;
  QString NewLabel;
  int SheetCount = 1;
  // The row of the column headings on each filled sheet, printed again atop
  // every page of a sheet that runs over several (a template that names its
  // own rows keeps them); 0: none.
  int HeadingRow = 0;
  QList<celldata> Cells;
  QList<QStringList> Lines;
  QList<QVariantList> Block;
  // FillOrderHeader: an order without a client writes the contacts its
  // order card recorded in the client's rows (the full calculation).
  bool OrderContactsWithoutClient = false;
  // Decimal separator of the number texts FillOrderHeader writes.
  QChar DecimalSeparator = u',';
  // False: a run saves the document and leaves showing it to the caller.
  bool ShowSaved = true;
  // Failures the run survived, in order (also told to the services' teller).
  QStringList Problems;

  void AddCell(int sheet, int row, int column, int flags, int kind, const QString& value);
  // Queues the buyer's two rows on the data column (sheet 1), as literal texts.
  void QueueBuyer(const DocumentBuyer& buyer);

  void Generate();
  int OpenTemplate();
  void WriteCells();
  void SetCell(int sheet, const QString& value, int row, int column, int flags, int kind);
  void Show();
  void Release();

  int OpenWorkingCopy();
  // Block values are written by type (a text as typed, a date as a date);
  // an empty QVariant leaves the cell's value (a queued formula, say) and
  // only draws its border.
  void WriteBlock(int firstRow);
  // The same run with the block's rows handed over one by one as they are
  // read, never held: BeginBlock opens the document and writes the queued
  // cells (false when nothing was opened), AppendBlockRow writes the next
  // row (with the cells queued since), EndBlock writes the cells queued
  // last, fits the columns and shows the document. The rows go out of
  // memory as they are written, a window behind the last one: a cell is
  // queued for a row at most kBlockWindow rows back. Release() after.
  bool BeginBlock(int firstRow);
  void AppendBlockRow(const QVariantList& values);
  void EndBlock();
  static constexpr int kBlockWindow = 512;
  // The rows of the window; 0: the whole block stays in memory.
  int BlockWindow = kBlockWindow;
  void AutoFitColumns();

  void CopyTemplateRows(int row);
  void ExpandInvoiceRows(int row);
  void ExpandNoteRows(int row);
  // Block lines of six values (name, quantity, unit, price, amount, kind)
  // one template row each from startRow + 1: the work order's and the
  // materials statement's tables. Kind-1 lines are numbered 1, 2, 3 ...
  void ExpandWorkOrderRows(int startRow);
  void ExpandStatementRows(int startRow);
  // The calculation sheet: Lines of eight texts (name, unit, price,
  // quantity, kind "1"-"5", second price, the two amounts). Film lines
  // (kind "1") copy sheet 1's row `startRow`, lines of kinds 2-5 the rows
  // 9-12 of sheet 3 (for sheet 1) and sheet 4 (for sheet 2); sheet 1 takes
  // the prices, sheet 2 the second prices, each with its total formula.
  void ExpandCalculationRows(int startRow);
  // The reconciliation act: each Block row k (from 1) of six values into
  // row startRow + k, columns 2-7, bordered; no row is copied.
  void WriteActRows(int startRow);

  // Queues the requisites of the order `idServer` and of its client on the
  // second sheet (column A, rows 1-26) as literal texts, with `amount` in
  // digits (a number) and words.
  // A missing order queues nothing; a missing client leaves rows 10-24 out,
  // and with OrderContactsWithoutClient an order without a client (a
  // customer the client base does not hold) gives those rows from what its
  // order card recorded. Row 1 is the order number as the order list shows
  // it (DocumentOrderNumber, "К-" for a multi-texture order); rows 40 and 41
  // the buyer and his address (documents/orderbuyer.h), also for an order
  // whose client the base does not hold. Database errors raise vls::DatabaseError.
  void FillOrderHeader(Database& db, int idServer, double amount);

  // The workbook being filled (open after OpenTemplate or OpenWorkingCopy).
  XlsxWorkbook& Workbook() { return m_book; }

 private:
  struct LineRun {
    int rowsPerLine;
    QList<QPair<int, int>> columns;  // column, field (-1: the line's number)
  };
  void RunLines(int row, const LineRun& run);
  struct BlockRun {
    int numberColumn, numberFlags, name, unit, quantity, price, amount;
  };
  void RunBlock(int startRow, const BlockRun& run);
  // A Block value as its cell shows it: reals in the general number form
  // with DecimalSeparator, nothing for an empty value.
  QString ValueText(const QVariant& value) const;
  void Report(const QString& message);
  QString TextOf(vls::TextId id, const QString& fallback) const;
  QByteArray ReadTemplate();

  // Writes the queued cells from `first` on.
  void WriteCellsFrom(qsizetype first);

  DocumentServices m_services;
  XlsxWorkbook m_book;
  bool m_open = false;
  // The block being written by rows.
  int m_blockFirstRow = 0;
  int m_blockRows = 0;
  int m_blockColumns = -1;
  // The reading of the text each block column took last: a column's dates
  // and labels repeat down the rows of one order and of one day.
  struct TypedText {
    QString text;
    TypedEntry entry;
    bool read = false;
  };
  std::vector<TypedText> m_lastTyped;
  qsizetype m_cellsWritten = 0;  // queued cells already in the document
  QSet<int> m_missingTold;       // sheets the template lacks, said once
};

}  // namespace vls::documents
