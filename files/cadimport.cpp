/*
 * Turns the text of a DXF drawing into a room outline in centimetres and helps the user settle its
 * size. The bytes are cut into code and value groups, the groups into sections and entities, and
 * each supported entity is flattened through an affine map into an open piece or a closed ring.
 * ReadCadDrawing runs that reading, guesses a unit when the header names none, has the pieces
 * joined into an outline and maps every failure to one problem value. The curve functions work in
 * centimetres; the reader uses their scaled forms, so that the deviation holds after the map.
 * Afterwards SetDrawingUnit can rescale the result, and the last functions word messages, ask
 * about oversized rooms and store the outline.
 */
#include "files/cadimport.h"

#include "geometry/contour.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/schema/ordersteps.h"
#include "files/textids.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <numbers>

namespace vls::files {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;
// The chord deviation: at most a millimetre, and at most this part of the
// radius, which keeps a flattened circle's area within 0.2 % of the true one.
constexpr double kMostDeviationCm = 0.1;
// The two limits meet at a radius of 100 cm: a 50 cm arc may stray 0.05 cm from its chords, a 300
// cm arc 0.1 cm.
constexpr double kRelativeDeviation = 0.001;
// A whole circle reaches this cap at a radius of about 3.4 km; beyond that the chords stray
// farther than the deviation asks.
constexpr int kMostArcSteps = 4096;
// A spline's span is halved until its middle lies within the deviation, at
// most this many times; the spline stops growing at this many points.
constexpr int kDeepestSplineSplit = 18;
// A soft limit: it stops further halving, but spans already split still add their end points, so a
// path can end slightly longer.
constexpr size_t kMostSplinePoints = 200000;
// Points farther than this from the origin (10,000 km) are no room.
constexpr double kFarthestCm = 1e9;
// How many groups the reading passes between two polls of the progress.
constexpr int kPollEvery = 4096;

// ---- points and maps of 3-space

struct P3 {
  double x = 0, y = 0, z = 0;
};

P3 Cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

double Norm(P3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

std::optional<P3> Unit(P3 a) {
  // The negated test also catches a NaN length, so callers get no axis for a zero, NaN or infinite
  // vector.
  const double n = Norm(a);
  if (!(n > 0) || !std::isfinite(n)) return std::nullopt;
  return P3{a.x / n, a.y / n, a.z / n};
}

// An affine map of 3-space: x' = a[0]·(x, y, z, 1), y' and z' likewise.
struct Affine {
  // Rows are the results and the last column is the shift; a new map is the identity, so the
  // factories below set just the cells that differ.
  double a[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Affine Translate(double x, double y, double z) {
    Affine m;
    m.a[0][3] = x;
    m.a[1][3] = y;
    m.a[2][3] = z;
    return m;
  }
  static Affine Scale(double sx, double sy, double sz) {
    Affine m;
    m.a[0][0] = sx;
    m.a[1][1] = sy;
    m.a[2][2] = sz;
    return m;
  }
  static Affine RotateZ(double radians) {
    Affine m;
    const double c = std::cos(radians), s = std::sin(radians);
    m.a[0][0] = c;
    m.a[0][1] = -s;
    m.a[1][0] = s;
    m.a[1][1] = c;
    return m;
  }
  // The map whose columns are the three axes.
  static Affine Axes(P3 x, P3 y, P3 z) {
    Affine m;
    const P3 axes[3] = {x, y, z};
    for (int j = 0; j < 3; ++j) {
      m.a[0][j] = axes[j].x;
      m.a[1][j] = axes[j].y;
      m.a[2][j] = axes[j].z;
    }
    return m;
  }

  // This map after `b`.
  Affine operator*(const Affine& b) const {
    // The fourth row is implied as 0 0 0 1, which is why the shift column starts from this map's
    // own shift. Order matters: Translate(5, 0, 0) * Scale(2, 2, 2) takes x = 1 to 7, the reverse
    // product takes it to 12.
    Affine r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) {
        double sum = j == 3 ? a[i][3] : 0;
        for (int k = 0; k < 3; ++k) sum += a[i][k] * b.a[k][j];
        r.a[i][j] = sum;
      }
    }
    return r;
  }

  // The plan (x and y) of a point.
  QPointF Plan(double x, double y, double z) const {
    return {a[0][0] * x + a[0][1] * y + a[0][2] * z + a[0][3], a[1][0] * x + a[1][1] * y + a[1][2] * z + a[1][3]};
  }
  QPointF Plan(P3 p) const { return Plan(p.x, p.y, p.z); }
  P3 Vector(P3 v) const {
    return {a[0][0] * v.x + a[0][1] * v.y + a[0][2] * v.z, a[1][0] * v.x + a[1][1] * v.y + a[1][2] * v.z,
            a[2][0] * v.x + a[2][1] * v.y + a[2][2] * v.z};
  }

  // How much a length of the local x-y plane can grow in the plan: the
  // largest singular value of the plan's 2×2 part.
  double PlanScale() const {
    // With t the sum of squares and d the determinant, the squared singular value is (t + sqrt(t²
    // - 4d²)) / 2. Scaling by 2 and 3 gives t = 13, d = 6, so sqrt((13 + 5) / 2) = 3. The inner
    // maximum keeps rounding from making the root's argument negative when both values are equal.
    // The z column is left out because a flat curve has one z, which only shifts it.
    const double p = a[0][0], q = a[0][1], r = a[1][0], s = a[1][1];
    const double t = p * p + q * q + r * r + s * s;
    const double d = p * s - q * r;
    return std::sqrt(std::max(0.0, (t + std::sqrt(std::max(0.0, t * t - 4 * d * d))) / 2));
  }
};

// The frame of an entity drawn in its own plane (its extrusion direction),
// by the arbitrary axis rule of the format.
Affine ObjectFrame(P3 extrusion) {
  // The default direction (0, 0, 1) gives the identity. Direction (0, 0, -1) gives x = (-1, 0, 0)
  // and y = (0, 1, 0), so the local point (3, 4) lands at (-3, 4) in the plan: the entity is
  // mirrored. A direction without a usable length falls back to the identity.
  const std::optional<P3> z = Unit(extrusion);
  if (!z) return {};
  // When the direction is this close to the z axis, its cross product with z would be nearly zero
  // and give an unstable x axis, so y is used instead.
  const double limit = 1.0 / 64;
  const P3 x0 = std::fabs(z->x) < limit && std::fabs(z->y) < limit ? Cross({0, 1, 0}, *z) : Cross({0, 0, 1}, *z);
  const std::optional<P3> x = Unit(x0);
  if (!x) return {};
  const std::optional<P3> y = Unit(Cross(*z, *x));
  if (!y) return {};
  return Affine::Axes(*x, *y, *z);
}

// ---- curves

QPointF OnCircle(QPointF c, double r, double angle) {
  return {c.x() + r * std::cos(angle), c.y() + r * std::sin(angle)};
}

// An arc in a frame that makes its lengths up to `scale` times longer in
// centimetres: it keeps the deviation of the arc it becomes.
CadPath ScaledArc(QPointF c, double radius, double start, double sweep, double scale) {
  // The step count comes from the radius as it will be in centimetres, while the points stay in
  // the local frame for the caller to map. A radius of 500 in millimetres with scale 0.1 is judged
  // as 50 cm.
  const double realRadius = radius * scale;
  const int steps = ArcSteps(realRadius, sweep, ChordDeviation(realRadius));
  CadPath out;
  out.reserve(size_t(steps) + 1);
  // Both ends are included, so a whole turn repeats its first point and ring callers must drop the
  // last one. Each angle is computed from k, which keeps rounding from piling up along the arc.
  for (int k = 0; k <= steps; ++k) out.push_back(OnCircle(c, radius, start + sweep * k / steps));
  return out;
}

// The side from `from` to `to` bent by `bulge`, its end not included.
void AppendBulge(CadPath& out, QPointF from, QPointF to, double bulge, double scale) {
  const double dx = to.x() - from.x(), dy = to.y() - from.y();
  const double chord = std::hypot(dx, dy);
  // Coincident ends have no chord direction to build a centre from, and a NaN chord fails the same
  // test; the side then counts as straight.
  if (bulge == 0 || !std::isfinite(bulge) || !(chord > 0)) {
    out.push_back(from);
    return;
  }
  // A bulge is the tangent of a quarter of the turn, positive for counter-clockwise. From (0, 0)
  // to (2, 0) with bulge 0.4142 the turn is 90°, the offset 1 / tan 45° = 1, the centre (1, 1) and
  // the radius 1.414. A negative bulge makes the offset negative and puts the centre on the other
  // side.
  const double sweep = 4 * std::atan(bulge);
  // The centre lies on the left of the chord for a counter-clockwise turn
  // under a half, on the right for more.
  const double offset = chord / 2 / std::tan(sweep / 2);
  const QPointF centre((from.x() + to.x()) / 2 - dy / chord * offset, (from.y() + to.y()) / 2 + dx / chord * offset);
  const double radius = std::hypot(from.x() - centre.x(), from.y() - centre.y());
  const double start = std::atan2(from.y() - centre.y(), from.x() - centre.x());
  // A bulge close to zero can push the centre out of the range of a double; such a side is taken
  // as straight.
  if (!std::isfinite(radius) || !std::isfinite(start)) {
    out.push_back(from);
    return;
  }
  CadPath arc = ScaledArc(centre, radius, start, sweep, scale);
  // The first point is set back to the exact vertex, free of rounding through sine and cosine. The
  // last is dropped because the next side starts there, or the caller appends it. ScaledArc
  // returns at least two points, so the start survives.
  arc.front() = from;
  arc.pop_back();
  out.insert(out.end(), arc.begin(), arc.end());
}

CadPath ScaledPolyline(const std::vector<QPointF>& vertices, const std::vector<double>& bulges, bool closed,
                       double scale) {
  CadPath out;
  const size_t n = vertices.size();
  // Without this return an empty open polyline would compute n - 1 on an unsigned zero and loop
  // almost without end.
  if (n == 0) return out;
  const size_t sides = closed ? n : n - 1;
  // The wrap to vertex 0 happens only for a closed polyline, whose result does not repeat its
  // first point. Vertices beyond the end of the bulge list get straight sides.
  for (size_t i = 0; i < sides; ++i)
    AppendBulge(out, vertices[i], vertices[(i + 1) % n], i < bulges.size() ? bulges[i] : 0, scale);
  if (!closed) out.push_back(vertices.back());
  return out;
}

double DistanceToChord(QPointF p, QPointF a, QPointF b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return std::hypot(p.x() - a.x(), p.y() - a.y());
  // The distance is to the chord as a segment, not to its endless line. For p = (5, 0) and a chord
  // from (0, 0) to (3, 0), t is 15 / 9, so the answer is 2; the line would give 0 and hide a curve
  // that runs past its end.
  const double t = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (length * length);
  if (t <= 0) return std::hypot(p.x() - a.x(), p.y() - a.y());
  if (t >= 1) return std::hypot(p.x() - b.x(), p.y() - b.y());
  return std::fabs((p.x() - a.x()) * dy - (p.y() - a.y()) * dx) / length;
}

// A non-uniform rational B-spline evaluated by de Boor's rule.
class Nurbs {
 public:
  Nurbs(int degree, const std::vector<QPointF>& control, const std::vector<double>& weights,
        const std::vector<double>& knots)
      : m_p(degree), m_control(control), m_knots(knots) {
    // A weight list of the wrong length is ignored as a whole: every control point then weighs 1
    // and the curve is a plain B-spline.
    m_weights = weights.size() == control.size() ? weights : std::vector<double>(control.size(), 1.0);
  }

  // Must hold before any other method is called, since they index the knots unchecked. Degree 3
  // with 4 control points needs 8 knots, and the domain runs from knot 3 to knot 4. The limit of
  // 20 matches the 21 places in At, and positive weights keep its final division away from zero.
  bool Valid() const {
    const size_t n = m_control.size();
    if (m_p < 1 || m_p > 20 || n < size_t(m_p) + 1 || m_knots.size() != n + size_t(m_p) + 1) return false;
    for (size_t i = 0; i < m_knots.size(); ++i)
      if (!std::isfinite(m_knots[i]) || (i > 0 && m_knots[i] < m_knots[i - 1])) return false;
    for (double w : m_weights)
      if (!(w > 0) || !std::isfinite(w)) return false;
    return Last() > First();
  }
  double First() const { return m_knots[size_t(m_p)]; }
  double Last() const { return m_knots[m_control.size()]; }
  // The spans of the domain with a length, by their first knot index.
  std::vector<size_t> Spans() const {
    // Repeated knots make spans of zero length, which carry no curve; since the domain has a
    // length, a valid spline has at least one span here.
    std::vector<size_t> out;
    for (size_t s = size_t(m_p); s < m_control.size(); ++s)
      if (m_knots[s + 1] > m_knots[s]) out.push_back(s);
    return out;
  }

  // The span must come from Spans and t must lie within it: span >= degree keeps the first control
  // index from going below zero.
  QPointF At(size_t span, double t) const {
    const size_t p = size_t(m_p);
    double x[21], y[21], w[21];
    for (size_t j = 0; j <= p; ++j) {
      const size_t i = span - p + j;
      // Points are carried multiplied by their weights and divided by the blended weight only at
      // the end, so one linear blend serves rational and plain splines alike.
      w[j] = m_weights[i];
      x[j] = m_control[i].x() * w[j];
      y[j] = m_control[i].y() * w[j];
    }
    for (size_t r = 1; r <= p; ++r)
      for (size_t j = p; j >= r; --j) {
        // j runs downwards so that entry j - 1 still holds the previous round's value when entry j
        // is blended from it in place.
        const double lo = m_knots[span - p + j], hi = m_knots[span + 1 + j - r];
        const double alpha = hi > lo ? (t - lo) / (hi - lo) : 0;
        x[j] = (1 - alpha) * x[j - 1] + alpha * x[j];
        y[j] = (1 - alpha) * y[j - 1] + alpha * y[j];
        w[j] = (1 - alpha) * w[j - 1] + alpha * w[j];
      }
    return {x[p] / w[p], y[p] / w[p]};
  }

 private:
  int m_p;
  std::vector<QPointF> m_control;
  std::vector<double> m_weights;
  std::vector<double> m_knots;
};

// Halves [t0, t1] until the curve's middle lies within `deviation` of the
// chord, appending the points after `p0`.
template <class Curve>
void Refine(const Curve& at, double t0, QPointF p0, double t1, QPointF p1, double deviation, int depth, CadPath& out) {
  // The caller must already have p0 in `out`, because each unsplit part appends only its end. The
  // first half is refined before the second, which keeps the points in order along the curve. A
  // NaN distance compares false and so ends the halving.
  const double tm = (t0 + t1) / 2;
  const QPointF pm = at(tm);
  if (depth < kDeepestSplineSplit && out.size() < kMostSplinePoints && DistanceToChord(pm, p0, p1) > deviation) {
    Refine(at, t0, p0, tm, pm, deviation, depth + 1, out);
    Refine(at, tm, pm, t1, p1, deviation, depth + 1, out);
    return;
  }
  out.push_back(p1);
}

// The diagonal of the bounding box, used as the size that a spline's relative deviation is taken
// from; no points give 0.
double SpanOf(const std::vector<QPointF>& points) {
  if (points.empty()) return 0;
  double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
  for (const QPointF& p : points) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  return std::hypot(maxX - minX, maxY - minY);
}

// ---- the file's groups

struct Group {
  // The value is a view into the file's bytes, not a copy, so those bytes must outlive the reader.
  int code;
  QByteArrayView value;
};

// Dropping the carriage return lets files with Windows line ends compare equal to the plain names,
// and dropping leading blanks makes padded group codes readable.
QByteArrayView Trimmed(QByteArrayView v) {
  qsizetype b = 0, e = v.size();
  while (b < e && (v[b] == ' ' || v[b] == '\t' || v[b] == '\r')) ++b;
  while (e > b && (v[e - 1] == ' ' || v[e - 1] == '\t' || v[e - 1] == '\r')) --e;
  return v.sliced(b, e - b);
}

double Number(QByteArrayView text) {
  // std::from_chars takes no leading plus sign, so it is removed first: "+2.5" reads as 2.5.
  if (!text.isEmpty() && text[0] == '+') text = text.sliced(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be the number. "12abc", an empty value and an overflowing one all become
  // NaN, which callers reject by testing for a finite value.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::numeric_limits<double>::quiet_NaN();
  return value;
}

// Group codes whose values are real numbers.
bool RealCode(int code) {
  // Used to look for decimal commas only where a number is due, so that a comma in a layer name or
  // a text does not refuse the file.
  return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
         (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}

// The groups of one entity, after its type.
class Entity {
 public:
  Entity(const Group* begin, const Group* end) : m_begin(begin), m_end(end) {}

  // The first value of `code`; `fallback` when there is none.
  double Real(int code, double fallback = std::numeric_limits<double>::quiet_NaN()) const {
    // The fallback stands for a missing code only. A value that is present but unreadable gives
    // NaN, so a damaged number is not mistaken for a default.
    for (const Group* g = m_begin; g != m_end; ++g)
      if (g->code == code) return Number(g->value);
    return fallback;
  }
  // Read through Real, so "1.0" gives 1 and a fraction is cut off. Unlike Real, an unreadable
  // value gives the fallback here too; the bound of 1e15 keeps the cast within range.
  long long Integer(int code, long long fallback) const {
    const double v = Real(code, double(fallback));
    return std::isfinite(v) && std::fabs(v) < 1e15 ? (long long)v : fallback;
  }
  QByteArrayView Text(int code) const {
    for (const Group* g = m_begin; g != m_end; ++g)
      if (g->code == code) return g->value;
    return {};
  }
  // The three coordinates sit ten codes apart, such as 10, 20 and 30. A missing x or y becomes NaN
  // and makes the point unusable, while a missing z means height 0.
  P3 Point(int code) const { return {Real(code), Real(code + 10), Real(code + 20, 0)}; }
  P3 Extrusion() const { return {Real(210, 0), Real(220, 0), Real(230, 1)}; }
  const Group* begin() const { return m_begin; }
  const Group* end() const { return m_end; }

 private:
  const Group* m_begin;
  const Group* m_end;
};

bool Finite(P3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Reads one drawing in one run. The groups are collected first and stay unchanged after that, so
// entities can point into them while blocks are expanded recursively. Any step may set a problem
// in m_result, and the loops stop as soon as they see it.
class DxfReader {
 public:
  DxfReader(QByteArrayView bytes, CadProgress* progress, const CadLimits& limits)
      : m_bytes(bytes), m_progress(progress), m_limits(limits) {}

  DxfRead Read() {
    // Tested before the size, so a large binary file is reported as binary rather than as too
    // large.
    if (IsBinaryDxf(m_bytes)) return Stop(DxfRead::Problem::Binary);
    if (m_bytes.size() > m_limits.bytes) return Stop(DxfRead::Problem::TooLarge);
    if (!Tokenise()) return Stop(m_result.problem);

    // The sections are located first and handled afterwards, so their order in the file does not
    // matter; if a name repeats, the last section counts.
    Range header, blocks, entities;
    for (size_t i = 0; i < m_groups.size(); ++i) {
      if (m_groups[i].code != 0 || m_groups[i].value != "SECTION") continue;
      if (i + 1 == m_groups.size()) return Stop(DxfRead::Problem::Cut);
      if (m_groups[i + 1].code != 2) continue;
      const QByteArrayView name = m_groups[i + 1].value;
      size_t end = i + 2;
      while (end < m_groups.size() && !(m_groups[end].code == 0 && m_groups[end].value == "ENDSEC")) ++end;
      // A section that does not end: the file was cut off there.
      if (end == m_groups.size()) return Stop(DxfRead::Problem::Cut);
      // The range starts after the section's name and excludes its ENDSEC. Continuing from that
      // marker keeps the contents of one section from being taken for the start of another.
      const Range r{i + 2, end};
      if (name == "HEADER")
        header = r;
      else if (name == "BLOCKS")
        blocks = r;
      else if (name == "ENTITIES")
        entities = r;
      i = end;
    }
    const double unit = UnitOf(header);
    m_result.unitless = !HasUnit(header);
    // The unit is the outermost map, so what Emit produces, and the scale used for flattening, is
    // in centimetres whatever the drawing's unit.
    const Affine root = Affine::Scale(unit, unit, unit);
    // The blocks must be indexed before Emit, which looks them up by name for each insert.
    IndexBlocks(blocks);
    Emit(entities, root, 0, true);
    // If Emit stopped early, this still holds the shapes gathered so far next to the problem, so
    // callers must look at the problem before using the shapes.
    return std::move(m_result);
  }

 private:
  struct Range {
    size_t begin = 0, end = 0;
  };
  struct Block {
    Range content;
    P3 base;
  };

  DxfRead Stop(DxfRead::Problem problem) {
    DxfRead out;
    out.problem = problem;
    return out;
  }

  bool Stopped() const { return m_result.problem != DxfRead::Problem::None; }

  // A problem already found is kept and not replaced by a cancel; without a progress object the
  // reading cannot be cancelled.
  void Poll(double done) {
    if (m_progress && !Stopped() && !m_progress->Continue(done)) m_result.problem = DxfRead::Problem::Cancelled;
  }

  // Group code and value lines in turn, up to the end of the file, a code
  // line that is no number, or the EOF marker.
  bool Tokenise() {
    const char* data = m_bytes.data();
    const qsizetype size = m_bytes.size();
    qsizetype pos = 0;
    // A byte order mark would otherwise be part of the first code line, which would then be no
    // number and end the reading at once.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) pos = 3;
    auto line = [&](QByteArrayView& out) {
      // The last line needs no line break: its end is the end of the data, and pos then moves past
      // the size so that the next call returns false.
      if (pos >= size) return false;
      const void* nl = std::memchr(data + pos, '\n', size_t(size - pos));
      const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
      out = Trimmed(QByteArrayView(data + pos, end - pos));
      pos = end + 1;
      return true;
    };
    QByteArrayView codeLine, value;
    while (line(codeLine) && line(value)) {
      int code = 0;
      const auto [ptr, ec] = std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), code);
      // Stopping here is no error by itself. If a section was still open, Read finds no ENDSEC for
      // it and reports the file as cut; text after the last section does no harm.
      if (ec != std::errc() || ptr != codeLine.data() + codeLine.size()) break;
      // Refused outright, since "12,5" would otherwise turn into NaN and its entity would silently
      // vanish from the drawing.
      if (RealCode(code) && value.contains(',')) {
        m_result.problem = DxfRead::Problem::DecimalComma;
        return false;
      }
      m_groups.push_back({code, value});
      if (code == 0 && value == "EOF") break;
      if (m_groups.size() % kPollEvery == 0) {
        // Splitting the text takes the first 0.3 of the reader's progress; Emit takes the rest.
        Poll(0.3 * double(pos) / double(size));
        if (Stopped()) return false;
      }
    }
    return true;
  }

  // Whether $INSUNITS names a length (0 is "unitless").
  bool HasUnit(Range header) const {
    for (size_t i = header.begin; i + 1 < header.end; ++i)
      if (m_groups[i].code == 9 && m_groups[i].value == "$INSUNITS" && m_groups[i + 1].code == 70) {
        // Codes 1 to 16 count as a named unit. Any other value leaves the drawing unitless, which
        // later lets ReadCadDrawing guess the unit and SetDrawingUnit change it.
        const double code = Number(m_groups[i + 1].value);
        return std::isfinite(code) && code >= 1 && code <= 16;
      }
    return false;
  }

  double UnitOf(Range header) const {
    for (size_t i = header.begin; i + 1 < header.end; ++i)
      if (m_groups[i].code == 9 && m_groups[i].value == "$INSUNITS" && m_groups[i + 1].code == 70) {
        const double code = Number(m_groups[i + 1].value);
        // Only a code that fits an int can name a unit; anything else is none.
        return std::isfinite(code) && std::fabs(code) < 1e6 ? DxfUnitInCentimetres(int(code)) : 1;
      }
    return 1;
  }

  // The index after the groups of the entity that starts at `i`.
  size_t EntityEnd(size_t i, size_t end) const {
    // Starting at i + 1 means that a loop stepping by this result moves on by at least one group.
    // The result is the next group with code 0, or `end`.
    size_t j = i + 1;
    while (j < end && m_groups[j].code != 0) ++j;
    return j;
  }

  Entity EntityAt(size_t i, size_t end) const { return {m_groups.data() + i + 1, m_groups.data() + EntityEnd(i, end)}; }

  // Upper case on both storing and looking up makes an insert of "door" find the block "DOOR".
  static QByteArray BlockKey(QByteArrayView name) { return name.toByteArray().toUpper(); }

  void IndexBlocks(Range blocks) {
    for (size_t i = blocks.begin; i < blocks.end;) {
      if (m_groups[i].code != 0 || m_groups[i].value != "BLOCK") {
        ++i;
        continue;
      }
      const Entity head = EntityAt(i, blocks.end);
      QByteArrayView name = head.Text(2);
      if (name.isEmpty()) name = head.Text(3);
      size_t j = EntityEnd(i, blocks.end);
      // The block's content starts after its own header groups, so the header is not drawn; it
      // ends before ENDBLK, or at the section's end when that is absent.
      const size_t first = j;
      while (j < blocks.end && !(m_groups[j].code == 0 && m_groups[j].value == "ENDBLK")) ++j;
      P3 base = head.Point(10);
      if (!Finite(base)) base = {};
      // Inserting under an existing key replaces the entry, so of two blocks with one name the
      // later is used.
      if (!name.isEmpty()) m_blocks.insert(BlockKey(name), Block{{first, j}, base});
      i = j + (j < blocks.end ? 1 : 0);
    }
  }

  // Counts one more entity; false (and the file refused) past the limit.
  // The blocks a single insert brings in may be most of the drawing: the
  // progress is polled by entities, wherever they come from.
  bool Count() {
    // Each copy of an insert is counted as well as each entity drawn, so a small file with deeply
    // repeated blocks still meets the limit. A count equal to the limit is accepted.
    if (++m_entityCount > m_limits.entities)
      m_result.problem = DxfRead::Problem::TooLarge;
    else if (m_entityCount % 1024 == 0)
      Poll(m_done);
    return !Stopped();
  }

  // A failing path drops just its own entity and the reading goes on. The coordinates tested are
  // already in centimetres.
  bool Fits(const CadPath& path) const {
    for (const QPointF& p : path)
      if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > kFarthestCm ||
          std::fabs(p.y()) > kFarthestCm)
        return false;
    return path.size() >= 2;
  }

  bool AddPoints(size_t count) {
    // A total over the whole drawing, taken before the path is stored; passing the limit refuses
    // the file and not just this path.
    m_points += qsizetype(count);
    if (m_points > m_limits.points) m_result.problem = DxfRead::Problem::TooLarge;
    return !Stopped();
  }

  void AddPiece(CadPath path) {
    // The order matters: a path that does not fit is left out of the point total. The result's
    // entity count likewise covers only shapes that were kept, unlike m_entityCount.
    if (!Fits(path) || !AddPoints(path.size())) return;
    m_result.shapes.pieces.push_back(std::move(path));
    ++m_result.entities;
  }

  void AddRing(CadPath path) {
    // A ring closes by itself, so a repeated first point would make a side of zero length. The
    // minimum of three points is tested after this removal.
    if (path.size() > 1 && path.back() == path.front()) path.pop_back();
    if (!Fits(path) || path.size() < 3 || !AddPoints(path.size())) return;
    auto ring = std::make_unique<CContour>();
    ring->Points.reserve(qsizetype(path.size()));
    for (const QPointF& p : path) ring->AddPoint(QString(), p.x(), p.y());
    m_result.shapes.contours.push_back(std::move(ring));
    ++m_result.entities;
  }

  // Takes points of a flat local figure, all at height z, to the plan; z matters when the frame is
  // tilted, because it then shifts x and y.
  static CadPath Mapped(const Affine& m, const CadPath& local, double z) {
    CadPath out;
    out.reserve(local.size());
    for (const QPointF& p : local) out.push_back(m.Plan(p.x(), p.y(), z));
    return out;
  }

  // The entities of [range] drawn through `m`; `top` for the model space
  // itself (whose paper-space entities are left out).
  void Emit(Range range, const Affine& m, int depth, bool top) {
    for (size_t i = range.begin; i < range.end && !Stopped();) {
      if (m_groups[i].code != 0) {
        ++i;
        continue;
      }
      // Only the model space moves the progress. While a block is expanded, Count polls with the
      // share of the insert that brought it in, so the progress does not jump back.
      if (top) m_done = 0.3 + 0.7 * double(i) / double(m_groups.size());
      const QByteArrayView type = m_groups[i].value;
      const Entity e = EntityAt(i, range.end);
      size_t next = EntityEnd(i, range.end);
      // Code 67 is looked at only in the model space list; entities inside a block are drawn
      // whatever it says.
      const bool paper = top && e.Integer(67, 0) == 1;
      if (type == "POLYLINE") {
        // Its vertices follow as entities of their own, up to SEQEND.
        std::vector<Entity> vertices;
        // The vertices are passed over even for a polyline that is not drawn. EntityEnd stops at a
        // code 0 group, so comparing the value alone is enough here.
        while (next < range.end && m_groups[next].value == "VERTEX") {
          vertices.push_back(EntityAt(next, range.end));
          next = EntityEnd(next, range.end);
        }
        if (next < range.end && m_groups[next].value == "SEQEND") next = EntityEnd(next, range.end);
        if (!paper && Count()) Polyline(e, vertices, m);
      } else if (!paper) {
        if (type == "LINE") {
          if (Count()) Line(e, m);
        } else if (type == "ARC" || type == "CIRCLE") {
          if (Count()) Circle(e, m, type == "ARC");
        } else if (type == "ELLIPSE") {
          if (Count()) Ellipse(e, m);
        } else if (type == "LWPOLYLINE") {
          if (Count()) LightPolyline(e, m);
        } else if (type == "SPLINE") {
          if (Count()) Spline(e, m);
        } else if (type == "INSERT") {
          // Not counted at this point: Insert counts every copy it places itself.
          Insert(e, m, depth);
        }
      }
      i = next;
    }
  }

  void Line(const Entity& e, const Affine& m) {
    // The ends are used as they stand, without an object frame; a missing second point has NaN
    // coordinates and drops the line.
    const P3 a = e.Point(10), b = e.Point(11);
    if (Finite(a) && Finite(b)) AddPiece({m.Plan(a), m.Plan(b)});
  }

  void Circle(const Entity& e, const Affine& m, bool arc) {
    const P3 c = e.Point(10);
    const double r = e.Real(40);
    if (!Finite(c) || !(r > 0) || !std::isfinite(r)) return;
    // The centre is given in the circle's own plane, so the object frame is applied before the map
    // of the surroundings, and c.z is the height of that plane.
    const Affine frame = m * ObjectFrame(e.Extrusion());
    if (!arc) {
      CadPath local = ScaledArc({c.x, c.y}, r, 0, 2 * kPi, frame.PlanScale());
      local.pop_back();
      AddRing(Mapped(frame, local, c.z));
      return;
    }
    const double a0 = e.Real(50, 0), a1 = e.Real(51, 360);
    if (!std::isfinite(a0) || !std::isfinite(a1)) return;
    // Counter-clockwise from the start angle to the end angle; equal angles
    // are a whole turn.
    double sweep = std::fmod(a1 - a0, 360.0);
    if (sweep <= 0) sweep += 360;
    AddPiece(Mapped(frame, ScaledArc({c.x, c.y}, r, a0 * kDegree, sweep * kDegree, frame.PlanScale()), c.z));
  }

  void Ellipse(const Entity& e, const Affine& m) {
    // The major axis is a vector from the centre. Both it and the centre are used without an
    // object frame; the extrusion only supplies the normal.
    const P3 c = e.Point(10), major = e.Point(11);
    const double ratio = e.Real(40, 1);
    double t0 = e.Real(41, 0), t1 = e.Real(42, 2 * kPi);
    const std::optional<P3> normal = Unit(e.Extrusion());
    if (!Finite(c) || !Finite(major) || !normal || !(ratio > 0) || !std::isfinite(ratio) || !std::isfinite(t0) ||
        !std::isfinite(t1))
      return;
    // The cross product turns the major axis a quarter turn about the normal. With normal (0, 0,
    // 1), major axis (4, 0, 0) and ratio 0.5 it gives (0, 4, 0), shortened to (0, 2, 0).
    const P3 minor = Cross(*normal, major);
    const P3 minorAxis{minor.x * ratio, minor.y * ratio, minor.z * ratio};
    // The ellipse as the image of a unit circle: the map sends (cos t, sin t)
    // to the centre plus the axes.
    const Affine frame = m * (Affine::Translate(c.x, c.y, c.z) * Affine::Axes(major, minorAxis, *normal));
    double sweep = t1 - t0;
    // Parameters are in radians, and equal ones mean the whole ellipse. A negative range wraps
    // forwards: from 3π/2 to π/2 the difference -π becomes a turn of π.
    const bool whole = std::fabs(std::fabs(sweep) - 2 * kPi) < 1e-9 || sweep == 0;
    if (whole)
      sweep = 2 * kPi;
    else if (sweep < 0)
      sweep = std::fmod(sweep, 2 * kPi) + 2 * kPi;
    // The unit circle's radius times the plan scale is the longer semi-axis in centimetres, so the
    // flattening is fine enough for the wider direction.
    CadPath local = ScaledArc({0, 0}, 1, t0, sweep, frame.PlanScale());
    if (whole) {
      local.pop_back();
      AddRing(Mapped(frame, local, 0));
    } else {
      AddPiece(Mapped(frame, local, 0));
    }
  }

  void LightPolyline(const Entity& e, const Affine& m) {
    std::vector<QPointF> vertices;
    std::vector<double> bulges;
    for (const Group& g : e) {
      // Here the order of the groups carries meaning: code 10 opens a vertex, and the 20 and 42
      // that follow belong to the last one opened. A bulge bends the side that leaves its vertex.
      if (g.code == 10) {
        vertices.emplace_back(Number(g.value), 0);
        bulges.push_back(0);
      } else if (g.code == 20 && !vertices.empty()) {
        vertices.back().setY(Number(g.value));
      } else if (g.code == 42 && !bulges.empty()) {
        bulges.back() = Number(g.value);
      }
    }
    // One unreadable number drops the whole polyline, since leaving out a vertex would change the
    // room's shape unnoticed.
    for (size_t k = 0; k < vertices.size(); ++k)
      if (!std::isfinite(vertices[k].x()) || !std::isfinite(vertices[k].y()) || !std::isfinite(bulges[k])) return;
    const double elevation = e.Real(38, 0);
    if (!std::isfinite(elevation) || vertices.size() < 2) return;
    const bool closed = (e.Integer(70, 0) & 1) != 0;
    PlanePolyline(vertices, bulges, closed, m * ObjectFrame(e.Extrusion()), elevation);
  }

  void PlanePolyline(const std::vector<QPointF>& vertices, const std::vector<double>& bulges, bool closed,
                     const Affine& frame, double elevation) {
    // Bulges are circular only in the polyline's own plane, so the arcs are flattened there and
    // mapped afterwards; an uneven block scale then turns them into proper ellipses.
    const CadPath path = Mapped(frame, ScaledPolyline(vertices, bulges, closed, frame.PlanScale()), elevation);
    if (closed)
      AddRing(path);
    else
      AddPiece(path);
  }

  void Polyline(const Entity& e, const std::vector<Entity>& vertexEntities, const Affine& m) {
    const long long flags = e.Integer(70, 0);
    if (flags & (16 | 64)) return;  // meshes: surfaces, no outline
    const bool closed = (flags & 1) != 0;
    if (flags & 8) {
      // A 3D polyline: its vertices in world coordinates, straight sides.
      CadPath path;
      for (const Entity& v : vertexEntities) {
        if (v.Integer(70, 0) & 16) continue;  // a control point of its spline frame
        const P3 p = v.Point(10);
        if (!Finite(p)) return;
        path.push_back(m.Plan(p));
      }
      if (closed)
        AddRing(path);
      else
        AddPiece(path);
      return;
    }
    // A plane polyline: x, y and bulge come from the vertices in the object frame, and the common
    // height comes from code 30 of the polyline itself.
    std::vector<QPointF> vertices;
    std::vector<double> bulges;
    for (const Entity& v : vertexEntities) {
      if (v.Integer(70, 0) & 16) continue;
      const double x = v.Real(10), y = v.Real(20), bulge = v.Real(42, 0);
      if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(bulge)) return;
      vertices.emplace_back(x, y);
      bulges.push_back(bulge);
    }
    const double elevation = e.Real(30, 0);
    if (!std::isfinite(elevation) || vertices.size() < 2) return;
    PlanePolyline(vertices, bulges, closed, m * ObjectFrame(e.Extrusion()), elevation);
  }

  void Spline(const Entity& e, const Affine& m) {
    const long long flags = e.Integer(70, 0);
    const int degree = int(e.Integer(71, 3));
    std::vector<QPointF> control, fit;
    std::vector<double> knots, weights;
    // Control and fit points in the plan: a B-spline's shape follows its
    // control points through any affine map.
    P3 point;
    // The groups are read in file order because points, knots and weights repeat. Codes 10, 20 and
    // 30 make a control point, 11, 21 and 31 a fit point, and both share `point` while it is being
    // put together.
    for (const Group& g : e) {
      const int code = g.code;
      if (code == 40)
        knots.push_back(Number(g.value));
      else if (code == 41)
        weights.push_back(Number(g.value));
      else if (code == 10 || code == 11)
        point = {Number(g.value), 0, 0};
      else if (code == 20 || code == 21)
        point.y = Number(g.value);
      else if (code == 30 || code == 31)
        point.z = Number(g.value);
      else
        continue;
      // A point is complete with its z, or with its y when no z follows.
      const bool last = code == 30 || code == 31 ||
                        ((code == 20 || code == 21) && !(&g + 1 != e.end() && (&g + 1)->code == code + 10));
      if (!last) continue;
      if (!Finite(point)) return;
      (code % 10 == 0 ? control : fit).push_back(m.Plan(point));
    }
    CadPath path;
    if (!control.empty()) path = SplinePath(degree, control, weights, knots);
    // Fit points serve only when there are no control points or these make no valid spline. If the
    // first and last fit points already meet, the curve is run as open, since wrapping round would
    // add a needless segment between them.
    if (path.empty() && fit.size() >= 2) {
      const bool ends =
          std::hypot(fit.front().x() - fit.back().x(), fit.front().y() - fit.back().y()) <= kJoinToleranceCm;
      path = FitPointPath(fit, (flags & 1) != 0 && !ends);
    }
    if (path.size() < 2) return;
    const bool ends =
        std::hypot(path.front().x() - path.back().x(), path.front().y() - path.back().y()) <= kJoinToleranceCm;
    // A spline without the closed flag still becomes a ring when its ends lie within the joining
    // tolerance.
    if ((flags & 1) || ends)
      AddRing(std::move(path));
    else
      AddPiece(std::move(path));
  }

  void Insert(const Entity& e, const Affine& m, int depth) {
    // This also ends a block that inserts itself, directly or through others, which would
    // otherwise recurse without end.
    if (depth >= m_limits.blockDepth) return;
    const auto found = m_blocks.constFind(BlockKey(e.Text(2)));
    if (found == m_blocks.cend()) return;
    const Block block = *found;
    const P3 at = e.Point(10);
    const double sx = e.Real(41, 1), sy = e.Real(42, 1), sz = e.Real(43, 1), rotation = e.Real(50, 0);
    const double columnStep = e.Real(44, 0), rowStep = e.Real(45, 0);
    const long long columns = std::max(1LL, e.Integer(70, 1)), rows = std::max(1LL, e.Integer(71, 1));
    // A zero x or y scale would flatten the block to a line, so the insert is dropped. A zero z
    // scale is replaced by 1 below, since the plan can still be drawn.
    if (!Finite(at) || !std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(sz) || sx == 0 || sy == 0 ||
        !std::isfinite(rotation) || !std::isfinite(columnStep) || !std::isfinite(rowStep))
      return;
    // Read from right to left, a block point is moved by the base, scaled, shifted to its grid
    // cell, rotated and set at the insertion point. With base x 10, scale 2, column step 50 and
    // insertion x 100, the block's x = 12 goes to 2, 4, 54 in the second column, and then 154. The
    // step is rotated but not scaled.
    const Affine placed =
        m * ObjectFrame(e.Extrusion()) * Affine::Translate(at.x, at.y, at.z) * Affine::RotateZ(rotation * kDegree);
    const Affine scaled =
        Affine::Scale(sx, sy, sz == 0 ? 1 : sz) * Affine::Translate(-block.base.x, -block.base.y, -block.base.z);
    // Every copy passes Count, even of an empty block, so huge row and column numbers end at the
    // entity limit or at a cancel instead of looping on.
    for (long long r = 0; r < rows && !Stopped(); ++r)
      for (long long c = 0; c < columns && Count(); ++c)
        Emit(block.content, placed * Affine::Translate(double(c) * columnStep, double(r) * rowStep, 0) * scaled,
             depth + 1, false);
  }

  QByteArrayView m_bytes;
  CadProgress* m_progress;
  CadLimits m_limits;
  // Filled by Tokenise alone; entities hold pointers into it, so nothing may be added once Emit or
  // IndexBlocks has started.
  std::vector<Group> m_groups;
  QHash<QByteArray, Block> m_blocks;
  qsizetype m_entityCount = 0;
  double m_done = 0.3;  // the share of the reading done, by the model space's entities
  qsizetype m_points = 0;
  DxfRead m_result;
};

// The larger side of the bounding box of every piece and ring.
double Extent(const CadShapes& shapes) {
  // The box starts at the first point and not at the origin, so a small room drawn far from the
  // origin keeps its true size. No points give 0.
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  const auto take = [&](double x, double y) {
    if (!any) {
      minX = maxX = x;
      minY = maxY = y;
      any = true;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const CadPath& piece : shapes.pieces)
    for (const QPointF& p : piece) take(p.x(), p.y());
  for (const auto& c : shapes.contours)
    for (const pointdata& p : c->Points) take(p.x, p.y);
  return std::max(maxX - minX, maxY - minY);
}

void ScaleShapes(CadShapes& shapes, double factor) {
  if (factor == 1) return;
  for (CadPath& piece : shapes.pieces)
    for (QPointF& p : piece) p *= factor;
  for (const auto& c : shapes.contours)
    for (pointdata& p : c->Points) {
      p.x *= factor;
      p.y *= factor;
    }
}

// Either side below the limit is enough to call the room too small.
CadDrawing::Problem SizeProblem(const AssembledOutline& o) {
  return o.mainWidth < kSmallestRoomCm || o.mainLength < kSmallestRoomCm ? CadDrawing::Problem::TooSmall
                                                                         : CadDrawing::Problem::None;
}

// A progress that reports a part of a larger one.
class PartProgress : public CadProgress {
 public:
  PartProgress(CadProgress* whole, double from, double share) : m_whole(whole), m_from(from), m_share(share) {}
  // Maps 0 to 1 onto this part's share: with from 0 and share 0.7, a reported 0.3 reaches the
  // whole as 0.21. Without a whole it tells the work to go on.
  bool Continue(double done) override { return !m_whole || m_whole->Continue(m_from + m_share * done); }

 private:
  CadProgress* m_whole;
  double m_from, m_share;
};

}  // namespace

// ---- curves

double ChordDeviation(double radius) {
  const double relative = std::fabs(radius) * kRelativeDeviation;
  return relative < kMostDeviationCm ? relative : kMostDeviationCm;
}

int ArcSteps(double radius, double sweep, double deviation) {
  // One step means a single chord; the negated comparison sends a NaN radius here as well.
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(sweep) || sweep == 0) return 1;
  const double ratio = std::clamp(deviation / radius, 1e-12, 1.0);
  // A chord over the angle s strays r(1 - cos(s / 2)) from its arc, solved here for s. Radius 50
  // with deviation 0.05 gives 0.0894 radians, so a whole turn needs 70.2, rounded up to 71 steps.
  const double step = 2 * std::acos(1 - ratio);
  // The small subtraction keeps a quotient such as 8.0000000001 from being rounded up to a ninth
  // step.
  const double steps = std::ceil(std::fabs(sweep) / step - 1e-9);
  if (!(steps >= 1)) return 1;
  // The cap is applied before the cast, as a larger double might not fit an int.
  return steps > kMostArcSteps ? kMostArcSteps : int(steps);
}

CadPath ArcPath(double cx, double cy, double radius, double startAngle, double sweep) {
  return ScaledArc({cx, cy}, radius, startAngle, sweep, 1);
}

CadPath BulgePath(QPointF from, QPointF to, double bulge) {
  CadPath out;
  AppendBulge(out, from, to, bulge, 1);
  out.push_back(to);
  return out;
}

CadPath PolylinePath(const std::vector<QPointF>& vertices, const std::vector<double>& bulges, bool closed) {
  return ScaledPolyline(vertices, bulges, closed, 1);
}

CadPath SplinePath(int degree, const std::vector<QPointF>& control, const std::vector<double>& weights,
                   const std::vector<double>& knots) {
  const Nurbs spline(degree, control, weights, knots);
  if (!spline.Valid()) return {};
  // A spline has no radius, so its size takes that place: control points spanning 40 cm allow 0.04
  // cm, and from 100 cm upwards the limit is 0.1 cm. Coinciding control points allow 0 and give an
  // empty path.
  const double deviation = std::min(kMostDeviationCm, SpanOf(control) * kRelativeDeviation);
  if (!(deviation > 0)) return {};
  CadPath out;
  const std::vector<size_t> spans = spline.Spans();
  for (size_t span : spans) {
    const auto at = [&spline, span](double t) { return spline.At(span, t); };
    // A few even steps first, so that a span that turns back on itself is
    // not taken for straight by its middle alone.
    const int first = std::max(4, 2 * degree);
    const double lo = knots[span], hi = knots[span + 1];
    // Only the first span adds its start; later spans continue from the last point in `out`, so
    // the knots between them are not doubled.
    if (out.empty()) out.push_back(at(lo));
    for (int k = 0; k < first; ++k) {
      const double t0 = lo + (hi - lo) * k / first, t1 = lo + (hi - lo) * (k + 1) / first;
      Refine(at, t0, out.back(), t1, at(t1), deviation, 0, out);
    }
    if (out.size() >= kMostSplinePoints) break;
  }
  return out;
}

CadPath CubicPath(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double deviation) {
  // The chords of n even steps lie within |second derivative| / (8 n²) of
  // the curve.
  const QPointF d1 = p0 - 2 * p1 + p2, d2 = p1 - 2 * p2 + p3;
  // A cubic's second derivative runs linearly from 6·d1 to 6·d2, so its greatest length is at one
  // of the ends.
  const double bend = 6 * std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
  // Solves the bound for n: a bend of 80 with deviation 0.1 gives sqrt(80 / 0.8) = 10 steps. A
  // straight, evenly spaced curve gives 0 steps, which the next line raises to 1.
  double steps = deviation > 0 ? std::ceil(std::sqrt(bend / (8 * deviation))) : 1;
  if (!(steps >= 1)) steps = 1;
  const int n = steps > kMostArcSteps ? kMostArcSteps : int(steps);
  CadPath out;
  out.reserve(size_t(n) + 1);
  for (int k = 0; k <= n; ++k) {
    const double t = double(k) / n, u = 1 - t;
    out.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
  }
  // The ends are set to the given points exactly, so that neighbouring segments meet without a
  // rounding gap.
  out.front() = p0;
  out.back() = p3;
  return out;
}

CadPath FitPointPath(const std::vector<QPointF>& fit, bool closed) {
  // A Catmull-Rom curve through the points, segment by segment as cubic
  // Bézier curves: each point's tangent is parallel to its neighbours' chord.
  const size_t n = fit.size();
  if (n < 2) return {};
  const double deviation = std::min(kMostDeviationCm, SpanOf(fit) * kRelativeDeviation);
  auto point = [&](long long i) -> QPointF {
    // A closed curve wraps round its points: with 4 points, index -1 becomes 3. The second
    // remainder is needed because % keeps the minus sign. An open curve repeats its end point
    // instead, which stands in for the missing neighbour.
    if (closed) return fit[size_t((i % (long long)n + (long long)n) % (long long)n)];
    return fit[size_t(std::clamp(i, 0LL, (long long)n - 1))];
  };
  CadPath out{fit.front()};
  const long long segments = closed ? (long long)n : (long long)n - 1;
  for (long long i = 0; i < segments; ++i) {
    const QPointF a = point(i - 1), b = point(i), c = point(i + 1), d = point(i + 2);
    // The inner control points lie a sixth of the neighbours' chord from each end. With a = (0,
    // 0), b = (6, 0) and c = (12, 6) the first is (6, 0) + (2, 1) = (8, 1).
    const CadPath piece = CubicPath(b, b + (c - a) / 6, c - (d - b) / 6, c, deviation);
    // The segment's first point is already the last in `out`. On a closed curve the final point
    // repeats the first, and AddRing removes it.
    out.insert(out.end(), piece.begin() + 1, piece.end());
    if (out.size() >= kMostSplinePoints) break;
  }
  return out;
}

// ---- the DXF file

double DxfUnitInCentimetres(int insunits) {
  switch (insunits) {
    case 1:
      return 2.54;  // inches
    case 2:
      return 30.48;  // feet
    case 3:
      return 160934.4;  // miles
    case 4:
      return 0.1;  // millimetres
    case 6:
      return 100;  // metres
    case 7:
      return 100000;  // kilometres
    case 8:
      return 2.54e-6;  // microinches
    case 9:
      return 2.54e-3;  // mils
    case 10:
      return 91.44;  // yards
    case 11:
      return 1e-8;  // angstroms
    case 12:
      return 1e-7;  // nanometres
    case 13:
      return 1e-4;  // microns
    case 14:
      return 10;  // decimetres
    case 15:
      return 1000;  // decametres
    case 16:
      return 10000;  // hectometres
    default:
      return 1;  // centimetres, unitless and the rest: as they stand
  }
}

bool IsBinaryDxf(QByteArrayView bytes) { return bytes.startsWith("AutoCAD Binary DXF"); }

DxfRead ReadDxfFile(QByteArrayView bytes, CadProgress* progress, const CadLimits& limits) {
  return DxfReader(bytes, progress, limits).Read();
}

// ---- a drawing ready to become a room

CadDrawing ReadCadDrawing(QByteArrayView bytes, const std::function<QString(int)>& label, CadProgress* progress,
                          const CadLimits& limits) {
  CadDrawing drawing;
  // Reading reports the first 0.7 of the progress and joining the remaining 0.3.
  PartProgress reading(progress, 0, 0.7);
  DxfRead read = ReadDxfFile(bytes, progress ? &reading : nullptr, limits);
  switch (read.problem) {
    case DxfRead::Problem::None:
      break;
    case DxfRead::Problem::Binary:
      drawing.problem = CadDrawing::Problem::Binary;
      return drawing;
    case DxfRead::Problem::DecimalComma:
      drawing.problem = CadDrawing::Problem::DecimalComma;
      return drawing;
    case DxfRead::Problem::TooLarge:
      drawing.problem = CadDrawing::Problem::TooLarge;
      return drawing;
    case DxfRead::Problem::Cancelled:
      drawing.problem = CadDrawing::Problem::Cancelled;
      return drawing;
    case DxfRead::Problem::Cut:
      drawing.problem = CadDrawing::Problem::Cut;
      return drawing;
  }
  drawing.shapes = std::move(read.shapes);
  drawing.unitless = read.unitless;
  // The scaling must come before the joining, whose tolerance and room sizes are in centimetres. A
  // drawing that names its unit was already converted by the reader.
  if (drawing.unitless) {
    drawing.unit = GuessDrawingUnit(Extent(drawing.shapes));
    ScaleShapes(drawing.shapes, CentimetresPer(drawing.unit));
  }
  PartProgress joining(progress, 0.7, 0.3);
  drawing.outline = AssembleOutline(drawing.shapes, label, progress ? &joining : nullptr);
  switch (drawing.outline.status) {
    case AssembledOutline::Status::NoShapes:
      drawing.problem = CadDrawing::Problem::NothingToRead;
      break;
    case AssembledOutline::Status::NoClosedContour:
      drawing.problem = CadDrawing::Problem::NoClosedContour;
      break;
    case AssembledOutline::Status::Cancelled:
      drawing.problem = CadDrawing::Problem::Cancelled;
      break;
    case AssembledOutline::Status::Ok:
      drawing.problem = SizeProblem(drawing.outline);
      break;
  }
  // A stop asked for at the very end still stops: the user who pressed
  // "Отмена" gets no preview.
  if (progress && drawing.problem != CadDrawing::Problem::Cancelled && !progress->Continue(1.0)) {
    // A fresh drawing is returned, so a cancelled import hands over no shapes or outline.
    CadDrawing cancelled;
    cancelled.problem = CadDrawing::Problem::Cancelled;
    return cancelled;
  }
  return drawing;
}

void SetDrawingUnit(CadDrawing& drawing, DrawingUnit unit, const std::function<QString(int)>& label) {
  if (!drawing.unitless || unit == drawing.unit) return;
  // The shapes already carry the previous unit's scale, so only the ratio is applied: from
  // millimetres to metres it is 100 / 0.1 = 1000. A drawing whose file names its unit is left as
  // it is.
  const double f = CentimetresPer(unit) / CentimetresPer(drawing.unit);
  drawing.unit = unit;
  // Without an assembled outline there are only shapes to scale, and the problem stays, since it
  // does not come from the room's size.
  if (drawing.outline.status != AssembledOutline::Status::Ok) {
    ScaleShapes(drawing.shapes, f);
    return;
  }
  ScaleAssembledOutline(drawing.shapes, drawing.outline, f, label);
  // Only these two outcomes depend on the size: a room too small in millimetres may be large
  // enough in metres, and the other way round.
  if (drawing.problem == CadDrawing::Problem::None || drawing.problem == CadDrawing::Problem::TooSmall)
    drawing.problem = SizeProblem(drawing.outline);
}

double CentimetresPer(DrawingUnit unit) {
  switch (unit) {
    case DrawingUnit::Millimetre:
      return 0.1;
    case DrawingUnit::Centimetre:
      return 1;
    case DrawingUnit::Metre:
      return 100;
    case DrawingUnit::Inch:
      return 2.54;
  }
  return 1;
}

DrawingUnit GuessDrawingUnit(double extent) {
  // A room is from 1 to 20 m across in centimetres, and from 1 to 50 m in
  // millimetres or metres, which CAD programs take when they name no unit;
  // a size none of them makes a room takes the unit nearest to 5 m.
  const auto within = [extent](DrawingUnit unit, double most) {
    const double cm = extent * CentimetresPer(unit);
    return cm >= 100 && cm <= most;
  };
  // The order settles sizes that fit several units: 1500 could be 1500 cm or, in millimetres, 150
  // cm, and centimetres win. An extent of 4200 is too large for centimetres and becomes 420 cm as
  // millimetres; 5.2 fits only metres, as 520 cm.
  if (within(DrawingUnit::Centimetre, 2000)) return DrawingUnit::Centimetre;
  if (within(DrawingUnit::Millimetre, 5000)) return DrawingUnit::Millimetre;
  if (within(DrawingUnit::Metre, 5000)) return DrawingUnit::Metre;
  constexpr double kLikelyRoomCm = 500;
  DrawingUnit best = DrawingUnit::Centimetre;
  // An empty drawing or an unusable extent has no logarithm to compare, so it stays in
  // centimetres.
  if (!(extent > 0) || !std::isfinite(extent)) return best;
  double bestFar = std::numeric_limits<double>::infinity();
  for (DrawingUnit unit : kDrawingUnits) {
    // The logarithm compares ratios, so 50 cm and 5000 cm are equally far from 500 cm. On a tie
    // the unit that comes first in the list is kept.
    const double far = std::fabs(std::log(extent * CentimetresPer(unit) / kLikelyRoomCm));
    if (far < bestFar) {
      bestFar = far;
      best = unit;
    }
  }
  return best;
}

QString DrawingUnitName(DrawingUnit unit, const std::function<QString(TextId)>& text) {
  constexpr TextId TextMillimetres{2303};
  constexpr TextId TextCentimetres{2304};
  constexpr TextId TextMetres{2305};
  constexpr TextId TextInches{2306};
  switch (unit) {
    case DrawingUnit::Millimetre:
      return text(TextMillimetres);
    case DrawingUnit::Centimetre:
      return text(TextCentimetres);
    case DrawingUnit::Metre:
      return text(TextMetres);
    case DrawingUnit::Inch:
      return text(TextInches);
  }
  return {};
}

QString CadProblemMessage(const CadDrawing& drawing, const std::function<QString(TextId)>& text) {
  constexpr TextId TextNoPolylines = txt::UnableImportPolyLine;
  constexpr TextId TextBinary = txt::BinaryDXFCannotRead;
  constexpr TextId TextDecimalComma = txt::NumbersFileWrittenDecimal;
  constexpr TextId TextTooLarge = txt::DrawingTooLargeFile;
  constexpr TextId TextNoClosedContour = txt::DrawingNoClosedOutline;
  constexpr TextId TextTooSmall = txt::LargestClosedOutlineDrawing;
  constexpr TextId TextNoUnit = txt::FileDoesNotGive;
  constexpr TextId TextCut = txt::DrawingFileEndsMidway;
  auto cm = [](double v) { return QString::number(v, 'f', 1); };
  switch (drawing.problem) {
    case CadDrawing::Problem::None:
    // A cancel is the user's own choice and gets no message, so an empty text does not by itself
    // mean that the drawing is usable.
    case CadDrawing::Problem::Cancelled:
      return {};
    case CadDrawing::Problem::Binary:
      return text(TextBinary);
    case CadDrawing::Problem::DecimalComma:
      return text(TextDecimalComma);
    case CadDrawing::Problem::TooLarge:
      return text(TextTooLarge);
    case CadDrawing::Problem::Cut:
      return text(TextCut);
    case CadDrawing::Problem::NothingToRead:
      return text(TextNoPolylines);
    case CadDrawing::Problem::NoClosedContour:
      return text(TextNoClosedContour).arg(drawing.outline.openChains);
    case CadDrawing::Problem::TooSmall: {
      QString message = text(TextTooSmall).arg(cm(drawing.outline.mainWidth), cm(drawing.outline.mainLength));
      // The size depends on an assumed unit here, so the message also names that unit, letting the
      // user see that the unit may be the cause.
      if (drawing.unitless) message += QStringLiteral(". ") + text(TextNoUnit).arg(DrawingUnitName(drawing.unit, text));
      return message;
    }
  }
  return {};
}

// The longer side alone decides, and a room exactly as long as the limit is still accepted.
bool LargerThanAnyCeiling(double widthCm, double lengthCm) { return std::max(widthCm, lengthCm) > kLargestCeilingCm; }

bool TakesRoomOfItsSize(Prompt& prompt, double widthCm, double lengthCm, const QString& unitNote,
                        const std::function<QString(TextId)>& text) {
  if (!LargerThanAnyCeiling(widthCm, lengthCm)) return true;
  // Russian where no text table gives the words.
  const auto words = [&text](TextId id, const QString& russian) {
    const QString t = text(id);
    return t.isEmpty() ? russian : t;
  };
  // Shows centimetres as metres with two decimals, so 1234 cm reads as 12.34.
  const auto metres = [](double cm) { return vls::FloatToSqlText(vls::RoundHalfEven(cm / 100, 2)); };
  QString question =
      words(txt::DrawingRoomLargerThanAnyCeiling,
            QStringLiteral("Помещение на чертеже — %1 × %2 м, больше любого потолка: потолок не бывает длиннее %3 "
                           "м. Верны ли единицы чертежа? «Да» — загрузить чертёж в этом размере, «Нет» — вернуться "
                           "к чертежу."))
          .arg(metres(widthCm), metres(lengthCm), metres(kLargestCeilingCm));
  if (!unitNote.isEmpty()) question += QStringLiteral("\n\n") + unitNote;
  // Only an explicit "Да" accepts the size; any other answer returns false and the caller does not
  // take the room.
  return prompt.question(words(txt::DraftLoading, QStringLiteral("Загрузка чертежа")), question,
                         PromptButtons::YesNo) == PromptAnswer::Yes;
}

bool TakesDrawingOfItsSize(Prompt& prompt, const CadDrawing& drawing, const std::function<QString(TextId)>& text) {
  const QString unitNote =
      drawing.unitless ? text(txt::FileDoesNotGive).arg(DrawingUnitName(drawing.unit, text)) : QString();
  return TakesRoomOfItsSize(prompt, drawing.outline.mainWidth, drawing.outline.mainLength, unitNote, text);
}

bool WriteImportedDrawing(Database& db, int orderId, const OutlineTexts& texts) {
  // With no drawing text the order is left untouched, and false tells the caller that nothing was
  // written.
  if (texts.drawing.isEmpty()) return false;
  // The drawing and its coordinates are passed together with the order step in one call, so the
  // order's step goes with its new outline.
  orders::OrderStore(db).SetImportedOutline(orderId, texts.drawing, texts.coordinates, int(OrderSteps::NewDrawing));
  return true;
}

}  // namespace vls::files
