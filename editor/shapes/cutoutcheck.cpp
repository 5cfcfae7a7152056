#include "editor/shapes/cutoutcheck.h"

#include "construct/figures.h"
#include "construct/outline.h"
#include "editor/shapes/shapeselements.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vls::editor::shapes {

namespace {

using vls::construct::Point;

// The drawing keeps a point only when its side, rounded to four decimals,
// is longer than this.
constexpr double ShortestKeptSide = 1.0;

bool SideKept(const Point& a, const Point& b) {
  return vls::RoundHalfEven(std::hypot(b.x - a.x, b.y - a.y), 4) > ShortestKeptSide;
}

bool SidesKept(const std::vector<Point>& ring) {
  if (ring.size() < 3) return false;
  for (size_t i = 0; i < ring.size(); ++i)
    if (!SideKept(ring[i], ring[(i + 1) % ring.size()])) return false;
  return true;
}

// Every side between two points of an arc (its ends on the walls aside).
bool ChordsKept(const std::vector<Point>& arc) {
  if (arc.size() < 2) return false;
  for (size_t i = 0; i + 1 < arc.size(); ++i)
    if (!SideKept(arc[i], arc[i + 1])) return false;
  return true;
}

// The largest count from `fewest` up to the records' limit whose figure
// keeps every side (`kept`); the shortest side only shrinks as the count grows.
template <class Points, class Kept>
int LargestKeptCount(Points&& points, Kept&& kept, int fewest = 3) {
  int low = fewest, high = vls::construct::kMaxFigurePoints;
  if (!kept(points(low))) return low - 1;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (kept(points(middle)))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

template <class Ring>
int LargestKeptCount(Ring&& ring) {
  return LargestKeptCount(ring, SidesKept);
}

const vls::construct::SideFrame& AlongX() {
  static const vls::construct::SideFrame frame = vls::construct::MakeSideFrame({0, 0}, {100, 0}, {0, -100});
  return frame;
}

struct Ring {
  const std::vector<double>& x;
  const std::vector<double>& y;
  size_t size() const { return std::min(x.size(), y.size()); }
  Point at(size_t i) const { return {x[i], y[i]}; }
};

double Cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double PointToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool SegmentsCross(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether two segments cross or come nearer than the clearance.
bool SegmentsMeet(const Point& a, const Point& b, const Point& c, const Point& d) {
  if (SegmentsCross(a, b, c, d)) return true;
  return std::min({PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b),
                   PointToSegment(d, a, b)}) < CutOutClearance;
}

// An axis-aligned box, widened by the clearance: two segments or rings whose
// boxes do not overlap cannot come near enough to meet.
struct Box {
  double left, bottom, right, top;
  static Box Of(const Point& a, const Point& b) {
    return {std::min(a.x, b.x) - CutOutClearance, std::min(a.y, b.y) - CutOutClearance,
            std::max(a.x, b.x) + CutOutClearance, std::max(a.y, b.y) + CutOutClearance};
  }
  static Box Of(const Ring& ring) {
    Box box = Of(ring.at(0), ring.at(0));
    for (size_t i = 1; i < ring.size(); ++i) box = box.With(Of(ring.at(i), ring.at(i)));
    return box;
  }
  Box With(const Box& o) const {
    return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
  }
  bool Overlaps(const Box& o) const { return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top; }
};

// Every pair of sides, those far apart passed over by their boxes: the many
// points of round cut-outs and curved walls would otherwise make the check
// of a drawing of many figures keep the figure dialog waiting.
bool BoundariesMeet(const Ring& p, const Ring& q) {
  if (!Box::Of(p).Overlaps(Box::Of(q))) return false;
  const size_t n = p.size(), m = q.size();
  std::vector<Box> sides;
  sides.reserve(m);
  for (size_t j = 0; j < m; ++j) sides.push_back(Box::Of(q.at(j), q.at((j + 1) % m)));
  for (size_t i = 0; i < n; ++i) {
    const Point a = p.at(i), b = p.at((i + 1) % n);
    const Box side = Box::Of(a, b);
    for (size_t j = 0; j < m; ++j)
      if (side.Overlaps(sides[j]) && SegmentsMeet(a, b, q.at(j), q.at((j + 1) % m))) return true;
  }
  return false;
}

// Even-odd test of a point against a ring (the point off its boundary).
bool Inside(const Ring& ring, const Point& p) {
  bool in = false;
  const size_t n = ring.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = ring.at(i), b = ring.at(j);
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

int CirclePointLimit(double radius) {
  if (!(radius > 0)) return 0;
  return LargestKeptCount([&](int n) {
    return vls::construct::CircleOutline(AlongX(), {0, 0}, radius, n, vls::construct::Anchor::Edge);
  });
}

int EllipsePointLimit(double r1, double r2) {
  if (!(r1 > 0)) return 0;
  return LargestKeptCount([&](int n) {
    return vls::construct::EllipseOutline(AlongX(), {0, 0}, r1, r2, 0, n, vls::construct::Anchor::Edge);
  });
}

int MostRoundCutOutPoints() { return vls::construct::kMaxFigurePoints; }

int SegmentPointLimit(const vls::construct::SideFrame& side, double h, double l1, double c, double arcLength) {
  return LargestKeptCount([&](int n) { return vls::construct::ArcSegment(side, h, l1, c, n, arcLength, false).points; },
                          ChordsKept);
}

int RoundingPointLimit(const vls::construct::SideFrame& corner, double l1, double l2) {
  if (!(l1 > 0 && l2 > 0)) return 0;
  return LargestKeptCount(
      [&](int n) {
        const vls::construct::Insertion arc = vls::construct::RoundedCorner(corner, l1, l2, n, true);
        std::vector<Point> points{arc.corner};
        points.insert(points.end(), arc.points.begin(), arc.points.end());
        return points;
      },
      ChordsKept, 2);
}

std::optional<vls::construct::SideFrame> FrameAtCorner(const DoubleRows& x, const DoubleRows& y, int corner) {
  int c = 0, i = 0;
  if (corner < 0 || !vls::construct::FindRunningPoint(x, corner, c, i)) return std::nullopt;
  const auto& rx = x[size_t(c)];
  if (size_t(c) >= y.size() || y[size_t(c)].size() != rx.size() || rx.size() < 3) return std::nullopt;
  const auto& ry = y[size_t(c)];
  const size_t n = rx.size(), at = size_t(i), next = (at + 1) % n, prev = (at + n - 1) % n;
  return vls::construct::MakeSideFrame({rx[at], ry[at]}, {rx[next], ry[next]}, {rx[prev], ry[prev]});
}

int RoundCutOutPoints(int typed) { return typed <= 0 ? 10 : typed; }

CutOutPlace PlaceOfCutOut(const DoubleRows& x, const DoubleRows& y, int row) {
  CutOutPlace place;
  const int rows = static_cast<int>(std::min(x.size(), y.size()));
  if (row <= 0 || row >= rows) return place;
  const Ring cut{x[size_t(row)], y[size_t(row)]};
  if (cut.size() < 3) return place;
  const Ring outline{x[0], y[0]};
  if (outline.size() >= 3) {
    // Clear of every wall, and inside: one point in tells for all of them.
    if (BoundariesMeet(cut, outline) || !Inside(outline, cut.at(0))) {
      place.kind = CutOutPlace::Kind::OutsideOutline;
      return place;
    }
  }
  for (int other = 1; other < rows; ++other) {
    if (other == row) continue;
    const Ring hole{x[size_t(other)], y[size_t(other)]};
    if (hole.size() < 3) continue;
    if (BoundariesMeet(cut, hole) || Inside(hole, cut.at(0)) || Inside(cut, hole.at(0))) {
      place.kind = CutOutPlace::Kind::OverlapsCutOut;
      place.other = other;
      return place;
    }
  }
  return place;
}

QString TextUpToElement(const QString& text, int number, bool withIt) {
  const QStringList records = SplitRecords(text);
  QString out;
  for (qsizetype i = 0; i < records.size(); ++i) {
    const bool element = i > 0 && IsElementRecord(records[i]) && ElementNumberOf(records[i]) == number;
    if (element) return withIt ? out + records[i] : out;
    out += records[i];
  }
  return out;
}

bool IsCutOutRecord(const QString& record) {
  if (!IsElementRecord(record)) return false;
  int kind = -1, placement = 0, t3 = 0, corner = 0, number = 0;
  RecordParser::ParseShapeRecord(record.trimmed(), kind, placement, t3, corner, number);
  if (placement != 2) return false;
  switch (kind) {
    case 0:   // triangle
    case 1:   // rectangle
    case 2:   // parallelogram
    case 3:   // trapezium
    case 6:   // circle
    case 7:   // polygon by sides and diagonals
    case 8:   // ellipse
    case 9:   // rhombus
    case 15:  // polygon by points
      return true;
    default:
      return false;
  }
}

}  // namespace vls::editor::shapes
