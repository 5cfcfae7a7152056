#include "files/roomrings.h"

#include "platform/numtext.h"

#include <QRectF>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace vls::files {
namespace {

// A point this close to the line of its neighbours is on a straight run: a
// few micrometres, or a thousandth of the run and at most half a millimetre,
// below the chord deviation of any curve the readers flatten.
constexpr double kStraightCm = 0.0005;
constexpr double kStraightShare = 0.001;
constexpr double kMostStraightCm = 0.05;

double StraightTolerance(QPointF a, QPointF b) {
  return std::max(kStraightCm, std::min(kMostStraightCm, kStraightShare * std::hypot(b.x() - a.x(), b.y() - a.y())));
}
// A point this close to the room's wall lies on it: it tells neither inside
// nor outside.
constexpr double kOnWallCm = 0.001;
// A ring inside the room with a side this long along the room's wall, which
// it leaves at a corner (turning by this much within that length), is cut
// from the room.
constexpr double kSharedSideCm = 2.0;
constexpr double kCornerTurn = std::numbers::pi / 6;
// The sides of a ring are looked at along them at most this many times.
constexpr int kMostSteps = 1 << 20;
// A frame is a rectangle whose largest inner ring takes at least this share
// of it: no ceiling has a cut-out of a quarter of its area.
constexpr double kFramedShare = 0.25;
// ... and that keeps this share of its size clear around it.
constexpr double kFrameMargin = 0.005;
// A wall is drawn at most this thick, and this share of the room's size: a
// ring that another follows all along within it is the room's own outline
// drawn again or its wall's outer face.
constexpr double kThickestWallCm = 50;
constexpr double kFollowShare = 0.1;
// The drawing model drops sides of 1 cm or less; thinned rings keep their
// sides above this.
constexpr double kShortestSide = 1.05;
// Thinning that changes a ring's area by this share or more is not done.
constexpr double kMostThinningChange = 0.005;
// ... nor one that leaves a curved ring fewer points than this.
constexpr qsizetype kFewestThinnedPoints = 6;
// Sides this much shorter than the longest are chords of a curve, not walls
// to stand the room on.
constexpr double kShortChordShare = 0.1;
// A stored hole keeps within this of the points it was read as, which lie on
// its curve (flattened within a millimetre, and finer for small curves)...
constexpr double kHoleDeviationCm = 0.07;
// ... and, for a small one, within this share of its area over its
// perimeter, so that its area changes by less than half a percent.
constexpr double kHoleAreaShare = 0.006;
// Neighbouring points of a hole this close are one point, as the drawing
// text writes them.
constexpr double kHoleSamePointCm = 0.01;

double Cross(QPointF o, QPointF a, QPointF b) {
  return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length2 = dx * dx + dy * dy;
  if (!(length2 > 0)) return std::hypot(p.x() - a.x(), p.y() - a.y());
  const double t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x() - a.x() - t * dx, p.y() - a.y() - t * dy);
}

// The point of the segment ab nearest p.
QPointF Foot(QPointF p, QPointF a, QPointF b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length2 = dx * dx + dy * dy;
  if (!(length2 > 0)) return a;
  const double t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2, 0.0, 1.0);
  return {a.x() + t * dx, a.y() + t * dy};
}

QRectF Bounds(const RoomRing& ring) {
  if (ring.isEmpty()) return {};
  double minX = ring[0].x(), maxX = minX, minY = ring[0].y(), maxY = minY;
  for (const QPointF& p : ring) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

bool Overlap(const QRectF& a, const QRectF& b) {
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Whether two segments cross each other clearly: each has its ends on either
// side of the other's line, farther from it than the wall's thickness (a
// hole touching the wall, to the rounding of its file, does not cross it).
bool Cross(QPointF a, QPointF b, QPointF c, QPointF d, double thickness = kOnWallCm) {
  const double ab = std::hypot(b.x() - a.x(), b.y() - a.y()), cd = std::hypot(d.x() - c.x(), d.y() - c.y());
  if (!(ab > 0) || !(cd > 0)) return false;
  const auto apart = [thickness](double u, double v) {
    return (u > thickness && v < -thickness) || (u < -thickness && v > thickness);
  };
  return apart(Cross(c, d, a) / cd, Cross(c, d, b) / cd) && apart(Cross(a, b, c) / ab, Cross(a, b, d) / ab);
}

// The room's wall by the cells of a grid, so that a drawing of many rings is
// sorted in time in proportion to their points.
class Wall {
 public:
  explicit Wall(const RoomRing& room) : m_room(room), m_box(Bounds(room)) {
    const size_t n = size_t(room.size());
    m_cells = std::clamp(int(std::sqrt(double(n))), 1, 512);
    m_cellW = std::max(m_box.width() / m_cells, 1e-9);
    m_cellH = std::max(m_box.height() / m_cells, 1e-9);
    m_grid.resize(size_t(m_cells) * size_t(m_cells));
    m_seen.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      const QRectF side = SideBox(int(i));
      ForCells(side, [&](size_t cell) { m_grid[cell].push_back(int(i)); });
    }
  }

  const QRectF& Box() const { return m_box; }

  // Whether the segment ab crosses the wall, reaching more than `thickness`
  // beyond it.
  bool Crosses(QPointF a, QPointF b, double thickness = kOnWallCm) {
    const QRectF box = QRectF(a, b).normalized();
    if (!Overlap(box, m_box)) return false;
    ++m_stamp;
    bool crosses = false;
    ForCells(box, [&](size_t cell) {
      if (crosses) return;
      for (int i : m_grid[cell]) {
        if (m_seen[size_t(i)] == m_stamp) continue;
        m_seen[size_t(i)] = m_stamp;
        if (Cross(a, b, m_room[i], m_room[(i + 1) % m_room.size()], thickness)) {
          crosses = true;
          return;
        }
      }
    });
    return crosses;
  }

  // Whether `p` lies within `distance` of the wall.
  bool Within(QPointF p, double distance) {
    const QRectF box(p.x() - distance, p.y() - distance, 2 * distance, 2 * distance);
    if (!Overlap(box, m_box)) return false;
    ++m_stamp;
    bool within = false;
    ForCells(box, [&](size_t cell) {
      if (within) return;
      for (int i : m_grid[cell]) {
        if (m_seen[size_t(i)] == m_stamp) continue;
        m_seen[size_t(i)] = m_stamp;
        if (DistanceToSegment(p, m_room[i], m_room[(i + 1) % m_room.size()]) <= distance) {
          within = true;
          return;
        }
      }
    });
    return within;
  }

  // Whether the whole segment ab lies within `distance` of one side of the
  // wall. The points that near a side make a convex shape, so the segment
  // lies in it when both its ends do; and such a side passes near `a`.
  bool HoldsSide(QPointF a, QPointF b, double distance) {
    const QRectF box(a.x() - distance, a.y() - distance, 2 * distance, 2 * distance);
    if (!Overlap(box, m_box)) return false;
    ++m_stamp;
    bool held = false;
    ForCells(box, [&](size_t cell) {
      if (held) return;
      for (int i : m_grid[cell]) {
        if (m_seen[size_t(i)] == m_stamp) continue;
        m_seen[size_t(i)] = m_stamp;
        const QPointF c = m_room[i], d = m_room[(i + 1) % m_room.size()];
        if (DistanceToSegment(a, c, d) <= distance && DistanceToSegment(b, c, d) <= distance) {
          held = true;
          return;
        }
      }
    });
    return held;
  }

  // The point of the wall nearest `p` within `distance`: a corner of the
  // wall when one lies that near, else the foot of `p` on the nearest side;
  // nothing when the wall is farther.
  std::optional<QPointF> Snap(QPointF p, double distance) {
    const QRectF box(p.x() - distance, p.y() - distance, 2 * distance, 2 * distance);
    if (!Overlap(box, m_box)) return std::nullopt;
    ++m_stamp;
    std::optional<QPointF> corner, foot;
    double cornerDistance = distance, footDistance = distance;
    ForCells(box, [&](size_t cell) {
      for (int i : m_grid[cell]) {
        if (m_seen[size_t(i)] == m_stamp) continue;
        m_seen[size_t(i)] = m_stamp;
        const QPointF a = m_room[i], b = m_room[(i + 1) % m_room.size()];
        for (const QPointF& c : {a, b})
          if (const double d = std::hypot(p.x() - c.x(), p.y() - c.y()); d <= cornerDistance) {
            corner = c;
            cornerDistance = d;
          }
        const QPointF f = Foot(p, a, b);
        if (const double d = std::hypot(p.x() - f.x(), p.y() - f.y()); d <= footDistance) {
          foot = f;
          footDistance = d;
        }
      }
    });
    return corner ? corner : foot;
  }

  // 1 inside, -1 outside, 0 on the wall.
  int Side(QPointF p) const {
    const qsizetype n = m_room.size();
    bool inside = false;
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
      const QPointF& a = m_room[i];
      const QPointF& b = m_room[j];
      if (DistanceToSegment(p, a, b) <= kOnWallCm) return 0;
      if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
        inside = !inside;
    }
    return inside ? 1 : -1;
  }

 private:
  QRectF SideBox(int i) const { return QRectF(m_room[i], m_room[(i + 1) % m_room.size()]).normalized(); }

  void ForCells(const QRectF& box, const std::function<void(size_t)>& visit) const {
    const auto cell = [this](double v, double origin, double size) {
      return std::clamp(int(std::floor((v - origin) / size)), 0, m_cells - 1);
    };
    const int x0 = cell(box.left(), m_box.left(), m_cellW), x1 = cell(box.right(), m_box.left(), m_cellW);
    const int y0 = cell(box.top(), m_box.top(), m_cellH), y1 = cell(box.bottom(), m_box.top(), m_cellH);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) visit(size_t(y) * size_t(m_cells) + size_t(x));
  }

  const RoomRing& m_room;
  QRectF m_box;
  int m_cells = 1;
  double m_cellW = 1, m_cellH = 1;
  std::vector<std::vector<int>> m_grid;
  std::vector<unsigned> m_seen;
  unsigned m_stamp = 0;
};

enum class Place { Inside, Crossing, Outside };

Place PlaceOf(Wall& wall, const RoomRing& ring) {
  if (!Overlap(Bounds(ring), wall.Box())) return Place::Outside;
  for (qsizetype i = 0; i < ring.size(); ++i)
    if (wall.Crosses(ring[i], ring[(i + 1) % ring.size()])) return Place::Crossing;
  // No side crosses the wall: the ring is wholly on one side of it, told by
  // its first point off the wall, or, when every corner lies on the wall (a
  // triangle cutting a corner of the room, a box from wall to wall), by the
  // first of its sides that leaves the wall. A ring drawn along the wall
  // itself (the room drawn twice) is no cut-out.
  for (const QPointF& p : ring) {
    const int side = wall.Side(p);
    if (side != 0) return side > 0 ? Place::Inside : Place::Outside;
  }
  for (qsizetype i = 0; i < ring.size(); ++i) {
    const int side = wall.Side((ring[i] + ring[(i + 1) % ring.size()]) / 2);
    if (side != 0) return side > 0 ? Place::Inside : Place::Outside;
  }
  return Place::Outside;
}

// A rectangle: four corners, each within half a degree of a right angle.
bool IsRectangle(RoomRing ring) {
  MergeStraightRuns(ring);
  if (ring.size() != 4) return false;
  for (qsizetype i = 0; i < 4; ++i) {
    const QPointF a = ring[(i + 3) % 4], b = ring[i], c = ring[(i + 1) % 4];
    const QPointF u = a - b, v = c - b;
    const double lu = std::hypot(u.x(), u.y()), lv = std::hypot(v.x(), v.y());
    if (!(lu > 0) || !(lv > 0)) return false;
    if (std::fabs(QPointF::dotProduct(u, v) / (lu * lv)) > std::sin(0.5 * std::numbers::pi / 180)) return false;
  }
  return true;
}

// The cell of a grid of `size` that holds the coordinate `v`; a coordinate no
// drawing has (beyond a thousand billion cells, or no number) in the last.
std::int64_t CellIndex(double v, double size) {
  constexpr double kFarthestCell = 1e12;
  const double cell = std::floor(v / size);
  if (!(cell > -kFarthestCell)) return -std::int64_t(kFarthestCell);
  return std::int64_t(std::min(cell, kFarthestCell));
}

// Whether every point of `ring`, and of its sides every `step`, lies within
// `distance` of `wall`. A side that lies wholly along one side of the wall
// (as every side of an outline drawn twice does) is not walked: every point
// of it is that near. A side longer than kMostSteps steps (some 500 m) is
// looked at that many times only.
bool RunsAlong(const RoomRing& ring, Wall& wall, double distance, double step) {
  const qsizetype n = ring.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF a = ring[i], b = ring[(i + 1) % n];
    if (wall.HoldsSide(a, b, distance)) continue;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double wanted = std::ceil(length / step);
    const int steps = wanted > kMostSteps ? kMostSteps : wanted >= 1 ? int(wanted) : 1;
    for (int k = 0; k < steps; ++k)
      if (!wall.Within(a + (b - a) * (double(k) / steps), distance)) return false;
  }
  return true;
}

// The rings drawn again over an earlier one: one of the two lies within the
// joining tolerance of the other along its whole length, and the other
// follows it all along within twice the tolerance (a copy drawn a hair
// inside the room keeps its walls within the tolerance of the room's, and
// the room's corners lie farther from it, by √2 at a right angle). Rings
// whose bounding boxes differ by more than that are not compared, and the
// boxes are found by their lower corners, so that a drawing of many rings is
// sorted in time in proportion to them.
std::vector<char> RepeatedRings(const QList<RoomRing>& rings) {
  std::vector<char> repeated(size_t(rings.size()), 0);
  // A point is checked every tolerance along the sides, so the rings lie
  // within half a tolerance more of each other between the points checked.
  const double near = kJoinToleranceCm * (1 + 1e-9) + 1e-9, follows = 2 * near;
  struct Corner {
    std::int64_t x, y;
    bool operator==(const Corner&) const = default;
  };
  struct CornerHash {
    size_t operator()(const Corner& c) const {
      return std::hash<std::int64_t>()(c.x * 0x9E3779B97F4A7C15LL) ^ std::hash<std::int64_t>()(c.y);
    }
  };
  const auto cornerOf = [follows](const QRectF& box, std::int64_t dx, std::int64_t dy) {
    return Corner{CellIndex(box.left(), follows) + dx, CellIndex(box.top(), follows) + dy};
  };
  std::vector<QRectF> boxes;
  boxes.reserve(size_t(rings.size()));
  for (const RoomRing& r : rings) boxes.push_back(Bounds(r));
  std::unordered_map<Corner, std::vector<int>, CornerHash> earlier;
  for (qsizetype i = 0; i < rings.size(); ++i) {
    if (rings[i].size() < 3) continue;
    const QRectF& box = boxes[size_t(i)];
    const auto alike = [&](const QRectF& other) {
      return std::fabs(other.left() - box.left()) <= follows && std::fabs(other.right() - box.right()) <= follows &&
             std::fabs(other.top() - box.top()) <= follows && std::fabs(other.bottom() - box.bottom()) <= follows;
    };
    const auto sameOutline = [&](int j) {
      Wall first(rings[j]), again(rings[i]);
      const bool againNear = RunsAlong(rings[i], first, near, kJoinToleranceCm);
      if (againNear) return RunsAlong(rings[j], again, follows, kJoinToleranceCm);
      return RunsAlong(rings[j], again, near, kJoinToleranceCm) &&
             RunsAlong(rings[i], first, follows, kJoinToleranceCm);
    };
    for (std::int64_t dx = -1; dx <= 1 && !repeated[size_t(i)]; ++dx)
      for (std::int64_t dy = -1; dy <= 1 && !repeated[size_t(i)]; ++dy) {
        const auto found = earlier.find(cornerOf(box, dx, dy));
        if (found == earlier.end()) continue;
        for (int j : found->second)
          if (alike(boxes[size_t(j)]) && sameOutline(j)) {
            repeated[size_t(i)] = 1;
            break;
          }
      }
    if (!repeated[size_t(i)]) earlier[cornerOf(box, 0, 0)].push_back(int(i));
  }
  return repeated;
}

// Whether the ring turns by kCornerTurn or more within kSharedSideCm of its
// point `from`, going on `step` (1 or -1) from it, against the direction of
// its side `direction`: a corner, not the bend of a curve.
bool TurnsAt(const RoomRing& ring, qsizetype from, int step, QPointF direction) {
  const qsizetype n = ring.size();
  const double heading = std::atan2(direction.y(), direction.x());
  double walked = 0;
  for (qsizetype k = 0; k < n && walked < kSharedSideCm; ++k) {
    const QPointF a = ring[((from + step * k) % n + n) % n], b = ring[((from + step * (k + 1)) % n + n) % n];
    const QPointF d = step > 0 ? b - a : a - b;
    const double length = std::hypot(d.x(), d.y());
    if (!(length > 0)) continue;
    if (std::fabs(std::remainder(std::atan2(d.y(), d.x()) - heading, 2 * std::numbers::pi)) >= kCornerTurn) return true;
    walked += length;
  }
  return false;
}

// Whether any point of `ring`, or of its sides every `step`, lies within
// `distance` of `wall`.
bool ComesNear(const RoomRing& ring, Wall& wall, double distance, double step) {
  const qsizetype n = ring.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF a = ring[i], b = ring[(i + 1) % n];
    const double wanted = std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / step);
    const int steps = wanted > kMostSteps ? kMostSteps : wanted >= 1 ? int(wanted) : 1;
    for (int k = 0; k < steps; ++k)
      if (wall.Within(a + (b - a) * (double(k) / steps), distance)) return true;
  }
  return false;
}

// Whether `inner`, a ring inside `outer`, follows it all along as the
// outline drawn again a little inside it or the wall's inner face do: clear
// of its wall, each within a wall's thickness of the other (twice that at
// the outer one's corners), a thickness of kThickestWallCm at most and of
// kFollowShare of the outer one's size. A cut-out touching the wall, or one
// that stands in the room, does not.
bool FollowsAllAlong(const RoomRing& inner, Wall& outerWall, const RoomRing& outer) {
  const QRectF box = Bounds(outer);
  const double thickness = std::min(kThickestWallCm, kFollowShare * std::min(box.width(), box.height()));
  const double near = kJoinToleranceCm * (1 + 1e-9) + 1e-9;
  if (ComesNear(inner, outerWall, near, kJoinToleranceCm) || !RunsAlong(inner, outerWall, thickness, kJoinToleranceCm))
    return false;
  Wall innerWall(inner);
  return RunsAlong(outer, innerWall, 2 * thickness, kJoinToleranceCm);
}

// Whether a ring inside the room shares a stretch of its wall: a side of it
// at least kSharedSideCm long lies along the wall, within the joining
// tolerance all its length, and the ring leaves the wall at a corner at one
// of its ends. A curve touching the wall (a circle tangent to it) may keep a
// chord as near the wall, but turns away from it only little by little.
bool SharesWall(const RoomRing& ring, Wall& wall) {
  const double near = kJoinToleranceCm * (1 + 1e-9) + 1e-9;
  const qsizetype n = ring.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF a = ring[i], b = ring[(i + 1) % n];
    if (std::hypot(b.x() - a.x(), b.y() - a.y()) < kSharedSideCm || !RunsAlong({a, b}, wall, near, kJoinToleranceCm))
      continue;
    if (TurnsAt(ring, (i + 1) % n, 1, b - a) || TurnsAt(ring, i, -1, b - a)) return true;
  }
  return false;
}

// Whether a ring that crosses the wall reaches past it by the joining
// tolerance at most, as a box drawn against the wall with the rounding of its
// file: no side of it crosses the wall by more, and its first point farther
// from the wall lies inside.
bool CrossesByAHair(const RoomRing& ring, Wall& wall) {
  const double near = kJoinToleranceCm * (1 + 1e-9) + 1e-9;
  const qsizetype n = ring.size();
  for (qsizetype i = 0; i < n; ++i)
    if (wall.Crosses(ring[i], ring[(i + 1) % n], near)) return false;
  for (const QPointF& p : ring)
    if (!wall.Within(p, near)) return wall.Side(p) > 0;
  return false;
}

// Clipper's whole numbers: 0.1 µm each.
constexpr double kClipperUnitsPerCm = 1e5;
// The ring cut from the room is widened by this, so that its sides laid on
// the wall cut through it rather than leave a sliver of the rounding.
constexpr double kCutOverlapCm = 1e-4;

ClipperLib::Path ToClipper(const RoomRing& ring) {
  ClipperLib::Path path;
  path.reserve(size_t(ring.size()));
  for (const QPointF& p : ring)
    path.push_back({ClipperLib::cInt(std::llround(p.x() * kClipperUnitsPerCm)),
                    ClipperLib::cInt(std::llround(p.y() * kClipperUnitsPerCm))});
  return path;
}

RoomRing FromClipper(const ClipperLib::Path& path) {
  RoomRing ring;
  ring.reserve(qsizetype(path.size()));
  for (const ClipperLib::IntPoint& p : path)
    ring << QPointF(double(p.X) / kClipperUnitsPerCm, double(p.Y) / kClipperUnitsPerCm);
  return ring;
}

// Moves each point of `ring` that lies within `distance` of a corner of
// `corners` onto it, the corners found by the cells of a grid as fine as
// `distance`.
void SnapToCorners(RoomRing& ring, const RoomRing& corners, double distance) {
  struct Cell {
    std::int64_t x, y;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    size_t operator()(const Cell& c) const {
      return std::hash<std::int64_t>()(c.x * 0x9E3779B97F4A7C15LL) ^ std::hash<std::int64_t>()(c.y);
    }
  };
  const auto cellOf = [distance](QPointF p) { return Cell{CellIndex(p.x(), distance), CellIndex(p.y(), distance)}; };
  std::unordered_map<Cell, std::vector<QPointF>, CellHash> cells;
  for (const QPointF& c : corners) cells[cellOf(c)].push_back(c);
  for (QPointF& p : ring) {
    const Cell at = cellOf(p);
    double best = distance;
    std::optional<QPointF> nearest;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto found = cells.find({at.x + dx, at.y + dy});
        if (found == cells.end()) continue;
        for (const QPointF& c : found->second)
          if (const double d = std::hypot(p.x() - c.x(), p.y() - c.y()); d <= best) {
            best = d;
            nearest = c;
          }
      }
    if (nearest) p = *nearest;
  }
}

// The room less a ring that shares a stretch of its wall, its points near the
// wall laid on it first: the notch with its corners. The larger part when
// the ring cuts the room in two (`parts` tells how many it made); nothing
// when the cut gives no room.
std::optional<RoomRing> CutFromRoom(const RoomRing& room, Wall& wall, const RoomRing& ring, int& parts) {
  // Clipper's whole numbers reach some 4.6e18: a drawing of such numbers is
  // no room to cut.
  constexpr double kFarthestCutCm = 1e12;
  const auto far = [](const RoomRing& r) {
    return std::any_of(r.begin(), r.end(), [](QPointF p) {
      return !(std::fabs(p.x()) <= kFarthestCutCm) || !(std::fabs(p.y()) <= kFarthestCutCm);
    });
  };
  if (far(room) || far(ring)) return std::nullopt;
  RoomRing laid = ring;
  for (QPointF& p : laid)
    if (const std::optional<QPointF> on = wall.Snap(p, kJoinToleranceCm)) p = *on;
  ClipperLib::Path cut = ToClipper(laid);
  if (!ClipperLib::Orientation(cut)) ClipperLib::ReversePath(cut);
  ClipperLib::Paths widened, rest;
  try {
    ClipperLib::ClipperOffset offset;
    offset.AddPath(cut, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    offset.Execute(widened, kCutOverlapCm * kClipperUnitsPerCm);
    ClipperLib::Clipper clipper;
    clipper.AddPath(ToClipper(room), ClipperLib::ptSubject, true);
    clipper.AddPaths(widened, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, rest, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  } catch (const ClipperLib::clipperException&) {
    return std::nullopt;
  }
  // The corners the widening left a hair apart are one.
  ClipperLib::CleanPolygons(rest, 4 * kCutOverlapCm * kClipperUnitsPerCm);
  const ClipperLib::Path* largest = nullptr;
  double largestArea = 0;
  parts = 0;
  for (const ClipperLib::Path& p : rest) {
    if (p.size() < 3) continue;
    const double area = ClipperLib::Area(p);
    // A hole in what is left: the ring did not reach the wall after all.
    if (area < 0) return std::nullopt;
    ++parts;
    if (area > largestArea) {
      largest = &p;
      largestArea = area;
    }
  }
  if (!largest) return std::nullopt;
  RoomRing out = FromClipper(*largest);
  // The notch's corners where the ring has them, not a widening away.
  SnapToCorners(out, laid, 2 * kCutOverlapCm);
  // The room runs the way it ran.
  if ((SignedRingArea2(out) > 0) != (SignedRingArea2(room) > 0)) std::reverse(out.begin() + 1, out.end());
  MergeStraightRuns(out);
  return out;
}

}  // namespace

double SignedRingArea2(const RoomRing& ring) {
  double sum = 0;
  const qsizetype n = ring.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& a = ring[i];
    const QPointF& b = ring[i + 1 < n ? i + 1 : 0];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum;
}

double RingArea(const RoomRing& ring) { return std::fabs(SignedRingArea2(ring)) / 2; }

QString RoomAreaText(double squareCentimetres) {
  const double squareMetres = squareCentimetres / 10000;
  int decimals = 2;
  if (std::isfinite(squareMetres) && squareMetres > 0)
    decimals = std::clamp(1 - int(std::floor(std::log10(squareMetres))), 2, 10);
  return vls::FloatToSqlTextF(squareMetres, decimals);
}

RoomOfRings FindRoom(const QList<RoomRing>& rings) {
  RoomOfRings out;
  std::vector<double> areas;
  areas.reserve(size_t(rings.size()));
  for (const RoomRing& r : rings) areas.push_back(r.size() >= 3 ? RingArea(r) : 0.0);
  // An outline drawn twice counts once, as it was first drawn.
  const std::vector<char> repeated = RepeatedRings(rings);
  for (size_t i = 0; i < areas.size(); ++i)
    if (repeated[i]) areas[i] = 0;
  // The largest first; of equal ones the first drawn.
  std::vector<int> order(areas.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return areas[size_t(a)] > areas[size_t(b)]; });
  if (order.empty() || !(areas[size_t(order[0])] > 0)) return out;

  // A frame around the room: the largest ring a rectangle that holds, clear
  // of its sides, a ring of a quarter of its area or more; or any ring that
  // such a ring follows all along, a little inside it (the outline drawn
  // again, or the wall drawn with its thickness). The frame is left out and
  // the room is looked for within it, frame within frame.
  size_t first = 0;
  std::vector<char> frame(areas.size(), 0);
  while (first + 1 < order.size()) {
    const RoomRing& outer = rings[order[first]];
    Wall wall(outer);
    // The largest ring inside it, of a quarter of its area or more.
    size_t inner = first + 1;
    while (inner < order.size() && areas[size_t(order[inner])] >= kFramedShare * areas[size_t(order[first])] &&
           PlaceOf(wall, rings[order[inner]]) != Place::Inside)
      ++inner;
    if (inner == order.size() || !(areas[size_t(order[inner])] >= kFramedShare * areas[size_t(order[first])])) break;
    // A frame stands apart from what it frames: a room whose hole touches
    // its walls is no frame.
    const QRectF outerBox = Bounds(outer), framed = Bounds(rings[order[inner]]);
    const double margin = kFrameMargin * std::max(outerBox.width(), outerBox.height());
    const bool apart = IsRectangle(outer) && outerBox.adjusted(margin, margin, -margin, -margin).contains(framed);
    if (!apart && !FollowsAllAlong(rings[order[inner]], wall, outer)) break;
    frame[size_t(order[first])] = 1;
    out.framed = true;
    ++out.outside;
    first = inner;
  }
  out.room = order[first];

  Wall wall(rings[out.room]);
  QList<int> reaching;  // the rings against the wall that reach past it by a hair
  for (qsizetype i = 0; i < rings.size(); ++i) {
    if (i == out.room || frame[size_t(i)]) continue;
    if (!(areas[size_t(i)] > 0)) continue;
    switch (PlaceOf(wall, rings[i])) {
      case Place::Inside:
        out.holes << int(i);
        break;
      case Place::Crossing:
        // A box against the wall that reaches past it by a hair is cut as
        // one drawn a hair inside it is.
        if (SharesWall(rings[i], wall) && CrossesByAHair(rings[i], wall)) {
          out.holes << int(i);
          reaching << int(i);
          break;
        }
        ++out.crossing;
        break;
      case Place::Outside:
        ++out.outside;
        break;
    }
  }

  // The rings that share a stretch of the wall are cut from the room, one
  // after the other, each from the room as the others left it (a box set
  // against a box in the corner shares the notch's wall).
  out.outline = rings[out.room];
  bool cut = true;
  while (cut) {
    cut = false;
    Wall current(out.outline);
    for (qsizetype k = 0; k < out.holes.size() && !cut; ++k) {
      const RoomRing& ring = rings[out.holes[k]];
      if (!SharesWall(ring, current)) continue;
      int parts = 0;
      const std::optional<RoomRing> rest = CutFromRoom(out.outline, current, ring, parts);
      if (!rest) continue;
      out.outline = *rest;
      out.outside += parts - 1;
      ++out.notches;
      out.holes.removeAt(k);
      cut = true;
    }
  }
  // Such a ring that could not be cut crosses the wall after all.
  for (int r : reaching)
    if (out.holes.removeOne(r)) ++out.crossing;
  // What lay inside the room and now lies in a notch is left out.
  if (out.notches > 0) {
    Wall notched(out.outline);
    QList<int> inside;
    for (int h : out.holes) switch (PlaceOf(notched, rings[h])) {
        case Place::Inside:
          inside << h;
          break;
        case Place::Crossing:
          ++out.crossing;
          break;
        case Place::Outside:
          ++out.outside;
          break;
      }
    out.holes = inside;
  }
  return out;
}

namespace {

// The directions from a point, as an arc of angles, that keep a line from it
// within its tolerance of every point added so far: each point narrows it to
// the directions that pass within the tolerance of it. A point within the
// tolerance of the start leaves every direction open.
class DirectionCone {
 public:
  void Reset() {
    m_any = true;
    m_empty = false;
  }
  void Narrow(double direction, double halfWidth) {
    if (m_empty) return;
    if (m_any) {
      m_reference = direction;
      m_low = direction - halfWidth;
      m_high = direction + halfWidth;
      m_any = false;
      return;
    }
    const double d = Near(direction);
    m_low = std::max(m_low, d - halfWidth);
    m_high = std::min(m_high, d + halfWidth);
    if (m_low > m_high) m_empty = true;
  }
  bool Holds(double direction) const {
    if (m_empty) return false;
    if (m_any) return true;
    const double d = Near(direction);
    return d >= m_low && d <= m_high;
  }

 private:
  // The same direction, turned by whole turns to lie nearest the reference.
  double Near(double direction) const {
    return m_reference + std::remainder(direction - m_reference, 2 * std::numbers::pi);
  }

  bool m_any = true, m_empty = false;
  double m_reference = 0, m_low = 0, m_high = 0;
};

// Takes out the points that lie within `tolerance(kept, next)` of the
// segment from the last point kept to the next point, together with the
// points taken out before them since the last point kept; then each point
// kept moves to the corner of its stretch, and those left on a straight line
// go. Three passes, in time in proportion
// to the points: the cone of directions from the last point kept holds what
// every point taken out since allows.
template <class Tolerance>
void ThinRing(RoomRing& ring, const Tolerance& tolerance) {
  const qsizetype n = ring.size();
  if (n <= 3) return;
  // Start at a corner, so that a run through point 0 is thinned too.
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
    if (DistanceToSegment(b, a, c) > tolerance(a, c)) {
      start = i;
      break;
    }
  }
  std::vector<qsizetype> kept{start};  // the points kept, by their place in the ring
  QPointF anchor = ring[start];        // the last point kept
  DirectionCone cone;
  // The farthest the points since the anchor reach beyond their tolerance:
  // a run that goes on past the next point and turns back is no straight one.
  double reach = -std::numeric_limits<double>::infinity();
  for (qsizetype k = 1; k < n; ++k) {
    const QPointF p = ring[(start + k) % n];
    const QPointF next = ring[(start + k + 1) % n];
    const double limit = tolerance(anchor, next);
    const double distance = std::hypot(p.x() - anchor.x(), p.y() - anchor.y());
    if (distance > limit) cone.Narrow(std::atan2(p.y() - anchor.y(), p.x() - anchor.x()), std::asin(limit / distance));
    reach = std::max(reach, distance - limit);
    const double length = std::hypot(next.x() - anchor.x(), next.y() - anchor.y());
    const bool straight = length > 0
                              ? reach <= length && cone.Holds(std::atan2(next.y() - anchor.y(), next.x() - anchor.x()))
                              : reach <= 0;
    if (straight) continue;
    kept.push_back((start + k) % n);
    anchor = p;
    cone.Reset();
    reach = -std::numeric_limits<double>::infinity();
  }
  const size_t m = kept.size();
  if (m < 3) return;
  // A run ends at the first point it cannot take in, which near a corner of
  // short pieces lies a little past the corner (the next wall's first
  // points lie within the tolerance of the run): each point kept moves to
  // the point between its neighbours kept that lies farthest from the line
  // between them, the corner itself.
  for (size_t i = 0; i < m; ++i) {
    const QPointF a = ring[kept[(i + m - 1) % m]], b = ring[kept[(i + 1) % m]];
    const qsizetype to = kept[(i + 1) % m];
    qsizetype best = kept[i];
    double farthest = DistanceToSegment(ring[best], a, b);
    for (qsizetype j = (kept[(i + m - 1) % m] + 1) % n; j != to; j = (j + 1) % n) {
      const double d = DistanceToSegment(ring[j], a, b);
      if (d > farthest) {
        best = j;
        farthest = d;
      }
    }
    kept[i] = best;
  }
  // A point kept that no longer stands at a corner (its run had ended past
  // one) goes when every point between its neighbours lies within the
  // tolerance of the line between them.
  std::vector<qsizetype> corners;
  corners.reserve(m);
  for (size_t i = 0; i < m; ++i) {
    const qsizetype from = corners.empty() ? kept[m - 1] : corners.back(), to = kept[(i + 1) % m];
    const QPointF a = ring[from], b = ring[to];
    const double limit = tolerance(a, b);
    bool straight = corners.size() + (m - i) > 3 && DistanceToSegment(ring[kept[i]], a, b) <= limit;
    for (qsizetype j = (from + 1) % n; straight && j != to; j = (j + 1) % n)
      straight = DistanceToSegment(ring[j], a, b) <= limit;
    if (!straight) corners.push_back(kept[i]);
  }
  if (corners.size() < 3) return;
  RoomRing out;
  out.reserve(qsizetype(corners.size()));
  for (qsizetype k : corners) out << ring[k];
  // Point 0 keeps its place first when it is kept.
  const qsizetype zero = out.indexOf(ring[0]);
  if (zero > 0) std::rotate(out.begin(), out.begin() + zero, out.end());
  ring = std::move(out);
}

}  // namespace

void MergeStraightRuns(RoomRing& ring) { ThinRing(ring, StraightTolerance); }

RoomRing HoleForStorage(const RoomRing& ring) {
  RoomRing out;
  out.reserve(ring.size());
  for (const QPointF& p : ring)
    if (out.isEmpty() || std::hypot(p.x() - out.last().x(), p.y() - out.last().y()) > kHoleSamePointCm) out << p;
  while (out.size() > 1 && std::hypot(out.last().x() - out[0].x(), out.last().y() - out[0].y()) <= kHoleSamePointCm)
    out.removeLast();
  if (out.size() <= 3) return out.size() == 3 ? out : ring;
  double perimeter = 0;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QPointF d = out[(i + 1) % out.size()] - out[i];
    perimeter += std::hypot(d.x(), d.y());
  }
  const double deviation = std::min(kHoleDeviationCm, kHoleAreaShare * RingArea(out) / perimeter);
  ThinRing(out, [deviation](QPointF, QPointF) { return deviation; });
  return out;
}

void TurnClockwise(RoomRing& ring) {
  if (ring.size() >= 3 && SignedRingArea2(ring) > 0) std::reverse(ring.begin() + 1, ring.end());
}

void StartAtUprightSide(RoomRing& room) {
  const qsizetype n = room.size();
  if (n < 3) return;
  double longest = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF d = room[(i + 1) % n] - room[i];
    longest = std::max(longest, std::hypot(d.x(), d.y()));
  }
  qsizetype best = 0;
  double bestTilt = 10, bestLength = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF d = room[(i + 1) % n] - room[i];
    const double length = std::hypot(d.x(), d.y());
    if (length < kShortChordShare * longest) continue;
    // The angle between the side and straight up, 0 to π.
    const double tilt = std::fabs(std::atan2(d.x(), d.y()));
    if (tilt < bestTilt - 1e-9 || (std::fabs(tilt - bestTilt) <= 1e-9 && length > bestLength)) {
      best = i;
      bestTilt = tilt;
      bestLength = length;
    }
  }
  std::rotate(room.begin(), room.begin() + best, room.end());
}

RoomRing RingForStorage(const RoomRing& ring) {
  const int n = int(ring.size());
  if (n <= 3) return ring;
  const size_t count = static_cast<size_t>(n);
  std::vector<int> prev(count), next(count), version(count, 0);
  std::vector<char> alive(count, 1);
  for (int i = 0; i < n; ++i) {
    prev[size_t(i)] = (i + n - 1) % n;
    next[size_t(i)] = (i + 1) % n;
  }
  auto side = [&](int a, int b) { return std::hypot(ring[b].x() - ring[a].x(), ring[b].y() - ring[a].y()); };
  auto shortSide = [&](int i) {
    return side(prev[size_t(i)], i) < kShortestSide || side(i, next[size_t(i)]) < kShortestSide;
  };
  auto triangle = [&](int i) { return std::fabs(Cross(ring[prev[size_t(i)]], ring[i], ring[next[size_t(i)]])); };
  struct Entry {
    double area;
    int point, version;
    bool operator>(const Entry& o) const { return area != o.area ? area > o.area : point > o.point; }
  };
  // The points of short sides go one by one, always the one whose triangle
  // with its neighbours is smallest, so that the corners stay and the area
  // changes least, until every side is longer or three points are left.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (int i = 0; i < n; ++i)
    if (shortSide(i)) queue.push({triangle(i), i, 0});
  int left = n;
  while (left > 3 && !queue.empty()) {
    const Entry e = queue.top();
    queue.pop();
    const size_t i = size_t(e.point);
    if (!alive[i] || e.version != version[i] || !shortSide(e.point)) continue;
    alive[i] = 0;
    --left;
    const int a = prev[i], b = next[i];
    next[size_t(a)] = b;
    prev[size_t(b)] = a;
    for (int j : {a, b}) {
      ++version[size_t(j)];
      if (shortSide(j)) queue.push({triangle(j), j, version[size_t(j)]});
    }
  }
  if (left == n) return ring;

  // A thinned curve cuts across its bends and loses the area between them
  // and its chords; each kept point is pushed out (or in) along the bisector
  // of its sides by as much as gives that area back, half from either side.
  const double ringArea2 = SignedRingArea2(ring);
  const double outward = ringArea2 < 0 ? 1.0 : -1.0;  // a clockwise ring has its inside on the right
  std::vector<int> keptIndex;
  for (int i = 0; i < n; ++i)
    if (alive[size_t(i)]) keptIndex.push_back(i);
  const size_t k = keptIndex.size();
  std::vector<double> lost(k, 0.0);
  for (size_t j = 0; j < k; ++j) {
    const int from = keptIndex[j], to = keptIndex[(j + 1) % k];
    double chain = 0;
    for (int i = from; i != to; i = (i + 1) % n) {
      const QPointF &a = ring[i], &b = ring[(i + 1) % n];
      chain += a.x() * b.y() - b.x() * a.y();
    }
    chain += ring[to].x() * ring[from].y() - ring[from].x() * ring[to].y();
    lost[j] = -outward * chain / 2;
  }
  // Each kept point's push: its bisector (outward) and the most it may move.
  struct Push {
    QPointF direction;
    double wanted = 0, most = 0;
  };
  std::vector<Push> pushes(k);
  for (size_t j = 0; j < k; ++j) {
    const QPointF p = ring[keptIndex[j]];
    const double give = (lost[(j + k - 1) % k] + lost[j]) / 2;
    const QPointF &u = ring[keptIndex[(j + k - 1) % k]], &w = ring[keptIndex[(j + 1) % k]];
    const double l1 = std::hypot(p.x() - u.x(), p.y() - u.y()), l2 = std::hypot(w.x() - p.x(), w.y() - p.y());
    if (give == 0 || !(l1 > 0) || !(l2 > 0)) continue;
    // Outward normals of the two sides and their bisector.
    const double n1x = outward * -(p.y() - u.y()) / l1, n1y = outward * (p.x() - u.x()) / l1;
    const double n2x = outward * -(w.y() - p.y()) / l2, n2y = outward * (w.x() - p.x()) / l2;
    const double bx = n1x + n2x, by = n1y + n2y, bl = std::hypot(bx, by);
    const double grows = bl > 0 ? (l1 * (bx * n1x + by * n1y) + l2 * (bx * n2x + by * n2y)) / (2 * bl) : 0;
    if (!(grows > 0)) continue;
    pushes[j] = {QPointF(bx / bl, by / bl), give / grows, 0.25 * std::min(l1, l2)};
  }
  const auto pushed = [&](double scale) {
    RoomRing out;
    out.reserve(qsizetype(k));
    for (size_t j = 0; j < k; ++j) {
      const Push& push = pushes[j];
      const double h = std::clamp(scale * push.wanted, -push.most, push.most);
      out.append(ring[keptIndex[j]] + h * push.direction);
    }
    return out;
  };
  // The pushes as computed give the area back to first order; a few secant
  // steps on their common scale give it back in full.
  const double before = std::fabs(ringArea2) / 2;
  double s0 = 0, a0 = RingArea(pushed(0)), s1 = 1;
  RoomRing kept = pushed(s1);
  double a1 = RingArea(kept);
  for (int step = 0; step < 4 && std::fabs(a1 - before) > 1e-9 * before && a1 != a0; ++step) {
    const double s2 = s1 + (before - a1) * (s1 - s0) / (a1 - a0);
    if (!std::isfinite(s2)) break;
    s0 = s1;
    a0 = a1;
    s1 = s2;
    kept = pushed(s1);
    a1 = RingArea(kept);
  }
  // A ring of more than six points thinned to fewer has lost its shape (a
  // small round hole would become a triangle): it is kept as it is.
  if (ring.size() > kFewestThinnedPoints && kept.size() < kFewestThinnedPoints) return ring;
  if (!(before > 0) || std::fabs(a1 - before) >= kMostThinningChange * before) return ring;
  return kept;
}

}  // namespace vls::files
