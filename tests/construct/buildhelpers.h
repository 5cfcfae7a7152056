/*
 * Reads the engine's parallel coordinate arrays as lists of points and compares them with expected
 * contours, describing both when they differ.
 */
#pragma once
// Small helpers of the engine's tests: contours as lists of points.

#include "construct/vlsconstructunit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace construct_test {

struct Pt {
  double x, y;
};

using Contour = std::vector<Pt>;

// ContourY[c] must be at least as long as ContourX[c], whose size drives the loop.
inline Contour ContourAt(const CVLSConstruct& e, size_t c) {
  Contour out;
  for (size_t i = 0; i < e.ContourX[c].size(); ++i) out.push_back({e.ContourX[c][i], e.ContourY[c][i]});
  return out;
}

inline std::vector<Contour> Contours(const CVLSConstruct& e) {
  std::vector<Contour> out;
  for (size_t c = 0; c < e.ContourX.size(); ++c) out.push_back(ContourAt(e, c));
  return out;
}

inline std::string Describe(const Contour& c) {
  std::string s;
  for (const Pt& p : c) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return s;
}

// Points are compared in order from the first, so the same shape started at another vertex does
// not match.
inline testing::AssertionResult SameContour(const Contour& got, const Contour& want, double tol = 1e-6) {
  if (got.size() != want.size())
    return testing::AssertionFailure() << "got " << got.size() << " points: " << Describe(got) << "\nwant "
                                       << want.size() << ": " << Describe(want);
  // The negated "<=" makes a NaN coordinate fail: no comparison with NaN holds, so a plain "> tol"
  // would let it pass. The size check above keeps want[i] in range.
  for (size_t i = 0; i < got.size(); ++i)
    if (!(std::fabs(got[i].x - want[i].x) <= tol && std::fabs(got[i].y - want[i].y) <= tol))
      return testing::AssertionFailure() << "point " << i << "\ngot  " << Describe(got) << "\nwant " << Describe(want);
  return testing::AssertionSuccess();
}

inline bool AllFinite(const CVLSConstruct& e) {
  for (size_t c = 0; c < e.ContourX.size(); ++c)
    for (size_t i = 0; i < e.ContourX[c].size(); ++i)
      if (!std::isfinite(e.ContourX[c][i]) || !std::isfinite(e.ContourY[c][i])) return false;
  return true;
}

/// The coordinate text of a clockwise 400 x 300 rectangle in standard position.
inline const char* kRectangleCoords = "0;0;0;300;400;300;400;0;";

}  // namespace construct_test
