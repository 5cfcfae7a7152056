/*
 * Checks the plane geometry routines: lines in the form A·x + B·y + C = 0, turning angles,
 * intersections, point-in-ring rules, the search for a wall in a direction, and the
 * self-intersection test for polygons. The routines of Cgeometralg keep no result in the object:
 * they return it or write it through a reference, so output points are preset to values such as -9
 * that show whether a call wrote to them. Much of the weight lies on boundaries, where parallel
 * lines, shared corners, zero lengths and short lists each have a fixed answer.
 */
#include "geometry/geometralg.h"
#include "geometry/shape.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {
constexpr double pi = std::numbers::pi;
}

TEST(Geometralg, BasicRoutines) {
  const Cgeometralg g;
  // 1·4 - 3·2 = -2; swapping the two vectors would change the sign.
  EXPECT_DOUBLE_EQ(g.Cross(1, 2, 3, 4), -2);
  EXPECT_DOUBLE_EQ(g.Distance(0, 0, 3, 4), 5);
  Cgeometralg::Line l;
  g.LineByPoints(1, 2, 3, 5, l);
  // A = y1 - y2 = 2 - 5 and B = x2 - x1 = 3 - 1. Putting (1, 2) in gives -3 + 4 - 1 = 0, so the
  // point lies on the line.
  EXPECT_DOUBLE_EQ(l.A, -3);
  EXPECT_DOUBLE_EQ(l.B, 2);
  EXPECT_DOUBLE_EQ(l.C, 1 * 5 - 3 * 2);
  Cgeometralg::Line perp;
  g.PerpendicularLine(l, {1, 1}, perp);
  // The new normal (-2, -3) is the old one, (-3, 2), turned by a quarter, and C = 5 makes the line
  // pass through (1, 1): -2 - 3 + 5 = 0.
  EXPECT_DOUBLE_EQ(perp.A, -2);
  EXPECT_DOUBLE_EQ(perp.B, -3);
  EXPECT_DOUBLE_EQ(perp.C, 2 * 1 - (-3) * 1);
}

TEST(Geometralg, SignedAngle) {
  const Cgeometralg g;
  struct Case {
    double x1, y1, x2, y2, x3, y3, angle;
  };
  // The angle is the turn at point 2 from the direction 1→2 to the direction 2→3, positive to the
  // left. Going straight back gives π, and a side of zero length gives 0 instead of an undefined
  // angle.
  const Case cases[] = {
      {0, 0, 1, 0, 1, 1, pi / 2},   {0, 0, 1, 0, 2, 0, 0}, {0, 0, 1, 0, 0, 0, pi},
      {0, 0, 1, 0, 1, -1, -pi / 2}, {0, 0, 0, 0, 5, 5, 0}, {0, 0, 1, 1, 1, 1, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(g.SignedAngle(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.angle, 1e-12);
}

TEST(Geometralg, IntersectLines) {
  const Cgeometralg g;
  Cgeometralg::Line a, b;
  g.LineByPoints(0, 0, 1, 1, a);
  g.LineByPoints(0, 1, 1, 0, b);
  Cgeometralg::Point p{-9, -9};
  EXPECT_TRUE(g.IntersectLines(a, b, p));
  EXPECT_DOUBLE_EQ(p.x, 0.5);
  EXPECT_DOUBLE_EQ(p.y, 0.5);
  // Now b is y = x + 1, parallel to a. The call reports failure and must leave p as it was.
  g.LineByPoints(0, 1, 1, 2, b);
  p = {-9, -9};
  EXPECT_FALSE(g.IntersectLines(a, b, p));
  EXPECT_DOUBLE_EQ(p.x, -9);
  EXPECT_DOUBLE_EQ(p.y, -9);
}

TEST(Geometralg, NearlyParallelLinesMeetOnlyWhenNoToleranceIsAsked) {
  // det = 1e-7: below the default tolerance, but the offset constructions
  // take any determinant that is not exactly 0.
  const Cgeometralg g;
  // Line a is y = 0 and b is 1e-7·x + y = 1, so they meet far out at x = 1e7.
  const Cgeometralg::Line a{0, 1, 0}, b{1e-7, 1, -1};
  Cgeometralg::Point p{-9, -9};
  EXPECT_FALSE(g.IntersectLines(a, b, p));
  // The last argument is the smallest determinant accepted; 0.0 turns away exactly parallel lines
  // and no others.
  ASSERT_TRUE(g.IntersectLines(a, b, p, 0.0));
  // At a size of 1e7 a tolerance of 1e-3 is still a relative error of 1e-10.
  EXPECT_NEAR(p.x, 1e7, 1e-3);
  EXPECT_DOUBLE_EQ(p.y, 0);
  EXPECT_FALSE(g.IntersectLines(a, Cgeometralg::Line{0, 2, -1}, p, 0.0)) << "exactly parallel";
}

// The three boundary rules on the square (0,0), (0,100), (100,100), (100,0),
// clockwise with y up: they agree inside and outside and differ on the ring.
TEST(Geometralg, RingRulesDecideTheBoundaryEachTheirWay) {
  using vls::geo::RingRule;
  QList<pointdata> square;
  for (const auto& [x, y] : {std::pair{0, 0}, {0, 100}, {100, 100}, {100, 0}}) {
    pointdata p;
    p.x = x;
    p.y = y;
    square.append(p);
  }
  // The crossing rules give 1 or 0, while the winding rule gives a signed turn: -1 here because
  // the ring runs clockwise. Callers should therefore test it against 0 and not against 1.
  const struct {
    double x, y;
    int endsIncluded, lowerEndIncluded, winding, halfOpen;
  } cases[] = {
      {50, 50, 1, 1, -1, 1},  // inside
      {150, 50, 0, 0, 0, 0},  // outside
      {50, 0, 1, 1, -1, 1},   // on the lower edge
      {50, 100, 1, 0, 0, 0},  // on the upper edge
      {0, 0, 0, 0, -1, 0},    // a corner: the winding counts it inside
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vls::geo::RingWinding(square, c.x, c.y, RingRule::CrossingEndsIncluded), c.endsIncluded)
        << c.x << "," << c.y;
    EXPECT_EQ(vls::geo::RingWinding(square, c.x, c.y, RingRule::CrossingLowerEndIncluded), c.lowerEndIncluded)
        << c.x << "," << c.y;
    EXPECT_EQ(vls::geo::RingWinding(square, c.x, c.y, RingRule::QuadrantWinding), c.winding) << c.x << "," << c.y;
    EXPECT_EQ(vls::geo::RingWinding(square, c.x, c.y, RingRule::CrossingHalfOpen), c.halfOpen) << c.x << "," << c.y;
  }
  // A vertex pointing sideways at the point's height: counted twice by the
  // closed rule, once by the half-open one.
  QList<pointdata> arrow;
  for (const auto& [x, y] : {std::pair{0, 100}, {100, 200}, {300, 200}, {300, 0}, {100, 0}}) {
    pointdata p;
    p.x = x;
    p.y = y;
    arrow.append(p);
  }
  // The point is inside, level with the tip at (0, 100). Counting both sides that end in the tip
  // makes two crossings, an even number, hence 0; counting the tip once makes it odd, hence 1.
  EXPECT_EQ(vls::geo::RingWinding(arrow, 200, 100, RingRule::CrossingEndsIncluded), 0);
  EXPECT_EQ(vls::geo::RingWinding(arrow, 200, 100, RingRule::CrossingHalfOpen), 1);
  EXPECT_TRUE(vls::geo::RingIsClockwise(square));
  // A ring without points contains nothing under these three rules.
  for (RingRule rule : {RingRule::CrossingEndsIncluded, RingRule::CrossingLowerEndIncluded, RingRule::QuadrantWinding})
    EXPECT_FALSE(vls::geo::PointInRing({}, 0, 0, rule));
}

TEST(Geometralg, PointOnSegment) {
  const Cgeometralg g;
  struct Case {
    double x1, y1, x2, y2, px, py;
    bool on;
  };
  // Both ends belong to the segment. For upright and level segments the distance from the line is
  // not tested, so (99, 5) passes for the segment x = 0; the function suits points already known
  // to lie on the line.
  const Case cases[] = {
      {0, 0, 10, 10, 5, 5, true},    {0, 0, 10, 10, 10, 10, true},
      {0, 0, 10, 10, 0, 0, true},    {0, 0, 10, 10, 11, 11, false},
      {0, 0, 10, 10, -1, -1, false}, {0, 0, 0, 10, 99, 5, true},  // vertical: only the ordinate counts
      {0, 0, 0, 10, 0, 11, false},   {0, 3, 10, 3, 4, 99, true},
      {0, 3, 10, 3, 11, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << ',' << c.py);
    EXPECT_EQ(g.PointOnSegment(c.x1, c.y1, c.x2, c.y2, {c.px, c.py}), c.on);
  }
}

TEST(Geometralg, SweepFindsTheNearestWallInADirection) {
  const Cgeometralg g;
  // Vertex lists are taken as closed: direction π finds x = 0, the side from the last vertex back
  // to the first.
  const QList<QList<double>> xs{{0, 100, 100, 0}}, ys{{0, 0, 100, 100}};
  struct Case {
    double direction, x, y;
  };
  // The result is the foot of the perpendicular on a wall, not the point where the ray hits. For
  // 2π - 0.1 it is (100, 50), though the ray itself would meet that wall near y = 45. The same
  // case shows that angles are compared across the jump at 2π.
  for (const Case c :
       {Case{pi / 2, 50, 100}, Case{0, 100, 50}, Case{-pi / 2, 50, 0}, Case{pi, 0, 50}, Case{2 * pi - 0.1, 100, 50}}) {
    SCOPED_TRACE(c.direction);
    Cgeometralg::Point p{-1, -1};
    EXPECT_TRUE(g.SweepPolylines(xs, ys, {50, 50}, p, c.direction));
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
  }
  Cgeometralg::Point p{-1, -1};
  // The feet on the right and upper walls lie exactly π/4 to either side, so the limit itself does
  // not count.
  EXPECT_FALSE(g.SweepPolylines(xs, ys, {50, 50}, p, pi / 4));                // no foot within π/4
  EXPECT_FALSE(g.SweepPolylines({{5}}, {{5}}, {50, 50}, p, 0));               // polylines of one vertex are skipped
  EXPECT_FALSE(g.SweepPolylines({{0, 100, 100}}, {{0, 0}}, {50, 50}, p, 0));  // unequal lists do not fail
}

TEST(PolygonSelfIntersects, Cases) {
  struct Case {
    const char* what;
    QList<double> x, y;
    bool crosses;
  };
  // Touching counts as crossing, but neighbouring sides that share a corner do not. A triangle has
  // nothing but neighbouring sides, so it can never cross itself.
  const Case cases[] = {
      {"bow tie", {0, 10, 10, 0}, {0, 10, 0, 10}, true},
      {"triangle has no pair", {0, 10, 0}, {0, 0, 10}, false},
      {"square", {0, 10, 10, 0}, {0, 0, 10, 10}, false},
      // The horizontal side 300,200 - 500,200 lies within the y range of the
      // vertical side 0,0 - 0,400 but far from it along x.
      {"L-shaped room", {0, 0, 300, 300, 500, 500}, {0, 400, 400, 200, 200, 0}, false},
      {"L-shaped room clockwise the other way", {0, 500, 500, 300, 300, 0}, {0, 0, 200, 200, 400, 400}, false},
      {"vertex touching a far side", {0, 10, 10, 5, 5, 0}, {0, 0, 10, 0, 10, 10}, true},
      {"self-overlapping collinear sides", {0, 10, 10, 5, 5, 15, 15, 0}, {0, 0, 5, 5, 0, 0, -5, -5}, true},
      {"star", {0, 6, 1, 3, 5}, {0, 4, 4, 7, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last argument switches the check on; with false the answer is false even for the bow
    // tie.
    EXPECT_EQ(PolygonSelfIntersects(c.x, c.y, int(c.x.size()), true), c.crosses);
    EXPECT_FALSE(PolygonSelfIntersects(c.x, c.y, int(c.x.size()), false));
  }
  // The count limits the polygon, and a count beyond the arrays is cut to them.
  const QList<double> x{0, 10, 10, 0, 99}, y{0, 10, 0, 10, 99};
  // The first four points form the bow tie and the fifth is ignored; with a count of 3 a plain
  // triangle remains.
  EXPECT_TRUE(PolygonSelfIntersects(x, y, 4, true));
  EXPECT_FALSE(PolygonSelfIntersects(x, y, 3, true));
  EXPECT_TRUE(PolygonSelfIntersects(x.constData(), y.constData(), 4, true));
  EXPECT_FALSE(PolygonSelfIntersects(x, y, -1, true));
  // The shorter list sets the limit, so two points are left and no pair of sides can cross.
  EXPECT_FALSE(PolygonSelfIntersects(x, QList<double>{0, 1}, 100, true));
}
