/*
 * Computes lines, feet of perpendiculars, turning angles and segment contacts on plain doubles,
 * keeping no state between calls. SweepPolylines chains several of the class's methods: it builds
 * a side's line, drops a perpendicular on it from the origin, intersects the two and keeps the
 * nearest foot that lies on the side in the wanted direction. RingWinding sends a query to a
 * side-crossing count or a quadrant count, according to the rule. PolygonSelfIntersects compares
 * pairs of sides through SegmentsMeet, which decides by orientation signs without a tolerance.
 */
#include "geometry/geometralg.h"

#include "geometry/pointdata.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double Cgeometralg::Cross(double a, double b, double c, double d) const { return a * d - b * c; }

double Cgeometralg::Distance(double x1, double y1, double x2, double y2) const {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

void Cgeometralg::LineByPoints(double x1, double y1, double x2, double y2, Line& line) const {
  line.A = y1 - y2;
  line.B = x2 - x1;
  line.C = x1 * y2 - x2 * y1;
}

double Cgeometralg::SignedAngle(double x1, double y1, double x2, double y2, double x3, double y3) const {
  if ((x1 == x2 && y1 == y2) || (x2 == x3 && y2 == y3)) return 0;
  double d = std::atan2(y3 - y2, x3 - x2) - std::atan2(y2 - y1, x2 - x1);
  // Each atan2 lies within ±π, so one full turn is the most to correct: headings of 170° and then
  // -170° give -340°, which becomes a left turn of 20°.
  if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
  if (d < -std::numbers::pi) d += 2 * std::numbers::pi;
  return d;
}

bool Cgeometralg::PointOnSegment(double x1, double y1, double x2, double y2, const Point& point) const {
  const auto between = [](double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); };
  if (x2 - x1 == 0) return between(point.y, y1, y2);
  if (y1 - y2 == 0) return between(point.x, x1, x2);
  // Both ratios run from -1 at P1 to 0 at P2, and the branches above keep their divisors from
  // being 0. The point must already be on the line, since the ratios may differ by up to 1.
  const double t1 = (point.x - x2) / (x2 - x1);
  const double t2 = (y2 - point.y) / (y1 - y2);
  return std::fabs(t1 - t2) < 1 && -1 <= t1 && t1 <= 0;
}

bool Cgeometralg::IntersectLines(const Line& l1, const Line& l2, Point& point, double parallelBelow) const {
  const double det = l1.A * l2.B - l1.B * l2.A;
  // Written as a negated >= so that a determinant that is not a number is refused too; the test
  // for 0 guards the division when parallelBelow is 0.
  if (!(std::fabs(det) >= parallelBelow) || det == 0) return false;
  point.x = -(l1.C * l2.B - l1.B * l2.C) / det;
  point.y = -(l1.A * l2.C - l1.C * l2.A) / det;
  return true;
}

void Cgeometralg::PerpendicularLine(const Line& line, const Point& point, Line& result) const {
  result = Line{-line.B, line.A, line.B * point.x - line.A * point.y};
}

bool Cgeometralg::SweepPolylines(const QList<QList<double>>& xs, const QList<QList<double>>& ys, const Point& origin,
                                 Point& point, double direction) const {
  constexpr double pi = std::numbers::pi;
  if (direction < 0) direction += 2 * pi;
  double best = 1e10;
  bool found = false;
  const qsizetype polylines = std::min(xs.size(), ys.size());
  for (qsizetype k = 0; k < polylines; ++k) {
    const qsizetype n = std::min(xs[k].size(), ys[k].size());
    if (n < 2) continue;
    for (qsizetype j = 0; j < n; ++j) {
      const qsizetype p = j == 0 ? n - 1 : j - 1;
      Line side, normal;
      LineByPoints(xs[k][p], ys[k][p], xs[k][j], ys[k][j], side);
      PerpendicularLine(side, origin, normal);
      Point foot = origin;
      // Against the perpendicular the determinant is A² + B², the squared side length, so the
      // default limit also passes over sides shorter than about 0.001.
      if (!IntersectLines(side, normal, foot)) continue;  // a side of zero length has no line
      double phi = (foot.x == origin.x && foot.y == origin.y) ? pi : std::atan2(foot.y - origin.y, foot.x - origin.x);
      if (phi < 0) phi += 2 * pi;
      const double diff = std::fabs(phi - direction);
      // The second test joins angles on either side of 0: 0.1 against 6.2 differs by 6.1, which is
      // only about 0.18 short of 2π.
      if (!(diff < pi / 4 || std::fabs(diff - 2 * pi) < pi / 4)) continue;
      const double dist = Distance(foot.x, foot.y, origin.x, origin.y);
      if (PointOnSegment(xs[k][p], ys[k][p], xs[k][j], ys[k][j], foot) && dist < best) {
        point = foot;
        best = dist;
        found = true;
      }
    }
  }
  return found;
}

namespace vls::geo {

namespace {
int orientation(double ax, double ay, double bx, double by, double cx, double cy) {
  const double v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
// For c collinear with a-b: whether c lies within the box of a-b.
bool withinBox(double ax, double ay, double bx, double by, double cx, double cy) {
  return std::min(ax, bx) <= cx && cx <= std::max(ax, bx) && std::min(ay, by) <= cy && cy <= std::max(ay, by);
}
}  // namespace

bool SegmentsMeet(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  const int o1 = orientation(x1, y1, x2, y2, x3, y3);
  const int o2 = orientation(x1, y1, x2, y2, x4, y4);
  const int o3 = orientation(x3, y3, x4, y4, x1, y1);
  const int o4 = orientation(x3, y3, x4, y4, x2, y2);
  // Opposite signs in both pairs mean a proper crossing: (0,0)-(2,2) and (0,2)-(2,0) give 1, -1
  // and -1, 1. A sign of 0 puts an end on the other line, which the box tests below settle.
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  if (o1 == 0 && withinBox(x1, y1, x2, y2, x3, y3)) return true;
  if (o2 == 0 && withinBox(x1, y1, x2, y2, x4, y4)) return true;
  if (o3 == 0 && withinBox(x3, y3, x4, y4, x1, y1)) return true;
  if (o4 == 0 && withinBox(x3, y3, x4, y4, x2, y2)) return true;
  return false;
}

namespace {

// Even-odd count of the sides (from ring[j] to ring[i]) that the ray from the
// point towards decreasing x crosses, each side decided by the rule.
int crossingCount(const QList<pointdata>& ring, double x, double y, RingRule rule) {
  const auto crosses = [x, y, rule](const pointdata& a, const pointdata& b) {
    // Tests that x is right of the side at height y, multiplied through by the side's height; that
    // is negative on a falling side, so the comparison turns round. Level sides satisfy neither
    // branch.
    if (rule == RingRule::CrossingEndsIncluded) {
      const double lhs = (b.y - a.y) * (x - a.x);
      const double rhs = (b.x - a.x) * (y - a.y);
      return (a.y < b.y && a.y <= y && y <= b.y && lhs > rhs) || (a.y > b.y && b.y <= y && y <= a.y && lhs < rhs);
    }
    if (rule == RingRule::CrossingHalfOpen) {
      const double lhs = (b.y - a.y) * (x - a.x);
      const double rhs = (b.x - a.x) * (y - a.y);
      return (a.y < b.y && a.y <= y && y < b.y && lhs > rhs) || (a.y > b.y && b.y <= y && y < a.y && lhs < rhs);
    }
    if (!((a.y <= y && y < b.y) || (b.y <= y && y < a.y))) return false;
    return (b.x - a.x) * (y - a.y) / (b.y + 0.000000000001 - a.y) + a.x < x;
  };
  bool inside = false;
  const int n = int(ring.size());
  for (int i = 0, j = n - 1; i < n; j = i++)
    if (crosses(ring[i], ring[j])) inside = !inside;
  return inside ? 1 : 0;
}

int quadrantWinding(const QList<pointdata>& ring, double x, double y) {
  const int n = int(ring.size());
  if (n == 0) return 0;
  for (const pointdata& p : ring)
    if (p.x == x && p.y == y) return RingIsClockwise(ring) ? -1 : 1;  // on the ring counts as inside
  const auto quadrant = [x, y](const pointdata& p) {
    if (p.x > x && p.y >= y) return 0;
    if (p.x <= x && p.y > y) return 1;
    if (p.x < x && p.y <= y) return 2;
    return 3;  // p.x >= x && p.y < y (and coordinates that are not numbers)
  };
  QList<int> q(n);
  for (int i = 0; i < n; ++i) q[i] = quadrant(ring[i]);
  // The last point takes the quadrant of the first, so the walk closes and one full turn adds up
  // to 4 quarter steps.
  q[n - 1] = q[0];
  int sum = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const int step = q[i + 1] - q[i];
    if (step == 1 || step == -3) {
      sum += 1;
    } else if (step == 3 || step == -1) {
      sum -= 1;
    } else if (step == 2 || step == -2) {
      const pointdata& a = ring[i];
      const pointdata& b = ring[i + 1];
      // A jump to the opposite quadrant can pass the point on either side: from (1,1) to (-1,-0.5)
      // around (0,0) the cross product is 0.5, so +2. It is 0 when the point lies on the side,
      // which adds nothing.
      const double cross = (a.x - x) * (b.y - y) - (b.x - x) * (a.y - y);
      sum += cross > 0 ? 2 : (cross < 0 ? -2 : 0);
    }
  }
  return sum / 4;
}

}  // namespace

int RingWinding(const QList<pointdata>& ring, double x, double y, RingRule rule) {
  switch (rule) {
    case RingRule::CrossingEndsIncluded:
    case RingRule::CrossingLowerEndIncluded:
    case RingRule::CrossingHalfOpen:
      return crossingCount(ring, x, y, rule);
    case RingRule::QuadrantWinding:
      return quadrantWinding(ring, x, y);
  }
  return 0;
}

bool RingIsClockwise(const QList<pointdata>& ring) {
  const int n = int(ring.size());
  double s = 0;
  for (int i = 0; i < n; ++i) {
    const pointdata& a = ring[i];
    const pointdata& b = ring[i == n - 1 ? 0 : i + 1];
    s += a.x * b.y - b.x * a.y;
  }
  // Negated so that a sum that is not a number also counts as clockwise. A repeated closing point
  // adds 0 and changes nothing.
  return !(s > 0);
}

}  // namespace vls::geo

bool PolygonSelfIntersects(const double* x, const double* y, int count, bool check) {
  if (!check || !x || !y || count < 4) return false;
  const int n = count;
  for (int i = 0; i <= n - 3; ++i) {
    const int i1 = i + 1;
    // Starting at i + 2 leaves out the neighbour, which shares a point with side i; 4 points give
    // only the pairs 0-2 and 1-3. Equal consecutive points, or a first point repeated at the end,
    // make the result true, because the sides around them touch.
    for (int j = i + 2; j <= n - 1; ++j) {
      if (i == 0 && j == n - 1) continue;  // the first and the closing side meet at point 0
      const int j1 = j == n - 1 ? 0 : j + 1;
      if (vls::geo::SegmentsMeet(x[i], y[i], x[i1], y[i1], x[j], y[j], x[j1], y[j1])) return true;
    }
  }
  return false;
}

bool PolygonSelfIntersects(const QList<double>& x, const QList<double>& y, int count, bool check) {
  const int available = int(std::min(x.size(), y.size()));
  return PolygonSelfIntersects(x.constData(), y.constData(), std::min(count, available), check);
}
