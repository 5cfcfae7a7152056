#include "editor/stepconstruction.h"

#include "construct/drawing/coordinates.h"
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::editor {

namespace {

using Rows = DoubleRows;

double At(const Rows& d, int i, int j) { return d[size_t(i)][size_t(j)]; }

struct StepPoint {
  double x = 0, y = 0;
};

// The angle at the pivot of a triangle (pivot P, placed Q, new V) from its
// three lengths; nothing when the lengths make no triangle.
std::optional<double> PivotAngle(double pq, double pv, double qv) {
  const double cosA = (pq * pq + pv * pv - qv * qv) / (2 * pv * pq);
  if (!(std::abs(cosA) <= 1)) return std::nullopt;
  return std::acos(cosA);
}

// The two positions of V at distance pv from P, at bearings phi - A and
// phi + A from the bearing phi of Q seen from P (measured from +y towards +x).
std::pair<StepPoint, StepPoint> Candidates(StepPoint p, StepPoint q, double a, double pv) {
  const double phi = (p.x == q.x && p.y == q.y) ? std::numbers::pi / 2 : std::atan2(q.x - p.x, q.y - p.y);
  const StepPoint c1{p.x - std::sin(a - phi) * pv, p.y + std::cos(a - phi) * pv};
  const StepPoint c2{p.x - std::sin(-a - phi) * pv, p.y + std::cos(-a - phi) * pv};
  return {c1, c2};
}

bool Measured(const Rows& d, int i, int j) { return At(d, i, j) > 0; }

bool Usable(const Rows& d, int p, int q, int v) {
  return Measured(d, p, q) && Measured(d, p, v) && Measured(d, q, v) &&
         PivotAngle(At(d, p, q), At(d, p, v), At(d, q, v)).has_value();
}

bool AllPlaced(const std::vector<int>& placed) {
  return std::all_of(placed.begin(), placed.end(), [](int p) { return p != 0; });
}

// The forward or backward pass: from every placed pivot H and placed vertex
// I, the lowest (highest) unplaced vertex is placed when its triangle is
// measured and usable.
void ChainPass(const Rows& d, int n, bool forward, std::vector<int>& placed, std::vector<StepRecord>& path) {
  auto unplaced = [&](int h, int i) {
    if (forward) {
      for (int r = 0; r < n; ++r)
        if (!placed[size_t(r)] && r != h && r != i) return r;
    } else {
      for (int r = n - 1; r >= 0; --r)
        if (!placed[size_t(r)] && r != h && r != i) return r;
    }
    return -1;
  };
  auto tryPair = [&](int h, int i) {
    if (!placed[size_t(i)] || i == h) return;
    const int r = unplaced(h, i);
    if (r < 0 || !Usable(d, h, i, r)) return;
    placed[size_t(r)] = 1;
    path.push_back({h, i, r, 0});
  };
  if (forward) {
    for (int h = 0; h < n - 2 && !AllPlaced(placed); ++h)
      if (placed[size_t(h)])
        for (int i = 0; i < n; ++i) tryPair(h, i);
  } else {
    for (int h = n - 1; h >= 0 && !AllPlaced(placed); --h)
      if (placed[size_t(h)])
        for (int i = n - 1; i >= 0; --i) tryPair(h, i);
  }
}

// The deviation-guided pass. The deviation sum over the pairs of placed
// vertices is kept as it grows, so a candidate costs only its own pairs.
class GuidedPass {
 public:
  GuidedPass(const Rows& d, int n) : m_d(d), m_n(n), m_placed(size_t(n), 0), m_p(size_t(n)) {}

  std::optional<std::vector<StepRecord>> Run() {
    const int n = m_n;
    if (Usable(m_d, 0, 1, n - 1)) {
      const double a = *PivotAngle(At(m_d, 0, 1), At(m_d, 0, n - 1), At(m_d, 1, n - 1));
      Mark(0);
      Mark(1);
      Mark(n - 1);
      m_p[size_t(n - 1)] = {std::sin(a) * At(m_d, 0, n - 1), std::cos(a) * At(m_d, 0, n - 1)};
      m_path.push_back({0, 1, n - 1, 0});
    }
    m_p[0] = {0, 0};
    m_p[1] = {0, At(m_d, 0, 1)};
    Mark(0);
    Mark(1);
    if (n > 2 && Usable(m_d, 0, 1, 2)) {
      const double a = *PivotAngle(At(m_d, 0, 1), At(m_d, 0, 2), At(m_d, 1, 2));
      Mark(2);
      m_p[2] = Candidates(m_p[0], m_p[1], a, At(m_d, 0, 2)).second;
      m_path.push_back({0, 1, 2, 0});
    }
    for (int v = 0; v < n; ++v)
      for (int s = v + 1; s < n; ++s)
        if (m_placed[size_t(v)] && m_placed[size_t(s)]) m_sum += PairDeviation(v, s, m_p[size_t(v)]);

    // A whole round of the vertices that places nothing would repeat itself
    // to the end of the N x N turns: the plan has failed then.
    int idle = 0;
    const long long turns = static_cast<long long>(n) * n;
    int v = 1;
    for (long long turn = 0; turn < turns && m_count < n && idle < n; ++turn) {
      idle = Turn(v) ? 0 : idle + 1;
      v = (v + 1) % n;
    }
    if (m_count < n) return std::nullopt;
    return m_path;
  }

 private:
  void Mark(int v) {
    if (!m_placed[size_t(v)]) ++m_count;
    m_placed[size_t(v)] = 1;
  }

  // Deviation of the measured pairs between V at `at` and the placed
  // vertices, in percent.
  double Contribution(int v, StepPoint at) const {
    double sum = 0;
    for (int s = 0; s < m_n; ++s)
      if (s != v && m_placed[size_t(s)]) sum += PairDeviation(v, s, at);
    return sum;
  }

  // Deviation of the pair (V, S) with V at `at`; 0 for a pair not measured.
  double PairDeviation(int v, int s, StepPoint at) const {
    const double d = At(m_d, std::min(s, v), std::max(s, v));
    if (!(d > 0)) return 0;
    const StepPoint& q = m_p[size_t(s)];
    return std::abs(d - std::hypot(at.x - q.x, at.y - q.y)) * 100 / d;
  }

  // One turn of vertex V; true when it placed V.
  bool Turn(int v) {
    if (m_placed[size_t(v)]) return false;
    double best = 100000.0;
    StepPoint bestAt;
    StepRecord bestRecord;
    bool accepted = false;
    for (int h = 0; h < m_n && !accepted; ++h) {
      if (!m_placed[size_t(h)]) continue;
      for (int i = 0; i < m_n && !accepted; ++i) {
        if (!m_placed[size_t(i)] || i == h || i == v) continue;
        if (!Measured(m_d, i, v) || !Measured(m_d, h, v) || !Measured(m_d, i, h)) continue;
        const auto a = PivotAngle(At(m_d, h, i), At(m_d, h, v), At(m_d, i, v));
        if (!a) continue;
        const auto [c1, c2] = Candidates(m_p[size_t(h)], m_p[size_t(i)], *a, At(m_d, h, v));
        const double e1 = m_sum + Contribution(v, c1);
        const double e2 = m_sum + Contribution(v, c2);
        const double t1 = std::trunc(e1), t2 = std::trunc(e2);
        bool first;
        if (t1 == t2)
          first = (i < h && h < v) || (h < v && v < i);
        else
          first = t1 < t2;
        const StepPoint chosen = first ? c1 : c2;
        m_p[size_t(v)] = chosen;
        if (t2 < std::trunc(best) && (t1 == t2 || (e2 < e1 && e2 < best) || (e2 >= e1 && e1 < best))) {
          best = e2;
          bestAt = chosen;
          bestRecord = {h, i, v, first ? 1 : 0};
        }
        if (e2 < 0.01) accepted = true;
      }
    }
    if (best < 10000.0) {
      m_p[size_t(v)] = bestAt;
      m_path.push_back(bestRecord);
    }
    if (!accepted) return false;
    Mark(v);
    m_sum += Contribution(v, m_p[size_t(v)]);
    return true;
  }

  const Rows& m_d;
  int m_n;
  std::vector<int> m_placed;
  int m_count = 0;
  std::vector<StepPoint> m_p;
  std::vector<StepRecord> m_path;
  double m_sum = 0;  // deviation over the pairs of placed vertices
};

}  // namespace

std::optional<std::vector<StepRecord>> PlanStepPath(const DoubleRows& measured, int n) {
  if (n < 3 || measured.size() < size_t(n)) return std::nullopt;
  for (int i = 0; i < n; ++i)
    if (measured[size_t(i)].size() < size_t(n)) return std::nullopt;
  std::vector<int> placed(size_t(n), 0);
  std::vector<StepRecord> path;
  if (Usable(measured, 0, 1, n - 1)) {
    placed[0] = placed[1] = placed[size_t(n - 1)] = 1;
    path.push_back({0, 1, n - 1, 0});
  }
  ChainPass(measured, n, true, placed, path);
  if (AllPlaced(placed)) return path;
  ChainPass(measured, n, false, placed, path);
  if (AllPlaced(placed)) return path;
  return GuidedPass(measured, n).Run();
}

StepReplay::StepReplay(const DoubleRows& measured, int n, std::vector<StepRecord> path)
    : X(size_t(std::max(n, 0)), Unplaced),
      Y(size_t(std::max(n, 0)), Unplaced),
      m_n(std::max(n, 0)),
      m_solved(size_t(m_n), std::vector<double>(size_t(m_n), 0.0)),
      m_path(std::move(path)) {
  for (int i = 0; i < m_n && size_t(i) < measured.size(); ++i)
    for (int j = 0; j < m_n && size_t(j) < measured[size_t(i)].size(); ++j)
      m_solved[size_t(i)][size_t(j)] = m_solved[size_t(j)][size_t(i)] = measured[size_t(i)][size_t(j)];
}

void StepReplay::Start() {
  if (m_path.empty()) return;
  const StepRecord& r = m_path.front();
  X[size_t(r.a)] = 0;
  Y[size_t(r.a)] = 0;
  X[size_t(r.b)] = 0;
  Y[size_t(r.b)] = At(m_solved, r.b, r.a);
}

void StepReplay::PlaceAt(int k, bool first) {
  const StepRecord& r = m_path[size_t(k)];
  // A triangle that makes none (the plan never gives one) opens no angle.
  const double a = PivotAngle(At(m_solved, r.b, r.a), At(m_solved, r.a, r.c), At(m_solved, r.b, r.c)).value_or(0.0);
  const auto [c1, c2] =
      Candidates({X[size_t(r.a)], Y[size_t(r.a)]}, {X[size_t(r.b)], Y[size_t(r.b)]}, a, At(m_solved, r.a, r.c));
  const StepPoint& at = first ? c1 : c2;
  X[size_t(r.c)] = at.x;
  Y[size_t(r.c)] = at.y;
}

void StepReplay::Place(int k) { PlaceAt(k, m_path[size_t(k)].flag != 0); }

void StepReplay::TakeOther(int k) { PlaceAt(k, m_path[size_t(k)].flag == 0); }

QString StepReplay::CoordinateText() {
  const int n = m_n;
  if (n >= 4) {
    double s = 0;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      s += X[size_t(i)] * Y[size_t(j)] - X[size_t(j)] * Y[size_t(i)];
    }
    // Twice the signed area; a layout with no area to speak of (the noise of
    // the sines and cosines) keeps its side.
    if (s > 1e-6)
      for (int i = 2; i < n; ++i)
        if (X[size_t(i)] > Unplaced && X[0] > Unplaced) X[size_t(i)] = 2 * X[0] - X[size_t(i)];
  }
  double minX = 100000.0, minY = 100000.0;
  for (int i = 0; i < n; ++i) {
    if (X[size_t(i)] <= Unplaced) {
      X[size_t(i)] = Y[size_t(i)] = 0;
      continue;
    }
    minX = std::min(minX, X[size_t(i)]);
    minY = std::min(minY, Y[size_t(i)]);
  }
  for (int i = 0; i < n; ++i) {
    X[size_t(i)] -= minX;
    Y[size_t(i)] -= minY;
  }
  return vls::drawing::CoordinateText(X, Y);
}

void PaintSteps(vls::Canvas& canvas, const std::vector<double>& x, const std::vector<double>& y, int width, int height,
                const std::function<QString(int)>& label) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  auto placed = [&](int i) { return x[size_t(i)] > StepReplay::Unplaced; };
  double minX = 100000.0, minY = 100000.0, maxX = -100000.0, maxY = -100000.0;
  for (int i = 0; i < n; ++i) {
    if (!placed(i)) continue;
    minX = std::min(minX, x[size_t(i)]);
    maxX = std::max(maxX, x[size_t(i)]);
    minY = std::min(minY, y[size_t(i)]);
    maxY = std::max(maxY, y[size_t(i)]);
  }
  const double span = std::max(maxX - minX, maxY - minY);
  const double scale = span > 0 ? (std::min(width, height) - 100) / span : 1.0;

  canvas.Brush = {QColor(240, 240, 240), vls::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  canvas.Font.Size = 9;
  canvas.Pen = {QColor(vls::vcl::Blue), 2};
  canvas.Brush.Style = vls::BrushStyle::Clear;
  auto pixel = [&](int i) {
    return QPoint(static_cast<int>(std::trunc((x[size_t(i)] - minX) * scale)) + 50,
                  height - static_cast<int>(std::trunc((y[size_t(i)] - minY) * scale)) - 50);
  };
  auto mark = [&](int i) {
    const QPoint p = pixel(i);
    canvas.Ellipse(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
    canvas.TextOut(p.x() + 3, p.y() - 3, label(i));
  };
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    if (placed(i)) mark(i);
    if (placed(j)) mark(j);
    if (placed(i) && placed(j)) {
      canvas.MoveTo(pixel(i).x(), pixel(i).y());
      canvas.LineTo(pixel(j).x(), pixel(j).y());
    }
  }
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

}  // namespace vls::editor
