#pragma once
// The cutting sheet: the workshop's page for cutting the film of one order.
// A header with the order's 2-of-5 code, the row of cut numbers, the cut
// layout as strips with their lengths and offsets, the overall measures, the
// dotted contours with their labels, the texture and area table and, on
// request, the coordinates table.

#include "print/sheetpainters.h"

#include <QList>
#include <QString>

namespace vls {
class TextTable;
}

namespace vls::print {

struct SheetData;

// The fifteen characters of the order code: start, seven digits of the
// order's server identifier, the order date as ddmmyy, stop (a character that
// is no digit counts 0).
QList<int> CuttingCodeCharacters(const QString& serverIdText, const QDate& date);

// A strip of the layout between two seams: its edges across and its ends
// along; a strip that no point reaches has no ends.
struct CuttingStrip {
  double left = 0, right = 0, low = 0, high = 0;
  bool reached = false;
};
std::vector<CuttingStrip> CuttingStrips(const SheetData& data, double width, double height);

// The place of the coordinates table's line n (from 0): one column from
// 5.4 cm down, continued in a further column to the left when the page ends.
struct TableCell {
  double x = 0, y = 0;
};
TableCell CoordinateLine(int n);

// The texture and area table: the area cell read as a number, 0 when it is
// none.
double AreaOf(const QString& cell);

void DrawCuttingSheet(SheetPage& page, const SheetData& data, const TextTable& texts);

}  // namespace vls::print
