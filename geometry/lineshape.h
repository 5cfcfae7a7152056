#pragma once
// A segment between two points (seam lines, dimension and auxiliary lines,
// free lines of a multi-part drawing) and one named extra point.

#include "geometry/shape.h"

class CLineShape : public CShape {
 public:
  CLineShape();
  CLineShape(double x1, double y1, double x2, double y2);

  // Transformed copy of the two points for views with a frame of their own.
  double CopyX1 = 0;
  double CopyX2 = 0;
  double CopyY1 = 0;
  double CopyY2 = 0;

  void Draw(vls::Canvas& canvas, int x0, int y0, double scale) override;
  // Moves both points into the record frame and returns an empty text.
  QString FormText(double dx, double dy, double angle) override;
  void Rotate(double dx, double dy, double angle) override;

  // The copy with its length label (2 decimals) at the midpoint.
  void DrawWithLength(vls::Canvas& canvas, int x0, int y0, double scale);
  // Dashes and gaps of 0.2·step pixels, starting with a dash; the last piece always drawn.
  void DrawDashed(vls::Canvas& canvas, int x0, int y0, double scale, double step);
  // copy = R(-a)·p + (dx, dy)
  void RotateCopy(double dx, double dy, double a);
  // copy = (sx·u, sy·v) + (dx, dy) with (u, v) = R(-a)·p
  void TransformCopy(double sx, double sy, double dx, double dy, double a);
};

class CMultiDot : public CShape {
 public:
  CMultiDot(bool visible, const QString& name, double x, double y);

  void Draw(vls::Canvas& canvas, int x0, int y0, double scale) override;
  void DrawMarkers(vls::Canvas& canvas, int x0, int y0, double scale) override;
  // "Form<Number>(1,x',y');" with 4 decimals; the point is unchanged.
  QString FormText(double dx, double dy, double angle) override;
  void Rotate(double dx, double dy, double angle) override;
  bool HitBasePoint(double x, double y, double tolerance) override;
  int HitPointHalf(double x, double y, double tolerance) override;
  int HitPointIndex(double x, double y, double tolerance) override;
};
