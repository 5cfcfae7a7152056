#pragma once
// One named point of a shape, on its own so that the plane routines that walk
// rings of points need nothing of the shapes themselves.

#include <QString>

// One point of a shape.
struct pointdata {
  QString name;   // vertex letter with an optional number (A, B1); may be empty
  double x = 0;   // cm
  double y = 0;   // cm
  int ref1 = -1;  // references other subsystems keep with the point (-1: none);
  int ref2 = -1;  // the geometry model only preserves them
};
