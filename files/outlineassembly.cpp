#include "files/outlineassembly.h"

#include "geometry/contour.h"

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

// Chains the open pieces into rings; false when the progress stopped it.
bool JoinPieces(const std::vector<CadPath>& pieces, std::vector<std::vector<QPointF>>& rings, int& openChains,
                CadProgress* progress) {
  int steps = 0;
  auto poll = [&](size_t p) {
    if (!progress || ++steps % kJoinPollEvery != 0) return true;
    return progress->Continue(pieces.empty() ? 1.0 : double(p) / double(pieces.size()));
  };
  std::vector<char> used(pieces.size(), 0);
  for (size_t p = 0; p < pieces.size(); ++p) {
    used[p] = Usable(pieces[p]) ? 0 : 1;
    if (!poll(0)) return false;
  }
  MarkCopies(pieces, used);
  if (progress && !progress->Continue(0)) return false;
  EndGrid grid(pieces, used);
  if (progress && !progress->Continue(0)) return false;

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

// The drawing model drops every point whose side to the next is 1 cm or
// shorter (as written, to two decimals): a curve flattened finely, or a real
// step of a few millimetres, would lose all its points there. The points of
// such sides are taken out one by one, always the one whose triangle with its
// neighbours is smallest, so that the corners stay and the area changes
// least, until every side is longer or three points are left.
void KeepSidesTheModelHolds(QList<pointdata>& ring) {
  constexpr double kShortestSide = 1.05;
  const int n = int(ring.size());
  if (n <= 3) return;
  const size_t count = static_cast<size_t>(n);
  std::vector<int> prev(count), next(count), version(count, 0);
  std::vector<char> alive(count, 1);
  for (int i = 0; i < n; ++i) {
    prev[size_t(i)] = (i + n - 1) % n;
    next[size_t(i)] = (i + 1) % n;
  }
  auto side = [&](int a, int b) { return std::hypot(ring[b].x - ring[a].x, ring[b].y - ring[a].y); };
  auto shortSide = [&](int i) {
    return side(prev[size_t(i)], i) < kShortestSide || side(i, next[size_t(i)]) < kShortestSide;
  };
  auto triangle = [&](int i) {
    const pointdata &a = ring[prev[size_t(i)]], &b = ring[i], &c = ring[next[size_t(i)]];
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  };
  struct Entry {
    double area;
    int point, version;
    bool operator>(const Entry& o) const { return area != o.area ? area > o.area : point > o.point; }
  };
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
  if (left == n) return;

  // A thinned curve cuts across its bends and loses the area between them
  // and its chords; each kept point is pushed out (or in) along the bisector
  // of its sides by as much as gives that area back, half from either side.
  double ringArea2 = 0;
  for (int i = 0; i < n; ++i) {
    const pointdata &a = ring[i], &b = ring[(i + 1) % n];
    ringArea2 += a.x * b.y - b.x * a.y;
  }
  const double outward = ringArea2 < 0 ? 1.0 : -1.0;  // a clockwise ring has its inside on the right
  std::vector<int> keptIndex;
  for (int i = 0; i < n; ++i)
    if (alive[size_t(i)]) keptIndex.push_back(i);
  const size_t k = keptIndex.size();
  // The area lost along each kept side: between the points taken out of it and its chord.
  std::vector<double> lost(k, 0.0);
  for (size_t j = 0; j < k; ++j) {
    const int from = keptIndex[j], to = keptIndex[(j + 1) % k];
    double chain = 0;
    for (int i = from; i != to; i = (i + 1) % n) {
      const pointdata &a = ring[i], &b = ring[(i + 1) % n];
      chain += a.x * b.y - b.x * a.y;
    }
    chain += ring[to].x * ring[from].y - ring[from].x * ring[to].y;
    lost[j] = -outward * chain / 2;
  }
  QList<pointdata> kept;
  kept.reserve(qsizetype(k));
  for (size_t j = 0; j < k; ++j) {
    pointdata p = ring[keptIndex[j]];
    const double give = (lost[(j + k - 1) % k] + lost[j]) / 2;
    if (give != 0) {
      const pointdata &u = ring[keptIndex[(j + k - 1) % k]], &w = ring[keptIndex[(j + 1) % k]];
      const double l1 = std::hypot(p.x - u.x, p.y - u.y), l2 = std::hypot(w.x - p.x, w.y - p.y);
      if (l1 > 0 && l2 > 0) {
        // Outward normals of the two sides and their bisector.
        const double n1x = outward * -(p.y - u.y) / l1, n1y = outward * (p.x - u.x) / l1;
        const double n2x = outward * -(w.y - p.y) / l2, n2y = outward * (w.x - p.x) / l2;
        const double bx = n1x + n2x, by = n1y + n2y, bl = std::hypot(bx, by);
        const double grows = bl > 0 ? (l1 * (bx * n1x + by * n1y) + l2 * (bx * n2x + by * n2y)) / (2 * bl) : 0;
        if (grows > 0) {
          const double h = std::clamp(give / grows, -0.25 * std::min(l1, l2), 0.25 * std::min(l1, l2));
          p.x += h * bx / bl;
          p.y += h * by / bl;
        }
      }
    }
    kept.append(p);
  }
  ring = std::move(kept);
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

  shapes.contours.clear();
  for (std::vector<QPointF>& ring : rings) {
    MergeCoincident(ring);
    const double area2 = SignedArea2(ring);
    // A ring of fewer than three corners, or one folded flat, has no area.
    if (ring.size() < 3 || !(std::fabs(area2) > 2 * kSamePointCm * kSamePointCm)) continue;
    if (area2 > 0) std::reverse(ring.begin() + 1, ring.end());  // clockwise, from the same first point
    auto contour = std::make_unique<CContour>();
    contour->Points.reserve(qsizetype(ring.size()));
    for (const QPointF& p : ring) contour->AddPoint(QString(), p.x(), p.y());
    shapes.contours.push_back(std::move(contour));
  }
  if (shapes.contours.empty()) {
    result.status = AssembledOutline::Status::NoClosedContour;
    return result;
  }

  // The room is the ring of the largest area; of equal ones the first.
  double best = -1;
  for (size_t i = 0; i < shapes.contours.size(); ++i) {
    const double area = std::fabs(SignedArea2(*shapes.contours[i])) / 2;
    if (area > best) {
      best = area;
      result.mainContour = int(i);
    }
  }
  result.mainArea = best;

  // The bounds start from the first point, so that a drawing far from the
  // origin is measured as well as one near it.
  const pointdata& first = shapes.contours.front()->Points.front();
  double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
  for (const auto& c : shapes.contours)
    for (const pointdata& p : c->Points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  int k = 0;
  for (const auto& c : shapes.contours)
    for (pointdata& p : c->Points) {
      p.x -= minX;
      p.y -= minY;
      p.name = label(k++);
    }
  result.width = maxX - minX;
  result.length = maxY - minY;
  if (result.width == 0) result.width = 1;
  if (result.length == 0) result.length = 1;
  result.pointCount = k;

  const QList<pointdata>& main = shapes.contours[size_t(result.mainContour)]->Points;
  const auto [loX, hiX] =
      std::minmax_element(main.begin(), main.end(), [](const pointdata& a, const pointdata& b) { return a.x < b.x; });
  const auto [loY, hiY] =
      std::minmax_element(main.begin(), main.end(), [](const pointdata& a, const pointdata& b) { return a.y < b.y; });
  result.mainWidth = hiX->x - loX->x;
  result.mainLength = hiY->y - loY->y;
  result.status = AssembledOutline::Status::Ok;
  return result;
}

OutlineTexts BuildOutlineTexts(CadShapes& shapes, const AssembledOutline& outline) {
  OutlineTexts texts;
  if (outline.status != AssembledOutline::Status::Ok) return texts;
  for (const auto& c : shapes.contours) KeepSidesTheModelHolds(c->Points);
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
