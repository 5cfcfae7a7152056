#include "construct/drawing/pointlabels.h"

#include "geometry/multifactory.h"

namespace vls::drawing {

int TotalPointCount(const DoubleRows& contours) {
  size_t n = 0;
  for (const auto& row : contours) n += row.size();
  return static_cast<int>(n);
}

std::optional<RunningPoint> FindRunningPoint(const DoubleRows& contours, int number) {
  if (number < 0) return std::nullopt;
  size_t first = 0;
  for (size_t c = 0; c < contours.size(); ++c) {
    const size_t size = contours[c].size();
    if (static_cast<size_t>(number) < first + size)
      return RunningPoint{static_cast<int>(c), static_cast<int>(static_cast<size_t>(number) - first)};
    first += size;
  }
  return std::nullopt;
}

std::optional<int> NextRunningPoint(const DoubleRows& contours, int number) {
  const auto p = FindRunningPoint(contours, number);
  if (!p) return std::nullopt;
  const int size = static_cast<int>(contours[static_cast<size_t>(p->contour)].size());
  return p->index + 1 < size ? number + 1 : number - p->index;
}

QString PointLabel(int number, bool numberLabels) {
  if (number < 0) return QString();
  return numberLabels ? QString::number(number + 1) : CMultiFactory::PointName(number);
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
  for (int i = 0; i < total; ++i) names.append(*SideName(contours, i, numberLabels));
  return names;
}

}  // namespace vls::drawing
