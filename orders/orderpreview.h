#pragma once
// The small picture of the current order's ceiling on the orders tab: the
// contours, the joined parts of a joined ceiling, a labelled grid in
// centimetres, the point labels and, when dimensions are shown, the side
// lengths. The drawing point (0, 0) sits 50 pixels from the left and 50
// pixels above the bottom edge.

#include "construct/drawing/drawingstate.h"
#include "construct/drawing/multiparts.h"

#include <functional>

namespace vls {
class Canvas;
}

namespace vls::orders {

struct PreviewOrder {
  bool spayk = false;  // a ceiling joined from parts
  QString fpoint;      // its part text
  bool showDimensions = false;
  int lengthDecimals = 1;
  bool numberLabels = false;  // points named by numbers
};

// The grid the preview drew and its scale (pixels per cm).
struct PreviewGrid {
  double scale = 1.0;
  double step = 1.0;  // cm
  int countX = 0;
  int countY = 0;
};

// The scale and grid of a preview of width x height pixels for a drawing of
// the given extents: the room fits the picture less 50 pixels at the left and
// bottom and 20 at the right and top (scale 1 without extent); the step is
// the smallest of 1, 2 or 5 times a power of ten that keeps 30 pixels
// between grid labels; the grid covers the room, within the picture.
PreviewGrid PreviewGridOf(double drawingWidth, double drawingHeight, int width, int height);

// Paints the pictures of the drawing (art prints, Apply strips) at the
// preview's grid and scale.
using PreviewPictures = std::function<void(vls::Canvas& canvas, const PreviewGrid& grid)>;

// Paints the preview on a canvas of width x height pixels. The pictures go
// over the outline and its labels and under the side lengths, which stay
// readable over them.
PreviewGrid PaintOrderPreview(vls::Canvas& canvas, int width, int height, const vls::drawing::DrawingState& drawing,
                              const PreviewOrder& order, const vls::drawing::ColourCodes& colours,
                              const PreviewPictures& pictures = {});

}  // namespace vls::orders
