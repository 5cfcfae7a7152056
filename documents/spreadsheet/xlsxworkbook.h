#pragma once
// Our spreadsheet (.xlsx) library: reads a workbook, changes its cells and rows,
// and writes it back, with no office program involved.
//
//   XlsxWorkbook       a whole workbook in memory
//     Open(path) / Load(bytes)        read a package (a template or any .xlsx)
//     Create({"Sheet1", ...})         a new empty workbook
//     Save(path) / ToBytes()          write it; every save asks the reading
//                                     program to recalculate all formulas and
//                                     leaves out the stored calculation order
//     SheetCount(), SheetName(i), SheetIndex(name), Sheet(i)
//     DefinedName(name), SetDefinedName(name, reference)
//   XlsxSheet          a handle on one sheet of a workbook (cheap to copy; valid
//                      while its workbook lives)
//     SetText / SetNumber / SetDate / SetDateTime / SetFormula / Clear
//                      write a cell (rows and columns from 1); a text stays
//                      text even when it looks like a number (account numbers
//                      keep their digits); a number or a date takes a number
//                      format where the cell has none of its own
//     SetTyped                                     a text as a spreadsheet
//                      program takes it typed in: numbers and dates become
//                      numbers and dates (typedentry.h)
//     FillRow(row, values, count)                  a row's cells from column 1
//                      set in one go, each as the setters above set it (a
//                      report's block row)
//     Cell(row, column) -> XlsxCell                read a cell back
//     SetBold, SetBorder, SetStyle                 formats derived from the
//                      cell's own style, so the template's font, alignment and
//                      number format stay
//     InsertRows(at, count)                        empty rows; everything below
//                      moves: cells, merges, row heights, defined names, formula
//                      references (also those of other sheets) and range lists
//     CopyRows(first, count, destination)          inserts a copy of rows
//                      first..first+count-1 before `destination`, shifting as
//                      InsertRows; copied formulas move their relative
//                      references, copied merges come along; placed right
//                      below the source, ranges that end on the source block
//                      grow with it (a total over a growing table)
//     CopyRowsFrom(sheet, first, count, destination)  the same with rows of
//                      another sheet of the workbook
//     Merges(), Merge(range)
//     RowHeight(row), SetColumnWidth(column, width), ColumnWidth(column)
//     FitColumns()                                 widths from the longest values; a
//                      text with no border and nothing beside it (a title)
//                      runs on over its neighbours and sets no width
//     WriteOutRowsBefore(row)                      the rows above `row`
//                      leave memory for a file Save packs from: a sheet of
//                      any length is filled through a window of rows
//     LastRow(), LastColumn()
//
//     ForEachValue(visit)                          the cells that hold a value,
//                      row by row: a walk bounded by the cells that exist
//     SetPageSetup(setup), PageSetupOf()           orientation and the pages
//                      the printout is fitted to
//     UsedRange()                                  the cells that hold a value,
//                      a border or a merge
//   XlsxWorkbook::SetPrintArea(sheet, range), PrintArea(sheet)
//   XlsxWorkbook::SetTitleRows(sheet, first, last), TitleRows(sheet)  rows
//                      printed again atop every page (the column headings)
//   XlsxWorkbook::FitSheetsToPage()                every shown sheet prints
//                      within its page width: a sheet without a page setup of
//                      its own is fitted to one page across (landscape when it
//                      is wide), and one without a print area prints its used
//                      range, widened to the columns a text at the end of a
//                      row runs on over (a report's heading lines), so that
//                      no text spills onto a page of its own or is cut off
//
// Failures of Open/Load/Save come back as false with a reason; nothing throws.
// A package beyond the reading limits (kMaxPackageBytes on disk,
// kMaxUnpackedBytes unpacked, kMaxPackageParts parts) is refused before it
// takes the memory, and RefusedAsTooLarge() says so: a small zip file may
// unpack to gigabytes.

#include "documents/spreadsheet/cellref.h"
#include "documents/spreadsheet/typedentry.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vls::documents {

// The reading limits of a package. The workbooks the program reads (its
// templates, a goods receipt, the stock base it wrote) are a few megabytes
// unpacked; reading takes some fifteen times the unpacked size.
inline constexpr qint64 kMaxPackageBytes = 32 * 1024 * 1024;
inline constexpr qint64 kMaxUnpackedBytes = 24 * 1024 * 1024;
inline constexpr int kMaxPackageParts = 2000;

struct XlsxCell {
  enum class Kind { Empty, Text, Number, Boolean, Formula, Error };
  Kind kind = Kind::Empty;
  QString text;       // text, error code, or formula without "="
  double number = 0;  // number, boolean (0/1), or a formula's stored result
  bool bold = false;
  bool border = false;  // all four edges have a line
  QString format;       // the number format code ("General", "0.00", "dd\.mm\.yyyy")
};

// How a sheet prints: its orientation and the pages it is fitted to (0: as
// many as it takes), on A4 paper.
struct PageSetup {
  bool landscape = false;
  int fitToWidth = 1;
  int fitToHeight = 0;
  bool operator==(const PageSetup&) const = default;
};

class XlsxWorkbook;

class XlsxSheet {
 public:
  int Index() const { return m_index; }
  QString Name() const;

  void SetText(int row, int column, const QString& text);
  // `format` (a number format code, "0.00") is taken when the cell's format
  // is General; the cell keeps a format of its own.
  void SetNumber(int row, int column, double value, const QString& format = QString());
  // A date: its serial day number, shown "dd.mm.yyyy" unless the cell has a
  // date format of its own; with the time of day "dd.mm.yyyy hh:mm".
  void SetDate(int row, int column, const QDate& date);
  void SetDateTime(int row, int column, const QDateTime& at);
  // The text as a spreadsheet program takes it typed into the cell: a number
  // or a date where it reads as one (ReadTypedEntry, with the installation's
  // `currency` text), else the text.
  void SetTyped(int row, int column, const QString& text, const QString& currency = QString());
  // "=SUM(A1:A3)" or "SUM(A1:A3)": A1 references, English function names.
  void SetFormula(int row, int column, const QString& formula);
  // The value goes; the cell keeps its format.
  void Clear(int row, int column);
  XlsxCell Cell(int row, int column) const;
  // One value of a row filled whole (FillRow).
  struct RowValue {
    enum class Kind : quint8 { None, Number, Date, DateTime, Typed };
    Kind kind = Kind::None;             // None: the cell keeps its value
    bool border = false;                // thin lines around, as SetBorder
    double number = 0;                  // Number; Date and DateTime: the serial (SerialOf)
    const QString* text = nullptr;      // Typed: the text
    const TypedEntry* entry = nullptr;  // Typed: the text as ReadTypedEntry read it
  };
  // The cells of row `row` from column 1 set in one go, each as SetNumber,
  // SetDate, SetDateTime or SetTyped sets it: a report's block row, its
  // many cells without a search each.
  void FillRow(int row, const RowValue* values, int count);
  // A date's and a moment's serial day number (days since 1899-12-30, the
  // time of day to the whole second as the fraction).
  static double SerialOf(const QDate& date);
  static double SerialOf(const QDateTime& at);
  // A moment as SetDateTime writes it: a date when it falls at midnight,
  // else a date and time. Sets the value's kind and serial.
  static void SetMoment(RowValue& value, const QDateTime& at);

  void SetBold(int row, int column, bool bold);
  // A thin line on all four edges.
  void SetBorder(int row, int column);
  // Bold set or cleared (when given) and, with `border`, thin lines around.
  void SetStyle(int row, int column, std::optional<bool> bold, bool border);
  // A text too long for its cell (or its merge) is shown smaller, whole,
  // instead of cut at the cell's edge or the print area's.
  void SetShrinkToFit(int row, int column);

  void InsertRows(int at, int count);
  void CopyRows(int first, int count, int destination);
  // As CopyRows, the rows taken from `source`, another sheet of the same
  // workbook (a prototype sheet); its rows stay as they are.
  void CopyRowsFrom(const XlsxSheet& source, int first, int count, int destination);

  QList<CellRange> Merges() const;
  void Merge(const CellRange& range);

  // Height in points; nothing when the row has the default height.
  std::optional<double> RowHeight(int row) const;
  void SetColumnWidth(int column, double width);
  std::optional<double> ColumnWidth(int column) const;
  void FitColumns();
  // Rows above `row` leave memory for a file of their own, as they would be
  // saved: a report of a million rows is filled through a window of a few.
  // They can no longer be read, changed or moved (a cell set there again is
  // left out); Save, FitColumns and UsedRange take them from where they
  // went. From the first call on, the sheet's new texts are held in their
  // cells rather than in the workbook's shared table, which would otherwise
  // hold every text of the report. False, with the reason, when the file
  // cannot be written.
  bool WriteOutRowsBefore(int row, QString* error = nullptr);

  int LastRow() const;
  int LastColumn() const;
  // The smallest range from A1 holding every cell with a value or a border
  // and every merge; nothing for an empty sheet.
  std::optional<CellRange> UsedRange() const;

  void SetPageSetup(const PageSetup& setup);
  // Nothing when the sheet names no fitting of its own.
  std::optional<PageSetup> PageSetupOf() const;

  // Each cell that holds a value, in row order and within a row in column
  // order (rows and columns from 1); kind and value only, its format unread.
  void ForEachValue(const std::function<void(int row, int column, const XlsxCell& cell)>& visit) const;

 private:
  friend class XlsxWorkbook;
  XlsxSheet(XlsxWorkbook* book, int index) : m_book(book), m_index(index) {}
  XlsxWorkbook* m_book;
  int m_index;
};

class XlsxWorkbook {
 public:
  XlsxWorkbook();
  ~XlsxWorkbook();
  XlsxWorkbook(XlsxWorkbook&&) noexcept;
  XlsxWorkbook& operator=(XlsxWorkbook&&) noexcept;

  static XlsxWorkbook Create(const QStringList& sheetNames = {QStringLiteral("Sheet1")});
  bool Open(const QString& path, QString* error = nullptr);
  bool Load(const QByteArray& package, QString* error = nullptr);
  bool Save(const QString& path, QString* error = nullptr) const;
  QByteArray ToBytes() const;

  bool IsOpen() const;
  // After a failed Open or Load: the package went beyond the reading limits.
  bool RefusedAsTooLarge() const { return m_tooLarge; }
  int SheetCount() const;
  QString SheetName(int index) const;
  int SheetIndex(const QString& name) const;  // -1 when absent
  XlsxSheet Sheet(int index);

  // Hides a sheet (or shows it again): it stays in the workbook, readable and
  // copyable, but is neither shown nor printed.
  void SetSheetHidden(int index, bool hidden);
  bool SheetHidden(int index) const;

  // The range sheet `index` prints; nothing when it names none.
  std::optional<CellRange> PrintArea(int index) const;
  void SetPrintArea(int index, const CellRange& range);
  // The rows (first, last) sheet `index` prints atop every page; nothing
  // when it names none.
  std::optional<std::pair<int, int>> TitleRows(int index) const;
  void SetTitleRows(int index, int firstRow, int lastRow);
  // See the list above: what every writer calls before it saves a document.
  void FitSheetsToPage();

  // The reference a defined name stands for ("Sheet1!$A$13:$E$13"), empty
  // when the workbook has no such name.
  QString DefinedName(const QString& name) const;
  void SetDefinedName(const QString& name, const QString& reference);

  struct Private;

 private:
  friend class XlsxSheet;
  std::unique_ptr<Private> d;
  bool m_tooLarge = false;
};

}  // namespace vls::documents
