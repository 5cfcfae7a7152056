#include "files/outlineassembly.h"

#include "files/roomrings.h"
#include "geometry/contour.h"

#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>

namespace vls::files {
namespace {

// Neighbouring points of a ring closer than this are one point: a corner
// written twice, or a closing vertex that repeats the first.
constexpr double kSamePointCm = 0.01;
// Points beyond this distance from the origin (10,000 km) are no drawing of a
// room; they are left out rather than overflow the grid of piece ends.
constexpr double kFarthestJoinedCm = 1e9;
// How many steps of the joining pass between two polls of the progress.
constexpr int kJoinPollEvery = 2048;
// How many ring points are cleaned between two polls.
constexpr size_t kCleanPollEvery = 1 << 16;

double Distance2(QPointF a, QPointF b) {
  const double dx = a.x() - b.x(), dy = a.y() - b.y();
  return dx * dx + dy * dy;
}

bool Near(QPointF a, QPointF b, double tolerance) { return Distance2(a, b) <= tolerance * tolerance; }

bool Usable(const CadPath& path) {
  if (path.size() < 2) return false;
  for (const QPointF& p : path)
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > kFarthestJoinedCm ||
        std::fabs(p.y()) > kFarthestJoinedCm)
      return false;
  // A piece of no length (a line from a point to itself) joins nothing.
  return std::any_of(path.begin() + 1, path.end(), [&](QPointF p) { return !Near(p, path.front(), kSamePointCm); });
}

double SignedArea2(const std::vector<QPointF>& ring) {
  double sum = 0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const QPointF& a = ring[i];
    const QPointF& b = ring[i + 1 < n ? i + 1 : 0];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum;
}

// Merges neighbours closer than kSamePointCm (the last with the first too).
void MergeCoincident(std::vector<QPointF>& ring) {
  std::vector<QPointF> kept;
  kept.reserve(ring.size());
  for (const QPointF& p : ring)
    if (kept.empty() || !Near(p, kept.back(), kSamePointCm)) kept.push_back(p);
  while (kept.size() > 1 && Near(kept.back(), kept.front(), kSamePointCm)) kept.pop_back();
  ring = std::move(kept);
}

// The ends of the open pieces by the cell of a grid as fine as the joining
// tolerance: the ends within the tolerance of a point lie in its cell or in
// one of the eight around it.
class EndGrid {
 public:
  EndGrid(const std::vector<CadPath>& pieces, const std::vector<char>& used) : m_pieces(pieces), m_used(used) {
    m_cells.reserve(pieces.size() * 2);
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (used[p]) continue;
      m_cells[CellOf(pieces[p].front())].push_back(int(2 * p));
      m_cells[CellOf(pieces[p].back())].push_back(int(2 * p + 1));
    }
  }

  // The nearest end of an unused piece within the tolerance of `point`
  // (2·piece for its start, 2·piece + 1 for its end); -1 when none.
  int Nearest(QPointF point) {
    const Cell c = CellOf(point);
    int best = -1;
    double bestDistance = kJoinToleranceCm * kJoinToleranceCm;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        auto found = m_cells.find({c.x + dx, c.y + dy});
        if (found == m_cells.end()) continue;
        std::vector<int>& ends = found->second;
        // Ends of pieces already taken leave the cell as they are met, so a
        // corner shared by many pieces is searched once per piece.
        std::erase_if(ends, [this](int e) { return m_used[size_t(e / 2)] != 0; });
        for (int e : ends) {
          const CadPath& piece = m_pieces[size_t(e / 2)];
          const double d = Distance2(point, e % 2 == 0 ? piece.front() : piece.back());
          if (d < bestDistance || (d == bestDistance && (best < 0 || e < best))) {
            best = e;
            bestDistance = d;
          }
        }
      }
    return best;
  }

  // Every end of an unused piece within the tolerance of `point`.
  template <class Visit>
  void ForEachNear(QPointF point, Visit&& visit) const {
    const Cell c = CellOf(point);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        auto found = m_cells.find({c.x + dx, c.y + dy});
        if (found == m_cells.end()) continue;
        for (int e : found->second) {
          if (m_used[size_t(e / 2)]) continue;
          const CadPath& piece = m_pieces[size_t(e / 2)];
          if (Near(point, e % 2 == 0 ? piece.front() : piece.back(), kJoinToleranceCm)) visit(e);
        }
      }
  }

 private:
  struct Cell {
    std::int64_t x, y;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    size_t operator()(const Cell& c) const {
      return std::hash<std::int64_t>()(c.x * 0x9E3779B97F4A7C15LL) ^ std::hash<std::int64_t>()(c.y);
    }
  };

  static Cell CellOf(QPointF p) {
    return {std::int64_t(std::floor(p.x() / kJoinToleranceCm)), std::int64_t(std::floor(p.y() / kJoinToleranceCm))};
  }

  const std::vector<CadPath>& m_pieces;
  const std::vector<char>& m_used;
  std::unordered_map<Cell, std::vector<int>, CellHash> m_cells;
};

// A piece drawn twice over (a common slip in CAD drawings) would close a ring
// of no area with its copy; the copies are taken as used from the start.
void MarkCopies(const std::vector<CadPath>& pieces, std::vector<char>& used) {
  struct Key {
    std::int64_t v[7];
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t h = 0;
      for (std::int64_t v : k.v) h = h * 1000003 ^ std::hash<std::int64_t>()(v);
      return h;
    }
  };
  auto grid = [](double v) { return std::int64_t(std::llround(v / kSamePointCm)); };
  std::unordered_map<Key, size_t, KeyHash> seen;
  seen.reserve(pieces.size());
  for (size_t p = 0; p < pieces.size(); ++p) {
    if (used[p]) continue;
    const CadPath& path = pieces[p];
    const size_t n = path.size();
    QPointF a = path.front(), b = path.back(), m = path[(n - 1) / 2];
    const std::pair ka{grid(a.x()), grid(a.y())}, kb{grid(b.x()), grid(b.y())};
    if (kb < ka) {
      std::swap(a, b);
      m = path[n - 1 - (n - 1) / 2];
    }
    const Key key{{grid(a.x()), grid(a.y()), grid(b.x()), grid(b.y()), grid(m.x()), grid(m.y()), std::int64_t(n)}};
    if (!seen.emplace(key, p).second) used[p] = 1;
  }
}

// Takes out the pieces that lie on no ring: a piece with a loose end, one
// whose point no other piece reaches, and a piece that only joins one ring to
// another (a leader line from the room's corner to a hole, a dimension line
// between two walls). Such pieces would lead the chaining astray where they
// meet a ring: a corner where a wall, the next wall and a leader meet has one
// way on too many. In the graph of the pieces, their ends within the joining
// tolerance one node, these are its bridges, found in one depth-first walk.
// A piece whose ends meet is a ring of its own. Marks them in `loose`.
void MarkPiecesOnNoRing(const std::vector<CadPath>& pieces, const std::vector<char>& used, std::vector<char>& loose) {
  const EndGrid grid(pieces, used);
  const size_t n = pieces.size();
  const auto endPoint = [&](int e) {
    return e % 2 == 0 ? pieces[size_t(e / 2)].front() : pieces[size_t(e / 2)].back();
  };
  const auto closedPiece = [&](size_t p) { return Near(pieces[p].front(), pieces[p].back(), kJoinToleranceCm); };
  // The nodes: ends that meet, joined.
  std::vector<int> parent(2 * n);
  for (size_t e = 0; e < 2 * n; ++e) parent[e] = int(e);
  const auto root = [&](int e) {
    while (parent[size_t(e)] != e) {
      parent[size_t(e)] = parent[size_t(parent[size_t(e)])];
      e = parent[size_t(e)];
    }
    return e;
  };
  for (size_t p = 0; p < n; ++p) {
    if (used[p] || closedPiece(p)) continue;
    for (int e : {int(2 * p), int(2 * p + 1)})
      grid.ForEachNear(endPoint(e), [&](int f) {
        if (closedPiece(size_t(f / 2))) return;
        const int a = root(e), b = root(f);
        if (a != b) parent[size_t(std::max(a, b))] = std::min(a, b);
      });
  }
  // The pieces at each node, by their ends.
  std::vector<int> first(2 * n + 1, 0);
  std::vector<char> edge(n, 0);
  for (size_t p = 0; p < n; ++p) {
    if (used[p] || closedPiece(p)) continue;
    edge[p] = 1;
    ++first[size_t(root(int(2 * p))) + 1];
    ++first[size_t(root(int(2 * p + 1))) + 1];
  }
  for (size_t v = 0; v < 2 * n; ++v) first[v + 1] += first[v];
  std::vector<int> ends(static_cast<size_t>(first[2 * n]));
  {
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (size_t p = 0; p < n; ++p)
      if (edge[p])
        for (int e : {int(2 * p), int(2 * p + 1)}) ends[size_t(fill[size_t(root(e))]++)] = e;
  }
  // Depth-first from every node not yet reached; a piece is a bridge when
  // nothing below it reaches back above it.
  std::vector<int> order(2 * n, -1), low(2 * n, 0);
  struct Frame {
    int node, via, next;  // via: the end by which the node was reached, -1 for a root
  };
  std::vector<Frame> stack;
  int counter = 0;
  for (size_t start = 0; start < 2 * n; ++start) {
    if (order[start] >= 0 || first[start] == first[start + 1]) continue;
    order[start] = low[start] = counter++;
    stack.push_back({int(start), -1, first[start]});
    while (!stack.empty()) {
      Frame& f = stack.back();
      const size_t v = size_t(f.node);
      if (f.next < first[v + 1]) {
        const int e = ends[size_t(f.next++)];
        if (f.via >= 0 && e / 2 == f.via / 2) continue;  // back along the piece that came here
        const size_t w = size_t(root(e ^ 1));
        if (order[w] < 0) {
          order[w] = low[w] = counter++;
          stack.push_back({int(w), e ^ 1, first[w]});
        } else {
          low[v] = std::min(low[v], order[w]);
        }
        continue;
      }
      const int via = f.via;
      stack.pop_back();
      if (stack.empty()) break;
      const size_t u = size_t(stack.back().node);
      low[u] = std::min(low[u], low[v]);
      if (low[v] > order[u]) loose[size_t(via / 2)] = 1;
    }
  }
}

// Chains the open pieces into rings; false when the progress stopped it.
bool JoinPieces(const std::vector<CadPath>& pieces, std::vector<std::vector<QPointF>>& rings, int& openChains,
                CadProgress* progress) {
  int steps = 0;
  int pass = 0;  // the pieces that may close rings, then those on no ring
  auto poll = [&](size_t p) {
    if (!progress || ++steps % kJoinPollEvery != 0) return true;
    return progress->Continue(pieces.empty() ? 1.0 : (pass + double(p) / double(pieces.size())) / 2);
  };
  std::vector<char> skipped(pieces.size(), 0);
  for (size_t p = 0; p < pieces.size(); ++p) {
    skipped[p] = Usable(pieces[p]) ? 0 : 1;
    if (!poll(0)) return false;
  }
  MarkCopies(pieces, skipped);
  if (progress && !progress->Continue(0)) return false;
  std::vector<char> loose(pieces.size(), 0);
  MarkPiecesOnNoRing(pieces, skipped, loose);
  if (progress && !progress->Continue(0)) return false;

  // The pieces that may close rings first, then those on no ring, which
  // only make open chains.
  for (const bool looseOnes : {false, true}) {
    pass = looseOnes ? 1 : 0;
    std::vector<char> used(pieces.size(), 0);
    for (size_t p = 0; p < pieces.size(); ++p) used[p] = skipped[p] || (loose[p] != 0) != looseOnes;
    EndGrid grid(pieces, used);
    if (progress && !progress->Continue(pass / 2.0)) return false;
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (used[p]) continue;
      used[p] = 1;
      // The chain: `backward` holds the points before the first piece, nearest
      // first; `forward` the first piece and what follows it.
      std::vector<QPointF> forward(pieces[p].begin(), pieces[p].end());
      std::vector<QPointF> backward;
      auto front = [&]() -> QPointF { return backward.empty() ? forward.front() : backward.back(); };
      auto closes = [&] {
        return forward.size() + backward.size() >= 3 && Near(forward.back(), front(), kJoinToleranceCm);
      };
      bool closed = closes();
      while (!closed) {
        if (!poll(p)) return false;
        const int e = grid.Nearest(forward.back());
        if (e < 0) break;
        used[size_t(e / 2)] = 1;
        const CadPath& q = pieces[size_t(e / 2)];
        if (e % 2 == 0)
          forward.insert(forward.end(), q.begin() + 1, q.end());
        else
          forward.insert(forward.end(), q.rbegin() + 1, q.rend());
        closed = closes();
      }
      while (!closed) {
        if (!poll(p)) return false;
        const int e = grid.Nearest(front());
        if (e < 0) break;
        used[size_t(e / 2)] = 1;
        const CadPath& q = pieces[size_t(e / 2)];
        if (e % 2 == 0)
          backward.insert(backward.end(), q.begin() + 1, q.end());
        else
          backward.insert(backward.end(), q.rbegin() + 1, q.rend());
        closed = closes();
      }
      if (!closed) {
        ++openChains;
        continue;
      }
      std::vector<QPointF> ring(backward.rbegin(), backward.rend());
      ring.insert(ring.end(), forward.begin(), forward.end());
      ring.pop_back();  // the end, back on the start
      rings.push_back(std::move(ring));
    }
  }
  return true;
}

std::vector<QPointF> PointsOf(const CShape& shape) {
  std::vector<QPointF> out;
  out.reserve(size_t(shape.Points.size()));
  for (const pointdata& p : shape.Points)
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kFarthestJoinedCm &&
        std::fabs(p.y) <= kFarthestJoinedCm)
      out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

double SignedArea2(const CShape& ring) {
  double sum = 0;
  const qsizetype n = ring.Points.size();
  for (qsizetype i = 0; i < n; ++i) {
    const pointdata& a = ring.Points[i];
    const pointdata& b = ring.Points[i + 1 < n ? i + 1 : 0];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

AssembledOutline AssembleOutline(CadShapes& shapes, const std::function<QString(int)>& label, CadProgress* progress) {
  AssembledOutline result;
  if (shapes.pieces.empty() && shapes.contours.empty()) return result;

  std::vector<std::vector<QPointF>> rings;
  for (const auto& c : shapes.contours) rings.push_back(PointsOf(*c));
  if (!JoinPieces(shapes.pieces, rings, result.openChains, progress)) {
    result.status = AssembledOutline::Status::Cancelled;
    return result;
  }

  // The rest of the work polls too, between rings and steps: a ring of a
  // few hundred thousand points takes a moment to clean.
  const auto stopped = [progress] { return progress && !progress->Continue(1.0); };
  const auto cancelled = [&result] {
    result.status = AssembledOutline::Status::Cancelled;
    return result;
  };
  QList<RoomRing> closed;
  size_t cleaned = 0;
  for (std::vector<QPointF>& ring : rings) {
    cleaned += ring.size();
    if (cleaned >= kCleanPollEvery) {
      cleaned = 0;
      if (stopped()) return cancelled();
    }
    MergeCoincident(ring);
    const double area2 = SignedArea2(ring);
    // A ring of fewer than three corners, or one folded flat, has no area.
    if (ring.size() < 3 || !(std::fabs(area2) > 2 * kSamePointCm * kSamePointCm)) continue;
    RoomRing r(ring.begin(), ring.end());
    MergeStraightRuns(r);
    TurnClockwise(r);
    closed << std::move(r);
  }
  shapes.contours.clear();
  if (closed.isEmpty()) {
    result.status = AssembledOutline::Status::NoClosedContour;
    return result;
  }
  if (stopped()) return cancelled();

  // The room and the rings inside it; the others are left out and counted.
  const RoomOfRings sorted = FindRoom(closed);
  if (stopped()) return cancelled();
  if (sorted.room < 0) {
    result.status = AssembledOutline::Status::NoClosedContour;
    return result;
  }
  result.holes = int(sorted.holes.size());
  result.crossing = sorted.crossing;
  result.outside = sorted.outside;
  result.framed = sorted.framed;
  // The rings as they will be stored, so that the preview shows the corners
  // the order gets.
  RoomRing room = RingForStorage(closed[sorted.room]);
  StartAtUprightSide(room);
  QList<const RoomRing*> kept{&room};
  for (int h : sorted.holes) {
    closed[h] = HoleForStorage(closed[h]);
    kept << &closed[h];
  }
  if (stopped()) return cancelled();

  // The drawing moves to the room's corner; only the room's points are
  // named, as the preview and the construction name them.
  const QRectF box = QPolygonF(room).boundingRect();
  int k = 0;
  for (const RoomRing* ring : kept) {
    auto contour = std::make_unique<CContour>();
    contour->Points.reserve(ring->size());
    for (const QPointF& p : *ring)
      contour->AddPoint(ring == &room ? label(k++) : QString(), p.x() - box.left(), p.y() - box.top());
    shapes.contours.push_back(std::move(contour));
  }
  result.mainContour = 0;
  result.mainArea = RingArea(room);
  result.pointCount = k;
  result.mainWidth = box.width();
  result.mainLength = box.height();
  result.width = box.width() > 0 ? box.width() : 1;
  result.length = box.height() > 0 ? box.height() : 1;
  result.status = AssembledOutline::Status::Ok;
  return result;
}

void ScaleAssembledOutline(CadShapes& shapes, AssembledOutline& outline, double factor,
                           const std::function<QString(int)>& label) {
  if (outline.status != AssembledOutline::Status::Ok || outline.mainContour != 0 || shapes.contours.empty()) return;
  for (size_t i = 0; i < shapes.contours.size(); ++i) {
    QList<pointdata>& points = shapes.contours[i]->Points;
    RoomRing ring;
    ring.reserve(points.size());
    for (const pointdata& p : points) ring << QPointF(p.x * factor, p.y * factor);
    if (i == 0) {
      ring = RingForStorage(ring);
      StartAtUprightSide(ring);
    } else {
      ring = HoleForStorage(ring);
    }
    QList<pointdata> scaled;
    scaled.reserve(ring.size());
    for (qsizetype k = 0; k < ring.size(); ++k)
      scaled.append(pointdata{i == 0 ? label(int(k)) : QString(), ring[k].x(), ring[k].y()});
    points = std::move(scaled);
  }
  RoomRing room;
  for (const pointdata& p : shapes.contours[0]->Points) room << QPointF(p.x, p.y);
  const QRectF box = QPolygonF(room).boundingRect();
  outline.pointCount = int(room.size());
  outline.mainArea = RingArea(room);
  outline.mainWidth = box.width();
  outline.mainLength = box.height();
  outline.width = box.width() > 0 ? box.width() : 1;
  outline.length = box.height() > 0 ? box.height() : 1;
}

OutlineTexts BuildOutlineTexts(CadShapes& shapes, const AssembledOutline& outline) {
  OutlineTexts texts;
  if (outline.status != AssembledOutline::Status::Ok) return texts;
  if (shapes.contours.size() == 1) {
    auto* only = dynamic_cast<CContour*>(shapes.contours[0].get());
    if (!only) return texts;
    texts.drawing = only->MeasureText();
    texts.coordinates = only->CoordinatesText();
    return texts;
  }
  if (outline.mainContour < 0 || outline.mainContour >= int(shapes.contours.size())) return texts;
  auto* main = dynamic_cast<CContour*>(shapes.contours[size_t(outline.mainContour)].get());
  if (!main || main->Points.isEmpty()) return texts;
  // The coordinate text moves the room to its own corner; the other rings
  // move with it so that their records keep their place in the room.
  double minX = main->Points[0].x, minY = main->Points[0].y;
  for (const pointdata& p : main->Points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  texts.drawing = main->MeasureText();
  texts.coordinates = main->CoordinatesText();
  const double x0 = main->Points[0].x, y0 = main->Points[0].y;
  double alpha = 0;
  if (main->Points.size() > 1) {
    const double x1 = main->Points[1].x, y1 = main->Points[1].y;
    if (x1 != x0 || y1 != y0) alpha = std::atan2(y1 - y0, x1 - x0);
    if (!std::isfinite(alpha)) alpha = 0;
  }
  int number = 0;
  for (size_t i = 0; i < shapes.contours.size(); ++i) {
    if (int(i) == outline.mainContour) continue;
    ++number;
    auto* other = dynamic_cast<CContour*>(shapes.contours[i].get());
    if (!other) continue;
    for (pointdata& p : other->Points) {
      p.x -= minX;
      p.y -= minY;
    }
    texts.drawing += other->FormRecordText(number, x0, y0, alpha);
  }
  return texts;
}

}  // namespace vls::files
