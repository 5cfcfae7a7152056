#pragma once
// The room outline assembled from the pieces of a CAD drawing: open pieces
// (lines, arcs, open polylines and splines) are chained end to end into closed
// rings, the ring of the largest area becomes the room's outline, the drawing
// is moved to the origin and labelled, and on confirmation it gives the
// drawing text and the coordinate text of the order.

#include "files/roomrings.h"
#include "geometry/shape.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vls::files {

using ShapeOwner = std::vector<std::unique_ptr<CShape>>;
// The points of an open piece in centimetres, from its start to its end.
using CadPath = std::vector<QPointF>;

// What the drawing reader gives, in centimetres with y up: open pieces and
// closed rings (CContour), each in the drawing's order.
struct CadShapes {
  std::vector<CadPath> pieces;
  ShapeOwner contours;
};

// Polled by long readings now and then; false stops them. Called on the
// thread that reads.
class CadProgress {
 public:
  virtual ~CadProgress() = default;
  // `done`: the share of the work done, 0..1.
  virtual bool Continue(double done) = 0;
};

struct AssembledOutline {
  enum class Status { Ok, NoShapes, NoClosedContour, Cancelled };
  Status status = Status::NoShapes;
  int mainContour = -1;  // index into the contours of the room's outline (the first)
  // The room's numbers: its bounding box (1 for a size of 0), its corners
  // and its area; the holes inside it come with it, nothing else does.
  double width = 0;  // cm
  double length = 0;
  int pointCount = 0;    // the room's corners
  int openChains = 0;    // chains of pieces that close no ring, left out
  double mainArea = 0;   // cm², of the room
  double mainWidth = 0;  // cm, of the room's bounding box as it is (0 stays 0)
  double mainLength = 0;
  int holes = 0;        // rings inside the room: its cut-outs
  int crossing = 0;     // rings crossing the room's wall, left out
  int outside = 0;      // rings outside the room, left out
  bool framed = false;  // the largest ring was a frame around the room, left out
};

// Chains the pieces by either end (within kJoinToleranceCm, through a grid of
// their ends sorted across within each cell, so that a drawing of many
// pieces, or of thousands of ends crowded in one place, is not compared in
// pairs) into rings added to the contours; the ends of a piece shorter than
// twice the tolerance meet others only within half its length, so that a
// wall drawn in pieces of a tenth of a millimetre chains piece by piece and
// no piece closes on itself. Pieces that lie on no ring (leader
// and dimension lines, whether they end loose or run from one ring to
// another) are taken out first, and a chain that does not close is counted
// and left out. Then merges coincident neighbours and
// straight runs of every ring, drops rings without an area, turns every ring
// clockwise (the drawing model reads corner angles as inner angles of a
// clockwise outline) and sorts them (files/roomrings.h): the contours become
// the room, started at its most upright wall, then the rings inside it, each
// as it will be stored (the room by RingForStorage, the holes by
// HoleForStorage). The drawing moves to the room's corner and the room's
// points are labelled in order. `progress` is polled throughout; it may be
// null.
AssembledOutline AssembleOutline(CadShapes& shapes, const std::function<QString(int)>& label,
                                 CadProgress* progress = nullptr);

struct OutlineTexts {
  QString drawing;      // bform: measurement text and element records
  QString coordinates;  // dkoord
};
// The texts of an assembled outline (moves the main contour to its own corner
// and the other rings with it). The rings are written as the assembly left
// them, thinned for the drawing model (files/roomrings.h).
OutlineTexts BuildOutlineTexts(CadShapes& shapes, const AssembledOutline& outline);

// Scales the assembled rings by `factor` and thins them anew for the drawing
// model (the room and its holes each by their rule), the room started at its
// upright wall again and its points named by `label`; the outline's numbers
// follow.
void ScaleAssembledOutline(CadShapes& shapes, AssembledOutline& outline, double factor,
                           const std::function<QString(int)>& label);

// Twice the signed area of a ring (shoelace), positive counter-clockwise with
// y up; cm².
double SignedArea2(const CShape& ring);

}  // namespace vls::files
