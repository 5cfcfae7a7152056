#include "editor/shapes/figurerecords.h"

#include "editor/shapes/shapeselements.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"

#include <cmath>

namespace vls::editor::shapes {

namespace {

enum : int {
  TextDataError = 18,
  TextTriangleError = 139,
  TextOffsetUndefined = 140,
  TextDataErrorLower = 141,
  TextArcNotAboveChord = 142,
  TextHeightOrArcMissing = 143,
  TextRadiusUndefined = 144,
  TextQuadrangleSides = 153,
};

QString CommaAsPoint(const QString& text) {
  QString copy = text;
  copy.replace(u',', u'.');
  return copy;
}

QString Fixed4(const QString& field) { return vls::FloatToSqlTextF(FieldNumber(field), 4); }

QString FieldAt(const FigureFields& f, int i) { return i < f.fields.size() ? f.fields[i] : QString(); }

FigureRecord Refused(int text, const QString& suffix = QString()) {
  FigureRecord r;
  r.messageText = text;
  r.messageSuffix = suffix;
  return r;
}

}  // namespace

double FieldNumber(const QString& text) { return vls::LeadingNumber(CommaAsPoint(text)); }

int FieldCount(const QString& text) { return vls::LeadingInt(text); }

bool IsFigureKind(int kind) {
  return FigureFieldCount(kind) > 0 || kind == static_cast<int>(FigureKind::RemovedCorner);
}

int FigureFieldCount(int kind) {
  switch (kind) {
    case static_cast<int>(FigureKind::Circle):
      return 5;
    case static_cast<int>(FigureKind::Ellipse):
      return 6;
    case static_cast<int>(FigureKind::Rhombus):
      return 5;
    case static_cast<int>(FigureKind::CutCorner):
      return 2;
    case static_cast<int>(FigureKind::Triangle):
    case static_cast<int>(FigureKind::Parallelogram):
      return 6;
    case static_cast<int>(FigureKind::Rectangle):
      return 5;
    case static_cast<int>(FigureKind::Trapezium):
      return 7;
    case static_cast<int>(FigureKind::Segment):
      return 5;
    case static_cast<int>(FigureKind::Rounding):
      return 3;
    default:
      return 0;
  }
}

FigureRecord ComposeFigure(const FigureFields& f, int number, bool edit) {
  const QString head = QStringLiteral("Form%1(%2,").arg(number).arg(f.kind);
  const QString t3 = edit ? QStringLiteral("0") : QStringLiteral("2");
  const QString corner = QString::number(f.corner);
  FigureRecord out;
  const auto number4 = [&](int i) { return FieldNumber(FieldAt(f, i)); };
  switch (f.kind) {
    case static_cast<int>(FigureKind::Triangle):
    case static_cast<int>(FigureKind::Rectangle):
    case static_cast<int>(FigureKind::Parallelogram):
    case static_cast<int>(FigureKind::Trapezium): {
      if (f.kind == static_cast<int>(FigureKind::Triangle)) {
        const double a = number4(3), b = number4(4), c = number4(5);
        if (!(a > 0 && b > 0 && c > 0)) return Refused(TextTriangleError);
        // The cosine of the angle opposite a: beyond 1 the sides cannot close.
        if (std::abs((c * c + b * b - a * a) / 2 / c / b) > 1) return Refused(TextTriangleError);
      } else if (f.kind == static_cast<int>(FigureKind::Rectangle)) {
        if (!(number4(3) > 0 && number4(4) > 0)) return Refused(TextQuadrangleSides);
      } else if (f.kind == static_cast<int>(FigureKind::Parallelogram)) {
        if (!(number4(4) > 0 && number4(1) > 0))
          return Refused(edit ? TextOffsetUndefined : TextDataErrorLower);
      } else if (!(number4(1) > 0 && number4(4) > 0)) {
        return Refused(TextDataErrorLower);
      }
      out.record = head + QStringLiteral("%1,%2,%3").arg(f.mode).arg(f.kind == 0 ? 3 : 4).arg(corner);
      for (int i = 0; i < FigureFieldCount(f.kind); ++i) out.record += u',' + Fixed4(FieldAt(f, i));
      if (f.kind == static_cast<int>(FigureKind::Rectangle)) out.record += f.flag ? u",1" : u",0";
      out.record += QStringLiteral(");");
      return out;
    }
    case static_cast<int>(FigureKind::Circle): {
      // A radius is any decimal above 0, on add as on edit: a 0.5 cm hole
      // typed once must not be refused and accepted the next time.
      if (!(FieldNumber(FieldAt(f, 3)) > 0)) return Refused(TextRadiusUndefined);
      out.record = head + QStringLiteral("2,%1,%2,%3,%4,%5,%6,%7,%8);")
                              .arg(t3, corner, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)), Fixed4(FieldAt(f, 2)),
                                   Fixed4(FieldAt(f, 3)), QString::number(f.mode),
                                   QString::number(FieldCount(FieldAt(f, 4))));
      return out;
    }
    case static_cast<int>(FigureKind::Ellipse): {
      if (!(FieldNumber(FieldAt(f, 3)) > 0))
        return edit ? Refused(TextDataError, QStringLiteral(": r1")) : Refused(TextRadiusUndefined);
      out.record = head + QStringLiteral("2,%1,%2,%3,%4,%5,%6,%7,%8,%9);")
                              .arg(t3, corner, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)), Fixed4(FieldAt(f, 2)),
                                   Fixed4(FieldAt(f, 3)), Fixed4(FieldAt(f, 4)),
                                   QString::number(FieldCount(FieldAt(f, 5))), QString::number(f.mode));
      return out;
    }
    case static_cast<int>(FigureKind::Rhombus): {
      const double side = FieldNumber(FieldAt(f, 3));
      const double diagonal = FieldNumber(FieldAt(f, 4));
      if (!(std::abs(diagonal) < std::abs(2 * side))) return Refused(TextDataError);
      out.record = head + QStringLiteral("2,4,%1,%2,%3,%4,%5,%6);")
                              .arg(corner, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)), Fixed4(FieldAt(f, 2)),
                                   Fixed4(FieldAt(f, 3)), Fixed4(FieldAt(f, 4)));
      return out;
    }
    case static_cast<int>(FigureKind::Segment): {
      const double arc = number4(4);
      if (arc <= 0 && number4(0) <= 0) return Refused(TextHeightOrArcMissing);
      double chord = number4(1);
      if (chord == 0) chord = f.sideLength;  // the whole side
      // The arc must be longer than the chord, the default chord included.
      if (arc > 0 && chord >= arc) return Refused(TextArcNotAboveChord);
      out.record = head + QStringLiteral("%1,4,%2,%3,%4,%5,%6,%7);")
                              .arg(QString::number(f.mode), corner, Fixed4(FieldAt(f, 0)),
                                   vls::FloatToSqlTextF(chord, 4), Fixed4(FieldAt(f, 2)),
                                   QString::number(FieldCount(FieldAt(f, 3))), Fixed4(FieldAt(f, 4)));
      return out;
    }
    case static_cast<int>(FigureKind::Rounding):
      // The arc needs at least one point: the count is checked as the whole
      // number that is written.
      if (!(number4(0) > 0 && number4(1) > 0 && FieldCount(FieldAt(f, 2)) >= 1)) return Refused(TextDataErrorLower);
      out.record = head + QStringLiteral("%1,3,%2,%3,%4,%5);")
                              .arg(QString::number(f.mode), corner, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)),
                                   QString::number(FieldCount(FieldAt(f, 2))));
      return out;
    case static_cast<int>(FigureKind::CutCorner):
      out.record = head + QStringLiteral("0,%1,%2,%3,%4);")
                              .arg(edit ? QStringLiteral("4") : QStringLiteral("2"), corner, Fixed4(FieldAt(f, 0)),
                                   Fixed4(FieldAt(f, 1)));
      return out;
    case static_cast<int>(FigureKind::RemovedCorner):
      out.record = head + QStringLiteral("1,0,%1);").arg(corner);
      return out;
    default:
      return Refused(TextDataError);
  }
}

std::optional<FigureFields> ReadFigure(const QString& record) {
  if (!IsElementRecord(record)) return std::nullopt;
  RecordParser parser;
  int kind = -1, t2 = 0, t3 = 0, corner = 0, number = 0;
  QString value11;
  const int count = parser.ParseShapeRecordEx(record.trimmed(), kind, t2, t3, corner, number, value11);
  if (!IsFigureKind(kind)) return std::nullopt;
  const auto value = [&](int i) { return i < count ? parser.RecordValues[static_cast<size_t>(i)] : 0.0; };
  const auto text = [&](int i) { return vls::FloatToSqlText(value(i)); };
  FigureFields f;
  f.kind = kind;
  f.corner = corner;
  switch (kind) {
    case static_cast<int>(FigureKind::Circle):
      f.fields = {text(0), text(1), text(2), text(3), text(5)};
      f.mode = static_cast<int>(std::trunc(value(4)));
      break;
    case static_cast<int>(FigureKind::Ellipse):
      f.fields = {text(0), text(1), text(2), text(3), text(4), text(5)};
      // A record of six values carries no mode: it is measured the first way.
      f.mode = count < 7 ? 0 : static_cast<int>(std::trunc(value(6)));
      break;
    case static_cast<int>(FigureKind::Rhombus):
      f.fields = {text(0), text(1), text(2), text(3), text(4)};
      break;
    case static_cast<int>(FigureKind::CutCorner):
      f.fields = {text(0), text(1)};
      break;
    case static_cast<int>(FigureKind::RemovedCorner):
      break;
    case static_cast<int>(FigureKind::Rounding):
      f.mode = t2;
      f.fields = {text(0), text(1), QString::number(static_cast<long long>(std::trunc(value(2))))};
      break;
    case static_cast<int>(FigureKind::Segment):
      // A record of four values has no arc length: it reads 0.
      f.mode = t2;
      f.fields = {text(0), text(1), text(2), text(3), text(4)};
      break;
    default:
      // Figures on a side: the position is the 2nd list item; a rectangle
      // stored before the flag existed reads as not orthogonal.
      f.mode = t2;
      for (int i = 0; i < FigureFieldCount(kind); ++i) f.fields.append(text(i));
      if (kind == static_cast<int>(FigureKind::Rectangle)) f.flag = count > 5 && value(5) != 0;
      break;
  }
  return f;
}

int ElementKindOf(const QString& text, int number) {
  const QString record = ElementRecordOf(text, number);
  if (record.isEmpty()) return -1;
  int kind = -1, t2 = 0, t3 = 0, corner = 0, n = 0;
  RecordParser::ParseShapeRecord(record.trimmed(), kind, t2, t3, corner, n);
  return kind;
}

QString ElementRecordOf(const QString& text, int number) {
  const QStringList records = SplitRecords(text);
  QString found;
  for (qsizetype i = 1; i < records.size(); ++i)
    if (IsElementRecord(records[i]) && ElementNumberOf(records[i]) == number) found = records[i];
  return found;
}

QString AppendElementRecord(const QString& text, const QString& record) {
  QStringList records = SplitRecords(text);
  // Text after the last ";" is no record; it stays at the end.
  if (!records.isEmpty() && !records.last().endsWith(u';'))
    records.insert(records.size() - 1, record);
  else
    records.append(record);
  return records.join(QString());
}

QString ReplaceElementRecord(const QString& text, int number, const QString& record) {
  QStringList records = SplitRecords(text);
  for (qsizetype i = 1; i < records.size(); ++i)
    if (IsElementRecord(records[i]) && ElementNumberOf(records[i]) == number) records[i] = record;
  return records.join(QString());
}

}  // namespace vls::editor::shapes
