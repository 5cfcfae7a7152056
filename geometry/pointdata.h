#pragma once
// One named point of a shape, on its own so that the plane routines that walk
// rings of points need nothing of the shapes themselves.

#include <QString>

#include <cmath>

// One point of a shape.
struct pointdata {
  QString name;   // vertex letter with an optional number (A, B1); may be empty
  double x = 0;   // cm
  double y = 0;   // cm
  int ref1 = -1;  // references other subsystems keep with the point (-1: none);
  int ref2 = -1;  // the geometry model only preserves them
};

namespace vls::geo {
// Points of a multi-part drawing this near (cm) are one point: a part drops a
// point this near its last or first one, and parts meet at a corner they
// share however their shapes computed it (an arc's end lies a rounding away
// from the vertex it was drawn from).
inline constexpr double JoinTolerance = 1.0;
inline bool SamePoint(const pointdata& a, const pointdata& b) {
  return std::hypot(a.x - b.x, a.y - b.y) <= JoinTolerance;
}
}  // namespace vls::geo
