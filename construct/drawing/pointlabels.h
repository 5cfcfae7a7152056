#pragma once
// Point numbering of a drawing: the points of all contours counted from 0,
// contour 0 first, each contour in its point order. Element records, the
// choosers and the legend name points by this running number.

#include "construct/vlsconstructunit.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vls::drawing {

struct RunningPoint {
  int contour = 0;
  int index = 0;  // within the contour
};

int TotalPointCount(const DoubleRows& contours);

// The contour and index of running point `number`; nothing when no point has it.
std::optional<RunningPoint> FindRunningPoint(const DoubleRows& contours, int number);

// Running number of the point that follows `number` on its contour (the
// contour's first point after its last); nothing when no point has `number`.
std::optional<int> NextRunningPoint(const DoubleRows& contours, int number);

// Label of a point: "A".."Z", then the letter and the cycle number ("A1" for
// 26); with numberLabels the number + 1. A negative number has no letter
// label (empty text).
QString PointLabel(int number, bool numberLabels);

// Name of the side that starts at `number`: its label and the label of the
// following point of the same contour; nothing when no point has `number`.
std::optional<QString> SideName(const DoubleRows& contours, int number, bool numberLabels);

// Every point label and every side name, in running order.
QStringList PointNames(const DoubleRows& contours, bool numberLabels);
QStringList SideNames(const DoubleRows& contours, bool numberLabels);

}  // namespace vls::drawing
