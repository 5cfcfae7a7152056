/*
 * Turns a contour into a standard position and tidies a set of contours after one record has been
 * applied to them. The tidying pass drops points that start too short a side, applies the record's
 * edit by running number, filters again and then removes contours with too few points left.
 * Contours are parallel rows of x and y, closed implicitly from the last point to the first.
 * Running numbers count points through the rows in order, so they hold only until a filter or
 * removal changes a row.
 */
#include "construct/outline.h"

#include "construct/elementkind.h"
#include "geometry/shape.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::construct {

// Turns the contour about point 0 until its first side runs along +y. A turned contour also has
// point 0 at the origin; one needing no turn keeps its place. For a first side from (0, 0) to (1,
// 0), r is -pi/2, so c is 0, s is -1 and point 1 lands on (0, 1).
void StandardPosition(std::vector<double>& x, std::vector<double>& y, bool mirrorToClockwise) {
  const size_t n = std::min(x.size(), y.size());
  if (n >= 2 && (x[1] != x[0] || y[1] != y[0])) {
    // minus the bearing of the first side, measured from +y towards +x
    const double r = -std::atan2(x[1] - x[0], y[1] - y[0]);
    if (r != 0.0) {
      // Copied first, because the loop overwrites point 0 in its first step.
      const double x0 = x[0], y0 = y[0];
      const double c = std::cos(r), s = std::sin(r);
      for (size_t i = 0; i < n; ++i) {
        const double px = x[i] - x0, py = y[i] - y0;
        x[i] = px * c + py * s;
        y[i] = py * c - px * s;
      }
    }
  }
  if (!mirrorToClockwise) return;
  double twiceArea = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 == n ? 0 : i + 1;
    twiceArea += x[i] * y[j] - x[j] * y[i];
  }
  // A positive area means counterclockwise with y up. Mirroring about the vertical line through
  // point 0 reverses that; points 0 and 1 already lie on this line, so the loop starts at 2.
  if (twiceArea > 0)
    for (size_t i = 2; i < n; ++i) x[i] = 2.0 * x[0] - x[i];
}

// Subtracts row sizes until the number falls inside a row: with rows of 4 and 3 points, number 5
// gives contour 1, index 1. On failure, contour and index stay unchanged.
bool FindRunningPoint(const std::vector<std::vector<double>>& rows, long long number, int& contour, int& index) {
  if (number < 0) return false;
  for (size_t r = 0; r < rows.size(); ++r) {
    const long long size = static_cast<long long>(rows[r].size());
    if (number < size) {
      contour = static_cast<int>(r);
      index = static_cast<int>(number);
      return true;
    }
    number -= size;
  }
  return false;
}

namespace {

// The shortest side a contour keeps, cm: a corner 1 cm or less from the next
// one is no corner of a room; a cut-out given point by point keeps the sides
// its curve is drawn with, down to the tenth of a millimetre its record
// writes.
constexpr double kShortestSide = 1.0;
constexpr double kShortestPointListSide = 0.01;

bool StartsLongSide(const std::vector<double>& x, const std::vector<double>& y, size_t i, bool roundLengths,
                    double shortest) {
  // A point that is not finite never survives the filter.
  if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
  const size_t j = i + 1 == x.size() ? 0 : i + 1;
  const double dx = x[j] - x[i], dy = y[j] - y[i];
  const double length = std::sqrt(dx * dx + dy * dy);
  // The comparison is strict, so a side of exactly the shortest length fails. A contour of one
  // point measures the distance to itself, 0, and loses it.
  return (roundLengths ? vls::RoundHalfEven(length, 4) : length) > shortest;
}

/// The rows of the points that start a side longer than 1 cm (rows may become
/// empty); in the rows marked in `pointListRows`, longer than a tenth of a
/// millimetre.
void KeepLongSides(const std::vector<std::vector<double>>& x, const std::vector<std::vector<double>>& y,
                   std::vector<std::vector<double>>& ox, std::vector<std::vector<double>>& oy, int skipRow,
                   bool roundLengths, const std::vector<char>* pointListRows) {
  ox.clear();
  oy.clear();
  for (size_t c = 0; c < x.size(); ++c) {
    if (static_cast<int>(c) == skipRow) continue;
    const bool pointList = pointListRows && c < pointListRows->size() && (*pointListRows)[c];
    const double shortest = pointList ? kShortestPointListSide : kShortestSide;
    std::vector<double> rx, ry;
    for (size_t i = 0; i < x[c].size(); ++i) {
      // Sides are measured between the input points, not the kept ones, so a run of short steps
      // loses every point that starts one, however long the run is in total.
      if (!StartsLongSide(x[c], y[c], i, roundLengths, shortest)) continue;
      rx.push_back(x[c][i]);
      ry.push_back(y[c][i]);
    }
    // Empty rows are stored too, so row numbers change only behind skipRow.
    ox.push_back(std::move(rx));
    oy.push_back(std::move(ry));
  }
}

// The meaning of t4 depends on the kind: a running point number, or a contour index for a contour
// shift. Numbers that match nothing leave the points alone.
void ApplyPointEdits(int kind, int t4, int valueCount, double v0, double v1, std::vector<std::vector<double>>& tx,
                     std::vector<std::vector<double>>& ty) {
  // With fewer than two values both count as 0, so shifts and rotations have no effect.
  if (valueCount <= 1) v0 = v1 = 0.0;
  int row = 0, index = 0;
  switch (kind) {
    case KindPointShift:
      if (FindRunningPoint(tx, t4, row, index)) {
        tx[row][index] += v0;
        ty[row][index] += v1;
      }
      break;
    case KindSideShift:
      if (FindRunningPoint(tx, t4, row, index)) {
        const size_t next = index + 1 == static_cast<int>(tx[row].size()) ? 0 : index + 1;
        tx[row][index] += v0;
        ty[row][index] += v1;
        // In a contour of one point the next point is the point itself, which must not move twice.
        if (next != static_cast<size_t>(index)) {
          tx[row][next] += v0;
          ty[row][next] += v1;
        }
      }
      break;
    case KindContourShift:
      if (t4 >= 0 && t4 < static_cast<int>(tx.size()))
        for (size_t i = 0; i < tx[t4].size(); ++i) {
          tx[t4][i] += v0;
          ty[t4][i] += v1;
        }
      break;
    case KindContourRotation: {
      // The centre is copied out because it may belong to the contour being turned; without a
      // matching point it is the origin. v0 selects the contour and v1 is the angle in degrees,
      // counterclockwise: 90 takes (10, 0) about the origin to (0, 10).
      double cx = 0.0, cy = 0.0;
      if (FindRunningPoint(tx, t4, row, index)) {
        cx = tx[row][index];
        cy = ty[row][index];
      }
      const int k = vls::geo::TruncToInt(v0);
      if (k < 0 || k >= static_cast<int>(tx.size())) break;
      const double w = v1 * std::numbers::pi / 180.0;
      const double c = std::cos(w), s = std::sin(w);
      for (size_t i = 0; i < tx[k].size(); ++i) {
        const double px = tx[k][i] - cx, py = ty[k][i] - cy;
        tx[k][i] = cx + px * c - py * s;
        ty[k][i] = cy + px * s + py * c;
      }
      break;
    }
    case KindRemovedCorner: {
      int s = 0;
      for (size_t c = 0; c < tx.size(); ++c) {
        std::vector<double> rx, ry;
        // s advances for the skipped point as well, so later points keep their original numbers
        // and just one can match.
        for (size_t i = 0; i < tx[c].size(); ++i, ++s) {
          if (s == t4) continue;
          rx.push_back(tx[c][i]);
          ry.push_back(ty[c][i]);
        }
        tx[c] = std::move(rx);
        ty[c] = std::move(ry);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool AllFinite(const std::vector<std::vector<double>>& rows) {
  return std::all_of(rows.begin(), rows.end(), [](const std::vector<double>& row) { return AllFinite(row); });
}

// Returns the number of points left by the first filter, before the edit and before any contour is
// dropped.
int FinishRecordPass(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y, int kind, int t4,
                     int valueCount, double v0, double v1, int droppedContour, bool roundLengths,
                     std::vector<char>* pointListRows) {
  if (pointListRows) pointListRows->resize(x.size(), 0);
  std::vector<std::vector<double>> tx, ty;
  KeepLongSides(x, y, tx, ty, -1, roundLengths, pointListRows);
  int kept = 0;
  for (const auto& row : tx) kept += static_cast<int>(row.size());
  ApplyPointEdits(kind, t4, valueCount, v0, v1, tx, ty);
  // An edit can create new short sides, hence the second filter. The dropped contour goes only
  // now, since the running numbers of the edit still count its points.
  KeepLongSides(tx, ty, x, y, droppedContour, roundLengths, pointListRows);
  // The marks must lose the same row, but only after the filter has read them by the old row
  // numbers.
  if (pointListRows && droppedContour >= 0 && static_cast<size_t>(droppedContour) < pointListRows->size())
    pointListRows->erase(pointListRows->begin() + droppedContour);
  size_t keep = 0;
  for (size_t c = 0; c < x.size(); ++c) {
    // Two points or fewer enclose no area. The remaining rows close up in order, with their marks.
    if (x[c].size() <= 2) continue;
    if (keep != c) {
      x[keep] = std::move(x[c]);
      y[keep] = std::move(y[c]);
      if (pointListRows) (*pointListRows)[keep] = (*pointListRows)[c];
    }
    ++keep;
  }
  x.resize(keep);
  y.resize(keep);
  if (pointListRows) pointListRows->resize(keep);
  return kept;
}

}  // namespace vls::construct
