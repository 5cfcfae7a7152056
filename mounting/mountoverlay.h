#pragma once
// The overlay of the mounting plan: the plan picture restored from its copy
// and one element drawn over it at a plan point, the element of the active
// page as typed there: green while it is about to be placed, red while it is
// picked or dragged, or the rubber line of an installation dimension being
// laid. Positions, rectangles and light layouts come from the element model,
// so the preview stands where the plan will draw the element.

#include "mounting/mountelements.h"

#include <QImage>
#include <QPointF>

#include <optional>

namespace vls {
class Canvas;
}

namespace vls::mounting {

enum class OverlayMode {
  Dimension,  // the first end of a dimension is laid: the rubber line
  Picked,     // the picked or dragged element, in red
  Placing,    // the element about to be placed, in green
};

struct OverlayInput {
  OverlayMode mode = OverlayMode::Placing;
  QPointF point;     // plan cm
  QPointF dimStart;  // the dimension's first end
  // The active page's element as typed: kind (0 for a page without an
  // overlay), shape, coordinate mode, corner and values (X and Y not used).
  MountElement page;
  double lightRadius = 0;  // the light page's radius edit; 0 or less: 4
  Rows x, y;               // the contours in the plan frame
  double scale = 0;        // pixels per cm
  int imageHeight = 0;
};

struct OverlayResult {
  bool drawn = false;  // false: no contour or no scale, the canvas untouched
  // What the page's X and Y edits show: the point, or its offsets from the
  // page's corner; nothing where they keep their text.
  std::optional<QPointF> coordinates;
};

// Restores `plan` onto the canvas and draws the overlay.
OverlayResult PaintOverlay(const OverlayInput& input, const QImage& plan, vls::Canvas& canvas);

}  // namespace vls::mounting
