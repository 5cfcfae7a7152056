#pragma once
// Base of every figure of a ceiling drawing held in memory: an ordered list of
// named points in centimetres (y axis up) with the attributes the holders and
// the record writers need, drawing on a canvas, measurement and hit tests.
//
// Screen mapping used by every drawing operation: a point (x, y) in cm goes to
// X = x0 + trunc(scale·x), Y = y0 - trunc(scale·y), truncation towards zero.

#include "geometry/labelplacer.h"
#include "geometry/pointdata.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

namespace vls {
class Canvas;
}
// Created empty and released with the shape; nothing fills it.
struct linedata {
  QString text;
};

class CShape;
using ShapeList = QList<CShape*>;

class CShape {
 public:
  CShape();
  virtual ~CShape();

  QString Caption;          // a part contour shows it as its caption
  QString Text2;            // not interpreted by the geometry model
  QString SharedSides;      // welded sides of a part, written by the container
  int Kind = 0;             // 0 contour/hidden point, 1 visible point, 2 part, 3 arc, 4 spline, 5 line
  int Number = 0;           // element number written after "Form"
  int TextureId = 0;        // id_faktura of a part contour
  int ColorId = 0;          // id_color of a part contour
  int PartAttr1 = 0;        // id_zakaz of the child order made for a part, 0 until it exists
  int PartAttr2 = 0;        // id_server of that child order
  double ShrinkAcross = 0;  // kusad
  double ShrinkAlong = 0;   // kusady
  bool Active = false;      // written into the form text by the container
  bool HitBase = false;     // set by HitBasePoint
  bool HitHalf = false;     // set by HitPointHalf
  bool HitIndex = false;    // set by HitPointIndex
  bool Selected = false;    // picked in an editor's list
  bool ShowBase = false;    // curve shapes draw their base points and exact curve
  bool Mirrored = false;    // toggled by Mirror
  QList<pointdata> Points;
  QList<int> Members;     // a part contour's member shape indices
  QList<int> Directions;  // and their directions (1: taken last to first)
  QList<linedata> Lines;

  // Appends one point at the end; ref1 and ref2 stay -1 for the caller to set.
  void AddPoint(const QString& name, double x, double y);

  // Virtual operations, in the order every shape kind implements them.
  virtual void Draw(vls::Canvas& canvas, int x0, int y0, double scale) = 0;
  // Every point: x := X - x; toggles and returns Mirrored.
  virtual bool Mirror(double X);
  virtual void DrawMarkers(vls::Canvas& canvas, int x0, int y0, double scale);
  // Closed ring MoveTo point 0, LineTo 1..n-1 and back to 0; nothing below two points.
  virtual void DrawOutline(vls::Canvas& canvas, int x0, int y0, double scale);
  // A marker and the name outside the corner at every point; nothing below two points.
  virtual void DrawPointNames(vls::Canvas& canvas, int x0, int y0, double scale);
  // Draws nothing; with two or more points leaves the brush solid.
  virtual void DrawPoints(vls::Canvas& canvas, int x0, int y0, double scale);
  // Framed length labels (cm, rounded half to even to `decimals`) at side midpoints.
  // With `places` each label keeps clear of what is placed there, the longer
  // sides first: a wall's length is moved off its side on a leader when its
  // own place is taken; the chords of a curve (the way turning gently at both
  // ends) write a length once for a stretch of equal ones, beside the chord
  // or not at all, so that a crowded curve does not pile its lengths up.
  virtual void DrawSideLengths(vls::Canvas& canvas, int x0, int y0, double scale, int decimals,
                               vls::geo::LabelPlacer* places = nullptr);
  // Writes the shape in the record frame: p -> R(angle)·(p - (dx, dy)).
  virtual QString FormText(double dx, double dy, double angle) = 0;
  // Reads it back: p -> R(-angle)·p + (dx, dy).
  virtual void Rotate(double dx, double dy, double angle) = 0;
  virtual bool HitBasePoint(double x, double y, double tolerance);
  virtual int HitPointHalf(double x, double y, double tolerance);
  virtual int HitPointIndex(double x, double y, double tolerance);
  virtual void SetText(const QString& text);
  virtual CShape* Base();
  // True when the doubled signed area is not positive (an empty ring counts as clockwise).
  virtual bool IsClockwise() const;
  // Area in m², rounded half to even to 2 decimals.
  virtual double GetArea() const;
  // Perimeter of the closed ring in m, rounded half to even to 2 decimals.
  virtual double GetPerimeter() const;
  // Unframed length labels with 2 decimals (printed sheets).
  virtual void DrawSideLengthsPrint(vls::Canvas& canvas, int x0, int y0, double scale);
  // Every point: x -= dx, y -= dy.
  virtual void Shift(double dx, double dy);
};

namespace vls::geo {

// Screen coordinates are kept within ±MaxScreenCoord, so that markers and
// labels placed around them never overflow; drawings far beyond any device
// collapse to its edge instead.
constexpr int MaxScreenCoord = 1 << 29;

// Screen position of a drawing point (truncation towards zero).
QPoint ToScreen(int x0, int y0, double scale, double x, double y);

// A pixel coordinate computed as one sum: truncated towards zero, kept
// within ±MaxScreenCoord; NaN gives 0.
int ScreenCoord(double value);

// A double truncated towards zero into int, saturating; NaN gives 0.
int TruncToInt(double value);

// Offset of a point's name from its screen position, chosen from the signs of
// the steps from the previous point (dx1, dy1) and to the next point (dx2, dy2);
// W and H are the name's text width and height. A step that is not a number
// gives the offset (0, 0).
QPoint PointNameOffset(double dx1, double dx2, double dy1, double dy2, int W, int H);

// The name of point i of `points` placed by PointNameOffset (neighbours wrap
// around), with the canvas as it stands.
void DrawPointName(vls::Canvas& canvas, int x0, int y0, double scale, const QList<pointdata>& points, int i);
// The contour filled with the canvas's brush, a mark on every point and the
// points' names through `places`: a name whose place another label holds
// is left out (the many points of a curve keep the names that fit).
void DrawContourPlaced(CShape& shape, vls::Canvas& canvas, int x0, int y0, double scale, LabelPlacer& places);
// Where DrawPointName writes the name of point i, in the canvas's font; a
// null rectangle for an index outside the points.
QRect PointNameBox(vls::Canvas& canvas, int x0, int y0, double scale, const QList<pointdata>& points, int i);

// Marker Ellipse(X-r, Y-r, X+r, Y+r) with the current brush, then the name of
// point i with the brush clear; the brush is solid afterwards.
void DrawPointWithName(vls::Canvas& canvas, int x0, int y0, double scale, const QList<pointdata>& points, int i,
                       int markerRadius);

// A framed length label above and to the left of the midpoint `mid` of what
// it measures, with a marker of `markRadius` on the midpoint: the frame from
// (X, Y) to (X - W - 4, Y - H - 4), the text 2 pixels inside it. With
// `places` the label is placed there (moved beside the midpoint with a
// leader when that place is taken, within `reach` rings of places: 1 keeps
// it beside the midpoint); false when it found no free place and only the
// marker was drawn. The brush is solid afterwards.
bool DrawFramedLength(vls::Canvas& canvas, QPoint mid, int markRadius, const QString& text,
                      vls::geo::LabelPlacer* places = nullptr, int reach = vls::geo::LabelPlacer::MostRings);

// A coordinate as the record writers write it: rounded half to even to
// `decimals`, in the shortest general form with "." (never "-0").
QString NumberText(double value, int decimals);

// R(angle)·(p - (dx, dy)) and its inverse R(-angle)·p + (dx, dy).
void ToRecordFrame(double& x, double& y, double dx, double dy, double angle);
void FromRecordFrame(double& x, double& y, double dx, double dy, double angle);

// A base or control point of a curve: FrameRect(X-4, Y-4, X+4, Y+4) and
// Ellipse(X-2, Y-2, X+2, Y+2).
void DrawBaseMarker(vls::Canvas& canvas, int x0, int y0, double scale, const pointdata& p);

// Drawing shared by the curve shapes (arcs and splines): every curve point
// with its marker and name (pen blue, maroon when HitHalf, width 2); then
// pen width 1 in green (maroon when HitHalf, green when Selected) with the
// brush in that colour. With ShowBase also the base points, the picked one
// again in red when HitBase (the brush white after it), and the curve drawn by
// `drawCurve` (when given) in the pen of the marks: blue, green when HitIndex,
// maroon when HitHalf, red when HitBase, green when Selected, later rules winning.
void DrawCurveShape(vls::Canvas& canvas, int x0, int y0, double scale, const CShape& shape,
                    const QList<pointdata>& basePoints, int picked, const std::function<void()>& drawCurve);

// Hit square of the shapes: |x - px| <= tol and |y - py| <= tol, bounds included.
bool HitSquare(const pointdata& p, double x, double y, double tolerance);

}  // namespace vls::geo
