#pragma once
// The explanatory sketches of the figure dialog's pages: for each figure kind
// and each of its placements, the figure against the side that leaves its base
// corner, with every length the page asks for drawn and named. The side runs
// up the left of the picture from the base corner (bottom) to the next corner
// (top); the ceiling lies to its right.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace vls::editor::shapes {

enum class Sketch {
  TriangleOnSide,
  TriangleCutOut,
  RectangleOnSide,
  RectangleCutOut,
  RectangleCutOutSquare,  // the cut-out placed by orthogonal offsets
  ParallelogramOnSide,
  ParallelogramCutOut,
  TrapeziumOnSide,
  TrapeziumCutOut,
  Segment,
  CutCorner,
  CircleFromCorners,     // edge at l1 from the base corner and l2 from the next
  CircleSquareToEdge,    // edge at l1 along the side and l2 across it
  CircleSquareToCentre,  // centre at l1 along and l2 across
  CircleFromCornersToCentre,
  PolygonFromCorners,
  PolygonSquare,
  EllipseFromCorners,
  EllipseSquareToEdge,
  EllipseSquareToCentre,
  Rhombus,  // its first corner by l1 along and l2 across, the second l3 across
};

// A word written on a picture with its top-left corner at `at`.
struct PictureHint {
  QPoint at;
  QString text;
};

// The size of a sketch: 184 pixels wide; its height leaves the base corner
// just above where the page writes its base-corner word.
QSize SketchSize(Sketch sketch);

// The name a sketch gives the length of a field whose label is `label`: the
// label's last word when it is a symbol ("Отступ l1" gives "l1", "Radius R"
// gives "R"), the whole label otherwise ("Длина дуги").
QString SketchName(const QString& label);

// The sketch on a white ground. `labels` are the page's field labels in the
// page's field order (an empty one for a hidden field); the hints are written
// last, each on a white cell of its own.
QImage FigureSketch(Sketch sketch, const QStringList& labels, const std::vector<PictureHint>& hints);

// Writes the hints in 8-point Arial, black on a white cell the size of the text.
void DrawPictureHints(QPainter& painter, const std::vector<PictureHint>& hints);

}  // namespace vls::editor::shapes
