#pragma once
// One multi-part drawing of a ceiling: the outline, the free shapes placed on
// it, the part contours that divide it into pieces of different film and the
// welded sides where two pieces meet; read from and written to its form text
// (the order column fpoint).

#include "geometry/shape.h"

#include <QString>

// One welded side.
struct SideSpayk {
  int Part = 0;  // index in CMultiFactory::Parts
  int From = 0;  // end points' indices in that part's ring
  int To = 0;
  double Length = 0;  // cm
};

// What a part record of the form text holds, read without the drawing: the
// part's film, its shrinks, its child order and the free shapes it is made of.
struct PartRecord {
  int TextureId = 0;
  int ColorId = 0;
  double ShrinkAcross = 0;
  double ShrinkAlong = 0;
  int ChildOrderId = 0;   // id_zakaz of the part's own order, 0 none
  int ChildServerId = 0;  // its id_server
  QList<int> ShapeIndices;
  QList<int> ShapeDirs;
};

// One welded side of a part as every place names it (the parts grid, the
// cutting note of the part's order): its two labels in the part's own
// lettering (the part's vertices first, then the vertices of the parts it
// encloses), and the side as recorded (the part it belongs to, its first and
// second point there, its length in cm).
struct WeldedSideName {
  QString from, to;
  int part = 0, first = 0, second = 0;
  double length = 0;
};

class CMultiFactory {
 public:
  CMultiFactory();
  // Destroys the shapes still held.
  ~CMultiFactory();
  CMultiFactory(const CMultiFactory&) = delete;
  CMultiFactory& operator=(const CMultiFactory&) = delete;

  int ElementCount = 0;     // element counter: numbers visible points, arcs, splines, parts
  QList<SideSpayk*> Sides;  // welded sides found by FindSharedSides (owned)
  QString Text;             // the form text
  int PointCount = 0;       // index of the next point name
  double OriginX = 0;       // origin of the form text's frame, cm
  double OriginY = 0;
  double Angle = 0;     // rotation of the frame, radians
  double BoxWidth = 0;  // first contour's box, set by FitToView
  double BoxHeight = 0;
  double Scale = 0;        // pixels per cm of the container's shapes
  double FitScale = 0;     // the scale FitToView found
  double AltScale = 0;     // second scale the windows keep for a secondary view
  bool Mirrored = false;   // the drawing views show this drawing mirrored; set by them, read by them
  ShapeList Shapes;        // free shapes: points, arcs, splines, lines
  ShapeList Contours;      // the outline: a CBaseContour, then CContour shapes
  ShapeList Parts;         // part contours
  double SidesLength = 0;  // total length of the welded sides, cm

  // A CMultiDot named PointName(PointCount); a visible one is numbered with kind 1.
  void AddPoint(bool visible, double x, double y);
  // A CArcShape numbered by the element counter (its points are not named here).
  void AddArc(int pointCount, double xA, double yA, double xB, double yB, double xC, double yC);
  // An empty CSplineShape (20 curve points), numbered.
  void AddSpline();
  // An empty CLineShape, not numbered; the caller sets its points.
  void AddLine();
  void AddBaseContour();
  void AddContour();
  // A part made of the free shapes indices[0..count) taken in their
  // directions; returns (and stores in Active) its clockwise test.
  bool AddPartContour(const QList<int>& indices, int count, const QList<int>& directions);
  // BoxWidth, BoxHeight, Scale and FitScale from the first contour's box.
  void FitToView(int viewWidth, int viewHeight);
  // Fills Text with the records of the active free shapes, then of the parts.
  QString WriteFormText();
  // Adds the shapes that Text describes (current layout or the older one).
  void ReadFormText();
  // The part records of a form text in their order (either layout), whether
  // or not the drawing they were made on is at hand.
  static QList<PartRecord> PartRecordsOf(const QString& text);
  // Destroys every shape and empties the three lists; the counters go to 0.
  void Clear();
  // "" below 0; A..Z; then the letter of i mod 26 followed by i div 26.
  static QString PointName(int i);
  // Records the side unless it is recorded already, in either direction.
  void MatchSharedSide(int part, int from, int to, double length);
  // The same test and append on another list of welded sides (the caller owns its records).
  void MatchSharedSide(QList<SideSpayk*>& sides, int part, int from, int to, double length) const;
  // Rebuilds Sides, every part's SharedSides and SidesLength.
  void FindSharedSides();
  // The welded sides of part `m`, the one rule for every place that names
  // them: the sides it shares with another part (both ends are that part's
  // points; once per such part), every side of each island it encloses (a
  // part touching no other part, all its points inside `m`), and every side
  // of `m` when `m` lies inside another part. A cut-out of the ceiling (an
  // inner contour) is welded to nothing: its edges are none of them.
  QList<WeldedSideName> WeldedSidesOf(int m) const;
  // The islands of part `m` (see WeldedSidesOf), in part order.
  QList<int> IslandsOf(int m) const;
  // Whether every point lies inside the ring (crossing count, half-open at
  // vertex heights, as every test of the parts takes it).
  static bool AllInside(const QList<pointdata>& points, const QList<pointdata>& ring);

 private:
  void readCurrentLayout();
  void readOlderLayout();
  void addPart(const PartRecord& record);
  void clearSides();
};
