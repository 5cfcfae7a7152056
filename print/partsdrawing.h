#pragma once
// The drawing sheet of an order of several film parts: the parts filled in
// their colours or outlined with their captions, the drawing's contours and
// free shapes, every part's seam lines as its own order lays them, turned onto
// the part's first side, the measuring lines and the table of the parts.
//
// The loader reads the part orders and builds their seams before the sheet is
// painted; the painter rebuilds the parts from the parts text into a
// container of its own, so a mirrored view never touches shared state.

#include "print/drawingfit.h"
#include "print/sheetdata.h"
#include "print/sheetgeometry.h"

#include <functional>
#include <optional>

class CMultiFactory;

namespace vls {
class Canvas;
class Database;
class TextTable;
}  // namespace vls

namespace vls::drawing {
struct FilmLookup;
}

namespace vls::print {

// The roll width of a part of unknown film: one sheet covers any part.
inline constexpr double UnknownFilmRollWidth = 1000.0;

// The angle by which the first side (x0, y0)->(x1, y1) turns away from +y,
// clockwise positive; 0 when the two points coincide.
double ReferenceAngle(double x0, double y0, double x1, double y1);

// The box of every contour point (width, height); 0 x 0 for no points.
struct PartsBox {
  double width = 0, height = 0;
};
PartsBox BoxOfContours(const Rows& x, const Rows& y);

// Pixels per drawing cm fitting the box into `available` cm (the longer side
// decides; a tie goes to the height); `previous` when the box is empty.
double PartsScale(const PartsBox& box, double available, double pixelsPerCmX, double previous);

// Fills data.parts (captions, colour values, seams, the grid) for a
// multi-part order whose parts text and contours are in `data` already.
// The part orders are read live only: by server key once it is above 0, else
// by local key. Nothing is written.
void LoadPartsSheet(SheetData& data, vls::Database& db, const vls::TextTable& texts,
                    const vls::drawing::FilmLookup& films, const QList<QStringList>& grid, bool crossCheck);

// Paints the multi-part drawing below `top` (the drawing top of the panel);
// `fit` holds the single-part fit and takes this drawing's scale and origin.
void DrawPartsDrawing(Canvas& canvas, const SheetGeometry& g, const SheetData& data, const vls::TextTable& texts,
                      double top, DrawingFit& fit);

}  // namespace vls::print
