#pragma once
// The cutting sheet: the workshop's page for cutting the film of one order.
// A header with the order's 2-of-5 code, the row of cut numbers, the cut
// layout as strips with their lengths and offsets, the overall measures, the
// dotted contours with their labels, the texture and area table and, on
// request, the coordinates table.

#include "print/sheetpainters.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace vls {
class Database;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::cut {
struct CutStageResult;
}

namespace vls::drawing {
struct DrawingState;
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

// The cutting sheet of the order `data` was read for; for a divided ceiling
// the sheets of its part orders, each on a page of its own when printing
// (on the screen the first).
void DrawCuttingSheet(SheetPage& page, const SheetData& data, const TextTable& texts);

// The caption of a cut's seam on its built drawing.
using SeamCaptionOf = std::function<QString(const vls::cut::CutStageResult&, const vls::drawing::DrawingState&)>;

// For a divided ceiling (`data` read by LoadOrderPart): the cutting sheet of
// each of its live part orders in `data.partCuttingSheets`, in part order,
// each read from that order's row, with its drawing built and its cut laid
// as its own reload lays them, whatever order is open; nothing is written.
// A ceiling without live part orders keeps its own layout.
void LoadPartCuttingSheets(SheetData& data, vls::Database& db, const vls::Settings& settings, const QString& dataFolder,
                           bool serverMode, const SeamCaptionOf& seamCaption);

}  // namespace vls::print
