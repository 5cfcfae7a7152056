#pragma once
// Geometry of the element figures of a ceiling drawing: the figures that stand
// on a side or at a corner of a contour, the cut-outs placed from a side, and
// the level-transition lines. Every function takes its inputs explicitly and
// returns points; none of them touches a drawing, so the construction engine,
// the main window's drawing construction and the previews of stored drawings
// all build the same figures from the same code.
//
// Units: centimetres and radians, y axis up. On a contour running clockwise
// (as the built room outline does) the right-hand normal n of a side points
// into the ceiling: inward figures and cut-outs are built on the n side,
// outward figures on the -n side.

#include <functional>
#include <optional>
#include <vector>

namespace vls::construct {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

/// Largest point count a figure record may ask for (circle and ellipse
/// outlines, arc segments, rounded corners, side curves, polygon cut-outs).
/// A record asking for more is refused: it adds no figure.
constexpr int kMaxFigurePoints = 1000;

/// Direction of b seen from a, atan2(dy, dx); `fallback` when they coincide.
double DirectionOr(const Point& a, const Point& b, double fallback);

/// The angle at the vertex between the sides x and y, z opposite it, by the
/// law of cosines; pi/2 when x or y is not positive or the triangle does not
/// close.
double CornerAngle(double x, double y, double z);

/// The frame of side S -> E of a contour, with P the point before S.
struct SideFrame {
  Point S, E, P;
  double o = 0.0;  ///< direction of the side; pi/2 when S and E coincide
  Point u;         ///< unit vector along the side
  Point n;         ///< right-hand normal (sin o, -cos o)
  double g = 0.0;  ///< length of the side
  /// S + along * u + across * n.
  Point At(double along, double across) const;
};
SideFrame MakeSideFrame(const Point& S, const Point& E, const Point& P);

/// What an on-side or corner figure does at point m of a contour: the new
/// value of point m and the points inserted after it.
struct Insertion {
  Point corner;
  std::vector<Point> points;
};

// --- Figures on a side (position 0 outward, 1 inward) and their cut-outs ---

/// Triangle: l1, l2, l3 place the base, a is the base P0P1, b the side P1P2,
/// c the side P0P2.
struct TriangleValues {
  double l1 = 0, l2 = 0, l3 = 0, a = 0, b = 0, c = 0;
};
/// Rectangle: l1, l2, l3 place the base, a is the base, b the depth.
struct RectangleValues {
  double l1 = 0, l2 = 0, l3 = 0, a = 0, b = 0;
};
/// Parallelogram and trapezium: offsets l1 .. l6 along and across the side;
/// a is the trapezium's side P0P1.
struct QuadValues {
  double l1 = 0, l2 = 0, l3 = 0, l4 = 0, l5 = 0, l6 = 0, a = 0;
};

/// Cut-outs: P0, P1, P2 (triangle) or P0 .. P3. `orthogonal` places the base
/// by offsets along and across the side; otherwise l1 is the distance of P0
/// from S, l2 its distance from E and l3 the distance of P1 from E.
std::vector<Point> TriangleCutout(const SideFrame& f, const TriangleValues& v, bool orthogonal);
std::vector<Point> RectangleCutout(const SideFrame& f, const RectangleValues& v, bool orthogonal);
std::vector<Point> ParallelogramCutout(const SideFrame& f, const QuadValues& v);
/// A trapezium whose P3 and P2 coincide runs its side P0P1 along the side.
std::vector<Point> TrapeziumCutout(const SideFrame& f, const QuadValues& v);

/// The figures built into the side itself, on the n side when `inward`.
Insertion TriangleOnSide(const SideFrame& f, const TriangleValues& v, bool inward);
/// An inward rectangle from S at a right or wider corner moves S itself.
Insertion RectangleOnSide(const SideFrame& f, const RectangleValues& v, bool inward);
Insertion ParallelogramOnSide(const SideFrame& f, const QuadValues& v, bool inward);
Insertion TrapeziumOnSide(const SideFrame& f, const QuadValues& v, bool inward);

// --- Round cut-outs ---------------------------------------------------------

enum class Anchor { Edge, Centre };

/// A circle of radius r sampled in `points` points, anchored at `anchor`:
/// with Anchor::Edge its outline starts at the anchor and its centre lies r
/// further along n. Empty when r is not positive or the count is out of range.
std::vector<Point> CircleOutline(const SideFrame& f, const Point& anchor, double r, int points, Anchor at);
/// An ellipse with semi-axis r1 across the side and r2 along it, turned by
/// `turnDegrees`; r2 <= 0 gives the circle of radius r1 that starts at the anchor.
std::vector<Point> EllipseOutline(const SideFrame& f, const Point& anchor, double r1, double r2, double turnDegrees,
                                  int points, Anchor at);
/// The anchor of a round cut-out: by orthogonal offsets S + l1 u + l2 n, or at
/// l1 from S and l2 from E on the n side (straight across at l1 when the
/// three lengths form no triangle).
Point CutoutAnchor(const SideFrame& f, double l1, double l2, bool orthogonal);

// --- Rhombus, point list, polygon -------------------------------------------

/// Rhombus of side a with the diagonal d from P0, by orthogonal offsets.
std::vector<Point> RhombusCutout(const SideFrame& f, double l1, double l2, double l3, double a, double d);
/// Points given by pairs (across, along) from S.
std::vector<Point> PointListCutout(const SideFrame& f, const std::vector<std::pair<double, double>>& acrossAlong);
/// Places a solved polygon (local x across its first side, local y along it,
/// vertex 0 first) on the side: vertex 0 at the anchor given by l1 and l2,
/// vertex 1 at l3 across the side (orthogonal) or l3 from E. The local layout
/// is taken relative to its vertex 0. Orthogonal offsets from a side of no
/// length run along +x. Empty when vertices 0 and 1 coincide.
std::vector<Point> PlacePolygon(const SideFrame& f, const std::vector<double>& localX,
                                const std::vector<double>& localY, double l1, double l2, double l3, bool orthogonal);

// --- Figures on a side and at a corner ---------------------------------------

/// Arc segment over a chord of the side: height h, chord l1 (the whole side
/// when below 0.001), chord start c from S, `points` points (10 when below 3),
/// optional arc length (0: none). The arc lies left of the side, or right when
/// `rightSide`. Empty insertion when the count is too large.
Insertion ArcSegment(const SideFrame& f, double h, double l1, double c, int points, double arcLength, bool rightSide);
/// One more point l1 along the side, when l1 > 1.
Insertion ExtraPoint(const SideFrame& f, double l1);
/// A smooth curve through base points given in the side frame (along,
/// across), from (0, 0) to (g, 0) both included: `count` points at equal steps
/// of the chord-length parameter of two cubic splines, or, with `catmullRom`,
/// points at equal arc length on a Catmull-Rom curve. Nothing for base points
/// whose chord-length parameter does not increase, or a count out of range.
std::optional<Insertion> SideCurve(const SideFrame& f, const std::vector<Point>& base, int count, bool catmullRom);
/// Cut corner at S: S moves l2 back along the incoming side and one point is
/// inserted l1 along the outgoing side. Unchanged unless l1 > 0 and l2 > 0.
Insertion CutCorner(const SideFrame& f, double l1, double l2);
/// Rounded corner from l1 back on the incoming side to l2 along the outgoing
/// side in `points` points: a quarter ellipse bulging towards the corner, or
/// away from it when `awayFromCorner`. Unchanged for non-positive lengths or
/// fewer than two points.
Insertion RoundedCorner(const SideFrame& f, double l1, double l2, int points, bool awayFromCorner);
/// Corner slit: S is replaced by a point L1 back on the incoming side, a slit
/// point on the bisecting line (L2 from both sides) and a point L1 along the
/// outgoing side. The slit point lies at S + sign * D * (cos mu, sin mu).
/// Unchanged when L1 is not positive.
Insertion CornerSlit(const SideFrame& f, double L1, double L2, double slitSign);
/// Contour bridge: a slit of no width from S (l1 along its side when l1 > 1)
/// to point k of a second contour `other` (l2 along that point's side when
/// l2 > 1); the second contour is walked backwards from point k and the slit
/// is walked back to S. With a `gap` the way out runs that much short of the
/// way back at both ends, so that the two lanes of the slit lie apart.
Insertion ContourBridge(const SideFrame& f, const std::vector<Point>& other, int k, double l1, double l2,
                        double gap = 0.0);

// --- One element record at one point -----------------------------------------------

/// An element record as the figure dispatcher reads it.
struct FigureRecord {
  int kind = 0;
  int placement = 0;               ///< 0 outward, 1 inward, otherwise a cut-out
  int variant = 0;                 ///< kind 7: polygon vertices; kind 11: offset mode
  int corner = 0;                  ///< running number of the record's point
  std::vector<double> values;      ///< the record's own reals, value 0 first
  bool orthogonalOffsets = false;  ///< the order's construction state asks for orthogonal offsets
  int count() const { return static_cast<int>(values.size()); }
  /// Value k; 0 past the record's own values (never a value of another record).
  double value(int k) const { return k >= 0 && k < count() ? values[static_cast<size_t>(k)] : 0.0; }
};

/// What the caller of the dispatcher decides for itself.
struct FigureContext {
  /// The contours as they stood before the record (a joining cut takes in one of them).
  const std::vector<std::vector<double>>* workX = nullptr;
  const std::vector<std::vector<double>>* workY = nullptr;
  int contour = 0;             ///< the contour of the record's point
  double slitSign = -1.0;      ///< side of the corner a corner slit opens to (see CornerSlit)
  double joiningCutGap = 0.0;  ///< lane gap of a joining cut (see ContourBridge)
  /// Solves the measured polygon of a kind-7 record in its own frame (vertex
  /// 0 first); false when a corner stays unplaced. Not set: no polygon.
  std::function<bool(std::vector<double>& x, std::vector<double>& y)> solvePolygon;
};

/// What one record builds at one point of a contour.
struct FigureResult {
  enum class Type { Nothing, Insertion, CutOut };
  Type type = Type::Nothing;
  Insertion insertion;           ///< Type::Insertion: the new corner and the points after it
  std::vector<Point> cutout;     ///< Type::CutOut: the new contour (never empty)
  std::vector<Point> curveBase;  ///< side spline: base points in the side frame (along, across), ends included
  int joinedContour = -1;        ///< joining cut: the contour taken into this one
};

/// The figure of the record's kind at the point whose side frame is `f`:
/// figures on the side and corner figures for placements 0 (outward) and 1
/// (inward), cut-outs for any other placement. The construction engine and
/// the drawing build both dispatch here; what they keep besides the contours
/// (perimeters, curve totals, base points, shapes) they take from the result.
FigureResult BuildFigureAt(const SideFrame& f, const FigureRecord& r, const FigureContext& c);

/// What differs between the builds in the records that rework a whole contour.
struct ContourFigureRules {
  bool levelTransitions = true;    ///< kind 11 is built (a preview may skip it)
  bool wallShiftAllWalls = false;  ///< kind 56 from a corner to itself moves every wall; else nothing
};

/// What a record does to a whole contour after the walk over it.
struct ContourFigureResult {
  std::vector<Point> contour;  ///< the new contour
  int from = -1, to = -1;      ///< the run's first and last corner in the contour (to = from: all round)
};

/// The contour figure of the record for contour `contour` of the work
/// contours (as they stood before the record): a wall shift of the room
/// outline (kind 56), a level transition between two corners (11) or round
/// the contour (19). The offsets act the other way on a cut-out contour.
/// Nothing when the record does not touch this contour.
std::optional<ContourFigureResult> BuildContourFigure(const std::vector<std::vector<double>>& workX,
                                                      const std::vector<std::vector<double>>& workY, int contour,
                                                      const FigureRecord& r, const ContourFigureRules& rules);

// --- Offset lines ------------------------------------------------------------------

/// Where the line through a1, a2 meets the line through b1, b2, by slopes, as
/// the offset constructions compute it: a line whose x values differ by no
/// more than `tolerance` counts as vertical, two slopes that differ by no more
/// than it as parallel. Nothing for two vertical or two parallel lines.
std::optional<Point> SlopeIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2,
                                       double tolerance);
/// Where the line through a1, a2 meets the line through b1, b2
/// (Cgeometralg::IntersectLines); nothing when the determinant is exactly 0.
std::optional<Point> DeterminantIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2);

/// Wall shift of a closed contour: the walls from corner a to corner b in
/// contour order (passing the last point when b < a) move by d to the right
/// of the direction of travel (into the ceiling on a clockwise outline); a
/// slides along the wall before the run and b along the wall after it, an
/// inner point between two walls in one line moves across them by d, and
/// the points outside the run stay. Neighbouring points in one place count
/// as one corner; a chain from a corner round to itself offsets the whole
/// outline when `roundMovesAll`. Nothing when d is not positive, a equals b
/// or lies outside the contour, or the chain holds only walls of no length.
std::optional<std::vector<Point>> ShiftWalls(const std::vector<Point>& p, int a, int b, double d,
                                             bool roundMovesAll = false);

// --- Level transitions ----------------------------------------------------------

enum class RunPosition { Start, Middle, End };

/// Offset mode of a level transition: by orthogonals (2), by bisectors (1),
/// equidistant (any other value).
enum class TransitionMode { Equidistant, Bisectors, Orthogonals };
TransitionMode TransitionModeOf(int token);

/// The transition point of vertex w of the closed contour `p`: `offsets[c]`
/// is the offset of the vertex (offsets[0] is not read; a middle vertex of the
/// equidistant mode also uses offsets[c - 1], or offsets[c] when c is 1).
/// A line counts as steep when its ends differ by 0.0001 cm or less in x, in
/// every run, whether or not it passes point 0. `back` carries the bisector
/// mode's direction from a vertex back to the one before it from one vertex of
/// a run to the next, kept across a side of no length (start it at pi/2).
Point TransitionPoint(const std::vector<Point>& p, int w, RunPosition position, TransitionMode mode,
                      const std::vector<double>& offsets, int c, double& back);

/// The contour after a level transition from corner k to corner l (equal: all
/// the way round): the walls outside the run, the kept corners and the
/// transition line. With `keepLength` the line is shortened at both ends by
/// half the difference between its length and the walls'. The bisector mode
/// drops the kept corner of a closed run.
std::vector<Point> LevelTransition(const std::vector<Point>& p, int k, int l, TransitionMode mode,
                                   const std::vector<double>& offsets, bool keepLength);

/// The contour moved parallel to itself by d (to the left of its direction of
/// travel; outward for a clockwise contour).
std::vector<Point> OffsetContour(const std::vector<Point>& p, double d);

}  // namespace vls::construct
