#pragma once
// The lower half of the fax sheet: the measured outline with its measured
// diagonals and vertex labels on the left, the cut layout (contours turned
// into the strip direction, dashed seams) on the right, both standing on one
// base line, and the construction error caption when it is too large.

#include "print/sheetgeometry.h"

namespace vls {
class Canvas;
class TextTable;
}  // namespace vls

namespace vls::print {

struct SheetData;
class LabelPlaces;

// The size in cm of each scheme below `top`: 8, or 28 - top past 18 cm,
// kept within 1..9.
double SchemeSize(double top);

// Pen width in pixels of a line-width parameter (mm), with its floor.
int ParameterPen(const SheetGeometry& g, double mm, int floor);

// A dashed vertical piece from pixel y `low` up to `high` at pixel x: dashes
// of 0.2 cm starting drawn at the lower end, the last piece always drawn.
void DashedPiece(Canvas& canvas, int x, int low, int high, double pixelsPerCmY, LabelPlaces& places);

void DrawSheetLines(Canvas& canvas, const SheetGeometry& g, const SheetData& data, const TextTable& texts,
                    double top);

}  // namespace vls::print
