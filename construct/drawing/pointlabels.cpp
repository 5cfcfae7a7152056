/*
 * Converts between running point numbers and positions in contours, and builds point and side
 * labels from them. Side names rest on the successor lookup, which wraps inside a contour, so no
 * side joins two contours.
 */
#include "construct/drawing/pointlabels.h"

#include "construct/outline.h"
#include "geometry/multifactory.h"

namespace vls::drawing {

int TotalPointCount(const DoubleRows& contours) {
  size_t n = 0;
  for (const auto& row : contours) n += row.size();
  return static_cast<int>(n);
}

std::optional<RunningPoint> FindRunningPoint(const DoubleRows& contours, int number) {
  RunningPoint p;
  if (!vls::construct::FindRunningPoint(contours, number, p.contour, p.index)) return std::nullopt;
  return p;
}

std::optional<int> NextRunningPoint(const DoubleRows& contours, int number) {
  const auto p = FindRunningPoint(contours, number);
  if (!p) return std::nullopt;
  const int size = static_cast<int>(contours[static_cast<size_t>(p->contour)].size());
  // Subtracting the index gives the contour's first number. With contours of 4 and 3 points,
  // number 3 goes to 3 - 3 = 0 and number 6, at index 2, to 6 - 2 = 4. A contour of one point is
  // its own successor.
  return p->index + 1 < size ? number + 1 : number - p->index;
}

QString PointLabel(int number, bool numberLabels) {
  // Numbers are shown for every index as it stands (-1 gives "0"); only the
  // letters have nothing for a negative index.
  if (numberLabels) return QString::number(number + 1);
  return CMultiFactory::PointName(number);
}

std::optional<QString> SideName(const DoubleRows& contours, int number, bool numberLabels) {
  const auto next = NextRunningPoint(contours, number);
  if (!next) return std::nullopt;
  return PointLabel(number, numberLabels) + PointLabel(*next, numberLabels);
}

QStringList PointNames(const DoubleRows& contours, bool numberLabels) {
  QStringList names;
  const int total = TotalPointCount(contours);
  for (int i = 0; i < total; ++i) names.append(PointLabel(i, numberLabels));
  return names;
}

QStringList SideNames(const DoubleRows& contours, bool numberLabels) {
  QStringList names;
  const int total = TotalPointCount(contours);
  // The optional is read unchecked because i stays below the total, so every number has a point.
  for (int i = 0; i < total; ++i) names.append(*SideName(contours, i, numberLabels));
  return names;
}

}  // namespace vls::drawing
