#pragma once
// One piece of a multi-texture ceiling: a closed ring built by the container
// from a chain of its free shapes, with the piece's film and child order.

#include "geometry/shape.h"

class CPartContour : public CShape {
 public:
  CPartContour();
  ~CPartContour() override;

  // Shapes owned by the part; nothing in the system fills it (the container's
  // Clear destroys whatever it holds).
  ShapeList OwnShapes;

  // The polygon, a marker at every point, then the caption.
  void Draw(vls::Canvas& canvas, int x0, int y0, double scale) override;
  // The caption alone, at the middle of the longest inner diagonal.
  void DrawCaption(vls::Canvas& canvas, int x0, int y0, double scale);
  // "Form<Number>(2,texture,colour,shrinkAcross,shrinkAlong,attr1,attr2,index,direction,...);"
  QString FormText(double dx, double dy, double angle) override;
  // Does nothing: the ring comes from the members, which the container moves.
  void Rotate(double dx, double dy, double angle) override;
  // Winding number of the ring around (x, y): 0 outside, -1 inside a
  // clockwise ring, 1 inside a counter-clockwise one; a ring point itself
  // counts as inside.
  int ClassifyPoint(double x, double y) const;
  // False when the segment A-B meets a side of the ring.
  bool IsSegmentFree(double ax, double ay, double bx, double by) const;

  // Where DrawCaption writes the caption, in cm.
  void CaptionPoint(double& x, double& y) const;
};
