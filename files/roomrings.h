#pragma once
// The room among the closed rings of a drawing file, for both drawing readers
// (DXF and SVG). The ring of the largest area is the room, unless it is a
// rectangle drawn around it as a frame; the rings wholly inside the room are
// its cut-outs; the rings crossing its wall or lying outside it (a square
// beside an L-shaped room, the other letters of a word, a page frame, the
// furniture of a floor plan) are left out and counted, so that the preview
// can say so.
//
// The rings are in centimetres with y up.

#include <QList>
#include <QPointF>
#include <QString>

namespace vls::files {

using RoomRing = QList<QPointF>;

// Ends of two pieces closer than this are one point: CAD programs write the
// shared corner of two lines with rounding of their own. A ring that runs
// within it of another along its whole length is that outline drawn again.
inline constexpr double kJoinToleranceCm = 0.05;

struct RoomOfRings {
  int room = -1;  // index of the room among the rings; -1 when there is none
  // The room's outline: its ring less the rings inside it that share a
  // stretch of its wall, its notches (a box in a corner, a corner room of a
  // floor plan).
  RoomRing outline;
  int notches = 0;      // rings cut from the room so
  QList<int> holes;     // the rings inside the room, in the drawing's order: its cut-outs
  int crossing = 0;     // rings crossing the room's wall, left out
  int outside = 0;      // rings outside the room (a frame around it included), left out
  bool framed = false;  // the largest ring was a frame around the room
  int LeftOut() const { return crossing + outside; }
};

// Sorts `rings` into the room, its cut-outs and the rest. The rings may run
// either way round. A ring drawn again over an earlier one (an exact copy,
// one shifted or shrunk by a hair: the one within kJoinToleranceCm of the
// other all along, the other following it within twice that) is the same
// outline: it counts once, as first drawn, and is neither a cut-out nor left
// out. A ring inside another that follows it all along, clear of its wall
// and within a wall's thickness (the outline drawn again a little farther
// in, the wall drawn with its thickness), is the room, the other its frame.
// A ring inside the room with a side of 2 cm or more along its wall (within
// kJoinToleranceCm, on either side of it) is cut from the room, its points
// near the wall laid on it: a stretch ceiling runs along its sides as along
// any wall. A ring that touches the wall at points only (a circle tangent to
// it) stays a cut-out.
RoomOfRings FindRoom(const QList<RoomRing>& rings);

// Twice the signed area (shoelace), positive counter-clockwise with y up.
double SignedRingArea2(const RoomRing& ring);
double RingArea(const RoomRing& ring);

// A room's area of `squareCentimetres` in square metres as the drawing
// previews show it: two decimals, and as many more as a small room needs for
// two digits of its own (27.5 cm² is 0.0028, not 0.00).
QString RoomAreaText(double squareCentimetres);

// Takes out the points of straight runs: a point that lies on the straight
// line from the last point kept to the next one (within a thousandth of that
// run, at least a few micrometres and at most half a millimetre), as do the
// points taken out before it since that point, carries no corner. A corner
// keeps its place: where the next wall's first points lie within the run's
// tolerance (a wall drawn in pieces shorter than it), the run still ends at
// the corner. A ring keeps at least three points. In time in proportion to
// the points, so that a wall drawn as a hundred thousand pieces is merged at
// once.
void MergeStraightRuns(RoomRing& ring);

// Turns the ring clockwise (y up), from the same first point: the drawing
// model reads corner angles as inner angles of a clockwise outline.
void TurnClockwise(RoomRing& ring);

// Starts the room (clockwise) at the side that points most nearly straight up
// among its sides that are no short chords of a curve, the longest of those
// equally upright. The drawing is built with its side AB upright, so a room
// with such a wall keeps the orientation its file gives it.
void StartAtUprightSide(RoomRing& room);

// The drawing model keeps no side of 1 cm or less. The ring as it is stored:
// thinned until every side is longer, taking out the points that change the
// area least and pushing the points kept out along their bisectors to give
// the area back; where that still changes the area by 0.5 % or more, or
// leaves a ring of more than six points fewer (a round hole of a centimetre
// or two would become a triangle), the ring is kept as it is, with its own
// shape.
RoomRing RingForStorage(const RoomRing& ring);

// A ring inside the room (a hole) as it is stored: the drawing model keeps
// every side of a hole, so only the points it does not need go, those
// within 0.7 mm of the line between the points kept around them (and for a
// small hole within a fraction of its width, so that its area stays), and
// points within a tenth of a millimetre of the one before. The stored hole
// stays within a millimetre of the curve it was drawn as.
RoomRing HoleForStorage(const RoomRing& ring);

}  // namespace vls::files
