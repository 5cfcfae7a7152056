#pragma once
// The room outline assembled from the pieces of a CAD drawing: open lines and
// arcs are joined into the closed rings, the biggest ring becomes the room's
// outline, the drawing is moved to the origin and labelled, and on
// confirmation it gives the drawing text and the coordinate text of the order.

#include "geometry/shape.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vls::files {

using ShapeOwner = std::vector<std::unique_ptr<CShape>>;

// What the drawing reader gives: open pieces (CLineShape: point 0 start,
// point 1 end; CArcShape: its points from start to end, base points start,
// middle, end) and closed rings (CContour), in the drawing's order.
struct CadShapes {
  ShapeOwner segments;
  ShapeOwner contours;
};

struct AssembledOutline {
  int mainContour = -1;  // index into the contours; -1 when none has an area
  double width = 0;      // cm, 1 when the drawing has no width
  double length = 0;
  int pointCount = 0;
};

// Seeds, joins, picks the main contour, moves the drawing to the origin and
// labels its points. Nothing when no contour arises (the shapes then stay as
// they were given).
std::optional<AssembledOutline> AssembleOutline(CadShapes& shapes, const std::function<QString(int)>& label);

struct OutlineTexts {
  QString drawing;      // bform: measurement text and element records
  QString coordinates;  // dkoord
};
// The texts of an assembled outline (moves the main contour to its own corner).
OutlineTexts BuildOutlineTexts(CadShapes& shapes, const AssembledOutline& outline);

// Two points are the same on the 0.01 cm grid (coordinates times 100, cut
// toward zero).
bool SamePoint(double x1, double y1, double x2, double y2);

}  // namespace vls::files
