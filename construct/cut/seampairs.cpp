/*
 * Numbers the vertex pairs of a row list and turns a chosen position into a seam angle.
 * ChooseSeamPair resolves the position through SeamPairAt, checks that both rows point at existing
 * coordinates, then derives the angle, name and caption rows. PositionOfImportedSide goes the
 * other way, from a side number through the side's name to a position. It numbers the pairs in its
 * own loops, so their order has to stay in step with SeamPairAt and SeamPairCount.
 */
#include "construct/cut/seampairs.h"

#include "geometry/multifactory.h"

#include <cmath>
#include <numbers>

namespace vls::cut {

long long SeamPairCount(long long n) {
  if (n < 2) return 0;
  // Four rows give 4 + 3 * 2 / 2 = 7: three neighbours, the closing pair and the diagonals (0,2),
  // (0,3) and (1,3).
  return n + (n - 1) * (n - 2) / 2;
}

std::optional<SeamPair> SeamPairAt(long long n, long long position) {
  if (n < 2 || position < 0) return std::nullopt;
  if (position <= n - 2)
    return SeamPair{position, static_cast<int>(position), static_cast<int>(position + 1), PairKind::Neighbour};
  if (position == n - 1) return SeamPair{position, static_cast<int>(n - 1), 0, PairKind::Closing};
  // Diagonals: row i has n - 2 - i partners j = i + 2 .. n - 1.
  long long q = position - n;
  // Skips whole rows of diagonals until q falls inside one. With n = 5, position 8 gives q = 3;
  // row 0 uses up 3 partners, leaving q = 0 in row 1, hence the pair (1,3).
  for (long long i = 0; i + 2 < n; ++i) {
    const long long partners = n - 2 - i;
    if (q < partners) return SeamPair{position, static_cast<int>(i), static_cast<int>(i + 2 + q), PairKind::Diagonal};
    q -= partners;
  }
  return std::nullopt;
}

QString VertexLabel(int number, bool numberLabels) {
  if (number < 0) return QString();
  return numberLabels ? QString::number(number + 1) : CMultiFactory::PointName(number);
}

QString SeamPairName(const std::vector<SeamRefRow>& rows, const SeamPair& pair, bool numberLabels) {
  const auto label = [&](int row) { return VertexLabel(rows[static_cast<size_t>(row)].label, numberLabels); };
  if (pair.kind == PairKind::Closing) return VertexLabel(0, numberLabels) + label(pair.a);
  return label(pair.a) + label(pair.b);
}

namespace {

bool PointExists(const Rows& x, const Rows& y, const ContourPoint& p) {
  if (p.contour < 0 || p.point < 0) return false;
  const auto c = static_cast<size_t>(p.contour);
  return c < x.size() && c < y.size() && static_cast<size_t>(p.point) < x[c].size() &&
         static_cast<size_t>(p.point) < y[c].size();
}

}  // namespace

SeamChoice ChooseSeamPair(const std::vector<SeamRefRow>& rows, const Rows& x, const Rows& y, long long position,
                          bool perpendicular, bool numberLabels) {
  SeamChoice c;
  const auto pair = SeamPairAt(static_cast<long long>(rows.size()), position);
  if (pair) {
    const ContourPoint a = rows[static_cast<size_t>(pair->a)].at;
    const ContourPoint b = rows[static_cast<size_t>(pair->b)].at;
    if (PointExists(x, y, a) && PointExists(x, y, b)) {
      c.found = true;
      c.pair = *pair;
      c.main = a;
      c.pointA = a;
      c.pointB = b;
      c.name = SeamPairName(rows, *pair, numberLabels);
      const double xa = x[a.contour][a.point], ya = y[a.contour][a.point];
      const double xb = x[b.contour][b.point], yb = y[b.contour][b.point];
      // The x difference comes first, so the angle is measured from the y axis and turning by it
      // stands the pair upright. A = (0,0) and B = (300,0) give pi/2, and the turn in LayStrips
      // takes B to x = 0, y = 300.
      if (xa != xb || ya != yb) c.theta = std::atan2(xb - xa, yb - ya);
      if (pair->kind == PairKind::Diagonal && pair->a == 0 && !x.empty() &&
          b.point == static_cast<int>(x[0].size()) - 1)
        c.theta -= std::numbers::pi;
      switch (pair->kind) {
        case PairKind::Neighbour:
          c.captionU = pair->a;
          c.captionV = pair->b;
          break;
        case PairKind::Closing:
          c.captionU = pair->a;
          c.captionV = 0;
          break;
        case PairKind::Diagonal:
          c.captionU = pair->b;
          c.captionV = pair->a;
          break;
      }
    }
  }
  // The quarter turn lays the pair along x, so seams at constant x cross it at right angles.
  if (perpendicular) c.theta -= std::numbers::pi / 2.0;
  return c;
}

std::optional<long long> PositionOfImportedSide(const std::vector<SeamRefRow>& rows, const Rows& x, long long side,
                                                bool numberLabels) {
  // The side's name over the running numbering of all contours.
  long long first = 0;
  QString name;
  for (const auto& contour : x) {
    const auto size = static_cast<long long>(contour.size());
    if (side >= first && side < first + size) {
      // The last side of a contour ends at that contour's first vertex: with contours of 4 and 3
      // points, side 6 runs from vertex 6 to vertex 4.
      const long long next = side + 1 < first + size ? side + 1 : first;
      name = VertexLabel(static_cast<int>(side), numberLabels) + VertexLabel(static_cast<int>(next), numberLabels);
      break;
    }
    first += size;
  }
  if (name.isEmpty()) return std::nullopt;
  std::optional<long long> found;
  const long long n = static_cast<long long>(rows.size());
  const auto visit = [&](const SeamPair& pair) {
    const QString pairName = SeamPairName(rows, pair, numberLabels);
    const QString aLabel = pair.kind == PairKind::Closing
                               ? VertexLabel(0, numberLabels)
                               : VertexLabel(rows[static_cast<size_t>(pair.a)].label, numberLabels);
    // Moving the first label to the end lets "AB" match "BA" too. A later match overwrites an
    // earlier one: with four rows labelled 0 to 3 on one contour, side 3 is "DA", matched at
    // position 3 and again at 5, the pair (0,3).
    if (pairName == name || pairName.mid(aLabel.size()) + aLabel == name) found = pair.position;
  };
  // The list in its order, without searching each position from the start.
  long long position = 0;
  for (long long r = 0; r + 1 < n; ++r, ++position)
    visit({position, static_cast<int>(r), static_cast<int>(r + 1), PairKind::Neighbour});
  if (n >= 2) visit({position++, static_cast<int>(n - 1), 0, PairKind::Closing});
  for (long long i = 0; i < n; ++i)
    for (long long j = i + 2; j < n; ++j, ++position)
      visit({position, static_cast<int>(i), static_cast<int>(j), PairKind::Diagonal});
  return found;
}

}  // namespace vls::cut
