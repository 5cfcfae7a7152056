#pragma once
// Cell addresses and the references inside formulas.
//
//   ColumnLetters(28) == "AB"; ColumnNumber(u"AB") == 28
//   CellName(14, 2) == "B14"; ParseCellName(u"$B$14") gives row 14, column 2
//   ShiftRows(...) moves the row references of a formula, a defined name or a
//   range list when rows are inserted into one sheet;
//   OffsetRelative(...) moves the relative references of a formula copied to
//   another cell;
//   FormulaFromR1C1(...) turns an R1C1 formula into the A1 form of a cell.
//
// Rows and columns count from 1.

#include <QString>
#include <QStringView>

#include <optional>

namespace vls::documents {

QString ColumnLetters(int column);
// Letters of any int column.
constexpr int kMaxColumnLetters = 7;
// The same letters written into `out` (room for kMaxColumnLetters); their
// count. For writers that make no string per cell.
int ColumnLettersInto(int column, char* out);
// 0 when `letters` are not 1 to 3 Latin letters.
int ColumnNumber(QStringView letters);
QString CellName(int row, int column);

struct CellAddress {
  int row = 0;
  int column = 0;
  bool rowAbsolute = false;
  bool columnAbsolute = false;
};
std::optional<CellAddress> ParseCellName(QStringView name);

// A rectangle of cells, "B14:D14" or a single "E20".
struct CellRange {
  int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
  QString name() const;
  bool contains(int row, int column) const;
  bool operator==(const CellRange&) const = default;
};
std::optional<CellRange> ParseRange(QStringView text);

// How rows inserted into sheet `sheet` move references. `count` rows are
// inserted before row `at`: references to rows at or below move down; a range
// that starts above `at` and ends at or below it grows. When `growBlockFirst`
// is given, the inserted rows are copies of the rows growBlockFirst..at-1
// placed right below them, and a range that covers that block and ends on its
// last row grows as well, so a total over a growing table keeps every line.
struct RowInsertion {
  QString sheet;  // name of the sheet that receives the rows
  int at = 0;
  int count = 0;
  int growBlockFirst = 0;  // 0: plain insertion
};

// `text` is a formula (with or without "="), a defined name's reference or a
// space-separated range list. References without a sheet prefix belong to
// `ownSheet` (empty: unprefixed references are left alone).
QString ShiftRows(const QString& text, const QString& ownSheet, const RowInsertion& insertion);

// The formula of a cell copied `rows` down and `columns` right: relative
// references move, absolute ones ("$") stay. References would never leave the
// sheet here; one that would keeps its place.
QString OffsetRelative(const QString& formula, int rows, int columns);

// An R1C1 formula ("=SUM(R[-3]C:R[-1]C)", "=RC[-2]*RC[-1]", "=R5C3") as the A1
// formula of the cell at row/column ("=SUM(E10:E12)", "=C13*D13", "=$C$5");
// Russian function names and argument separators become English ones
// ("=ОКРУГЛ(RC[-1];2)" gives "=ROUND(B4,2)" in C4).
QString FormulaFromR1C1(const QString& formula, int row, int column);

}  // namespace vls::documents
