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

#include <QString>
#include <QStringList>

#include <optional>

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
  CutCorner = 5, Circle = 6, Ellipse = 8, Rhombus = 9, RemovedCorner = 10, Rounding = 17 };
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
struct FigureFields {
  int kind = static_cast<int>(FigureKind::Circle);
  int corner = 0;
  int mode = 0;
  QStringList fields;
  bool flag = false;
  // The length of the reference corner's side: the segment's chord when its
  // box reads 0. Filled by the caller from the drawing.
  double sideLength = 0;
};

// Number of field texts of a kind (0 also for a kind outside the codec).
int FigureFieldCount(int kind);

// A composed record, or the refusal: the text number of the message and what
// follows it (the ellipse's ": r1").
struct FigureRecord {
  QString record;
  int messageText = 0;
  QString messageSuffix;
  bool ok() const { return messageText == 0 && !record.isEmpty(); }
};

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
