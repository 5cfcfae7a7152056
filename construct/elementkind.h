#pragma once
// Kinds of the element records of a drawing text ("Form" records): the value
// of their first token. One list for the construction engine, the drawing
// build, the legend and the views.

namespace vls::construct {

enum ElementKind : int {
  KindTriangle = 0,
  KindRectangle = 1,
  KindParallelogram = 2,
  KindTrapezium = 3,
  KindSegment = 4,  // an arc over a side
  KindCutCorner = 5,
  KindCircle = 6,
  KindPolygon = 7,  // a polygon solved from its measured sides and diagonals
  KindEllipse = 8,
  KindRhombus = 9,
  KindRemovedCorner = 10,
  KindLevelTransition = 11,  // a level transition between two corners
  KindPointShift = 12,
  KindContourShift = 13,
  KindContourRotation = 14,
  KindPointPolygon = 15,  // a cut-out given point by point
  KindPicture = 16,       // an art-print picture element
  KindRoundedCorner = 17,
  KindSideShift = 18,
  KindContourTransition = 19,  // a level transition round the whole contour
  KindSidePoint = 50,
  KindJoiningCut = 51,  // a slit joining a cut-out to the contour
  KindSideSpline = 52,  // a spline on a side
  KindApplyPicture = 54,
  KindDimension = 55,  // a ruler line of the shapes view
  KindWallShift = 56,  // a wall shift (also the construction view's measuring line)
  KindCornerSlit = 57,
};

// Placement token of the figure kinds.
enum Placement : int { PlacementOutward = 0, PlacementInward = 1, PlacementCutOut = 2 };

}  // namespace vls::construct
