#pragma once
// The upper part of the fax sheet: the order's code, the title, the dealer
// block, a rule and the order's data rows, measured sides and diagonals,
// additional figures and production totals.

#include "print/sheetgeometry.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vls {
class Canvas;
class TextTable;
}  // namespace vls

namespace vls::print {

struct SheetData;

// Fixed-point text of a printed number.
QString SheetNumber(double value, int digits);

// The shrink line of the sheets, from the shrink fractions across and along
// the roll: "Усадка: поперечная 7.00 %, продольная 6.50 %" (no dash that would
// read as a minus).
QString ShrinkLine(const vls::TextTable& texts, double across, double along);
// The shrink line an order's sheets print: none for a divided ceiling, whose
// parts are each shrunk by their own film and which is itself never cut.
QString OrderShrinkLine(const vls::TextTable& texts, const SheetData& d);

// The estimated width in cm of the order code: 0.6 cm a character for
// Code 39, 0.4 cm for Code 128, 3 cm otherwise.
double CodeWidthEstimate(int kind, const QString& text);
// The code text of the headers and where its left edge stands.
QString OrderCodeText(const SheetData& data);
double OrderCodeLeft(const SheetData& data, int kind, const QString& text);

// The comment as word-wrapped lines: a blank or a line feed ends a word; a
// line is given out once it has grown past `limit` pixels (the separator is
// then dropped), else the separator becomes one blank; a carriage return is
// kept as a character. The last line is what remains.
QStringList WrapComment(const QString& text, const std::function<int(const QString&)>& width, double limit);

// The memo's lines (split at line feeds, a trailing carriage return dropped);
// none for an empty text.
QStringList CommentLines(const QString& text);

// The memo's lines broken between words so that each fits within `limit`
// pixels, as a word-breaking text box lays them out; a word wider than the
// limit stands alone on its line.
QStringList FitCommentLines(const QString& text, const std::function<int(const QString&)>& width, int limit);

// Paints the block and returns the y in cm below it (last row + 2 line
// heights + 1 cm).
double DrawSheetTitle(Canvas& canvas, const SheetGeometry& g, const SheetData& data, const TextTable& texts);

}  // namespace vls::print
