// Feeds arbitrary bytes to the workbook reader as a spreadsheet package, then
// walks every sheet's values as the imports do. Whatever the package holds
// (a zip bomb, a sheet with a cell at its far corner, rows out of order), the
// reader stays within its limits and the cells it hands out lie on the sheet.
#include "documents/spreadsheet/xlsxworkbook.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  vls::documents::XlsxWorkbook book;
  if (!book.Load(bytes)) return 0;
  for (int i = 0; i < book.SheetCount(); ++i) {
    int lastRow = 0, lastColumn = 0;
    book.Sheet(i).ForEachValue([&](int row, int column, const vls::documents::XlsxCell&) {
      if (row < 1 || row > 1048576 || column < 1 || column > 16384) std::abort();
      if (row < lastRow || (row == lastRow && column <= lastColumn)) std::abort();  // out of order
      lastRow = row;
      lastColumn = column;
    });
    (void)book.Sheet(i).LastRow();
  }
  return 0;
}
