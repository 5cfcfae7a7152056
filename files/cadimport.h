#pragma once
// A room drawing taken over from a CAD file. The DXF drawing's model space is
// read entity by entity (LINE, ARC, CIRCLE, ELLIPSE, LWPOLYLINE and POLYLINE
// with bulges, SPLINE, and INSERT of blocks with their scale, mirror,
// rotation and arrays, nested) into open pieces and closed rings in world
// coordinates: entities drawn in a plane of their own (an extrusion
// direction) are turned into it first. Curves become points within a chord
// deviation of at most 1 mm and at most a thousandth of their radius.
// Coordinates are converted to centimetres by the drawing's unit ($INSUNITS);
// a drawing that names none is read in the unit its size suggests, which the
// user may change in the preview. z is dropped last.
//
// Both the construction tab's CAD import and the order import from a .dxf file
// read drawings through ReadCadDrawing, which also refuses what no room can
// be, with the reason.

#include "files/outlineassembly.h"
#include "texts/textid.h"

#include <QByteArrayView>
#include <QPointF>

#include <functional>
#include <optional>
#include <vector>

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::files {

// What a drawing file may hold: more is refused as too large rather than
// read for minutes or until memory runs out.
struct CadLimits {
  qsizetype bytes = qsizetype(128) << 20;  // the file
  qsizetype points = 4'000'000;            // points of all pieces and rings
  qsizetype entities = 1'000'000;          // entities read, those of every block insert counted
  int blockDepth = 16;                     // blocks inserted within blocks
};

// ---- curves as points, in centimetres

// The largest distance between a curve and the chords that stand for it, for
// a curve of radius `radius`: 1 mm, and a thousandth of the radius for small
// ones (so that a slot of 1 cm keeps its area as a room keeps its own).
double ChordDeviation(double radius);

// The arc around (cx, cy) of `radius` from `startAngle` turning `sweep`
// radians (counter-clockwise when positive), both ends included.
CadPath ArcPath(double cx, double cy, double radius, double startAngle, double sweep);

// The side from `from` to `to` bent by `bulge` (the tangent of a quarter of
// its arc's angle; positive bends it counter-clockwise): its points from
// `from` to `to`, both included. A bulge of 0 gives the straight side.
CadPath BulgePath(QPointF from, QPointF to, double bulge);

// The points of a polyline of vertices with a bulge each (missing ones are
// 0), closed or not: for a closed one the last side runs back to the first
// vertex, whose point is not repeated.
CadPath PolylinePath(const std::vector<QPointF>& vertices, const std::vector<double>& bulges, bool closed);

// A B-spline (rational when `weights` has one weight per control point) of
// `degree` over `knots`, evaluated over its whole domain within the chord
// deviation. Empty for knots or control points that make no spline.
CadPath SplinePath(int degree, const std::vector<QPointF>& control, const std::vector<double>& weights,
                   const std::vector<double>& knots);

// A cubic Bézier segment from p0 over p1 and p2 to p3 within `deviation`
// (in the units of its points), both ends included.
CadPath CubicPath(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double deviation);

// The number of equal steps that keep an arc of `radius` turning `sweep`
// radians within `deviation` of it (in the units of the radius), 1 to 4096.
int ArcSteps(double radius, double sweep, double deviation);

// A smooth curve through fit points (a spline written without its control
// points), closed back to the first point or not.
CadPath FitPointPath(const std::vector<QPointF>& fit, bool closed);

// ---- the DXF file

// Centimetres per unit of a DXF drawing's $INSUNITS code; 1 for unitless,
// centimetres and codes without a length.
double DxfUnitInCentimetres(int insunits);

// A binary DXF file (its own sentinel line first), which is not read.
bool IsBinaryDxf(QByteArrayView bytes);

struct DxfRead {
  enum class Problem { None, Binary, DecimalComma, TooLarge, Cancelled, Cut };
  Problem problem = Problem::None;
  CadShapes shapes;
  int entities = 0;       // model-space entities that gave a piece or a ring
  bool unitless = false;  // no $INSUNITS, or 0: the shapes are in the file's own numbers
};

// The units a user may choose for a drawing whose file names none.
enum class DrawingUnit { Millimetre, Centimetre, Metre, Inch };
inline constexpr DrawingUnit kDrawingUnits[] = {DrawingUnit::Millimetre, DrawingUnit::Centimetre, DrawingUnit::Metre,
                                                DrawingUnit::Inch};
double CentimetresPer(DrawingUnit unit);
// The unit that makes a drawing `extent` numbers across most like a room:
// centimetres for 1 to 20 m, else millimetres or metres for 1 to 50 m, else
// the unit that gives it a size nearest to 5 m.
DrawingUnit GuessDrawingUnit(double extent);

// The model-space entities of a DXF file with the blocks they insert. Other
// entities, those of paper space and those with unreadable numbers are
// skipped; a file without an entities section gives nothing. A file that
// ends inside a section, or whose lines stop being group codes and values
// there, is cut off (half copied or written) and refused: its last entity
// may stand without the points it had. A number
// written with a decimal comma refuses the file (DXF writes the point, and
// "2,5" read as anything would be a guess). Never throws.
DxfRead ReadDxfFile(QByteArrayView bytes, CadProgress* progress = nullptr, const CadLimits& limits = {});

// ---- a drawing ready to become a room

// An outline that fits within this square is no ceiling.
inline constexpr double kSmallestRoomCm = 10.0;

struct CadDrawing {
  enum class Problem {
    None,
    Binary,           // a binary DXF
    DecimalComma,     // numbers with a decimal comma
    TooLarge,         // beyond the limits
    Cancelled,        // the user stopped the reading
    NothingToRead,    // no entity the reader takes
    NoClosedContour,  // pieces that close no ring
    TooSmall,         // the largest ring is smaller than a room
    Cut,              // the file ends (or turns unreadable) inside a section
  };
  Problem problem = Problem::NothingToRead;
  CadShapes shapes;
  AssembledOutline outline;
  // The file names no unit: the drawing is in `unit`, the guess or the
  // user's choice.
  bool unitless = false;
  DrawingUnit unit = DrawingUnit::Centimetre;
};

// Turns an assembled drawing whose file names no unit into `unit`: its rings
// and numbers are scaled (the room's points named anew by `label`), and it is
// refused as too small, or no longer, as the room's size in that unit says.
void SetDrawingUnit(CadDrawing& drawing, DrawingUnit unit, const std::function<QString(int)>& label);

// The name of a unit (text 2303 to 2306).
QString DrawingUnitName(DrawingUnit unit, const std::function<QString(vls::TextId)>& text);

// Reads a DXF file and assembles its outline (both polled through `progress`,
// the reading for its first 70 %, and once more at the end: a stop asked for
// at any time gives Cancelled), labelling the points by `label`.
CadDrawing ReadCadDrawing(QByteArrayView bytes, const std::function<QString(int)>& label,
                          CadProgress* progress = nullptr, const CadLimits& limits = {});

// The message that tells the user why a drawing was refused; empty for a
// drawing without a problem and for a cancelled reading. A drawing too small
// whose file names no unit says so, and in which unit it was read. `text`
// gives the texts of the text table by number.
QString CadProblemMessage(const CadDrawing& drawing, const std::function<QString(vls::TextId)>& text);

// No single stretch ceiling is longer than this (cm): a ceiling is one film,
// welded of strips and stretched from wall to wall, and a hall longer than
// that is ceiled in parts between dividing profiles. It is the largest room
// the unit guess of a file without a unit takes, too. A drawing whose room is
// longer or wider asks whether its units are right before it is taken.
inline constexpr double kLargestCeilingCm = 5000;

// Whether a room of `widthCm` × `lengthCm` is larger than any single ceiling.
bool LargerThanAnyCeiling(double widthCm, double lengthCm);

// Before a drawing is taken over: for a room larger than any ceiling, asks
// through `prompt` whether the drawing's units are right, `unitNote` after the
// question (the unit a file without one was read in; may be empty). True
// when the drawing is taken: a room no larger, or the answer Yes; No goes
// back to the drawing's preview.
bool TakesRoomOfItsSize(vls::Prompt& prompt, double widthCm, double lengthCm, const QString& unitNote,
                        const std::function<QString(vls::TextId)>& text);
// The same for an assembled CAD drawing, its unit told for a file without one.
bool TakesDrawingOfItsSize(vls::Prompt& prompt, const CadDrawing& drawing,
                           const std::function<QString(vls::TextId)>& text);

// Replaces the order's drawing with an imported one in one statement (the
// coordinate text, the drawing text, the construction state of a solved
// room, the upload mark). Writes nothing and gives false for an empty
// drawing text.
bool WriteImportedDrawing(Database& db, int orderId, const OutlineTexts& texts);

}  // namespace vls::files
