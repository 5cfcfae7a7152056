#pragma once
// The shapes view's fit and the placement of one element after it was dragged
// (or centred): the element's record in the drawing text is rewritten from
// its new anchor and the figure dialog's values, and the row is stored as one
// undo step. Plain functions the shapes view drives; nothing here paints.
//
// Elements handled: 15 (a contour element, turned and moved as its contour
// shape shows it), the cut-outs placed from a corner (triangle, rectangle,
// parallelogram, trapezium, circle and ellipse: moved by the drag of their
// contour shape, their offsets or distances from the corners rewritten), 16
// (a picture on the ceiling) and 54 (an Apply strip); records of any other
// kind stay as they are.

#include "construct/vlsconstructunit.h"

#include <QString>

#include <optional>

class CShape;

namespace vls {
class Database;
}

namespace vls::editor {

class DrawingEdits;

// The fit of the shapes view: scale (pixels per cm) and extents.
struct ShapesFit {
  double scale = 1.0;
  double W = 0, H = 0;
  bool fitted = false;  // false: contour 0 has fewer than 3 vertices, W and H unchanged
};

// Moves every contour so that the bounding box starts at (0, 0) and fits the
// larger extent into a bitmap of width x height pixels: (height - 100) / e
// when the bitmap is wider than high, else width / e. `fitScale` keeps its
// value when the chosen extent is not positive.
ShapesFit FitShapesView(DoubleRows& contourX, DoubleRows& contourY, int width, int height, double& fitScale);

// The figure dialog's page of the element (texts as typed).
struct ElementFields {
  int corner = 0;  // running vertex number of the corner
  QString l1, l2, l3, a, b;
};

// Where the element was anchored and where the drag took it.
struct ElementDrag {
  double anchorX = 0, anchorY = 0;  // cm, view coordinates before the drag
  double startX = 0, startY = 0;    // the drawing point where the drag started
  double endX = 0, endY = 0;        // the drawing point the mouse reached
  int mode = 0;                     // 0: the element moved as a whole
  bool mirror = false;              // the view shows the drawing mirrored about W
  double W = 0;
};

// The picture rows the records name.
struct ElementPictures {
  QString idImage, md5, idServer;  // the element's picture (kind 16)
  double applyMinMetres = 0;       // least length of the Apply picture, metres (kind 54)
  QString applyIdServer;
};

// The contour element (kind 15) or dragged cut-out as the shapes view holds it.
struct ContourElement {
  const QList<CShape*>* elements = nullptr;  // element shapes, each with its element number
  const CShape* reference = nullptr;         // the outline as shown (its first side is the reference)
  bool mirror = false;                       // the view shows the drawing mirrored
  bool offsetsByState = false;               // the order places cut-outs by offsets (OrderSteps::OrthogonalOffsets)
};

// The record of a cut-out placed from a corner moved by (dx, dy) cm, the side
// of its corner running from (vx, vy) to (wx, wy): offsets along and across
// the side shifted, distances from the two corners measured again from the
// moved points. Nothing for a record of another kind or placement.
std::optional<QString> MovedCutOutRecord(const QString& record, double dx, double dy, double vx, double vy, double wx,
                                         double wy, bool offsetsByState);

struct PlacementOutcome {
  bool rewritten = false;  // a record was rewritten: store `bform`
  QString bform;
  ElementFields fields;           // the dialog after the placement
  bool minimumLengthSet = false;  // the Apply strip was lengthened: tell message 1557
};

// The new record of element n in `bform` (the count record is never examined).
PlacementOutcome PlaceShapeElement(const QString& bform, int n, const ElementDrag& drag, const ElementFields& fields,
                                   const DoubleRows& contourX, const DoubleRows& contourY,
                                   const ElementPictures& pictures, int lengthDecimals,
                                   const ContourElement& contour = {});

// The anchor "Центрировать" gives: the middle of the drawing's extents, no drag.
ElementDrag CentredDrag(double cutWidth, double cutHeight);

// Stores a placement: bform and steps (MeasurementsGiven set) written and the row marked
// for upload, as one recorded edit. Throws vls::DatabaseError.
void StorePlacement(vls::Database& db, DrawingEdits& edits, qint64 idZakaz, const QString& bform);

}  // namespace vls::editor
