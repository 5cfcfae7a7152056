#pragma once
// The lower half of the fax sheet: the measured outline with its measured
// diagonals and vertex labels on the left, the cut layout (contours turned
// into the strip direction, dashed seams) on the right, both standing on one
// base line, and the construction error caption when it is too large. Both
// schemes show the room turned as it is cut, so that the left one reads
// beside the right one; the mounting sheet and the mounting plan show it as
// measured, where the elements' corner offsets are read.

#include "print/sheetgeometry.h"

#include <optional>
#include <vector>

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

// The hatched level-transition bands (outlined in the current pen colour,
// green hatch unless black-and-white) and the dashed measuring lines of the
// cut layout, at ceiling size: a layout point (x, y) goes to the pixel
// (originX + x * scale, originY - y * scale). With `mirrorWidth` the x of
// every point is taken as mirrorWidth - x first.
void DrawBandsAndDashLines(Canvas& canvas, const SheetGeometry& g, const SheetData& data, double originX,
                           double originY, double scale, std::optional<double> mirrorWidth = std::nullopt);

// The line figures of the shapes tab, grey, each with its length: turned by
// `angle` and moved to (dx, dy), the start of the outline's first side.
void DrawLineFigures(Canvas& canvas, const SheetGeometry& g, const SheetData& data, double dx, double dy, double angle,
                     int originX, int originY, double scale, std::optional<double> mirrorWidth = std::nullopt);

// The direction of the first side of an outline, as the line figures are
// turned by it: atan2 of the x difference over the y difference; 0 when the
// outline has fewer than two points or they coincide.
double FirstSideAngle(const std::vector<double>& x, const std::vector<double>& y);

void DrawSheetLines(Canvas& canvas, const SheetGeometry& g, const SheetData& data, const TextTable& texts, double top);

}  // namespace vls::print
