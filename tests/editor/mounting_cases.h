#pragma once
// What the mounting tests share: an element as a test writes it, and the
// light-group layouts with their expected positions, for every test of
// something that lays out lights (the plan, the element overlay, the sheet).

#include "mounting/mountelements.h"

#include <QPointF>
#include <QString>

#include <utility>
#include <vector>

namespace vls::test {

// An element of `kind` with `values`: absolute (mode 1) unless told, number 0 unless told.
inline vls::mounting::MountElement MountElementOf(int kind, std::vector<double> values, int mode = 1, int corner = 0,
                                                  int t2 = 0, int number = 0) {
  vls::mounting::MountElement e;
  e.number = number;
  e.kind = kind;
  e.mode = mode;
  e.corner = corner;
  e.t2 = t2;
  e.values = std::move(values);
  return e;
}

struct LightLayoutCase {
  const char* what;
  QString record;  // an absolute light record at (0, 0)
  std::vector<QPointF> lights;
};

inline std::vector<LightLayoutCase> LightLayoutCases() {
  return {
      {"row of 3", "Form1(20,0,1,0,0,0,4,3,200,0,0);", {{0, 0}, {100, 0}, {200, 0}}},
      {"circle of 4", "Form1(20,0,1,0,0,0,4,4,0,0,50);", {{0, 0}, {-50, 50}, {-100, 0}, {-50, -50}}},
      {"arc rho 100", "Form1(20,0,1,0,0,0,4,3,200,0,100);", {{0, 0}, {100, 100}, {200, 0}}},
      {"arc rho -100", "Form1(20,0,1,0,0,0,4,3,200,0,-100);", {{0, 0}, {100, -100}, {200, 0}}},
      {"short arc rho 200", "Form1(20,0,1,0,0,0,4,3,200,0,200);", {{0, 0}, {100, 26.795}, {200, 0}}},
      {"long arc rho -200", "Form1(20,0,1,0,0,0,4,3,200,0,-200);", {{0, 0}, {100, -373.205}, {200, 0}}},
      {"arc shorter than the chord", "Form1(20,0,1,0,0,0,4,3,200,0,90);", {{0, 0}}},
      {"count 2.9 is two", "Form1(20,0,1,0,0,0,4,2.9,200,0,0);", {{0, 0}, {200, 0}}},
      {"count 1 is one light", "Form1(20,0,1,0,0,0,4,1,200,0,0);", {{0, 0}}},
      {"three values: one light", "Form1(20,0,1,0,0,0,4);", {{0, 0}}},
  };
}

}  // namespace vls::test
