#pragma once
// The figure stage of the drawing build: the set-up of the contours from the
// solved outline, and the count of cut-out contours the element records ask for.

#include "construct/vlsconstructunit.h"

#include <QStringList>

namespace vls::drawing {

struct DrawingState;

// Element records of the list (from its second entry on), and how many of
// them are placed as cut-outs (their third token reads 2).
struct ElementRecordCounts {
  int elements = 0;
  int cutOuts = 0;
};
ElementRecordCounts CountElementRecords(const QStringList& records);

// Contour 0 becomes the outline, every element line set is emptied, and for a
// curved outline (five or more vertices) its perimeter becomes the curve
// length and its vertices lose their point numbers.
void SetUpFigureStage(DrawingState& state, bool curvedOutline);

// The number of contour rows that hold at least one point.
int NonEmptyContourCount(const DoubleRows& contourX);

}  // namespace vls::drawing
