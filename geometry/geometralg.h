#pragma once
// Plane-geometry routines on points and lines given as doubles (units of the
// caller, angles in radians), and the polygon self-intersection test.

#include <QList>

struct pointdata;

class Cgeometralg {
 public:
  struct Point {
    double x = 0;
    double y = 0;
  };
  // A·x + B·y + C = 0
  struct Line {
    double A = 0;
    double B = 0;
    double C = 0;
  };

  Cgeometralg() = default;

  // a·d - b·c
  double Cross(double a, double b, double c, double d) const;
  double Distance(double x1, double y1, double x2, double y2) const;
  // A = y1 - y2, B = x2 - x1, C = x1·y2 - x2·y1
  void LineByPoints(double x1, double y1, double x2, double y2, Line& line) const;
  // Turning angle at P2 from P1->P2 to P2->P3 in (-π, π], positive to the
  // left; 0 when P1 = P2 or P2 = P3.
  double SignedAngle(double x1, double y1, double x2, double y2, double x3, double y3) const;
  // Whether a point already on the segment's line lies within the segment.
  bool PointOnSegment(double x1, double y1, double x2, double y2, const Point& point) const;
  // |det| below which two lines count as parallel in IntersectLines.
  static constexpr double ParallelDeterminant = 0.000001;
  // Where two lines meet. False for parallel lines (|A1·B2 - B1·A2| below
  // `parallelBelow`, or exactly 0 when it is 0), leaving `point` as it was.
  // The one line intersection of the program: the offset constructions of
  // the drawing pass 0, so that only exactly parallel lines fail there.
  bool IntersectLines(const Line& line1, const Line& line2, Point& point,
                      double parallelBelow = ParallelDeterminant) const;
  // The line through `point` perpendicular to `line`.
  void PerpendicularLine(const Line& line, const Point& point, Line& result) const;
  // The nearest foot of a perpendicular from `origin` onto a side of the
  // closed polylines (xs[k][j], ys[k][j]) lying within π/4 of `direction`.
  bool SweepPolylines(const QList<QList<double>>& xs, const QList<QList<double>>& ys, const Point& origin, Point& point,
                      double direction) const;
};

// Whether two non-adjacent sides of the closed polygon of the first `count`
// points cross or touch; false at once when `check` is false. Side i joins
// points i and i + 1, the last side closes to point 0; the first and the
// closing side meet at point 0 and are not compared.
//
// Sides are tested as true segments (both x and y ranges), so a horizontal
// side meets only what actually reaches it.
bool PolygonSelfIntersects(const double* x, const double* y, int count, bool check);
// The same over arrays; count is limited to the shorter array.
bool PolygonSelfIntersects(const QList<double>& x, const QList<double>& y, int count, bool check);
// Callers pass (x, y, count, check): the swapped order would compile silently.
bool PolygonSelfIntersects(const double* x, const double* y, bool check, int count) = delete;
bool PolygonSelfIntersects(const QList<double>& x, const QList<double>& y, bool check, int count) = delete;

namespace vls::geo {
// Whether the closed segments P1-P2 and P3-P4 have a point in common.
bool SegmentsMeet(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// How the point-in-ring test decides a point on or next to the ring. Each
// caller keeps the rule its drawings were built with: a different rule moves
// points that lie on a side from inside to outside.
enum class RingRule {
  // Even-odd count of the sides crossed by the ray from the point towards
  // decreasing x. A side counts when the point's y lies within its y range,
  // both ends included, and it passes strictly left of the point (decided by
  // exact cross products, no division). Islands of a multi-part drawing.
  CrossingEndsIncluded,
  // Even-odd count as above, but a side counts from its lower end up to, not
  // including, its upper end, and its x at the point's height (1e-12 added to
  // the side's height before dividing) must be left of the point: a point on
  // the lower edge of a rectangle is inside, one on its upper edge outside.
  // Hit test of the shapes view's contours.
  CrossingLowerEndIncluded,
  // Even-odd count decided by exact cross products as CrossingEndsIncluded,
  // but a side counts from its lower end up to, not including, its upper
  // end: a ring vertex at the point's height is crossed once, never twice,
  // so a vertex pointing sideways does not turn an inside point outside.
  // Enclosed parts and holes of the child drawings of a multi-texture
  // ceiling.
  CrossingHalfOpen,
  // Winding number from the quadrant steps of the ring around the point.
  // The last ring point takes no part (a closed ring repeats its first point
  // there); a ring point equal to the query point counts as inside, with the
  // ring's orientation. Captions of the parts of a multi-texture drawing.
  QuadrantWinding,
};

// How often the ring winds round (x, y): for the crossing rules 1 inside and 0
// outside; for QuadrantWinding -1 inside a clockwise ring (y up), 1 inside a
// counter-clockwise one, 0 outside. An empty ring winds round nothing.
int RingWinding(const QList<pointdata>& ring, double x, double y, RingRule rule);
inline bool PointInRing(const QList<pointdata>& ring, double x, double y, RingRule rule) {
  return RingWinding(ring, x, y, rule) != 0;
}
// Whether the closed ring runs clockwise with y up: its shoelace sum is not
// positive (a ring of no area counts as clockwise).
bool RingIsClockwise(const QList<pointdata>& ring);
}  // namespace vls::geo
