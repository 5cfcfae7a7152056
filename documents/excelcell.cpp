/*
 * Sets one cell's value as typed, then its bold and border separately.
 */
#include "documents/excelcell.h"

namespace vls::documents {

void SetExcelCell(XlsxSheet& sheet, const QString& value, int row, bool withBorder, int column, bool bold) {
  sheet.SetTyped(row, column, value);
  sheet.SetStyle(row, column, bold, withBorder);
}

}  // namespace vls::documents
