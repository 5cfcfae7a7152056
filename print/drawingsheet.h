#pragma once
// The drawing sheet: the order's code, title line and issuing firm, the
// order panel, then the cut layout fitted into the rest of the page with its
// seams, vertex and seam-point labels, side lengths, ticked diagonals, the
// signature line and the construction error caption. Labels are placed in
// free space. The painter works on copies of the layout: a mirrored view
// mirrors the copies, never the shared drawing.

#include "print/drawingfit.h"
#include "print/sheetpainters.h"

namespace vls {
class TextTable;
}

namespace vls::print {

struct SheetData;

// The height in cm the drawing may take below its top: 14, or 28 - top once
// the top passes 13 cm; 1 when that is negative.
double AvailableHeight(double drawingTop);

// The fit of contour 0 below `drawingTop`. An available height of 0 or less
// scales as 1 cm, so the drawing never collapses to a point.
DrawingFit FitDrawing(const SheetGeometry& g, double drawingTop, const std::vector<double>& x,
                      const std::vector<double>& y, double kusad, double kusady);

// The panel of the order's data from y0; returns the drawing top.
double DrawOrderPanel(Canvas& canvas, const SheetGeometry& g, const SheetData& data, const TextTable& texts, double y0);

void DrawDrawingSheet(SheetPage& page, const SheetData& data, const TextTable& texts);

}  // namespace vls::print
