#pragma once
// Whether a figure of the figure dialog comes out on the drawing as the user
// gave it: a round cut-out has no more points than stay apart on it, and a
// cut-out lies inside the ceiling, clear of its walls and of every other
// cut-out. The drawing drops every point whose side is 1 cm long or less, so
// a circle of too many points would be listed but never drawn or counted; two
// cut-outs that overlap would count their area and cut length twice.
//
// Centimetres, y up; no window.

#include "construct/figures.h"
#include "construct/vlsconstructunit.h"

#include <QString>

#include <optional>

namespace vls::editor::shapes {

// The most points a circle of `radius` keeps on the drawing, and an ellipse
// of the radii r1 (across) and r2 (along, 0: a circle of r1): every side
// longer than 1 cm, and no more than the largest count a record may ask for.
// Below 3 when not even a triangle of points stays.
int CirclePointLimit(double radius);
int EllipsePointLimit(double r1, double r2);
// The most points a round cut-out's record builds, whatever its size: the
// limit of a large circle or ellipse, whose points would stay apart.
int MostRoundCutOutPoints();

// The most points the arc of a segment on `side` (height h, chord l1 (0: the
// whole side), offset c, arc length, as its record gives them) and of a
// rounded corner at `corner` (l1 back along the incoming side, l2 along the
// outgoing one) keep on the drawing: every side between two points of the
// arc longer than 1 cm. The drawing drops the shorter ones, and with them
// the arc and the corner it starts at. Below the fewest points the figure
// takes (3 and 2) when not even they stay apart.
int SegmentPointLimit(const vls::construct::SideFrame& side, double h, double l1, double c, double arcLength);
int RoundingPointLimit(const vls::construct::SideFrame& corner, double l1, double l2);
// The frame of the side that starts at global vertex `corner` of the
// contours, its previous point the one before; nothing for no such vertex.
std::optional<vls::construct::SideFrame> FrameAtCorner(const DoubleRows& x, const DoubleRows& y, int corner);

// The count a round cut-out's record builds with: an empty or 0 count box
// gives the drawing's ten.
int RoundCutOutPoints(int typed);

// Where a cut-out contour stands among the contours of the drawing (row 0 the
// outline, every other row a cut-out). `other` names the other cut-out's
// row when it overlaps or touches one.
struct CutOutPlace {
  enum class Kind { Fits, OutsideOutline, OverlapsCutOut };
  Kind kind = Kind::Fits;
  int other = -1;
  bool fits() const { return kind == Kind::Fits; }
};

// How near two boundaries may come before they count as touching, cm.
constexpr double CutOutClearance = 0.01;

// The place of the cut-out in row `row` of the contours (x, y): it must lie
// inside the outline without touching its walls, and neither meet nor hold
// nor lie inside another cut-out. Rows of fewer than three points are no
// contours and are passed over.
CutOutPlace PlaceOfCutOut(const DoubleRows& x, const DoubleRows& y, int row);

// The drawing text of `text` up to element `number` (its record included
// when `withIt`): what the drawing builds before and with that element.
QString TextUpToElement(const QString& text, int number, bool withIt);

// Whether the record is one of a cut-out: a circle, ellipse, rhombus or
// polygon, or a figure on a side placed as "Вырез".
bool IsCutOutRecord(const QString& record);

}  // namespace vls::editor::shapes
