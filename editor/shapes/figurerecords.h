#pragma once
// The element records of the figure dialog's kinds: one codec per kind that
// writes a record from the dialog's field texts and reads a stored record back
// into field texts. The dialog only fills and reads fields; every number that
// reaches the drawing text is written here.
//
// Field texts are read leniently: the longest leading number counts, "," is
// taken as the decimal point ("12,5" is 12.5), an empty or unreadable text is
// 0. Counts are written as the whole number read, never as typed.
//
// Main thread; no window.

#include "texts/textid.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace vls::editor::shapes {

// A field text as a decimal / as a whole number.
double FieldNumber(const QString& text);
int FieldCount(const QString& text);

// Kinds the figure dialog writes through this codec.
enum class FigureKind {
  Triangle = 0,
  Rectangle = 1,
  Parallelogram = 2,
  Trapezium = 3,
  Segment = 4,
  CutCorner = 5,
  Circle = 6,
  Polygon = 7,
  Ellipse = 8,
  Rhombus = 9,
  RemovedCorner = 10,
  LevelTransition = 11,
  PointShift = 12,
  ContourShift = 13,
  ContourRotation = 14,
  PointsPolygon = 15,
  Picture = 16,
  Rounding = 17,
  SideShift = 18,
  ContourTransition = 19,
  NewPoint = 50,
  Break = 51,
  Curve = 52,
  ApplyStrip = 54,
  WallShift = 56,
  CornerCut = 57,
};
bool IsFigureKind(int kind);

// The dialog's values of one element: the reference corner (global vertex
// index), the mode (item of the offsets radio group of circle and ellipse;
// the position, 0 out, 1 in, 2 cut-out, of the figures on a side; other
// kinds ignore it), the rectangle's orthogonal-offsets flag and the field
// texts in the order the page lists them:
//   triangle l1, l2, l3, a, b, c
//   rectangle l1, l2, l3, a, b
//   parallelogram l1, l2, l3, l4, l5, l6
//   trapezium l1, l2, l3, l4, l5, l6, a
//   segment h (height), l1 (chord), c (offset), N, S (arc length)
//   rounding l1, l2, N
//   circle  l1, l2, a, R, N
//   ellipse l1, l2, a, R1, R2, N
//   rhombus l1, l2, l3, a (side), d (diagonal)
//   cut corner l1 (forward), l2 (back)
//   removed corner: none
//   polygon l1, l2, l3, N; rows (i, j, d) of its sides and diagonals in
//     tree order; flag: orthogonal offsets
//   level transition: rows (offset); corner2 the run's last corner; mode the
//     offset mode; flag: keep the curve length
//   point / side shift DX, DY; contour shift DX, DY with the contour in
//     corner2; contour rotation angle with the contour in corner2
//   polygon by points N; rows (x, y)
//   picture / Apply strip l1, l2, angle, a (L), k, b (width a * k);
//     flag: mirrored; the picture's keys in picture
//   contour transition, new point l1; break l1, l2 with corner2;
//   wall shift L with corner2; corner cut L1, L2 with the side in mode
//   curve N1, N2; rows (x, y); mode the curve type
struct PictureKeys {
  QString image;   // id_image of the picture list (picture element)
  QString digest;  // its md5 text
  QString server;  // id_server of the row
};

struct FigureFields {
  int kind = static_cast<int>(FigureKind::Circle);
  int corner = 0;
  int mode = 0;
  QStringList fields;
  bool flag = false;
  // The length of the reference corner's side: the segment's chord when its
  // box reads 0, and what distances from both corners must reach. Filled by
  // the caller from the drawing.
  double sideLength = 0;
  // The order's construction state places cut-outs by offsets along and
  // across the side wherever a figure leaves it the choice (OrderSteps::OrthogonalOffsets).
  bool offsetsByState = false;
  int corner2 = 0;
  std::vector<QStringList> rows{};
  PictureKeys picture{};
  // The Apply picture's minimum length in metres (0: none) and its scaling
  // lock (the proportion follows the picture, not a typed width).
  double minLength = 0;
  bool lockedScale = false;
  // The drawing's extents along x and y and the x of its first vertex: a
  // picture's defaults.
  double drawingWidth = 0, drawingHeight = 0, firstX = 0;
};

// Number of field texts of a kind (0 also for a kind outside the codec).
int FigureFieldCount(int kind);

// A composed record, or the refusal: the text of the message and what
// follows it (the ellipse's ": r1").
struct FigureRecord {
  QString record;
  std::optional<TextId> messageText{};
  QString messageSuffix;
  // A message shown although the record was written (the Apply strip raised
  // to its minimum length).
  std::optional<TextId> noticeText{};
  bool ok() const { return !messageText && !record.isEmpty(); }
};

// The pairs of a polygon's sides and diagonals in the order its tree lists
// them: each side (i, i+1) followed by the diagonals of i, the closing side
// (0, N-1) last.
std::vector<std::pair<int, int>> PolygonPairs(int vertices);

// The default base points of a curve along a side of `sideLength`: N1 (at
// least 2) points dividing the side into N1 + 1 equal parts, x rounded to two
// decimals, y 0; rows (number, x, y). A count of 0 or below puts both
// points at x 0.
std::vector<QStringList> CurveDefaultPoints(int count, double sideLength);

// The number of points proposed for a segment of arc length `arc` or height
// `height` on a side of `sideLength`, its chord `chord` or else the side less
// the offset `offset`: more points the wider its arc. Nothing when neither
// the arc nor the height is given.
std::optional<int> SegmentPointCount(double arc, double height, double chord, double offset, double sideLength);
// The number of points proposed for a circle of `radius` and for an ellipse
// of the radii `r1` and `r2`: about one per 20 cm of the radius, at least 8.
int CirclePointCount(double radius);
int EllipsePointCount(double r1, double r2);

// Whether a picture key read from the picture lists (filled by the cloud
// exchange) may go into a drawing text: whole numbers and an md5 of letters
// and digits only, so no text of it can end a record or start another.
bool PictureKeysValid(const PictureKeys& keys, int kind);

// The record of element `number` from the fields; `edit` says the record
// rewrites a stored one (the 3rd list item of circle and ellipse becomes 0,
// of the cut corner 4).
FigureRecord ComposeFigure(const FigureFields& fields, int number, bool edit);

// The fields of a stored record of a codec kind; nothing for another record.
// Values come back in the shortest general number form.
std::optional<FigureFields> ReadFigure(const QString& record);

// The kind of element `number` in a drawing text (from its second record on);
// -1 when there is none.
int ElementKindOf(const QString& text, int number);
// The record of element `number` (the last of that number); empty when none.
QString ElementRecordOf(const QString& text, int number);

// The drawing text with `record` added as its last record (before text that
// follows the last ";", which is kept).
QString AppendElementRecord(const QString& text, const QString& record);
// The drawing text with every record of element `number` from the second
// record on replaced by `record`; every other record stays.
QString ReplaceElementRecord(const QString& text, int number, const QString& record);

}  // namespace vls::editor::shapes
