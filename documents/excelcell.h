#pragma once
// The direct cell writer of the exports that write a workbook themselves
// (the waybills, the consumption list): one cell as a spreadsheet program
// takes a typed value.
//
//   SetExcelCell(sheet, "1 250,50", 3, true, 2, false) writes the number
//   1250.5 (shown "#,##0.00") into B3 with thin lines around and the bold
//   cleared.

#include "documents/spreadsheet/xlsxworkbook.h"

namespace vls::documents {

// Writes `value` into (row, column) as typed (XlsxSheet::SetTyped: numbers
// and dates become numbers and dates, an empty value empties the cell); thin
// lines on all four edges when `withBorder`; the font bold or not by `bold`,
// always written.
void SetExcelCell(XlsxSheet& sheet, const QString& value, int row, bool withBorder, int column, bool bold);

}  // namespace vls::documents
