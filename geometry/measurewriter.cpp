/*
 * Turns drawn outline points back into drawing text. A caller first picks the vertex pairs to
 * write, from the sides, a diagonal rule or the marks of a distance matrix, and MeasureRecordsText
 * then measures each pair on the points and writes the records. Inner contours take another path:
 * FrameOfSide fixes a frame from the outline and PolygonRecordText expresses the contour's points
 * in it. The functions share no state, so the steps must agree on the vertex numbering.
 */
#include "geometry/measurewriter.h"

#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::geo {

std::vector<VertexPair> OutlineSides(int n) {
  std::vector<VertexPair> sides;
  if (n < 2) return sides;
  for (int d = 0; d + 1 < n; ++d) sides.push_back({d, d + 1});
  sides.push_back({n - 1, 0});
  return sides;
}

std::vector<VertexPair> HubPassDiagonals(int n, HubSet hubSet) {
  std::vector<VertexPair> pairs;
  // With 4 vertices the hubs are 0 and 2 and the result is 0_2, 0_3, 2_0: a diagonal between two
  // hubs comes out once from each end, so the list is not free of repeats.
  if (n < 4) return pairs;
  std::vector<int> hubs = n <= 5 ? std::vector<int>{0, n / 2} : std::vector<int>{0, n / 3, n / 2};
  if (n > 5 && hubSet == HubSet::FourHubs) hubs.push_back(n - n / 3);
  for (const int e : hubs)
    for (int f = 0; f < n; ++f)
      if (f != e && f != e + 1 && f != e - 1) pairs.push_back({e, f});
  return pairs;
}

std::vector<VertexPair> FanDiagonals(int n) {
  std::vector<VertexPair> pairs;
  if (n < 4) return pairs;
  // Looking only forward from b names no pair twice: 4 vertices give 0_2, 0_3 and 1_3.
  for (int b = 0; b <= (n >= 6 ? 2 : 1); ++b)
    for (int k = b + 2; k < n; ++k) pairs.push_back({b, k});
  return pairs;
}

std::vector<VertexPair> DiagonalsAfterFirstSide(int n, const std::vector<VertexPair>& diagonals) {
  std::vector<VertexPair> sides = OutlineSides(n);
  if (sides.empty()) return diagonals;
  std::vector<VertexPair> pairs{sides.front()};
  pairs.insert(pairs.end(), diagonals.begin(), diagonals.end());
  pairs.insert(pairs.end(), sides.begin() + 1, sides.end());
  return pairs;
}

std::vector<VertexPair> MeasuredPairs(const std::vector<std::vector<double>>& distances, int n) {
  std::vector<VertexPair> pairs;
  const int size = static_cast<int>(distances.size());
  auto at = [&](int i, int j) {
    return i < size && j < static_cast<int>(distances[static_cast<size_t>(i)].size())
               ? distances[static_cast<size_t>(i)][static_cast<size_t>(j)]
               : 0.0;
  };
  for (int i = 0; i < n && i < size; ++i)
    for (int j = i + 1; j < n && j < size; ++j) {
      // A cell outside a short row reads as 0, thus unmarked. The negated comparison also treats
      // NaN as unmarked.
      if (!(at(i, j) > 0) && !(at(j, i) > 0)) continue;
      if (i == 0 && j == n - 1)
        pairs.push_back({n - 1, 0});
      else
        pairs.push_back({i, j});
    }
  return pairs;
}

QString MeasureRecordsText(const std::vector<double>& x, const std::vector<double>& y,
                           const std::vector<VertexPair>& pairs, LengthText lengths) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  QString text = QStringLiteral("Last=%1;").arg(n);
  for (const VertexPair& p : pairs) {
    if (p.from < 0 || p.to < 0 || p.from >= n || p.to >= n) continue;
    const auto a = static_cast<size_t>(p.from), b = static_cast<size_t>(p.to);
    const double length = std::hypot(x[b] - x[a], y[b] - y[a]);
    text += QStringLiteral("%1_%2=").arg(p.from).arg(p.to) +
            (lengths == LengthText::FourDecimals ? vls::FloatToSqlTextF(length, 4)
                                                 : vls::FloatToSqlText(vls::RoundHalfEven(length, 2))) +
            u';';
  }
  return text;
}

PolygonFrame FrameOfSide(const std::vector<double>& x, const std::vector<double>& y, bool mirrored) {
  PolygonFrame f;
  if (x.size() < 2 || y.size() < 2) return f;
  f.ax = x[0];
  f.ay = y[0];
  f.angle = std::atan2(y[1] - y[0], x[1] - x[0]);
  f.mirrored = mirrored;
  return f;
}

QString PolygonRecordText(int elementNumber, const PolygonFrame& frame, const std::vector<double>& x,
                          const std::vector<double>& y) {
  const int m = static_cast<int>(std::min(x.size(), y.size()));
  const double c = std::cos(frame.angle), s = std::sin(frame.angle);
  QString text = QStringLiteral("Form%1(15,2,%2,0,%2,").arg(elementNumber).arg(m);
  for (int i = 0; i < m; ++i) {
    const double dx = x[static_cast<size_t>(i)] - frame.ax, dy = y[static_cast<size_t>(i)] - frame.ay;
    const double u = dx * c + dy * s;
    // With A at the origin and AB along the x axis, the point (100, -50) lies right of AB and
    // gives u = 100, v = 50. The record puts v first: "50.00,100.00".
    double v = dx * s - dy * c;
    if (frame.mirrored) v = -v;
    if (i > 0) text += u',';
    text += vls::FloatToSqlTextF(v, 2) + u',' + vls::FloatToSqlTextF(u, 2);
  }
  text += QStringLiteral(");");
  return text;
}

bool CounterClockwise(const std::vector<double>& x, const std::vector<double>& y) {
  const size_t n = std::min(x.size(), y.size());
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 == n ? 0 : i + 1;
    // The sum is twice the signed area; halving is left out because only the sign matters. Fewer
    // than three points sum to 0 and give false.
    area += x[i] * y[j] - x[j] * y[i];
  }
  return area > 0;
}

}  // namespace vls::geo
