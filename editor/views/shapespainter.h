#pragma once
// The painter of the shapes canvas: the contours of the built drawing, an
// optional grid, the level-transition and wall-shift lines, the outlines and
// names of the joined parts, optional side lengths and the ruler lines with
// their lengths. The contours and their side lengths are always placed by the
// drawing's shapes view; everything else by the view passed in, so a caller
// may paint the same drawing scrolled or zoomed.

#include "construct/drawing/drawingstate.h"
#include "editor/constructionview.h"

#include <QString>

#include <functional>

namespace vls {
class Canvas;
}

namespace vls::editor {

struct ShapesCanvasInputs {
  bool showGrid = false;
  bool showDimensions = false;
  int lengthDecimals = 1;
  QString stepText;    // the grid step edit; an automatic step is written back
  bool spayk = false;  // the order is a ceiling joined from parts
  QString fpoint;      // its part text
  bool mirrored = false;
  GridFigures grid;  // the grid last painted
  // Lays the drawing's pictures over the contours (the art-print renderer); may be unset.
  std::function<void(vls::Canvas&, const vls::drawing::PaintView&)> artPrint;
};

// Paints the drawing on a canvas of width x height pixels through `view`.
void DrawSchemeCanvas(vls::Canvas& canvas, int width, int height, const vls::drawing::PaintView& view,
                      vls::drawing::DrawingState& drawing, ShapesCanvasInputs& in);

}  // namespace vls::editor
