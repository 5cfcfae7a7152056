#pragma once
// Smooth curve of a multi-texture drawing: a fixed number of curve points
// (CShape::Points) sampled on two cubic splines x(t), y(t) over the
// chord-length parameter of the control points.

#include "geometry/shape.h"
#include "geometry/spline.h"

class CSplineShape : public CShape {
 public:
  CSplineShape();  // 20 curve points at (0, 0), no control points

  cubic_spline SplineX;
  cubic_spline SplineY;
  bool Built = false;
  QList<pointdata> Controls;  // only x and y are used
  int SelectedControl = 0;    // control point found by the last HitBasePoint

  void AddControlPoint(double x, double y);
  // Recomputes the splines and the curve points; Built false (curve points
  // unchanged) with no curve points, fewer than two control points or all
  // control points equal. Repeated consecutive control points are skipped.
  void Rebuild();
  void Draw(vls::Canvas& canvas, int x0, int y0, double scale) override;
  void DrawMarkers(vls::Canvas& canvas, int x0, int y0, double scale) override;
  // The control points and the sampled curve, as an editor shows its spline.
  void DrawCurve(vls::Canvas& canvas, int x0, int y0, double scale);
  // Moves the control points into the record frame (they stay there) and
  // writes "Form<Number>(4,count,x,y,...);".
  QString FormText(double dx, double dy, double angle) override;
  // Moves the control points back and rebuilds.
  void Rotate(double dx, double dy, double angle) override;
  bool HitBasePoint(double x, double y, double tolerance) override;
  int HitPointHalf(double x, double y, double tolerance) override;
  int HitPointIndex(double x, double y, double tolerance) override;

 private:
  void drawSampledCurve(vls::Canvas& canvas, int x0, int y0, double scale) const;
};
