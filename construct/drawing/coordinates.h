#pragma once
// Vertex coordinates of the measured room outline: the coordinate text stored
// with the order (column dkoord), the direct layout of a triangle, the local
// refinement of a solved layout and the test for a degenerate layout.

#include "construct/vlsconstructunit.h"

#include <QString>

#include <vector>

namespace vls::drawing {

class BuildProgress;

// "x;y;" of every vertex in order, four decimals, "." as separator.
QString CoordinateText(const std::vector<double>& x, const std::vector<double>& y);

// Reads the first n pairs of a coordinate text into x, y and placed (sized to
// n). Only fields ended by ";" count; "," is read as the decimal separator; a
// field without a number reads 0. True when every vertex got its pair; false
// leaves every placed flag clear.
bool ReadCoordinateText(const QString& text, int n, std::vector<double>& x, std::vector<double>& y,
                        std::vector<bool>& placed);

enum class TriangleLayout {
  Placed,         // every vertex placed
  Incomplete,     // a side is not measured: the vertices after it stay unplaced
  Contradictory,  // the three sides break the triangle inequality
};

// A at the origin, B on the positive y axis, C to the right of AB (clockwise).
TriangleLayout PlaceTriangle(const DoubleRows& measured, std::vector<double>& x, std::vector<double>& y,
                             std::vector<bool>& placed);

// 1 plus the number of vertices i >= 1 whose x equals the x of the next vertex
// (the last compared with vertex 0). A layout whose count equals N stands on
// one vertical line and is no drawing.
int DegeneracyCount(const std::vector<double>& x);

// Sum over the measured pairs of |layout distance - measured| / measured.
double LayoutErrorRatio(const DoubleRows& measured, const std::vector<double>& x, const std::vector<double>& y);

// The largest squared percentage deviation over the measured pairs.
double LargestSquaredPercentError(const DoubleRows& measured, const std::vector<double>& x,
                                  const std::vector<double>& y);

struct RefineOutcome {
  bool ran = false;  // the layout deviated enough to be refined
  int outerPasses = 0;
  double errorBefore = 0;  // LargestSquaredPercentError before and after
  double errorAfter = 0;
};

// Local search that moves, pass after pass, the vertex of the worst measured
// pair to the best of 5 x 5 nearby positions (steps of 0.0005 of its side),
// while the largest deviation keeps falling. Runs only when the summed error
// ratio, in thousandths, is at least 2. Shows `progress` with `text` and the
// outer pass number while it works.
RefineOutcome RefineLayout(const DoubleRows& measured, std::vector<double>& x, std::vector<double>& y,
                           BuildProgress* progress, const QString& text);

}  // namespace vls::drawing
