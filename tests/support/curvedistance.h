#pragma once
// How far a stored outline lies from the curve it was drawn as: the curve
// sampled finely here, on its own (a bulged side of a DXF polyline, an arc of
// a circle), the distance between two closed outlines both ways, and the
// area a closed outline encloses.

#include <QList>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::test {

// The side from `a` to `b` bent by `bulge` (the tangent of a quarter of its
// arc's angle, positive counter-clockwise), as `steps` chords: its points from
// a on, b left out.
inline QList<QPointF> BulgedSide(QPointF a, QPointF b, double bulge, int steps = 500) {
  QList<QPointF> out;
  if (bulge == 0) {
    out << a;
    return out;
  }
  const double angle = 4 * std::atan(bulge);  // the arc's turn, signed
  const QPointF chord = b - a;
  const double length = std::hypot(chord.x(), chord.y());
  const double radius = length / (2 * std::sin(std::abs(angle) / 2));
  // The centre lies on the chord's normal, to the left for a turn to the left.
  const QPointF middle = (a + b) / 2, normal(-chord.y() / length, chord.x() / length);
  const double toCentre = radius * std::cos(std::abs(angle) / 2) * (std::abs(angle) > std::numbers::pi ? -1 : 1);
  const QPointF centre = middle + (angle > 0 ? 1.0 : -1.0) * toCentre * normal;
  const double start = std::atan2(a.y() - centre.y(), a.x() - centre.x());
  for (int i = 0; i < steps; ++i) {
    const double t = start + angle * i / steps;
    out << centre + radius * QPointF(std::cos(t), std::sin(t));
  }
  return out;
}

// The area enclosed by the closed ring of `points` (the last joined to the
// first), whichever way round it runs.
template <class Points>
double EnclosedArea(const Points& points) {
  double sum = 0;
  const auto n = points.size();
  for (decltype(points.size()) i = 0; i < n; ++i) {
    const QPointF& a = points[i];
    const QPointF& b = points[(i + 1) % n];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(sum) / 2;
}

// A closed polyline of vertices with a bulge each, finely.
inline QList<QPointF> BulgedRing(const QList<QPointF>& vertices, const QList<double>& bulges) {
  QList<QPointF> out;
  for (qsizetype i = 0; i < vertices.size(); ++i)
    out << BulgedSide(vertices[i], vertices[(i + 1) % vertices.size()], bulges.value(i));
  return out;
}

// The arc around `centre` from angle `from` turning `sweep` radians, finely,
// both ends included.
inline QList<QPointF> ArcPoints(QPointF centre, double radius, double from, double sweep, int steps = 2000) {
  QList<QPointF> out;
  for (int i = 0; i <= steps; ++i) {
    const double t = from + sweep * i / steps;
    out << centre + radius * QPointF(std::cos(t), std::sin(t));
  }
  return out;
}

inline double DistanceToRing(QPointF q, const QList<QPointF>& ring) {
  double best = 1e300;
  for (qsizetype i = 0; i < ring.size(); ++i) {
    const QPointF a = ring[i], d = ring[(i + 1) % ring.size()] - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(q - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF foot = a + t * d;
    best = std::min(best, std::hypot(q.x() - foot.x(), q.y() - foot.y()));
  }
  return best;
}

// The largest distance of a point of either closed outline from the other;
// one of them finely sampled, it is the distance between the two.
inline double RingsApart(const QList<QPointF>& a, const QList<QPointF>& b) {
  double worst = 0;
  for (QPointF p : a) worst = std::max(worst, DistanceToRing(p, b));
  for (QPointF p : b) worst = std::max(worst, DistanceToRing(p, a));
  return worst;
}

}  // namespace vls::test
