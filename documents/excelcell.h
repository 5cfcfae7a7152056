#pragma once
// The direct cell writer of the exports that write a workbook themselves
// (the price list export): one cell as a spreadsheet program takes a typed
// value.
//
//   SetExcelCell(sheet, "1 250,50", 3, true, 2, false) writes the number
//   1250.5 into B3 with thin lines around and the bold cleared.

#include "documents/spreadsheet/xlsxworkbook.h"

#include <optional>

namespace vls::documents {

// A number the way a typed value is one: optional sign, digits (blanks as
// thousands separators allowed), "," or "." as the decimal separator, an
// optional exponent. Texts that a number would change stay texts: leading
// zeros ("0011"), more than 15 significant digits (account numbers), or
// anything else around the number.
std::optional<double> TypedNumber(const QString& text);

// Writes `value` into (row, column): a number when TypedNumber reads one,
// else the text (an empty value empties the cell); thin lines on all four
// edges when `withBorder`; the font bold or not by `bold`, always written.
void SetExcelCell(XlsxSheet& sheet, const QString& value, int row, bool withBorder, int column, bool bold);

}  // namespace vls::documents
