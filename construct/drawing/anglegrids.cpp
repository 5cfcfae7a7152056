/*
 * Finds the vertices where no measured diagonal ends, mirrors a vertex across the line of its
 * neighbours, and formats points and angles as grid rows. DiagonalCounts yields the counts
 * BuildAngleQuestions works from, ReadAngleQuestionText the line indexes to check there, and
 * VertexAnglesOf the radians that AnglesGridRows turns into degrees. Outlines are treated as
 * closed, so the first and last vertex are neighbours.
 */
#include "construct/drawing/anglegrids.h"

#include "construct/drawing/pointlabels.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::drawing {

std::vector<int> DiagonalCounts(const DoubleRows& measured, int n) {
  std::vector<int> counts(static_cast<size_t>(std::max(n, 0)), 0);
  for (int i = 0; i < n && i < static_cast<int>(measured.size()); ++i)
    for (int j = i + 2; j < n && j < static_cast<int>(measured[static_cast<size_t>(i)].size()); ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing side
      // A diagonal counts at both its ends: with n = 4 and just the pair (0, 2) measured, the
      // counts are 1, 0, 1, 0, which leaves vertices 1 and 3 to be asked about.
      if (measured[static_cast<size_t>(i)][static_cast<size_t>(j)] > 0) {
        ++counts[static_cast<size_t>(i)];
        ++counts[static_cast<size_t>(j)];
      }
    }
  return counts;
}

std::vector<int> ReadAngleQuestionText(const QString& text) {
  std::vector<int> items;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u',') {
      items.push_back(vls::LeadingInt(QStringView(text).mid(start, i - start)));
      start = i + 1;
    }
  return items;
}

void MirrorVertex(std::vector<double>& x, std::vector<double>& y, int k) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  if (k < 0 || k >= n || n < 3) return;
  const auto p = static_cast<size_t>(k == 0 ? n - 1 : k - 1);
  const auto q = static_cast<size_t>(k == n - 1 ? 0 : k + 1);
  const auto kk = static_cast<size_t>(k);
  if ((x[kk] == x[p] && y[kk] == y[p]) || (x[q] == x[p] && y[q] == y[p])) return;
  const double a1 = std::atan2(x[kk] - x[p], y[kk] - y[p]);  // bearings from the +y axis
  const double a2 = std::atan2(x[q] - x[p], y[q] - y[p]);
  // The mirrored bearing is 2 * a2 - a1, the negative of b, hence the minus before the sine below.
  // With p (0, 0), q (0, 10) and k (3, 4), a2 is 0 and k lands on (-3, 4).
  const double b = a1 - 2 * a2;
  const double r = std::hypot(x[kk] - x[p], y[kk] - y[p]);
  x[kk] = x[p] - r * std::sin(b);
  y[kk] = y[p] + r * std::cos(b);
}

AngleQuestions BuildAngleQuestions(const std::vector<int>& diagonalCounts, const std::vector<int>& checkedLines,
                                   bool numberLabels) {
  AngleQuestions q;
  for (size_t k = 0; k < diagonalCounts.size(); ++k)
    if (diagonalCounts[k] == 0) {
      q.lines.append(PointLabel(static_cast<int>(k), numberLabels));
      q.vertices.push_back(static_cast<int>(k));
    }
  q.checked.assign(q.vertices.size(), false);
  // The entries index question lines, not vertices: when vertices 1 and 3 are asked about, entry 1
  // checks the line of vertex 3. Entries out of range are ignored.
  for (int e : checkedLines)
    if (e >= 0 && e < static_cast<int>(q.checked.size())) q.checked[static_cast<size_t>(e)] = true;
  return q;
}

void ShiftToOrigin(std::vector<double>& x, std::vector<double>& y) {
  if (x.empty() || y.empty()) return;
  // The two minima may come from different vertices, so it is the corner of the bounding box that
  // moves to (0, 0).
  const double minX = *std::min_element(x.begin(), x.end());
  const double minY = *std::min_element(y.begin(), y.end());
  for (double& v : x) v -= minX;
  for (double& v : y) v -= minY;
}

std::vector<double> VertexAnglesOf(const std::vector<double>& x, const std::vector<double>& y) {
  const size_t n = std::min(x.size(), y.size());
  std::vector<double> angles(n, 0.0);
  auto direction = [&](size_t from, size_t to) {
    return x[from] == x[to] && y[from] == y[to] ? 0.0 : std::atan2(y[to] - y[from], x[to] - x[from]);
  };
  for (size_t i = 0; i < n; ++i) {
    const size_t p = i == 0 ? n - 1 : i - 1;
    const size_t q = i + 1 == n ? 0 : i + 1;
    double a = direction(i, q) - direction(i, p);
    // The difference of two directions can be negative. At (1, 1) of a clockwise unit square it is
    // -90 - 180 = -270 degrees, which becomes 90.
    if (a < 0) a += 2 * std::numbers::pi;
    angles[i] = a;
  }
  return angles;
}

QList<QStringList> PointsGridRows(const std::vector<double>& x, const std::vector<double>& y, int digits,
                                  bool numberLabels, const QString& xTitle, const QString& yTitle) {
  // The title row comes first, so vertex i stands in row i + 1.
  QList<QStringList> rows{{QString(), xTitle, yTitle}};
  for (size_t i = 0; i < x.size() && i < y.size(); ++i)
    rows.append({PointLabel(static_cast<int>(i), numberLabels), vls::FloatToSqlTextF(x[i], digits, 16),
                 vls::FloatToSqlTextF(y[i], digits, 16)});
  return rows;
}

QList<QStringList> AnglesGridRows(const std::vector<double>& angles, int digits, bool numberLabels,
                                  const QString& vertexTitle, const QString& degreesTitle) {
  QList<QStringList> rows{{vertexTitle, degreesTitle}};
  for (size_t i = 0; i < angles.size(); ++i)
    rows.append({PointLabel(static_cast<int>(i), numberLabels),
                 vls::FloatToSqlTextF(std::fabs(angles[i]) * 180.0 / std::numbers::pi, digits, 16)});
  return rows;
}

}  // namespace vls::drawing
