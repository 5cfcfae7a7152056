// Geometry of the element figures.

#include "construct/figures.h"

#include "construct/elementkind.h"
#include "construct/outline.h"
#include "geometry/geometralg.h"
#include "geometry/shape.h"
#include "geometry/spline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::construct {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;

Point Add(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
Point Sub(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
Point Scale(const Point& a, double k) { return {a.x * k, a.y * k}; }
/// p + r * (cos phi, sin phi)
Point Ray(const Point& p, double r, double phi) { return {p.x + r * std::cos(phi), p.y + r * std::sin(phi)}; }
bool Same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
double Length(const Point& a, const Point& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

/// acos of q when q lies in [-1, 1], else `fallback`.
double AcosOr(double q, double fallback) { return q >= -1.0 && q <= 1.0 ? std::acos(q) : fallback; }

/// The tilt of a base whose ends lie l2 and l3 across the side: asin((l3 - l2) / a),
/// 0 when a is not positive or the quotient leaves [-1, 1].
double BaseTilt(double l2, double l3, double a) {
  if (!(a > 0)) return 0.0;
  const double q = (l3 - l2) / a;
  return q >= -1.0 && q <= 1.0 ? std::asin(q) : 0.0;
}

/// The base P0 P1 of a triangle or rectangle cut-out, and the direction of P0 -> P1.
struct Base {
  Point p0, p1;
  double direction = 0.0;
};

Base CutoutBase(const SideFrame& f, double l1, double l2, double l3, double a, bool orthogonal) {
  Base b;
  if (orthogonal) {
    const double beta = BaseTilt(l2, l3, a);
    b.p0 = f.At(l1, l2);
    b.p1 = f.At(l1 + a * std::cos(beta), l3);
    b.direction = f.o - beta;
    return b;
  }
  b.p0 = CutoutAnchor(f, l1, l2, false);
  const double v = (l2 > 0 && a > 0) ? AcosOr((a * a + l2 * l2 - l3 * l3) / (2.0 * l2 * a), kHalfPi) : kHalfPi;
  const double lambda = DirectionOr(b.p0, f.E, kHalfPi);
  b.direction = lambda - v;
  b.p1 = Ray(b.p0, a, b.direction);
  return b;
}

}  // namespace

double DirectionOr(const Point& a, const Point& b, double fallback) {
  return Same(a, b) ? fallback : std::atan2(b.y - a.y, b.x - a.x);
}

double CornerAngle(double x, double y, double z) {
  if (!(x > 0 && y > 0)) return kHalfPi;
  return AcosOr((x * x + y * y - z * z) / (2.0 * x * y), kHalfPi);
}

Point SideFrame::At(double along, double across) const {
  return {S.x + along * u.x + across * n.x, S.y + along * u.y + across * n.y};
}

SideFrame MakeSideFrame(const Point& S, const Point& E, const Point& P) {
  SideFrame f;
  f.S = S;
  f.E = E;
  f.P = P;
  f.o = DirectionOr(S, E, kHalfPi);
  f.u = {std::cos(f.o), std::sin(f.o)};
  f.n = {std::sin(f.o), -std::cos(f.o)};
  f.g = Length(S, E);
  return f;
}

Point CutoutAnchor(const SideFrame& f, double l1, double l2, bool orthogonal) {
  if (orthogonal) return f.At(l1, l2);
  const double k = (f.g > 0 && l1 > 0) ? AcosOr((f.g * f.g + l1 * l1 - l2 * l2) / (2.0 * f.g * l1), kHalfPi) : kHalfPi;
  return Ray(f.S, l1, f.o - k);
}

// --- Triangle, rectangle, parallelogram, trapezium ------------------------------

std::vector<Point> TriangleCutout(const SideFrame& f, const TriangleValues& v, bool orthogonal) {
  const double w =
      (v.a > 0 && v.c > 0) ? AcosOr((v.a * v.a + v.c * v.c - v.b * v.b) / (2.0 * v.a * v.c), kHalfPi) : kHalfPi;
  const Base b = CutoutBase(f, v.l1, v.l2, v.l3, v.a, orthogonal);
  const double theta = orthogonal ? b.direction : DirectionOr(b.p0, b.p1, 0.0);
  return {b.p0, b.p1, Ray(b.p0, v.c, theta - w)};
}

std::vector<Point> RectangleCutout(const SideFrame& f, const RectangleValues& v, bool orthogonal) {
  const Base b = CutoutBase(f, v.l1, v.l2, v.l3, v.a, orthogonal);
  const Point q{std::sin(b.direction), -std::cos(b.direction)};
  return {b.p0, b.p1, Add(b.p1, Scale(q, v.b)), Add(b.p0, Scale(q, v.b))};
}

std::vector<Point> ParallelogramCutout(const SideFrame& f, const QuadValues& v) {
  const Point p0 = f.At(v.l1, v.l2), p3 = f.At(v.l3, v.l4), p2 = f.At(v.l5, v.l6);
  return {p0, Add(p0, Sub(p2, p3)), p2, p3};
}

std::vector<Point> TrapeziumCutout(const SideFrame& f, const QuadValues& v) {
  const Point p0 = f.At(v.l1, v.l2), p3 = f.At(v.l3, v.l4), p2 = f.At(v.l5, v.l6);
  return {p0, Ray(p0, v.a, DirectionOr(p3, p2, f.o)), p2, p3};
}

Insertion TriangleOnSide(const SideFrame& f, const TriangleValues& v, bool inward) {
  const double w =
      (v.a > 0 && v.c > 0) ? AcosOr((v.a * v.a + v.c * v.c - v.b * v.b) / (2.0 * v.a * v.c), kHalfPi) : kHalfPi;
  const double apexDirection = inward ? f.o - w : f.o + w;
  const Point b0 = f.At(v.l1, 0.0), b1 = f.At(v.l1 + v.a, 0.0);
  if (v.l1 == 0.0) return {f.S, {Ray(f.S, v.c, apexDirection), f.At(v.a, 0.0)}};
  // A base ending exactly where the side ends (to a hundredth, rounded up) is closed by E.
  if (v.l1 + v.a == std::ceil(100.0 * f.g) * 0.01) return {f.S, {b0, Ray(b0, v.c, apexDirection)}};
  return {f.S, {b0, Ray(b0, v.c, apexDirection), b1}};
}

Insertion RectangleOnSide(const SideFrame& f, const RectangleValues& v, bool inward) {
  const double depth = inward ? v.b : -v.b;
  if (v.l1 != 0.0) return {f.S, {f.At(v.l1, 0.0), f.At(v.l1, depth), f.At(v.l1 + v.a, depth), f.At(v.l1 + v.a, 0.0)}};
  if (!inward) return {f.S, {f.At(0.0, depth), f.At(v.a, depth), f.At(v.a, 0.0)}};
  auto sq = [](const Point& a, const Point& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
  const double r = (sq(f.E, f.P) + 0.001) / (sq(f.S, f.P) + sq(f.E, f.S) + 0.001);
  if (std::floor(r + 0.001) == 0.0) return {f.S, {f.At(0.0, depth), f.At(v.a, depth), f.At(v.a, 0.0)}};
  // A right or wider corner: the rectangle takes the corner itself.
  return {f.At(0.0, depth), {f.At(v.a, depth), f.At(v.a, 0.0)}};
}

Insertion ParallelogramOnSide(const SideFrame& f, const QuadValues& v, bool inward) {
  const double depth = inward ? v.l2 : -v.l2;
  const Point q1 = f.At(v.l3, 0.0), q2 = f.At(v.l1, depth);
  return {f.S, {q1, q2, Add(q2, Scale(f.u, v.l5)), Add(q1, Scale(f.u, v.l5))}};
}

Insertion TrapeziumOnSide(const SideFrame& f, const QuadValues& v, bool inward) {
  const double depth = inward ? v.l2 : -v.l2;
  const Point q2 = f.At(v.l1, depth);
  return {f.S, {f.At(v.l3, 0.0), q2, Add(q2, Scale(f.u, v.a)), f.At(v.l5, 0.0)}};
}

// --- Round cut-outs ------------------------------------------------------------

std::vector<Point> CircleOutline(const SideFrame& f, const Point& anchor, double r, int points, Anchor at) {
  std::vector<Point> out;
  if (!(r > 0) || points < 1 || points > kMaxFigurePoints) return out;
  for (int k = 0; k < points; ++k) {
    const double t = 2.0 * kPi * k / points;
    const double across = at == Anchor::Edge ? r * (1.0 - std::cos(t)) : -r * std::cos(t);
    const double along = r * std::sin(t);
    out.push_back(Add(anchor, Add(Scale(f.u, along), Scale(f.n, across))));
  }
  return out;
}

std::vector<Point> EllipseOutline(const SideFrame& f, const Point& anchor, double r1, double r2, double turnDegrees,
                                  int points, Anchor at) {
  std::vector<Point> out;
  if (!(r1 > 0) || points < 1 || points > kMaxFigurePoints) return out;
  const double alpha = turnDegrees * kPi / 180.0;
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  // With the centre at the anchor the ellipse moves back by r1 across its turned axis.
  const Point centreShift =
      at == Anchor::Centre ? Point{-r1 * std::sin(f.o + alpha), r1 * std::cos(f.o + alpha)} : Point{};
  for (int k = 0; k < points; ++k) {
    const double t = 2.0 * kPi * k / points;
    const double p0 = r2 > 0 ? r1 * (1.0 + std::cos(t)) : r1 * (1.0 - std::cos(t));
    const double q0 = r2 > 0 ? -r2 * std::sin(t) : r1 * std::sin(t);
    const double across = p0 * ca - q0 * sa, along = p0 * sa + q0 * ca;
    out.push_back(Add(Add(anchor, Add(Scale(f.u, along), Scale(f.n, across))), centreShift));
  }
  return out;
}

// --- Rhombus, point list, polygon ------------------------------------------------

std::vector<Point> RhombusCutout(const SideFrame& f, double l1, double l2, double l3, double a, double d) {
  const double q = (a > 0 && d > 0) ? d / (2.0 * a) : 0.0;
  const double w = AcosOr(q, kHalfPi);
  const double beta = BaseTilt(l2, l3, a);
  const Point p0 = f.At(l1, l2);
  return {p0, f.At(l1 + a * std::cos(beta), l3), Ray(p0, d, f.o - w - beta), Ray(p0, a, f.o - 2.0 * w - beta)};
}

std::vector<Point> PointListCutout(const SideFrame& f, const std::vector<std::pair<double, double>>& acrossAlong) {
  std::vector<Point> out;
  for (const auto& [across, along] : acrossAlong) out.push_back(f.At(along, across));
  return out;
}

std::vector<Point> PlacePolygon(const SideFrame& side, const std::vector<double>& localX,
                                const std::vector<double>& localY, double l1, double l2, double l3, bool orthogonal) {
  SideFrame f = side;
  if (orthogonal && Same(f.S, f.E)) {  // offsets from a side of no length run along +x
    f.o = 0.0;
    f.u = {1.0, 0.0};
    f.n = {0.0, -1.0};
  }
  const size_t count = std::min(localX.size(), localY.size());
  std::vector<Point> out;
  if (count < 2) return out;
  const double d01 = std::hypot(localX[1] - localX[0], localY[1] - localY[0]);
  if (!(d01 > 0)) return out;
  Point a;
  double phi;
  if (orthogonal) {
    a = f.At(l1, l2);
    const double q = (l3 - l2) / d01;
    phi = f.o + (q >= -1.0 && q <= 1.0 ? -std::asin(q) : 0.0);
  } else {
    a = CutoutAnchor(f, l1, l2, false);
    const double w = l2 > 0 ? AcosOr((d01 * d01 + l2 * l2 - l3 * l3) / (2.0 * l2 * d01), kHalfPi) : kHalfPi;
    phi = DirectionOr(a, f.E, kHalfPi) - w;
  }
  const double c = std::cos(phi), s = std::sin(phi);
  out.push_back(a);
  for (size_t i = 1; i < count; ++i) {
    const double x = localX[i] - localX[0], y = localY[i] - localY[0];
    out.push_back({a.x + y * c + x * s, a.y + y * s - x * c});
  }
  return out;
}

// --- Figures on a side and at a corner ----------------------------------------------

Insertion ArcSegment(const SideFrame& f, double h, double l1, double c, int points, double arcLength, bool rightSide) {
  Insertion ins{f.S, {}};
  if (points < 3) points = 10;
  if (points > kMaxFigurePoints) return ins;
  const int last = points - 1;
  if (l1 < 0.001) l1 = f.g;
  l1 = std::fabs(l1);
  double radius = 0.0, half = 0.0;
  if (arcLength > 0) {
    if (arcLength <= l1) arcLength = 1.5 * l1;
    // The first angle of a grid of pi/1000 whose arc over the chord is longer
    // than the arc length gives the radius.
    half = kPi / 1000.0;
    for (int trial = 0; trial < 1000; ++trial) {
      if (half < kPi) {
        radius = (l1 / 2.0) / std::sin(half);
        if (2.0 * radius * half > arcLength) break;
      }
      half += kPi / 1000.0;
    }
    if (radius > 0) half = arcLength / (2.0 * radius);
    h = (1.0 - std::cos(half)) * radius;
  } else {
    radius = l1;
    if (h > 0) radius = (h * h + l1 * l1 / 4.0) / (2.0 * h);
    half = 0.0;
    if (l1 / (2.0 * radius) <= 1.0) half = std::asin(l1 / (2.0 * radius));
    if (h > radius) half = kPi - half;
  }
  const double step = 2.0 * half / last;
  const Point left{-f.u.y, f.u.x};
  for (int i = 0; i <= last; ++i) {
    const double t = i * step - half;
    const double along = radius * std::sin(t) + l1 / 2.0;
    double across = h - (1.0 - std::cos(t)) * radius;
    if (rightSide) across = -across;
    ins.points.push_back(Add(f.S, Add(Scale(f.u, along + c), Scale(left, across))));
  }
  return ins;
}

Insertion ExtraPoint(const SideFrame& f, double l1) {
  if (!(l1 > 1.0)) return {f.S, {}};
  return {f.S, {f.At(l1, 0.0)}};
}

std::optional<Insertion> SideCurve(const SideFrame& f, const std::vector<Point>& base, int count, bool catmullRom) {
  const size_t n = base.size();
  if (n < 2) return std::nullopt;
  auto place = [&f](const Point& p) { return f.At(p.x, p.y); };
  Insertion ins{f.S, {}};
  if (!catmullRom) {
    if (count < 0 || count > kMaxFigurePoints) return std::nullopt;
    std::vector<double> t(n, 0.0), along(n), across(n);
    double total = 0.0;
    for (size_t i = 1; i < n; ++i) {
      total += Length(base[i], base[i - 1]);
      t[i] = total;
    }
    // The splines need strictly increasing knots: coinciding base points, or a
    // side of no length, cannot be drawn.
    for (size_t i = 0; i < n; ++i) {
      t[i] = total > 0 ? t[i] / total : 0.0;
      along[i] = base[i].x;
      across[i] = base[i].y;
      if (i > 0 && !(t[i] > t[i - 1])) return std::nullopt;
    }
    cubic_spline sAlong, sAcross;
    sAlong.SetPoints(t.data(), along.data(), static_cast<unsigned>(n));
    sAcross.SetPoints(t.data(), across.data(), static_cast<unsigned>(n));
    for (int k = 1; k <= count; ++k) {
      const double s = static_cast<double>(k) / (count + 1);
      ins.points.push_back(place({sAlong.Eval(s), sAcross.Eval(s)}));
    }
    return ins;
  }
  // Catmull-Rom: segment i runs from base point i - 1 to i.
  auto curveAt = [&base, n](size_t i, double t) {
    auto at = [&base, n](long k) {
      return base[static_cast<size_t>(std::clamp<long>(k, 0, static_cast<long>(n) - 1))];
    };
    const Point p0 = at(static_cast<long>(i) - 2), p1 = at(static_cast<long>(i) - 1), p2 = at(static_cast<long>(i)),
                p3 = at(static_cast<long>(i) + 1);
    auto coord = [t](double a0, double a1, double a2, double a3) {
      const double c1 = -0.5 * a0 + 0.5 * a2;
      const double c2 = a0 - 2.5 * a1 + 2.0 * a2 - 0.5 * a3;
      const double c3 = -0.5 * a0 + 1.5 * a1 - 1.5 * a2 + 0.5 * a3;
      return a1 + c1 * t + c2 * t * t + c3 * t * t * t;
    };
    return Point{coord(p0.x, p1.x, p2.x, p3.x), coord(p0.y, p1.y, p2.y, p3.y)};
  };
  // Each segment is walked in steps of 0.01 of its parameter (held as a sum).
  auto walk = [&](auto&& onChord) {
    for (size_t i = 1; i < n; ++i)
      for (double t = 0.0; t < 1.0; t += 0.01) {
        const Point a = curveAt(i, t);
        onChord(a, Length(a, curveAt(i, t + 0.01)));
      }
  };
  double length = 0.0;
  walk([&](const Point&, double chord) { length += chord; });
  const double step = length / (count + 1.0);
  double target = step, sum = 0.0;
  walk([&](const Point& a, double chord) {
    sum += chord;
    if (sum > target) {
      ins.points.push_back(place(a));
      target += step;
    }
  });
  return ins;
}

Insertion CutCorner(const SideFrame& f, double l1, double l2) {
  if (!(l1 > 0 && l2 > 0)) return {f.S, {}};
  const double incoming = DirectionOr(f.P, f.S, 0.0);
  return {Ray(f.S, -l2, incoming), {Ray(f.S, l1, f.o)}};
}

Insertion RoundedCorner(const SideFrame& f, double l1, double l2, int points, bool awayFromCorner) {
  if (!(l1 > 0 && l2 > 0) || points < 2 || points > kMaxFigurePoints) return {f.S, {}};
  const double incoming = DirectionOr(f.P, f.S, 0.0);
  const Point c = f.S;
  const Point a = Ray(c, -l1, incoming), b = Ray(c, l2, f.o);
  std::vector<Point> arc;
  for (int i = 0; i < points; ++i) {
    const double phi = i * kHalfPi / (points - 1);
    const double cs = std::cos(phi), sn = std::sin(phi);
    if (awayFromCorner) {
      arc.push_back(Add(c, Add(Scale(Sub(a, c), cs), Scale(Sub(b, c), sn))));
    } else {
      arc.push_back(Add(Sub(Add(a, b), c), Add(Scale(Sub(c, b), cs), Scale(Sub(c, a), sn))));
    }
  }
  return {arc.front(), std::vector<Point>(arc.begin() + 1, arc.end())};
}

Insertion CornerSlit(const SideFrame& f, double L1, double L2, double slitSign) {
  if (!(L1 > 0)) return {f.S, {}};
  // Where a neighbour coincides with the corner the directions of the cut
  // corner serve: outgoing pi/2, incoming 0 (so the way back is pi).
  const double o = f.o;
  const double u = DirectionOr(f.S, f.P, kPi);
  const double s = std::sin((u - o) / 2.0);
  const double d = std::fabs(s) > 0.05 ? std::fabs(L2) / std::fabs(s) : L2;
  const double mu = (u + o) / 2.0;
  return {Ray(f.S, L1, u), {Ray(f.S, slitSign * d, mu), Ray(f.S, L1, o)}};
}

Insertion ContourBridge(const SideFrame& f, const std::vector<Point>& other, int k, double l1, double l2, double gap) {
  const int ne = static_cast<int>(other.size());
  if (k < 0 || k >= ne) return {f.S, {}};
  const Point q = other[k];
  const double u = DirectionOr(q, other[(k + 1) % ne], kHalfPi);
  const Point e1 = l1 > 1.0 ? Ray(f.S, l1, f.o) : f.S;
  const Point e2 = l2 > 1.0 ? Ray(q, l2, u) : q;
  Insertion ins{f.S, {}};
  // The first lane runs `gap` before the second one.
  if (l1 > 1.0) ins.points.push_back(Ray(f.S, l1 - gap, f.o));
  if (l2 > 1.0) ins.points.push_back(Ray(q, l2 - gap, u));
  for (int i = 0; i < ne; ++i) ins.points.push_back(other[((k - i) % ne + ne) % ne]);
  ins.points.push_back(e2);
  ins.points.push_back(e1);
  return ins;
}

namespace {

// The wall shift over an outline whose neighbouring points all differ.
// `wrapped` tells the first point which way to slide when its two walls run
// straight on (the run passes the last point and does not end at point 0).
std::vector<Point> ShiftDistinctWalls(const std::vector<Point>& p, int a, int b, double d, bool wrapped) {
  const int n = static_cast<int>(p.size());
  auto at = [n](int i) { return ((i % n) + n) % n; };
  const double dd = -d;
  auto dir = [&](int i, int j) { return DirectionOr(p[at(i)], p[at(j)], kHalfPi); };
  std::vector<Point> out = p;
  {  // the first point slides along its incoming wall onto the shifted outgoing wall
    const double o = dir(a, a + 1), u = dir(a, a - 1);
    const double sn = std::sin(u - o);
    const double t = std::fabs(sn) > 0.05 ? dd / sn : (wrapped ? dd : -dd);
    out[a] = Ray(p[a], t, u);
  }
  for (int g = at(a + 1); g != b; g = at(g + 1)) {  // middle points: the two shifted walls meet
    const double o1 = dir(g - 1, g) + kHalfPi, o2 = dir(g, g + 1) + kHalfPi;
    const Point q1 = Ray(p[at(g - 1)], dd, o1), q2 = Ray(p[g], dd, o1), r1 = Ray(p[g], dd, o2),
                r2 = Ray(p[at(g + 1)], dd, o2);
    // Two walls in one line (vertical ones too) never meet: the point moves
    // with them, across the wall by the offset.
    out[g] = SlopeIntersection(q1, q2, r1, r2, 0.001).value_or(q2);
  }
  {  // the last point slides along its outgoing wall onto the shifted incoming wall
    const double o = dir(b, b + 1), u = dir(b, b - 1);
    const double sn = std::sin(u - o);
    out[b] = Ray(p[b], std::fabs(sn) > 0.05 ? dd / sn : dd, o);
  }
  return out;
}

}  // namespace

std::optional<std::vector<Point>> ShiftWalls(const std::vector<Point>& p, int a, int b, double d, bool roundMovesAll) {
  const int n = static_cast<int>(p.size());
  if (!(d > 0) || a == b || a < 0 || b < 0 || a >= n || b >= n) return std::nullopt;
  auto at = [n](int i) { return ((i % n) + n) % n; };
  // A wall of no length has no direction to shift or to slide along: each
  // run of coinciding neighbours counts as one corner, and every point of a
  // corner of the chain takes that corner's new place.
  int first = 0;
  while (first < n && Same(p[first], p[at(first - 1)])) ++first;
  if (first == n) return std::nullopt;  // every point in one place: no wall at all
  std::vector<int> corner(p.size());
  std::vector<Point> corners;
  for (int k = 0; k < n; ++k) {
    const int i = at(first + k);
    if (k == 0 || !Same(p[i], p[at(i - 1)])) corners.push_back(p[i]);
    corner[i] = static_cast<int>(corners.size()) - 1;
  }
  const int ca = corner[a], cb = corner[b];
  bool leavesCorner = false;  // the chain runs along a wall of some length
  for (int i = a; i != b; i = at(i + 1)) leavesCorner = leavesCorner || corner[at(i + 1)] != ca;
  if (!leavesCorner) return std::nullopt;  // only walls of no length
  // A chain from a corner round to the same corner moves every wall, where
  // the caller's rule has such a chain move anything.
  if (ca == cb && !roundMovesAll) return std::nullopt;
  const int m = static_cast<int>(corners.size());
  const std::vector<Point> moved =
      ca == cb ? OffsetContour(corners, -d) : ShiftDistinctWalls(corners, ca, cb, d, a > b && b != 0);
  std::vector<bool> chain(corners.size(), ca == cb);
  for (int c = ca;; c = (c + 1) % m) {
    chain[c] = true;
    if (c == cb) break;
  }
  std::vector<Point> out = p;
  for (int i = 0; i < n; ++i)
    if (chain[corner[i]]) out[i] = moved[corner[i]];
  return out;
}

// --- One element record at one point ---------------------------------------------

FigureResult BuildFigureAt(const SideFrame& f, const FigureRecord& r, const FigureContext& c) {
  FigureResult out;
  auto count = [](double value) { return vls::geo::TruncToInt(value); };
  auto v = [&r](int k) { return r.value(k); };
  auto insert = [&out](Insertion ins) {
    out.type = FigureResult::Type::Insertion;
    out.insertion = std::move(ins);
    return out;
  };
  auto cutout = [&out](std::vector<Point> points) {
    if (!points.empty()) {
      out.type = FigureResult::Type::CutOut;
      out.cutout = std::move(points);
    }
    return out;
  };
  const int n = r.count();
  const TriangleValues triangle{v(0), v(1), v(2), v(3), v(4), v(5)};
  const RectangleValues rectangle{v(0), v(1), v(2), v(3), v(4)};
  const QuadValues quad{v(0), v(1), v(2), v(3), v(4), v(5), v(6)};

  if (r.placement == PlacementOutward || r.placement == PlacementInward) {
    const bool inward = r.placement == PlacementInward;
    switch (r.kind) {
      case KindTriangle:
        return insert(TriangleOnSide(f, triangle, inward));
      case KindRectangle:
        return insert(RectangleOnSide(f, rectangle, inward));
      case KindParallelogram:
        return insert(ParallelogramOnSide(f, quad, inward));
      case KindTrapezium:
        return insert(TrapeziumOnSide(f, quad, inward));
      case KindSegment:
        return insert(ArcSegment(f, v(0), v(1), v(2), count(v(3)), n > 4 ? v(4) : 0.0, inward));
      case KindCutCorner:
        return insert(CutCorner(f, v(0), v(1)));
      case KindRoundedCorner:
        return insert(RoundedCorner(f, v(0), v(1), count(v(2)), inward));
      case KindSidePoint:
        return insert(ExtraPoint(f, v(0)));
      case KindJoiningCut: {
        int other = 0, k = 0;
        if (n < 4 || !c.workX || !c.workY || !FindRunningPoint(*c.workX, count(v(1)), other, k) || other == c.contour)
          return out;
        const auto& ox = (*c.workX)[static_cast<size_t>(other)];
        const auto& oy = (*c.workY)[static_cast<size_t>(other)];
        std::vector<Point> row(ox.size());
        for (size_t i = 0; i < row.size(); ++i) row[i] = {ox[i], oy[i]};
        out.joinedContour = other;
        return insert(ContourBridge(f, row, k, v(2), v(3), c.joiningCutGap));
      }
      case KindSideSpline: {
        if (n < 4) return out;
        const int baseCount = std::max(count(v(0)), 2);
        const int points = std::max(count(v(1)), baseCount);
        out.curveBase.push_back({0.0, 0.0});
        for (int j = 2; j + 1 < n; j += 2) out.curveBase.push_back({v(j), v(j + 1)});
        out.curveBase.push_back({f.g, 0.0});
        const auto curve = SideCurve(f, out.curveBase, points, inward);
        return curve ? insert(*curve) : out;
      }
      case KindCornerSlit:
        return n < 2 ? out : insert(CornerSlit(f, v(0), v(1), c.slitSign));
      default:
        return out;
    }
  }

  switch (r.kind) {
    case KindTriangle:
      return cutout(TriangleCutout(f, triangle, r.orthogonalOffsets));
    case KindRectangle:
      return cutout(RectangleCutout(f, rectangle, n >= 6 ? v(5) == 1.0 : r.orthogonalOffsets));
    case KindParallelogram:
      return cutout(ParallelogramCutout(f, quad));
    case KindTrapezium:
      return cutout(TrapeziumCutout(f, quad));
    case KindCircle: {
      int points = count(v(5));
      if (points <= 0) points = 10;  // no count given: ten points
      const double mode = v(4);
      const int whole = count(mode);
      const bool orthogonal = whole == 1 || whole == 2 || r.orthogonalOffsets;
      const bool centre = orthogonal ? mode == 2.0 : whole != 0;
      return cutout(CircleOutline(f, CutoutAnchor(f, v(0), v(1), orthogonal), v(3), points,
                                  centre ? Anchor::Centre : Anchor::Edge));
    }
    case KindEllipse: {
      int points = count(v(5));
      if (points <= 0) points = 10;
      const int whole = n >= 7 ? count(v(6)) : 0;
      const bool orthogonal = n >= 7 ? whole > 0 : r.orthogonalOffsets;
      const bool centre = n >= 7 && orthogonal && whole != 1;
      return cutout(EllipseOutline(f, CutoutAnchor(f, v(0), v(1), orthogonal), v(3), v(4), v(2), points,
                                   centre ? Anchor::Centre : Anchor::Edge));
    }
    case KindPolygon: {
      // A triple (555, 555, 1) among the measured ones asks for orthogonal offsets.
      bool orthogonal = false;
      for (int q = 3; q < n; q += 3)
        if (count(v(q)) == 555 && count(v(q + 1)) == 555 && v(q + 2) == 1.0) orthogonal = true;
      if (!orthogonal) orthogonal = r.orthogonalOffsets;
      std::vector<double> x, y;
      if (!c.solvePolygon || !c.solvePolygon(x, y)) return out;
      return cutout(PlacePolygon(f, x, y, v(0), v(1), v(2), orthogonal));
    }
    case KindRhombus:
      return cutout(RhombusCutout(f, v(0), v(1), v(2), v(3), v(4)));
    case KindPointPolygon: {
      std::vector<std::pair<double, double>> pairs;
      for (int k = 1; k + 1 < n; k += 2) pairs.push_back({v(k), v(k + 1)});
      return cutout(PointListCutout(f, pairs));
    }
    default:
      return out;
  }
}

std::optional<ContourFigureResult> BuildContourFigure(const std::vector<std::vector<double>>& workX,
                                                      const std::vector<std::vector<double>>& workY, int contour,
                                                      const FigureRecord& r, const ContourFigureRules& rules) {
  if (contour < 0 || static_cast<size_t>(contour) >= workX.size()) return std::nullopt;
  std::vector<Point> old(workX[static_cast<size_t>(contour)].size());
  for (size_t i = 0; i < old.size(); ++i)
    old[i] = {workX[static_cast<size_t>(contour)][i], workY[static_cast<size_t>(contour)][i]};
  int c1 = 0, a = 0, c2 = 0, b = 0;
  const int second = vls::geo::TruncToInt(r.value(0));
  ContourFigureResult out;
  switch (r.kind) {
    case KindWallShift: {
      // Only the room outline moves, and only between two of its own corners.
      const double d = r.value(1);
      if (contour != 0 || !(d > 0) || !FindRunningPoint(workX, r.corner, c1, a) ||
          !FindRunningPoint(workX, second, c2, b) || c1 != 0 || c2 != 0)
        return std::nullopt;
      if (a == b) {
        if (!rules.wallShiftAllWalls) return std::nullopt;
        out.contour = OffsetContour(old, -d);
      } else {
        auto moved = ShiftWalls(old, a, b, d, rules.wallShiftAllWalls);
        if (!moved) return std::nullopt;
        out.contour = std::move(*moved);
      }
      break;
    }
    case KindLevelTransition: {
      // A record without values has no second corner.
      if (!rules.levelTransitions || r.count() < 1 || !FindRunningPoint(workX, r.corner, c1, a) ||
          !FindRunningPoint(workX, second, c2, b) || c1 != contour || c2 != contour)
        return std::nullopt;
      std::vector<double> offsets = r.values;
      if (contour > 0)
        for (size_t i = 1; i < offsets.size(); ++i) offsets[i] = -offsets[i];
      out.contour = LevelTransition(old, a, b, TransitionModeOf(r.variant), offsets, r.placement == 1);
      break;
    }
    case KindContourTransition: {
      // A record without values has no offset of its own.
      if (r.count() < 1 || !FindRunningPoint(workX, r.corner, c1, a) || c1 != contour) return std::nullopt;
      out.contour = OffsetContour(old, contour > 0 ? -r.value(0) : r.value(0));
      b = a;
      break;
    }
    default:
      return std::nullopt;
  }
  out.from = a;
  out.to = b;
  return out;
}

// --- Level transitions --------------------------------------------------------------

std::optional<Point> SlopeIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2,
                                       double tolerance) {
  const bool aSloped = std::fabs(a1.x - a2.x) > tolerance, bSloped = std::fabs(b1.x - b2.x) > tolerance;
  if (aSloped && bSloped) {
    const double k1 = (a2.y - a1.y) / (a2.x - a1.x), k2 = (b2.y - b1.y) / (b2.x - b1.x);
    if (!(std::fabs(k1 - k2) > tolerance)) return std::nullopt;
    const double x = (k1 * a1.x - k2 * b1.x + b1.y - a1.y) / (k1 - k2);
    return Point{x, (x - a1.x) * k1 + a1.y};
  }
  if (aSloped) {
    const double k1 = (a2.y - a1.y) / (a2.x - a1.x);
    return Point{b1.x, (b1.x - a1.x) * k1 + a1.y};
  }
  if (bSloped) {
    const double k2 = (b2.y - b1.y) / (b2.x - b1.x);
    return Point{a1.x, (a1.x - b1.x) * k2 + b1.y};
  }
  return std::nullopt;
}

std::optional<Point> DeterminantIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2) {
  const Cgeometralg g;
  Cgeometralg::Line a, b;
  g.LineByPoints(a1.x, a1.y, a2.x, a2.y, a);
  g.LineByPoints(b1.x, b1.y, b2.x, b2.y, b);
  Cgeometralg::Point meet;
  if (!g.IntersectLines(a, b, meet, 0.0)) return std::nullopt;
  return Point{meet.x, meet.y};
}

TransitionMode TransitionModeOf(int token) {
  if (token == 2) return TransitionMode::Orthogonals;
  if (token == 1) return TransitionMode::Bisectors;
  return TransitionMode::Equidistant;
}

namespace {

Point LeftNormal(double d) { return {std::cos(d + kHalfPi), std::sin(d + kHalfPi)}; }

}  // namespace

Point TransitionPoint(const std::vector<Point>& p, int w, RunPosition position, TransitionMode mode,
                      const std::vector<double>& offsets, int c, double& back) {
  constexpr double tolerance = 0.0001;
  const int n = static_cast<int>(p.size());
  const Point& cur = p[w];
  const Point& prev = p[(w - 1 + n) % n];
  const Point& next = p[(w + 1) % n];
  auto offset = [&offsets](int i) { return i >= 0 && i < static_cast<int>(offsets.size()) ? offsets[i] : 0.0; };
  const double lc = offset(c);
  // The working direction starts at pi/2; a side of no length leaves it as it is.
  double working = kHalfPi;
  auto side = [&working](const Point& a, const Point& b) {
    working = DirectionOr(a, b, working);
    return working;
  };
  switch (mode) {
    case TransitionMode::Orthogonals: {
      const double d = position == RunPosition::End ? side(prev, cur) : side(cur, next);
      return Add(cur, Scale(LeftNormal(d), lc));
    }
    case TransitionMode::Bisectors: {
      // Half the smaller angle between the side ahead and the side back to the
      // previous vertex turns the point from the normal of the side ahead; at
      // a straight vertex that puts it on the wall line, dk behind the vertex.
      const double dOut = DirectionOr(cur, next, kHalfPi);
      back = DirectionOr(cur, prev, back);
      double b = std::fabs(dOut / 2.0 - back / 2.0);
      if (b > kHalfPi) b = std::fabs(kPi - b);
      return Ray(cur, lc, dOut + kHalfPi + b);
    }
    case TransitionMode::Equidistant:
      break;
  }
  if (position == RunPosition::Start) return Add(cur, Scale(LeftNormal(side(cur, next)), lc));
  if (position == RunPosition::End) return Add(cur, Scale(LeftNormal(side(prev, cur)), lc));
  // A single offset serves both sides of a middle vertex.
  const double lIn = offset(c >= 2 ? c - 1 : c);
  const Point n1 = LeftNormal(side(prev, cur));
  const Point a1 = Add(prev, Scale(n1, lIn)), a2 = Add(cur, Scale(n1, lIn));
  const Point n2 = LeftNormal(side(cur, next));
  const Point b1 = Add(cur, Scale(n2, lc)), b2 = Add(next, Scale(n2, lc));
  if (const auto meet = SlopeIntersection(a1, a2, b1, b2, tolerance)) return *meet;
  // Parallel offset lines: the vertex moved across its outgoing side; two
  // vertical ones: the start of the incoming offset line.
  const bool vertical = !(std::fabs(a1.x - a2.x) > tolerance) && !(std::fabs(b1.x - b2.x) > tolerance);
  return vertical ? a1 : b1;
}

std::vector<Point> LevelTransition(const std::vector<Point>& p, int k, int l, TransitionMode mode,
                                   const std::vector<double>& offsets, bool keepLength) {
  const int n = static_cast<int>(p.size());
  if (n == 0 || k < 0 || l < 0 || k >= n || l >= n || offsets.size() < 2) return p;
  const bool closed = k == l;
  const bool wrapped = k >= l && l != 0;
  const int runLength = closed ? n + 1 : ((l - k) % n + n) % n + 1;
  const int lastOffset = static_cast<int>(offsets.size()) - 1;

  std::vector<Point> t(runLength);
  double back = kHalfPi;
  double wallLength = 0.0, lineLength = 0.0;
  for (int j = 0; j < runLength; ++j) {
    const int w = (k + j) % n;
    const RunPosition pos = j == 0 ? RunPosition::Start : (j == runLength - 1 ? RunPosition::End : RunPosition::Middle);
    t[j] = TransitionPoint(p, w, pos, mode, offsets, std::min(j + 1, lastOffset), back);
    if (j > 0) {
      wallLength += Length(p[(w - 1 + n) % n], p[w]);
      lineLength += Length(t[j - 1], t[j]);
    }
  }

  // The run's transition points T(k) .. T(l) in run order, then the walls
  // outside the run, joined through the kept corners.
  std::vector<Point> out;
  int first = -1, last = -1;            // indices of the run's first and last transition points
  auto walls = [&](int from, int to) {  // p[from] .. p[to], both included, from <= to
    for (int i = from; i <= to; ++i) out.push_back(p[i]);
  };
  auto line = [&](int fromJ, int toJ) {  // t[fromJ] .. t[toJ]
    for (int j = fromJ; j <= toJ; ++j) {
      if (j == 0) first = static_cast<int>(out.size());
      if (j == runLength - 1) last = static_cast<int>(out.size());
      out.push_back(t[j]);
    }
  };
  if (!wrapped) {
    // P0 .. P(K), the line T(K) .. T(L), and, unless the run ends at point 0,
    // P(L) .. P(N-1).
    walls(0, k);
    line(0, runLength - 1);
    if (!closed && l != 0) walls(l, n - 1);
  } else {
    // The run passes point 0: the line T(0) .. T(L) opens the row, then
    // P(L) .. P(K) (the kept corner alone for a closed run) and T(K) .. T(N-1).
    const int j0 = n - k;  // run position of vertex 0
    line(j0, runLength - 1);
    walls(l, k);
    line(0, j0 - 1);
  }

  if (keepLength) {
    const double shorten = std::fabs(lineLength - wallLength) / 2.0;
    const int size = static_cast<int>(out.size());
    auto pull = [&](int i, int towards) {
      const Point& target = out[(towards % size + size) % size];
      if (Same(out[i], target)) return;
      out[i] = Ray(out[i], shorten, std::atan2(target.y - out[i].y, target.x - out[i].x));
    };
    pull(first, first + 1);
    pull(last, last - 1);
  }
  if (closed && mode == TransitionMode::Bisectors) out.erase(out.begin() + (wrapped ? k + 1 : 0));
  return out;
}

std::vector<Point> OffsetContour(const std::vector<Point>& p, double d) {
  const int n = static_cast<int>(p.size());
  std::vector<Point> out(n);
  double a = 0.0;  // the running angle carries over a side of no length
  for (int c = 0; c < n; ++c) {
    const Point& prev = p[(c - 1 + n) % n];
    const Point& cur = p[c];
    const Point& next = p[(c + 1) % n];
    if (!Same(prev, cur)) a = std::atan2(cur.y - prev.y, cur.x - prev.x) + kHalfPi;
    const Point a1 = Ray(prev, d, a), a2 = Ray(cur, d, a);
    if (!Same(cur, next)) a = std::atan2(next.y - cur.y, next.x - cur.x) + kHalfPi;
    const Point b1 = Ray(cur, d, a), b2 = Ray(next, d, a);
    // Offset lines that never meet: the vertex moved across its incoming side.
    out[c] = DeterminantIntersection(a1, a2, b1, b2).value_or(a2);
  }
  return out;
}

}  // namespace vls::construct
