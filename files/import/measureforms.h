#pragma once

// The additional forms of a measurement text become the drawing's own element
// records. Every layout reads a form as one item: its element number, the
// vertex it is measured from, a second vertex, a point count, the measured
// lengths between its own points and nine values, the last of which is the
// item's kind (0 to 16). One converter writes the record of every kind; the
// layouts' differences are options.
//
// Item values are written as numbers made here (four decimals, integers in
// plain decimal). The one text copied from the file, a polygon's measured
// length, is copied only when it is a plain decimal number, so nothing a file
// holds can add or shift a field of a record.

#include <QList>
#include <QString>

#include <array>
#include <span>

namespace vls::files::import {

// A measured length between two points of the form's own polygon.
struct FormLength {
  int a = 0;
  int b = 0;
  double length = 0.0;
  QString text;  // the length line as the file wrote it
};

struct MeasureFormItem {
  int number = 1;       // element number: the item's place in its list, from 1
  int startVertex = 0;  // the vertex the form is measured from
  int endVertex = 0;    // the second vertex (breaks, level transitions)
  int pointCount = 0;   // the integer just before the item's values
  QList<FormLength> lengths;
  std::array<double, 9> values{};  // values[8] is the kind
};

// A form the drawing cannot take as it stands: the user is asked to check it.
enum class FormWarning {
  FigureBreak,      // kind 6: "Проверьте форму разрез"
  CurvedSection,    // kind 8: "Криволинейный участок"
  TwoPointEllipse,  // kind 12 given by two points: "Эллипс от двух точек"
  WallShift,        // kind 13: "Сдвиг стены"
  Lights,           // kind 16: "Светильники"
};

struct MeasureFormOptions {
  // The circle's offset mode: 1 when its first value is 0, else 3. Off,
  // every circle is written with mode 1.
  bool circleModeFromFirstValue = true;
};

// The item's kind: values[8] truncated toward zero.
int FormKind(const MeasureFormItem& item);

// Appends the item's record to `formText` and its warning to `warnings`.
// `sideLengths` are the outline's measured lengths in list order, as many as
// were really read: a cut-out triangle takes the side that begins at its
// vertex from them.
void ConvertMeasureForm(const MeasureFormItem& item, std::span<const double> sideLengths,
                        const MeasureFormOptions& options, QString& formText, QList<FormWarning>& warnings);

// Four decimals, "." as the separator: the number form of element records.
QString FormNumber(double value);

}  // namespace vls::files::import
