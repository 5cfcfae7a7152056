#pragma once
// A circular arc given by its start A, a point B it passes and its end C; the
// arc points (CShape::Points) are its polyline for drawing, hits and parts.

#include "geometry/shape.h"

class CArcShape : public CShape {
 public:
  // count below 4 becomes 10, above 100 becomes 100; the arc is not computed yet.
  CArcShape(int count, double xA, double yA, double xB, double yB, double xC, double yC);

  QList<pointdata> BasePoints;  // A, B, C
  int PointCount = 10;          // number of arc points, 4 to 100
  int PlacedCount = 0;          // base points placed while an editor builds the arc
  int SelectedBase = 0;         // base point picked by HitBasePoint (0 to 2)
  double CentreX = 0;
  double CentreY = 0;
  double Radius = 0;  // 0 until computed; then nothing is drawn
  double StartAngle = 0;
  double MidAngle = 0;
  double EndAngle = 0;
  double ArcLength = 0;
  double Sagitta = 0;  // height of the arc over its chord
  double Chord = 0;

  // Circle, angles, measures and arc points from the base points.
  void RebuildArcPoints();
  void Draw(vls::Canvas& canvas, int x0, int y0, double scale) override;
  void DrawMarkers(vls::Canvas& canvas, int x0, int y0, double scale) override;
  // The arc under construction in the editor.
  void DrawArc(vls::Canvas& canvas, int x0, int y0, double scale);
  // Moves the base points into the record frame (they stay there) and writes
  // "Form<Number>(3,xA,yA,xB,yB,xC,yC,count);".
  QString FormText(double dx, double dy, double angle) override;
  // Moves the base points back and rebuilds.
  void Rotate(double dx, double dy, double angle) override;
  bool HitBasePoint(double x, double y, double tolerance) override;
  int HitPointHalf(double x, double y, double tolerance) override;
  int HitPointIndex(double x, double y, double tolerance) override;

 private:
  void drawPolyline(vls::Canvas& canvas, int x0, int y0, double scale) const;
};
