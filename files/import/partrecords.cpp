/*
 * Adjusts texts in an ImportState before the order row is built from it, with one entry point for
 * own order files and one for designer files, each testing state.kind itself.
 * PrepareImportPartTexts fills spayk and fpoint, using ResetLinkedOrderIds for the latter.
 * ConvertDesignerDrawingText passes drawing records through ConvertDesignerRecord and writes the
 * result back into the lines. Both must run before OrderColumnValues reads the state, and the
 * designer conversion just once, because its output uses the same kind numbers as its input.
 */
#include "files/import/partrecords.h"

#include "geometry/recordparser.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"

#include <QStringList>

#include <cmath>

namespace vls::files::import {

namespace {

constexpr int LineDrawing = 11;
constexpr int LineSteps = 15;
constexpr int LineSpayk = 52;
constexpr int LineFpoint = 53;

// A part text shorter than this holds no linked-order entry.
constexpr int ShortestPartText = 11;

QString Fixed4(double x) { return vls::FloatToSqlTextF(x, 4, 15); }

// Cuts toward zero: 2.9 gives "2" and -2.9 gives "-2". Infinity and NaN become "0" because
// converting them to an integer is undefined.
QString Truncated(double x) {
  const double t = std::trunc(x);
  if (!std::isfinite(t)) return QStringLiteral("0");
  return QString::number(qint64(t));
}

bool IsElementRecord(const QString& record) { return record.trimmed().startsWith(QLatin1String("Form")); }

}  // namespace

void PrepareImportPartTexts(ImportState& state) {
  // Other kinds of file leave with both values null.
  state.spayk = ImportValue::Null();
  state.fpoint = ImportValue::Null();
  if (state.kind != ImportFileKind::OwnOrder) return;
  if (state.lines.has(LineSpayk)) state.spayk = state.lines.at(LineSpayk);
  if (state.lines.has(LineFpoint)) state.fpoint = state.lines.at(LineFpoint);
  if (state.fpoint.isText() && state.fpoint.text().size() >= ShortestPartText)
    state.fpoint = ImportValue::Text(ResetLinkedOrderIds(state.fpoint.text()));
}

// Fields are counted from each entry letter, so "a1;2;3;4;77;9;" becomes "a1;2;3;4;0;9;". Before
// the first letter nothing is reset.
QString ResetLinkedOrderIds(const QString& text) {
  QString result;
  QString field;
  int entries = 0;
  int fields = 0;
  const qsizetype length = text.size();
  for (qsizetype p = 0; p < length; ++p) {
    const QChar c = text[p];
    if (c == u'a' || c == u'b') {
      ++entries;
      field.clear();
      fields = 0;
      // No ";" follows to flush a final letter, so it is appended directly.
      if (p == length - 1) result.append(c);
    }
    if (c != u';') {
      field.append(c);
      continue;
    }
    ++fields;
    if (entries > 0 && fields == 5) field = QStringLiteral("0");
    result.append(field);
    result.append(u';');
    field.clear();
  }
  return result;
}

// Kinds 11, 12, 13 become 12, 13, 14, and 14 becomes 11. Form3 of kind 13 with corner 2 and first
// value 7.9 starts "Form3(14,3,0,2,7,".
QString ConvertDesignerRecord(const QString& record) {
  if (!IsElementRecord(record)) return record;
  ::RecordParser parser;
  int kind = 0, p1 = 0, p2 = 0, corner = 0, number = 0;
  QString value11;
  const int count = parser.ParseShapeRecordEx(record, kind, p1, p2, corner, number, value11);
  if (kind < 11 || kind > 14) return record;
  // A value the record does not carry reads as 0.
  auto x = [&](int i) { return i <= count ? parser.RecordValues[size_t(i - 1)] : 0.0; };
  const QString head = QStringLiteral("Form") + QString::number(number);
  const QString c = QString::number(corner);
  switch (kind) {
    case 11:
      return head + QStringLiteral("(12,3,0,") + c + u',' + Fixed4(x(1)) + u',' + Fixed4(x(2)) + QStringLiteral(");");
    case 12:
      return head + QStringLiteral("(13,3,0,") + c + u',' + Fixed4(x(1)) + u',' + Fixed4(x(2)) + QStringLiteral(");");
    case 13:
      return head + QStringLiteral("(14,3,0,") + c + u',' + Truncated(x(1)) + u',' + Fixed4(x(2)) +
             QStringLiteral(");");
    default: {
      // The last value is not carried; a record that ends in "," before ")"
      // ends in an empty value, so all its real values are.
      QString out = head + (p1 == 1 ? QStringLiteral("(11,1,") : QStringLiteral("(11,0,")) + QString::number(p2) +
                    u',' + c + u',' + Truncated(x(1)) + u',';
      // With four values the second and third are written here and the fourth is left out.
      for (int i = 2; i <= count - 1; ++i) out += vls::FloatToSqlText(x(i)) + u',';
      return out + QStringLiteral(");");
    }
  }
}

void ConvertDesignerDrawingText(ImportState& state) {
  if (state.kind != ImportFileKind::Designer) return;
  const ImportValue drawing = state.lines.at(LineDrawing);
  if (drawing.isText() && !drawing.text().isEmpty()) {
    QStringList records;
    SplitBySemicolon(records, drawing.text());
    bool anyElement = false;
    for (const QString& r : records) anyElement = anyElement || IsElementRecord(r);
    if (anyElement) {
      QString joined;
      // The pieces are joined with nothing between them, so each has to bring its own ";", as
      // converted records do.
      for (qsizetype i = 0; i < records.size(); ++i) joined += i == 0 ? records[i] : ConvertDesignerRecord(records[i]);
      if (!joined.isEmpty()) state.lines.set(LineDrawing, ImportValue::Text(joined));
    }
  }
  state.recheckSeamPair = true;
  const int steps = state.lines.at(LineSteps).leadingInt();
  // The test keeps the addition from carrying into the next bit: 5 becomes 8197, while 8197 stays.
  if ((steps & OrderSteps::OrthogonalOffsets) == 0)
    state.lines.set(LineSteps, ImportValue::Integer(qint64(steps) + OrderSteps::OrthogonalOffsets));
}

}  // namespace vls::files::import
