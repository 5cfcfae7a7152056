#pragma once
// Closed room outlines: CBaseContour, the plain contour of a multi-part
// drawing, and CContour, the room contour of an order's drawing, which can be
// turned about a pivot, tested for containing a point and written as the
// coordinate text, the measurement text and an element record.

#include "geometry/shape.h"

class CBaseContour : public CShape {
 public:
  CBaseContour();
  // The polygon with the current pen and brush, then every point's marker and name.
  void Draw(vls::Canvas& canvas, int x0, int y0, double scale) override;
  // Contours are written by their holders, not through this slot: empty text.
  QString FormText(double dx, double dy, double angle) override;
  void Rotate(double dx, double dy, double angle) override;
};

class CContour : public CShape {
 public:
  CContour();

  int ElementNumber = -1;  // number of the element record an element contour comes from (-1: outline)
  int Code = 15;           // element kind that the construction and the cutting set (0, 5, 15)
  int ElementCorner = 0;   // reference corner of an element contour (running point index)
  int PickCount = 0;       // clicks inside the contour in the shapes tab; above 0: selected
  double OffsetX = 0;      // shift added to the pivot when the contour is turned, cm
  double OffsetY = 0;
  double Angle = 0;   // turn last computed from the reference points, radians
  double PivotX = 0;  // centre of the turn, cm
  double PivotY = 0;
  double TurnToX = 0;  // point giving the target direction from the pivot
  double TurnToY = 0;
  double TurnFromX = 0;  // point giving the start direction from the pivot
  double TurnFromY = 0;

  void Draw(vls::Canvas& canvas, int x0, int y0, double scale) override;
  QString FormText(double dx, double dy, double angle) override;
  void Rotate(double dx, double dy, double angle) override;
  void Shift(double dx, double dy) override;

  // Draws the contour turned about the pivot (plus the offset), hatched; stores the turn in Angle.
  void DrawTurnedPreview(vls::Canvas& canvas, int x0, int y0, double scale);
  // Applies the same turn and shift to the points themselves.
  void AlignToReference();
  // Crossing test towards decreasing x; the lower edge is inside, the upper outside.
  bool ContainsPoint(double x, double y) const;
  // Pivot := centre of the bounding box.
  void CenterPivot();
  // Moves the contour so that its smallest x and y become 0 and returns
  // "x;y;" of every point, 4 decimals.
  QString CoordinatesText();
  // "Last=n;" then side, diagonal (4 or 5 points) or angle (6 or more) records.
  QString MeasureText() const;
  // "Form<n>(15,2,<n>,0,<n>,B,A,...);" in the frame (dx, dy, a), 2 decimals.
  QString FormRecordText(int elementNumber, double dx, double dy, double a) const;

 private:
  QList<pointdata> turnedPoints();
};
