#pragma once
// Small shapes for the geometry tests.

#include <QString>

#include <initializer_list>

struct Pt {
  double x, y;
};

// A shape of kind S with the given points; point i is named names[i] when
// names are given (repeating), else unnamed.
template <class S>
S shapeOf(std::initializer_list<Pt> pts, const QString& names = QString()) {
  S s;
  int i = 0;
  for (const Pt& p : pts) {
    s.AddPoint(names.isEmpty() ? QString() : QString(names[i % names.size()]), p.x, p.y);
    ++i;
  }
  return s;
}
