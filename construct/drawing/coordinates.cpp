/*
 * Stores and reads vertex coordinates as text, lays out a triangle from its three sides, and
 * nudges an existing layout until its distances fit the measured ones better. The error functions
 * and RefineLayout all work on the pairs MeasuredPairs collects, comparing laid-out with measured
 * distances. RefineLayout changes the coordinates in place, one vertex at a time, and reports the
 * largest squared percentage error before and after.
 */
#include "construct/drawing/coordinates.h"

#include "construct/drawing/progress.h"
#include "construct/textnumbers.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::drawing {

namespace {

struct MeasuredPair {
  int i = 0;
  int j = 0;
  double d = 0;
};

// Measured pairs i < j in row order.
std::vector<MeasuredPair> MeasuredPairs(const DoubleRows& measured, int n) {
  // A figure that is not above 0 counts as not measured. This also keeps the later divisions by d
  // away from zero.
  std::vector<MeasuredPair> pairs;
  for (int i = 0; i < n && i < static_cast<int>(measured.size()); ++i) {
    const auto& row = measured[static_cast<size_t>(i)];
    for (int j = i + 1; j < n && j < static_cast<int>(row.size()); ++j)
      if (row[static_cast<size_t>(j)] > 0) pairs.push_back({i, j, row[static_cast<size_t>(j)]});
  }
  return pairs;
}

double Distance(const std::vector<double>& x, const std::vector<double>& y, int i, int j) {
  return std::hypot(x[static_cast<size_t>(i)] - x[static_cast<size_t>(j)],
                    y[static_cast<size_t>(i)] - y[static_cast<size_t>(j)]);
}

double PercentError(const MeasuredPair& p, const std::vector<double>& x, const std::vector<double>& y) {
  return std::fabs(Distance(x, y, p.i, p.j) - p.d) * 100.0 / p.d;
}

}  // namespace

QString CoordinateText(const std::vector<double>& x, const std::vector<double>& y) {
  QString text;
  for (size_t i = 0; i < x.size() && i < y.size(); ++i)
    text += vls::FloatToSqlTextF(x[i], 4) + u';' + vls::FloatToSqlTextF(y[i], 4) + u';';
  return text;
}

bool ReadCoordinateText(const QString& text, int n, std::vector<double>& x, std::vector<double>& y,
                        std::vector<bool>& placed) {
  n = std::max(n, 0);
  x.assign(static_cast<size_t>(n), 0.0);
  y.assign(static_cast<size_t>(n), 0.0);
  placed.assign(static_cast<size_t>(n), false);
  int k = 0;
  bool isX = true;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size() && k < n; ++i) {
    // A field counts once its semicolon is reached, so for n = 2 the text "0;0;0;300" is one field
    // short and is refused. Text after the n-th point is not looked at.
    if (text[i] != u';') continue;
    QString field = text.mid(start, i - start);
    start = i + 1;
    field.replace(u',', u'.');
    const double v = vls::construct::ReadReal(field);
    const auto kk = static_cast<size_t>(k);
    if (isX) {
      x[kk] = v;
      y[kk] = 0.0;
    } else {
      y[kk] = v;
      // A vertex is placed when its y arrives; an x alone does not complete it.
      placed[kk] = true;
      ++k;
    }
    isX = !isX;
  }
  if (k == n) return true;
  // Coordinates read so far stay in x and y, but no vertex is reported as placed.
  std::fill(placed.begin(), placed.end(), false);
  return false;
}

TriangleLayout PlaceTriangle(const DoubleRows& measured, std::vector<double>& x, std::vector<double>& y,
                             std::vector<bool>& placed) {
  x.assign(3, 0.0);
  y.assign(3, 0.0);
  placed.assign(3, false);
  auto d = [&](int i, int j) {
    const auto si = static_cast<size_t>(i), sj = static_cast<size_t>(j);
    // A missing row or column reads as 0, the same as an unmeasured side.
    return si < measured.size() && sj < measured[si].size() ? measured[si][sj] : 0.0;
  };
  placed[0] = true;
  const double a = d(0, 1), b = d(1, 2), c = d(0, 2);
  if (!(a > 0)) return TriangleLayout::Incomplete;
  // Side 0-1 runs up the y axis from the origin. If another side is missing, these two vertices
  // stay placed.
  y[1] = a;
  placed[1] = true;
  if (!(b > 0) || !(c > 0)) return TriangleLayout::Incomplete;
  // Law of cosines for the angle at vertex 1. Sides a = 3, b = 4, c = 5 give 0, a right angle, and
  // put vertex 2 at (4, 3), which is 5 from the origin.
  const double cosB = (a * a + b * b - c * c) / (2 * a * b);
  // Sides so long that their squares overflow give no angle at all.
  if (!(std::fabs(cosB) <= 1)) return TriangleLayout::Contradictory;
  const double angle = std::acos(cosB);
  x[2] = x[1] + b * std::sin(angle);
  y[2] = y[1] - b * std::cos(angle);
  placed[2] = true;
  return TriangleLayout::Placed;
}

int DegeneracyCount(const std::vector<double>& x) {
  const size_t n = x.size();
  // The count starts at 1 and vertices 0 and 1 are not compared, while the last vertex is compared
  // with the first. For x = 0, 0, 100, 100 the pair 2-3 matches and the result is 2.
  int count = 1;
  for (size_t i = 1; i < n; ++i)
    if (x[i] == x[i + 1 == n ? 0 : i + 1]) ++count;
  return count;
}

double LayoutErrorRatio(const DoubleRows& measured, const std::vector<double>& x, const std::vector<double>& y) {
  double sum = 0;
  for (const auto& p : MeasuredPairs(measured, static_cast<int>(std::min(x.size(), y.size()))))
    sum += std::fabs(Distance(x, y, p.i, p.j) - p.d) / p.d;
  return sum;
}

double LargestSquaredPercentError(const DoubleRows& measured, const std::vector<double>& x,
                                  const std::vector<double>& y) {
  double largest = 0;
  for (const auto& p : MeasuredPairs(measured, static_cast<int>(std::min(x.size(), y.size())))) {
    const double e = PercentError(p, x, y);
    largest = std::max(largest, e * e);
  }
  return largest;
}

RefineOutcome RefineLayout(const DoubleRows& measured, std::vector<double>& x, std::vector<double>& y,
                           BuildProgress* progress, const QString& text) {
  RefineOutcome outcome;
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  const std::vector<MeasuredPair> pairs = MeasuredPairs(measured, n);
  if (progress) {
    progress->SetText(text);
    progress->SetPosition(0);
    progress->Show();
  }
  outcome.errorBefore = outcome.errorAfter = LargestSquaredPercentError(measured, x, y);
  // Relative errors adding up to less than 0.002 are left alone: 0.0019 gives 1 after truncation.
  // The progress display is already up here, so this exit has to close it too.
  if (n < 2 || static_cast<int>(std::trunc(LayoutErrorRatio(measured, x, y) * 1000)) < 2) {
    if (progress) progress->Close();
    return outcome;
  }
  outcome.ran = true;

  // Largest squared percentage error with vertex v moved to (vx, vy): the pairs
  // without v do not change during one pass, so their largest is kept apart.
  auto largestWith = [&](int v, double vx, double vy, double others) {
    double largest = others;
    for (const auto& p : pairs) {
      if (p.i != v && p.j != v) continue;
      const int o = p.i == v ? p.j : p.i;
      const double dist = std::hypot(vx - x[static_cast<size_t>(o)], vy - y[static_cast<size_t>(o)]);
      const double e = std::fabs(dist - p.d) * 100.0 / p.d;
      largest = std::max(largest, e * e);
    }
    return largest;
  };

  double previousOuter = 0;
  for (int pass = 0; pass < 100; ++pass) {
    outcome.outerPasses = pass + 1;
    if (progress) progress->SetPosition(pass);
    double previousBest = 100000.0;
    bool moved = true;
    for (int inner = 0; inner < 100; ++inner) {
      // The vertex of the worst pair (ties: the first pair in row order).
      int v = 1;
      double worst = 0;
      for (const auto& p : pairs) {
        const double e = PercentError(p, x, y);
        if (e > worst) {
          worst = e;
          // The lower-numbered end of the worst pair is the one that moves. The last vertex is the
          // lower end of no pair, so it is not picked here.
          v = p.i;
        }
      }
      if (v >= n) break;
      // The step follows the current length of the side to the next vertex: a side of 400 gives
      // 0.2, so one pass shifts the vertex by at most 0.4 along each axis. If both ends coincide
      // the step is 0, nothing improves and the search ends.
      const double step = 0.0005 * Distance(x, y, v, v + 1 == n ? 0 : v + 1);
      double others = 0;
      for (const auto& p : pairs) {
        if (p.i == v || p.j == v) continue;
        const double e = PercentError(p, x, y);
        others = std::max(others, e * e);
      }
      const double vx = x[static_cast<size_t>(v)], vy = y[static_cast<size_t>(v)];
      // The search starts from the error at the present position, and a candidate must be strictly
      // better to replace it. On a tie the vertex therefore stays where it is instead of drifting.
      double best = largestWith(v, vx, vy, others);
      int bestA = 2, bestB = 2;
      for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) {
          const double value = largestWith(v, vx + (a - 2) * step, vy + (b - 2) * step, others);
          if (value < best) {
            best = value;
            bestA = a;
            bestB = b;
          }
        }
      x[static_cast<size_t>(v)] = vx + (bestA - 2) * step;
      y[static_cast<size_t>(v)] = vy + (bestB - 2) * step;
      // A pass that moves nothing would repeat itself unchanged in every later
      // pass, inner and outer alike: the search has settled.
      moved = bestA != 2 || bestB != 2;
      if (!moved || best > previousBest) break;
      previousBest = best;
    }
    const double e = LargestSquaredPercentError(measured, x, y);
    // The first pass has no earlier error to compare with. Stopping on a larger error does not
    // restore the coordinates of the pass before.
    if (!moved || (pass >= 1 && e > previousOuter)) break;
    previousOuter = e;
  }
  outcome.errorAfter = LargestSquaredPercentError(measured, x, y);
  if (progress) progress->Close();
  return outcome;
}

}  // namespace vls::drawing
