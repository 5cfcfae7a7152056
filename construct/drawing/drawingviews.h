#pragma once
// Geometry of the views after a build: turning the drawing by the order's
// angle, fitting a view to a box of points, and the ruler lines kept in the
// multi-part containers.

#include "construct/drawing/drawingstate.h"

#include <QString>
#include <QStringList>

class RecordParser;

namespace vls::drawing {

// Turns every point (x, y) of the rows by a clockwise turn of `angle`:
// x' = x cos a + y sin a, y' = y cos a - x sin a.
void TurnPoints(std::vector<double>& x, std::vector<double>& y, double angle);
void TurnRows(DoubleRows& x, DoubleRows& y, double angle);

// Smallest and largest x and y of the points of the rows; an empty box
// (min > max) when there is no point.
struct Box {
  double minX = 1000000.0, minY = 1000000.0;
  double maxX = -1000000.0, maxY = -1000000.0;
  bool empty() const { return minX > maxX; }
  void add(double x, double y);
};
Box BoxOfRows(const DoubleRows& x, const DoubleRows& y);
Box BoxOfPoints(const std::vector<double>& x, const std::vector<double>& y);

// Moves every point of the rows by (-dx, -dy).
void ShiftRows(DoubleRows& x, DoubleRows& y, double dx, double dy);

// Fits a view to a box of points on a picture of the given size: the scale is
// (the smaller side less 100 pixels) / the larger extent, at least 1; a box
// without extent keeps the scale 1 and, when empty, shows 100 cm.
void FitView(PaintView& view, const Box& box, int pictureWidth, int pictureHeight);

// Ruler lines of the records of `text` with kind `kind` and at least four
// values, added to `rulers`: from (value 0, value 1) to (value 2, value 3).
// Records of kind 55 with eight values are tied at both ends to contour
// points (values 4 to 7: contour and point of each end); tied ends follow
// their points when both exist. firstRecord: the first record looked at.
void AddRulerLines(CMultiFactory& rulers, const QStringList& records, qsizetype firstRecord, int kind,
                   RecordParser& parser, const DoubleRows& contourX, const DoubleRows& contourY);

}  // namespace vls::drawing
