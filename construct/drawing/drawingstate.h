#pragma once
// The built drawing of the current order, as the drawing build leaves it for
// every tab, sheet, export and the 3D view: the measured outline, its solved
// vertices, the contours with the element lines, the element legend, the
// extents and scales of the views, the shape lists the painters draw and the
// multi-part containers. Coordinates in centimetres, y axis up; angles in
// radians. The main window owns one; the build rebuilds it from the order row.

#include "construct/vlsconstructunit.h"
#include "geometry/multifactory.h"
#include "geometry/shape.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vls::drawing {

// View record of a drawing canvas: a drawing point (x, y) maps to the pixel
// (trunc(x * scale) + originX, originY - trunc(y * scale)).
struct PaintView {
  int shiftx = 0;
  int shifty = 0;
  double extentWidth = 0;   // cm
  double extentHeight = 0;  // cm
  double stretchX = 1.0;
  double stretchY = 1.0;
  double picturestretchx = 1.0;
  double picturestretchy = 1.0;
  double originX = 0;
  double originY = 0;
  double scale = 1.0;   // pixels per cm
  double bmpScale = 0;  // pixels per cm of the scheme picture
  bool viaBitmap = false;
  bool cutView = false;
  bool contourmask = false;
  bool collect = false;
};

// A list of shapes that owns them: emptying it deletes them.
class OwnedShapes {
 public:
  OwnedShapes() = default;
  ~OwnedShapes() { clear(); }
  OwnedShapes(const OwnedShapes&) = delete;
  OwnedShapes& operator=(const OwnedShapes&) = delete;

  void clear();
  void append(CShape* shape) { m_shapes.append(shape); }  // takes ownership
  const ShapeList& list() const { return m_shapes; }
  qsizetype size() const { return m_shapes.size(); }
  CShape* at(qsizetype i) const { return m_shapes.at(i); }

 private:
  ShapeList m_shapes;
};

struct DrawingState {
  // --- the measurements, read from the drawing text
  int VertexCount = 0;
  DoubleRows MeasuredDistances;          // N x N, > 0 measured, stored both ways
  std::vector<AngleRecord> GivenAngles;  // per vertex {flag 1.0 = given, angle}

  // --- the vertex layout
  std::vector<double> VertexX, VertexY;
  std::vector<bool> VertexPlaced;
  DoubleRows SolvedDistances;  // measured pairs, then every pair after a solve
  std::vector<int> DiagonalCount;
  std::vector<double> VertexAngles;     // angle at each vertex, 0 .. 2 pi
  std::vector<int> AngleQuestionItems;  // checked angle-question lines (column qang)
  bool DrawingValid = false;
  // Requests of the caller: solve the layout anew (cleared by the build), and
  // do not take the stored coordinate text (set and cleared by the build too).
  bool SolveRequested = false;
  bool IgnoreStoredCoordinates = false;
  bool RefineLayout = false;  // the construction state asks for the local refinement

  // --- contours: row 0 the room outline, then the cut-outs
  DoubleRows ContourX, ContourY;
  // Per contour row: a cut-out given point by point (an imported hole). It
  // keeps its short sides, and its points are no corners of the room: they
  // count among the curve points and carry no letters in the views.
  std::vector<char> PointListRows;
  DoubleRows LineX, LineY;              // level transitions: the walls replaced
  DoubleRows SecondLineX, SecondLineY;  // level transitions: the new line
  DoubleRows GuideLineX, GuideLineY;    // wall shifts: the old walls
  DoubleRows CurveBaseX, CurveBaseY;    // base points of the curves on a side
  std::vector<int> CurveElementNumbers;
  double CurveLength = 0;                   // curved edges, cm
  double CurveLengthShrunk = 0;             // the same measured on the shrunk film
  int CurvePointCount = 0;                  // contour points inside curves (no point number)
  double TransitionWallLength = 0;          // walls under level transitions, cm
  int OutlinePointCount = 0;                // N as the figure stage found it
  int FormRecordCount = 0;                  // element records of the drawing text
  int ContourCount = 0;                     // non-empty contour rows
  QStringList ContourNames;                 // "Внешний контур", then one per cut-out
  std::vector<PointRef> ContourPointIndex;  // running number, contour, point

  // --- the polygon of the last cut-out given by measured sides and diagonals
  // (kind 7), in its own frame; the figure dialog's polygon page shares it
  DoubleRows FigurePolyDistances;  // measured, stored both ways
  std::vector<double> FigurePolyX, FigurePolyY;
  std::vector<bool> FigurePolyPlaced;
  bool FigurePolyBuilt = false;  // every corner was found
  // What the last engine solve of such a polygon gave, for the figure
  // dialog's polygon page: nothing before the first solve; otherwise whether
  // the engine placed it and the largest departure of a measured length from
  // the solved one, in percent.
  struct PolygonCheck {
    bool built = false;
    double errorPercent = 0;
  };
  std::optional<PolygonCheck> FigurePolyCheck;

  // --- the element legend
  QStringList LegendLines;
  std::vector<int> LegendElementNumbers;  // entry i: element of line i
  int LegendSelection = -1;
  int ImageElementCount = 0;
  int ApplyElementCount = 0;

  // --- views
  double DrawingRotation = 0;  // the order's turn (column drawturn)
  double DrawingWidth = 0, DrawingHeight = 0, DrawingExtent = 0;
  double PlanScale = 1.0;     // pixels per cm fitted to the shapes picture
  double SchemeScale = 1.0;   // pixels per cm of the scheme picture
  PaintView BaseView;         // construction canvas
  PaintView FormsView;        // shapes canvas
  double BaseFitScale = 1.0;  // pixels per cm of the construction canvas as last fitted
  int RulerLineIndex = -1;

  // --- shapes the painters draw
  OwnedShapes ElementContours;  // element contours (polygons by points)
  OwnedShapes OutlineContours;  // one contour per contour row
  OwnedShapes CutShapes;        // the cut layout's shapes
  OwnedShapes ElementLines;     // one line per segment of the level and wall-shift lines

  // --- multi-part containers
  CMultiFactory ShapesRulers;   // ruler lines of the shapes canvas
  CMultiFactory ArtPrintLines;  // picture-offset lines of the art-print rendering
  CMultiFactory BaseRulers;     // ruler lines of the construction canvas
  CMultiFactory CutRulers;      // ruler lines of the cutting view
  CMultiFactory MultiDrawing;   // the joined parts of a multi-texture ceiling
};

}  // namespace vls::drawing
