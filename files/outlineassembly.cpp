#include "files/outlineassembly.h"

#include "files/roomrings.h"
#include "geometry/contour.h"

#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>

namespace vls::files {
namespace {

// Neighbouring points of a ring closer than this are one point: a corner
// written twice, or a closing vertex that repeats the first.
constexpr double kSamePointCm = 0.01;
// A piece that keeps within this of its start is a dot, not a piece: a line
// from a point to itself, or the rounding of a CAD program. It lies far below
// the shortest piece a drawing is made of (a tenth of a millimetre).
constexpr double kNoLengthCm = 0.001;
// Two ends of pieces shorter than twice the joining tolerance meet only
// within this share of the shorter piece's length.
constexpr double kJoinShareOfPiece = 0.5;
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
  return std::any_of(path.begin() + 1, path.end(), [&](QPointF p) { return !Near(p, path.front(), kNoLengthCm); });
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
// one of the eight around it. Each cell keeps its ends sorted across, so
// that a search within a smaller distance looks only at the ends that far
// across: thousands of ends crowded in a few cells (specks drawn over and
// over) are not compared in pairs.
class EndGrid {
 public:
  EndGrid(const std::vector<CadPath>& pieces, const std::vector<char>& used) {
    m_cells.reserve(pieces.size() * 2);
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (used[p]) continue;
      for (int e : {int(2 * p), int(2 * p + 1)}) {
        const QPointF at = e % 2 == 0 ? pieces[p].front() : pieces[p].back();
        m_cells[CellOf(at)].push_back({at.x(), at.y(), e});
      }
    }
    for (auto& [cell, ends] : m_cells)
      std::sort(ends.begin(), ends.end(),
                [](const End& a, const End& b) { return a.x < b.x || (a.x == b.x && a.e < b.e); });
  }

  // Every end within `radius` (at most the tolerance) of `point` (2·piece
  // for a piece's start, 2·piece + 1 for its end) with its distance.
  template <class Visit>
  void ForEachNear(QPointF point, double radius, Visit&& visit) const {
    const Cell c = CellOf(point);
    const double r2 = radius * radius;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        auto found = m_cells.find({c.x + dx, c.y + dy});
        if (found == m_cells.end()) continue;
        const std::vector<End>& ends = found->second;
        auto it = std::lower_bound(ends.begin(), ends.end(), point.x() - radius,
                                   [](const End& end, double x) { return end.x < x; });
        for (; it != ends.end() && it->x <= point.x() + radius; ++it) {
          const double ex = it->x - point.x(), ey = it->y - point.y();
          const double d2 = ex * ex + ey * ey;
          if (d2 <= r2) visit(it->e, std::sqrt(d2));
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

  struct End {
    double x, y;
    int e;
  };
  std::unordered_map<Cell, std::vector<End>, CellHash> m_cells;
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

// The pieces as a graph: the points where their ends meet are its nodes, the
// open pieces its edges. A piece whose ends meet each other (a circle drawn
// as one arc) is a ring of its own and no edge.
//
// Two ends meet when they lie within the joining tolerance, and for a piece
// shorter than twice the tolerance within a share of its length from end to
// end: the ends of one piece never meet, nor those of pieces a step apart
// along a wall drawn in pieces of a tenth of a millimetre.
class PieceGraph {
 public:
  // `keepOn` is polled now and then while the ends are joined; false stops
  // the joining and leaves the graph Stopped().
  PieceGraph(const std::vector<CadPath>& pieces, const std::vector<char>& skipped, const std::function<bool()>& keepOn)
      : m_pieces(pieces) {
    const size_t n = pieces.size();
    m_chord.assign(n, 0);
    m_closed.assign(n, 0);
    std::vector<char> noEdge(skipped);
    for (size_t p = 0; p < n; ++p) {
      if (skipped[p]) continue;
      const CadPath& path = pieces[p];
      m_chord[p] = std::sqrt(Distance2(path.front(), path.back()));
      double length = 0;
      for (size_t i = 1; i < path.size(); ++i) length += std::sqrt(Distance2(path[i - 1], path[i]));
      m_closed[p] = m_chord[p] <= std::min(kJoinToleranceCm, kJoinShareOfPiece * length) ? 1 : 0;
      if (m_closed[p]) noEdge[p] = 1;
    }
    // The nodes: ends that meet, joined.
    m_node.resize(2 * n);
    for (size_t e = 0; e < 2 * n; ++e) m_node[e] = int(e);
    const EndGrid grid(pieces, noEdge);
    for (size_t p = 0; p < n; ++p) {
      if (p % kJoinPollEvery == kJoinPollEvery - 1 && keepOn && !keepOn()) {
        m_stopped = true;
        return;
      }
      if (noEdge[p]) continue;
      // Two ends meet within the tolerance and half the shorter piece's
      // chord: none farther than half this piece's chord can.
      const double reach = std::min(kJoinToleranceCm, kJoinShareOfPiece * m_chord[p]);
      for (int e : {int(2 * p), int(2 * p + 1)})
        grid.ForEachNear(End(e), reach, [&](int f, double distance) {
          if (f / 2 == e / 2) return;
          const double share = kJoinShareOfPiece * std::min(m_chord[p], m_chord[size_t(f / 2)]);
          if (distance > share) return;
          const int a = Root(e), b = Root(f);
          if (a != b) m_node[size_t(std::max(a, b))] = std::min(a, b);
        });
    }
    std::vector<int> node(2 * n);
    for (size_t e = 0; e < 2 * n; ++e) node[e] = noEdge[e / 2] ? -1 : Root(int(e));
    m_node = std::move(node);
    // The ends at each node, in the order of the pieces.
    m_first.assign(2 * n + 1, 0);
    for (size_t e = 0; e < 2 * n; ++e)
      if (m_node[e] >= 0) ++m_first[size_t(m_node[e]) + 1];
    for (size_t v = 0; v < 2 * n; ++v) m_first[v + 1] += m_first[v];
    m_ends.resize(size_t(m_first[2 * n]));
    std::vector<int> fill(m_first.begin(), m_first.end() - 1);
    for (size_t e = 0; e < 2 * n; ++e)
      if (m_node[e] >= 0) m_ends[size_t(fill[size_t(m_node[e])]++)] = int(e);
  }

  bool Stopped() const { return m_stopped; }
  // Every node's ends one after the other, and where a node's begin there.
  const std::vector<int>& AllEnds() const { return m_ends; }
  int FirstEnd(int node) const { return m_first[size_t(node)]; }
  size_t Pieces() const { return m_pieces.size(); }
  bool Closed(size_t piece) const { return m_closed[piece] != 0; }
  // The node of an end (2·piece for its start, 2·piece + 1 for its end); -1
  // for a piece that is no edge.
  int Node(int end) const { return m_node[size_t(end)]; }
  QPointF End(int end) const {
    const CadPath& piece = m_pieces[size_t(end / 2)];
    return end % 2 == 0 ? piece.front() : piece.back();
  }
  // The ends at `node`.
  std::span<const int> EndsAt(int node) const {
    return {m_ends.data() + m_first[size_t(node)], m_ends.data() + m_first[size_t(node) + 1]};
  }

 private:
  int Root(int e) {
    while (m_node[size_t(e)] != e) {
      m_node[size_t(e)] = m_node[size_t(m_node[size_t(e)])];
      e = m_node[size_t(e)];
    }
    return e;
  }

  const std::vector<CadPath>& m_pieces;
  std::vector<double> m_chord;
  std::vector<char> m_closed;
  std::vector<int> m_node, m_first, m_ends;
  bool m_stopped = false;
};

// Takes out the pieces that lie on no ring: a piece with a loose end, one
// whose point no other piece reaches, and a piece that only joins one ring to
// another (a leader line from the room's corner to a hole, a dimension line
// between two walls). Such pieces would lead the chaining astray where they
// meet a ring: a corner where a wall, the next wall and a leader meet has one
// way on too many. These are the bridges of the graph of the pieces, found in
// one depth-first walk. Marks them in `loose`.
void MarkPiecesOnNoRing(const PieceGraph& graph, std::vector<char>& loose) {
  const size_t nodes = 2 * graph.Pieces();
  std::vector<int> order(nodes, -1), low(nodes, 0);
  struct Frame {
    int node, via;  // via: the end by which the node was reached, -1 for a root
    size_t next;
  };
  std::vector<Frame> stack;
  int counter = 0;
  for (size_t start = 0; start < nodes; ++start) {
    if (order[start] >= 0 || graph.Node(int(start)) != int(start)) continue;
    order[start] = low[start] = counter++;
    stack.push_back({int(start), -1, 0});
    while (!stack.empty()) {
      Frame& f = stack.back();
      const size_t v = size_t(f.node);
      const std::span<const int> ends = graph.EndsAt(f.node);
      if (f.next < ends.size()) {
        const int e = ends[f.next++];
        if (f.via >= 0 && e / 2 == f.via / 2) continue;  // back along the piece that came here
        const size_t w = size_t(graph.Node(e ^ 1));
        if (order[w] < 0) {
          order[w] = low[w] = counter++;
          stack.push_back({int(w), e ^ 1, 0});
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
  const PieceGraph graph(pieces, skipped, [progress] { return !progress || progress->Continue(0); });
  if (graph.Stopped() || (progress && !progress->Continue(0))) return false;
  std::vector<char> loose(pieces.size(), 0);
  MarkPiecesOnNoRing(graph, loose);
  if (progress && !progress->Continue(0)) return false;

  // The pieces that may close rings first, then those on no ring, which
  // only make open chains.
  for (const bool looseOnes : {false, true}) {
    pass = looseOnes ? 1 : 0;
    std::vector<char> used(pieces.size(), 0);
    for (size_t p = 0; p < pieces.size(); ++p) used[p] = skipped[p] || (loose[p] != 0) != looseOnes;
    if (progress && !progress->Continue(pass / 2.0)) return false;
    // The ends at each node still unused, in their order: a node where
    // thousands of ends meet is looked through only for those left.
    std::vector<int> ends = graph.AllEnds();
    std::vector<int> left(2 * pieces.size(), 0);
    for (size_t v = 0; v < left.size(); ++v) left[v] = int(graph.EndsAt(int(v)).size());
    // The unused piece at `node` whose end lies nearest `point` (the first
    // of equally near ones), by that end; -1 when none.
    const auto nextAt = [&](int node, QPointF point) {
      int best = -1;
      double bestDistance = 0;
      const int first = graph.FirstEnd(node);
      int kept = first;
      for (int k = first; k < first + left[size_t(node)]; ++k) {
        const int e = ends[size_t(k)];
        if (used[size_t(e / 2)]) continue;
        ends[size_t(kept++)] = e;
        const double d = Distance2(point, graph.End(e));
        if (best < 0 || d < bestDistance) {
          best = e;
          bestDistance = d;
        }
      }
      left[size_t(node)] = kept - first;
      return best;
    };
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (used[p]) continue;
      used[p] = 1;
      // The chain: `backward` holds the points before the first piece, nearest
      // first; `forward` the first piece and what follows it. A piece that is
      // a ring of its own is closed at once.
      std::vector<QPointF> forward(pieces[p].begin(), pieces[p].end());
      std::vector<QPointF> backward;
      const bool own = graph.Closed(p);
      int startNode = own ? -1 : graph.Node(int(2 * p)), endNode = own ? -1 : graph.Node(int(2 * p + 1));
      auto closes = [&] { return own || (forward.size() + backward.size() >= 3 && endNode == startNode); };
      bool closed = closes();
      while (!closed) {
        if (!poll(p)) return false;
        const int e = nextAt(endNode, forward.back());
        if (e < 0) break;
        used[size_t(e / 2)] = 1;
        const CadPath& q = pieces[size_t(e / 2)];
        if (e % 2 == 0)
          forward.insert(forward.end(), q.begin() + 1, q.end());
        else
          forward.insert(forward.end(), q.rbegin() + 1, q.rend());
        endNode = graph.Node(e ^ 1);
        closed = closes();
      }
      while (!closed) {
        if (!poll(p)) return false;
        const int e = nextAt(startNode, backward.empty() ? forward.front() : backward.back());
        if (e < 0) break;
        used[size_t(e / 2)] = 1;
        const CadPath& q = pieces[size_t(e / 2)];
        if (e % 2 == 0)
          backward.insert(backward.end(), q.begin() + 1, q.end());
        else
          backward.insert(backward.end(), q.rbegin() + 1, q.rend());
        startNode = graph.Node(e ^ 1);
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
  RoomRing room = RingForStorage(sorted.outline);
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
