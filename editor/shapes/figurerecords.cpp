#include "editor/shapes/figurerecords.h"

#include "editor/shapes/shapeselements.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"
#include "editor/textids.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vls::editor::shapes {

namespace {

constexpr TextId TextDataError = txt::DataError;
constexpr TextId TextTriangleError = txt::TrianglesDataError;
constexpr TextId TextOffsetUndefined = txt::IndentNotDefine;
constexpr TextId TextDataErrorLower = txt::DataErrorShapes;
constexpr TextId TextArcNotAboveChord = txt::ArcLengthMustLarger;
constexpr TextId TextHeightOrArcMissing = txt::ArcHeightLengthMust;
constexpr TextId TextRadiusUndefined = txt::RadiusMustDefine;
constexpr TextId TextPolygonPoints = txt::PointsQuantityNotDefined;
constexpr TextId TextPointsPolygonPoints = txt::PointsQuantityNotDefinedShapes;
constexpr TextId TextPictureMissing = txt::ImageNotDefine;
constexpr TextId TextRectangleError = txt::RectangleError;
constexpr TextId TextQuadrangleSides = txt::RectanglesSidesError;
constexpr TextId TextNewPointTooClose = txt::ShiftPointMustLonger;
constexpr TextId TextMinimumLength = txt::MinimumAllowedLengthSet;
constexpr TextId TextPictureKeyInvalid = txt::PictureIdentifierNotValid;
constexpr TextId TextChooseContour = txt::ChooseContour;
constexpr TextId TextDistancesDoNotMeet =
    txt::OffsetsL1L2Distances;  // "Отступы от двух углов не сходятся в одной точке..."
constexpr TextId TextChordBeyondSide = txt::ChordIndentDoesNot;  // "Хорда с отступом не помещается на стороне..."
constexpr TextId TextBaseTooSteep = txt::FarEndBaseLies;  // "Конец основания дальше от стороны, чем длина основания..."

QString General(const QString& field) { return vls::FloatToSqlText(FieldNumber(field)); }

QString CellAt(const QStringList& row, int i) { return i < row.size() ? row[i] : QString(); }

// Grid rows of two numbers in the general form, "," between them all.
QString PairsText(const std::vector<QStringList>& rows) {
  QStringList out;
  for (const QStringList& row : rows) out << General(CellAt(row, 0)) << General(CellAt(row, 1));
  return out.join(u',');
}

bool AllDigits(const QString& text, bool lettersToo) {
  for (QChar c : text)
    if (!(c.isDigit() && c.unicode() < 128) && !(lettersToo && c.unicode() < 128 && c.isLetter())) return false;
  return true;
}

QString CommaAsPoint(const QString& text) {
  QString copy = text;
  copy.replace(u',', u'.');
  return copy;
}

QString Fixed4(const QString& field) { return vls::FloatToSqlTextF(FieldNumber(field), 4); }

QString FieldAt(const FigureFields& f, int i) { return i < f.fields.size() ? f.fields[i] : QString(); }

FigureRecord Refused(TextId text, const QString& suffix = QString()) {
  FigureRecord r;
  r.messageText = text;
  r.messageSuffix = suffix;
  return r;
}

// Two distances d1 and d2 from the ends of a segment of length `base` meet in
// a point only when neither is negative and they close a triangle with it.
bool DistancesMeet(double base, double d1, double d2) {
  const double slack = 1e-6 * std::max({1.0, base, d1, d2});
  return d1 >= 0 && d2 >= 0 && d1 + d2 >= base - slack && std::abs(d1 - d2) <= base + slack;
}

// A cut-out placed by its distances from the reference corner and the next
// one is drawn on the side with no warning when those distances cannot meet;
// the user is told instead. Nothing when the figure is placed by offsets or
// the side is not known.
std::optional<FigureRecord> UnreachableDistances(const FigureFields& f) {
  if (!(f.sideLength > 0)) return std::nullopt;
  const auto v = [&](int i) { return FieldNumber(FieldAt(f, i)); };
  const QString side = u' ' + vls::FloatToSqlText(vls::RoundHalfEven(f.sideLength, 1));
  bool distances = false;
  bool secondCorner = false;  // the second corner lies at l3 from the next corner and a from the first
  switch (f.kind) {
    case static_cast<int>(FigureKind::Triangle):
      distances = f.mode == 2 && !f.offsetsByState;
      secondCorner = true;
      break;
    case static_cast<int>(FigureKind::Rectangle):
      distances = f.mode == 2 && !f.flag;
      secondCorner = true;
      break;
    case static_cast<int>(FigureKind::Circle):
      distances = (f.mode == 0 || f.mode == 3) && !f.offsetsByState;
      break;
    case static_cast<int>(FigureKind::Ellipse):
      distances = f.mode <= 0;
      break;
    default:
      break;
  }
  if (!distances) return std::nullopt;
  if (!DistancesMeet(f.sideLength, v(0), v(1))) return Refused(TextDistancesDoNotMeet, side);
  if (secondCorner && !DistancesMeet(v(3), v(1), v(2))) return Refused(TextDistancesDoNotMeet, side);
  return std::nullopt;
}

}  // namespace

double FieldNumber(const QString& text) { return vls::LeadingNumber(CommaAsPoint(text)); }

int FieldCount(const QString& text) { return vls::LeadingInt(text); }

bool IsFigureKind(int kind) {
  return FigureFieldCount(kind) > 0 || kind == static_cast<int>(FigureKind::RemovedCorner) ||
         kind == static_cast<int>(FigureKind::LevelTransition);
}

std::vector<std::pair<int, int>> PolygonPairs(int vertices) {
  std::vector<std::pair<int, int>> pairs;
  if (vertices < 3) return pairs;
  for (int i = 0; i + 1 < vertices; ++i) {
    pairs.emplace_back(i, i + 1);
    // The first vertex's last diagonal would be the closing side.
    const int last = i == 0 ? vertices - 2 : vertices - 1;
    for (int j = i + 2; j <= last; ++j) pairs.emplace_back(i, j);
  }
  pairs.emplace_back(0, vertices - 1);
  return pairs;
}

std::vector<QStringList> CurveDefaultPoints(int count, double sideLength) {
  const int n = std::max(2, count);
  // A count of 0 or below gives the two points at the corner: no length to divide.
  const double length = count > 0 ? sideLength : 0;
  std::vector<QStringList> rows;
  for (int i = 1; i <= n; ++i)
    rows.push_back(
        {QString::number(i), vls::FloatToSqlText(vls::RoundHalfEven(i * length / (n + 1), 2)), QStringLiteral("0")});
  return rows;
}

std::optional<int> SegmentPointCount(double arc, double height, double chord, double offset, double sideLength) {
  if (!(arc > 0) && !(height > 0)) return std::nullopt;
  // The chord typed, else the side less the offset from the corner.
  bool wholeSide = false;
  if (chord == 0) {
    wholeSide = offset == 0 || sideLength - offset < 0;
    chord = wholeSide ? sideLength : sideLength - offset;
  }
  double theta = 0;  // half the central angle
  if (arc > 0) {
    // The half angle whose arc over the chord first exceeds the arc length.
    constexpr double step = std::numbers::pi / 1000;
    double radius = 0;
    theta = step;
    for (int i = 0; i < 1000; ++i) {
      if (theta < std::numbers::pi) {
        radius = chord / 2 / std::sin(theta);
        if (2 * radius * theta > arc) break;
      }
      theta += step;
    }
    if (radius > 0) theta = arc / (2 * radius);
  } else {
    const double radius = (height * height + chord * chord / 4) / (2 * height);
    const double sine = chord / 2 / radius;
    // A half chord a rounding above the radius is the half circle's.
    theta = sine <= 1 ? std::asin(sine) : (wholeSide ? 0 : std::numbers::pi / 2);
    if (height > radius) theta = std::numbers::pi - theta;
  }
  const double degrees = theta * 180 / std::numbers::pi;
  return static_cast<int>(
      std::trunc(degrees < 45 ? theta * 9 / std::numbers::pi + 5 : theta * 14 / std::numbers::pi + 5));
}

int CirclePointCount(double radius) {
  const int n = 4 * static_cast<int>(std::trunc(radius * 0.05));
  return n <= 8 ? 8 : n;
}

int EllipsePointCount(double r1, double r2) {
  const int n = 4 * static_cast<int>(std::trunc((r1 + r2) * 0.025));
  return n <= 8 ? 8 : n;
}

bool PictureKeysValid(const PictureKeys& keys, int kind) {
  const auto whole = [](const QString& t) {
    const QString v = t.startsWith(u'-') ? t.mid(1) : t;
    return !v.isEmpty() && v.size() <= 18 && AllDigits(v, false);
  };
  if (kind == static_cast<int>(FigureKind::ApplyStrip)) return whole(keys.server);
  return whole(keys.image) && whole(keys.server) && keys.digest.size() <= 64 && AllDigits(keys.digest, true);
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
    case static_cast<int>(FigureKind::Polygon):
      return 4;
    case static_cast<int>(FigureKind::PointShift):
    case static_cast<int>(FigureKind::ContourShift):
    case static_cast<int>(FigureKind::SideShift):
    case static_cast<int>(FigureKind::Break):
    case static_cast<int>(FigureKind::Curve):
    case static_cast<int>(FigureKind::CornerCut):
      return 2;
    case static_cast<int>(FigureKind::ContourRotation):
    case static_cast<int>(FigureKind::PointsPolygon):
    case static_cast<int>(FigureKind::ContourTransition):
    case static_cast<int>(FigureKind::NewPoint):
    case static_cast<int>(FigureKind::WallShift):
      return 1;
    case static_cast<int>(FigureKind::Picture):
    case static_cast<int>(FigureKind::ApplyStrip):
      return 6;
    default:
      return 0;
  }
}

// A cut-out placed by offsets along and across its side: its base runs from
// l2 to l3 across the side. An l3 left empty keeps the base parallel to the
// side (l3 = l2), as the picture of the page shows it, instead of bringing
// the base's far end onto the wall.
FigureFields WithParallelBase(const FigureFields& given) {
  FigureFields f = given;
  const bool triangle = f.kind == static_cast<int>(FigureKind::Triangle) && f.offsetsByState;
  const bool rectangle = f.kind == static_cast<int>(FigureKind::Rectangle) && f.flag;
  const bool rhombus = f.kind == static_cast<int>(FigureKind::Rhombus);
  if ((f.mode == 2 || rhombus) && (triangle || rectangle || rhombus) && f.fields.size() > 2 &&
      f.fields[2].trimmed().isEmpty())
    f.fields[2] = f.fields[1];
  return f;
}

// A base whose far end lies further across the side than the base is long
// cannot be laid: the figure would fold over itself.
bool BaseCannotBeLaid(const FigureFields& f) {
  const bool triangle = f.kind == static_cast<int>(FigureKind::Triangle) && f.offsetsByState;
  const bool rectangle = f.kind == static_cast<int>(FigureKind::Rectangle) && f.flag;
  const bool rhombus = f.kind == static_cast<int>(FigureKind::Rhombus);
  if (!((f.mode == 2 && (triangle || rectangle)) || rhombus)) return false;
  const double l2 = FieldNumber(FieldAt(f, 1)), l3 = FieldNumber(FieldAt(f, 2)), a = FieldNumber(FieldAt(f, 3));
  return a > 0 && std::abs(l3 - l2) > a;
}

FigureRecord ComposeFigure(const FigureFields& given, int number, bool edit) {
  const FigureFields f = WithParallelBase(given);
  if (BaseCannotBeLaid(f)) return Refused(TextBaseTooSteep);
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
        if (!(number4(4) > 0 && number4(1) > 0)) return Refused(edit ? TextOffsetUndefined : TextDataErrorLower);
      } else if (!(number4(1) > 0 && number4(4) > 0)) {
        return Refused(TextDataErrorLower);
      }
      if (const std::optional<FigureRecord> refused = UnreachableDistances(f)) return *refused;
      out.record = head + QStringLiteral("%1,%2,%3").arg(f.mode).arg(f.kind == 0 ? 3 : 4).arg(corner);
      for (int i = 0; i < FigureFieldCount(f.kind); ++i) out.record += u',' + Fixed4(FieldAt(f, i));
      if (f.kind == static_cast<int>(FigureKind::Rectangle)) out.record += f.flag ? u",1" : u",0";
      out.record += QStringLiteral(");");
      return out;
    }
    case static_cast<int>(FigureKind::Circle): {
      // A new circle needs a radius of at least 1 cm (read as a whole
      // number); an edit takes any radius above 0.
      if (edit ? !(FieldNumber(FieldAt(f, 3)) > 0) : FieldCount(FieldAt(f, 3)) < 1) return Refused(TextRadiusUndefined);
      if (const std::optional<FigureRecord> refused = UnreachableDistances(f)) return *refused;
      out.record =
          head + QStringLiteral("2,%1,%2,%3,%4,%5,%6,%7,%8);")
                     .arg(t3, corner, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)), Fixed4(FieldAt(f, 2)),
                          Fixed4(FieldAt(f, 3)), QString::number(f.mode), QString::number(FieldCount(FieldAt(f, 4))));
      return out;
    }
    case static_cast<int>(FigureKind::Ellipse): {
      // The same rule for the first radius of an ellipse.
      if (edit && !(FieldNumber(FieldAt(f, 3)) > 0)) return Refused(TextDataError, QStringLiteral(": r1"));
      if (!edit && FieldCount(FieldAt(f, 3)) < 1) return Refused(TextRadiusUndefined);
      if (const std::optional<FigureRecord> refused = UnreachableDistances(f)) return *refused;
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
      // The chord with its indent stays on the side: beyond its end the arc's
      // points would come back across the next wall and the outline would
      // cross itself.
      const double indent = number4(2);
      if (f.sideLength > 0 && (chord < 0 || indent < 0 || indent + chord > f.sideLength + 0.005))
        return Refused(TextChordBeyondSide,
                       QStringLiteral(": ") + vls::FloatToSqlText(vls::RoundHalfEven(f.sideLength, 2)));
      out.record =
          head + QStringLiteral("%1,4,%2,%3,%4,%5,%6,%7);")
                     .arg(QString::number(f.mode), corner, Fixed4(FieldAt(f, 0)), vls::FloatToSqlTextF(chord, 4),
                          Fixed4(FieldAt(f, 2)), QString::number(FieldCount(FieldAt(f, 3))), Fixed4(FieldAt(f, 4)));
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
    case static_cast<int>(FigureKind::Polygon): {
      // The count is written as the number read, never as typed.
      const int vertices = FieldCount(FieldAt(f, 3));
      if (vertices < 3) return Refused(TextPolygonPoints);
      out.record = head + QStringLiteral("2,%1,%2,%3,%4,%5,")
                              .arg(QString::number(vertices), corner, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)),
                                   Fixed4(FieldAt(f, 2)));
      // A new polygon keeps the lengths given; a rewritten one lists every pair.
      for (const QStringList& row : f.rows) {
        const double length = FieldNumber(CellAt(row, 2));
        if (!edit && !(length > 0)) continue;
        out.record += QStringLiteral("%1,%2,%3,")
                          .arg(FieldCount(CellAt(row, 0)))
                          .arg(FieldCount(CellAt(row, 1)))
                          .arg(vls::FloatToSqlTextF(length, 4));
      }
      out.record += f.flag ? QStringLiteral("555,555,1);") : QStringLiteral("555,555,0);");
      return out;
    }
    case static_cast<int>(FigureKind::LevelTransition): {
      QStringList offsets;
      for (const QStringList& row : f.rows) offsets << General(CellAt(row, 0));
      if (offsets.isEmpty()) offsets << QStringLiteral("0");
      // Every record carries at least two offsets.
      if (offsets.size() == 1) offsets << offsets.first();
      out.record = head + QStringLiteral("%1,%2,%3,%4,%5);")
                              .arg(f.flag ? QStringLiteral("1") : QStringLiteral("0"), QString::number(f.mode), corner,
                                   QString::number(f.corner2), offsets.join(u','));
      return out;
    }
    case static_cast<int>(FigureKind::PointShift):
    case static_cast<int>(FigureKind::SideShift):
      out.record = head + QStringLiteral("3,0,%1,%2,%3);").arg(corner, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)));
      return out;
    case static_cast<int>(FigureKind::ContourShift):
    case static_cast<int>(FigureKind::ContourRotation): {
      // A new shift or rotation without a chosen contour adds nothing and
      // says so; a rewritten one keeps -1, which moves nothing.
      if (!edit && f.corner2 < 0) return Refused(TextChooseContour);
      const QString contour = QString::number(edit ? std::max(-1, f.corner2) : f.corner2);
      if (f.kind == static_cast<int>(FigureKind::ContourShift))
        out.record = head + QStringLiteral("3,0,%1,%2,%3);").arg(contour, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)));
      else
        out.record = head + QStringLiteral("3,0,%1,%2,%3);").arg(corner, contour, Fixed4(FieldAt(f, 0)));
      return out;
    }
    case static_cast<int>(FigureKind::PointsPolygon): {
      const int points = FieldCount(FieldAt(f, 0));
      if (points < 1) return Refused(TextPointsPolygonPoints);
      out.record = head + QStringLiteral("2,2,%1,%2").arg(corner, QString::number(points));
      if (!f.rows.empty()) out.record += u',' + PairsText(f.rows);
      out.record += QStringLiteral(");");
      return out;
    }
    case static_cast<int>(FigureKind::Picture):
    case static_cast<int>(FigureKind::ApplyStrip): {
      const bool apply = f.kind == static_cast<int>(FigureKind::ApplyStrip);
      double length = number4(3);
      QString proportion = FieldAt(f, 4);
      const double width = number4(5);
      if (apply) {
        // A picture the cloud has not numbered yet cannot be named by the strip.
        if (FieldCount(f.picture.server) < 1) return Refused(TextPictureMissing);
        if (edit && !(length > 0)) return Refused(TextRectangleError);
      } else if (!(length > 0)) {
        // A picture without a length takes the drawing's smaller extent.
        const double smaller = std::min(f.drawingHeight, f.drawingWidth);
        length = smaller > 20 ? smaller : 100;
      }
      // A new element without offsets sits in the middle of the drawing.
      double l1 = number4(0), l2 = number4(1);
      if (!edit && l1 <= 0) l1 = f.drawingHeight * 0.5 - f.firstX;
      if (!edit && l2 <= 0) l2 = f.drawingWidth * 0.5;
      if (apply) {
        if (f.minLength > 0 && length < f.minLength * 100) {
          length = f.minLength * 100;
          out.noticeText = TextMinimumLength;
        } else if (!edit && f.minLength <= 0 && !(length > 0)) {
          length = 100;
        }
      }
      // A typed width sets the proportion, unless the picture's scaling is locked.
      if (width > 0 && length != 0 && !(apply && f.lockedScale)) proportion = vls::FloatToSqlText(width / length);
      if (!apply && f.picture.image.isEmpty()) return Refused(TextPictureMissing);
      if (!PictureKeysValid(f.picture, f.kind)) return Refused(TextPictureKeyInvalid);
      out.record = head + QStringLiteral("2,%1,%2,%3,%4,%5,%6,%7,")
                              .arg(f.flag ? QStringLiteral("5") : QStringLiteral("4"), corner,
                                   vls::FloatToSqlTextF(l1, 4), vls::FloatToSqlTextF(l2, 4), Fixed4(FieldAt(f, 2)),
                                   vls::FloatToSqlTextF(length, 4), Fixed4(proportion));
      if (apply)
        out.record += f.picture.server + QStringLiteral(",0);");
      else
        out.record += QStringLiteral("%1,%2,%3);").arg(f.picture.image, f.picture.digest, f.picture.server);
      return out;
    }
    case static_cast<int>(FigureKind::ContourTransition): {
      // Accepted alike on add and on edit: a transition laid outside the
      // contour (a negative offset) can be rewritten as it was made.
      if (FieldNumber(FieldAt(f, 0)) == 0) return Refused(TextDataErrorLower);
      out.record = head + QStringLiteral("%1,%2,%3);")
                              .arg(edit ? QStringLiteral("2,0") : QStringLiteral("0,3"), corner, Fixed4(FieldAt(f, 0)));
      return out;
    }
    case static_cast<int>(FigureKind::NewPoint):
      if (!(FieldNumber(FieldAt(f, 0)) > 1)) return Refused(TextNewPointTooClose);
      out.record = head + QStringLiteral("0,3,%1,%2);").arg(corner, Fixed4(FieldAt(f, 0)));
      return out;
    case static_cast<int>(FigureKind::Break):
      out.record = head + QStringLiteral("0,3,%1,%1,%2,%3,%4);")
                              .arg(corner, QString::number(f.corner2), Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)));
      return out;
    case static_cast<int>(FigureKind::Curve): {
      out.record = head + QStringLiteral("%1,3,%2,%3,%4")
                              .arg(QString::number(f.mode), corner, QString::number(FieldCount(FieldAt(f, 0))),
                                   QString::number(FieldCount(FieldAt(f, 1))));
      QStringList points;
      for (const QStringList& row : f.rows) points << General(CellAt(row, 1)) << General(CellAt(row, 2));
      if (!points.isEmpty()) out.record += u',' + points.join(u',');
      out.record += QStringLiteral(");");
      return out;
    }
    case static_cast<int>(FigureKind::WallShift):
      out.record =
          head + QStringLiteral("0,3,%1,%2,%3);").arg(corner, QString::number(f.corner2), Fixed4(FieldAt(f, 0)));
      return out;
    case static_cast<int>(FigureKind::CornerCut):
      out.record = head + QStringLiteral("%1,3,%2,%3,%4);")
                              .arg(QString::number(f.mode), corner, Fixed4(FieldAt(f, 0)), Fixed4(FieldAt(f, 1)));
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
  // Records too short for their page are not edited: a rewrite would fill
  // them from whatever the page held before. Kind 56 with other than two
  // values is a ruler dimension of the construction tab, no wall shift.
  if ((kind == static_cast<int>(FigureKind::Break) && count < 4) ||
      (kind == static_cast<int>(FigureKind::CornerCut) && count < 2) ||
      (kind == static_cast<int>(FigureKind::WallShift) && count != 2))
    return std::nullopt;
  const auto value = [&](int i) { return i < count ? parser.RecordValues[static_cast<size_t>(i)] : 0.0; };
  // Value i of the record as its page shows it.
  const auto valueText = [&](int i) { return vls::FloatToSqlText(value(i)); };
  const auto whole = [&](int i) { return static_cast<int>(std::trunc(value(i))); };
  FigureFields f;
  f.kind = kind;
  f.corner = corner;
  switch (kind) {
    case static_cast<int>(FigureKind::Circle):
      f.fields = {valueText(0), valueText(1), valueText(2), valueText(3), valueText(5)};
      f.mode = static_cast<int>(std::trunc(value(4)));
      break;
    case static_cast<int>(FigureKind::Ellipse):
      f.fields = {valueText(0), valueText(1), valueText(2), valueText(3), valueText(4), valueText(5)};
      // A record of six values carries no mode: it is measured the first way.
      f.mode = count < 7 ? 0 : static_cast<int>(std::trunc(value(6)));
      break;
    case static_cast<int>(FigureKind::Rhombus):
      f.fields = {valueText(0), valueText(1), valueText(2), valueText(3), valueText(4)};
      break;
    case static_cast<int>(FigureKind::CutCorner):
      f.fields = {valueText(0), valueText(1)};
      break;
    case static_cast<int>(FigureKind::RemovedCorner):
      break;
    case static_cast<int>(FigureKind::Polygon):
      f.fields = {valueText(0), valueText(1), valueText(2), QString::number(t3)};
      for (int i = 3; i < count - 2; i += 3) {
        if (value(i) == 555 && value(i + 1) == 555) {
          f.flag = value(i + 2) == 1;
          continue;
        }
        f.rows.push_back({QString::number(whole(i)), QString::number(whole(i + 1)), valueText(i + 2)});
      }
      break;
    case static_cast<int>(FigureKind::LevelTransition):
      f.flag = t2 == 1;
      f.mode = t3;
      f.corner2 = whole(0);
      for (int i = 1; i < count; ++i) f.rows.push_back({valueText(i)});
      break;
    case static_cast<int>(FigureKind::PointShift):
    case static_cast<int>(FigureKind::SideShift):
      f.fields = {valueText(0), valueText(1)};
      break;
    case static_cast<int>(FigureKind::ContourShift):
      f.corner = 0;
      f.corner2 = corner;
      f.fields = {valueText(0), valueText(1)};
      break;
    case static_cast<int>(FigureKind::ContourRotation):
      f.corner2 = whole(0);
      f.fields = {valueText(1)};
      break;
    case static_cast<int>(FigureKind::PointsPolygon):
      f.fields = {QString::number(whole(0))};
      for (int i = 1; 2 * i < count; ++i) f.rows.push_back({valueText(2 * i - 1), valueText(2 * i)});
      break;
    case static_cast<int>(FigureKind::Picture):
    case static_cast<int>(FigureKind::ApplyStrip):
      f.flag = t3 != 4;
      f.fields = {valueText(0), valueText(1), valueText(2),
                  valueText(3), valueText(4), vls::FloatToSqlText(vls::RoundHalfEven(value(3) * value(4), 2))};
      if (kind == static_cast<int>(FigureKind::Picture)) {
        f.picture.image = count > 5 ? QString::number(whole(5)) : QString();
        f.picture.digest = value11;
        f.picture.server = QString::number(whole(7));
      } else {
        f.picture.server = count > 5 ? QString::number(whole(5)) : QString();
      }
      break;
    case static_cast<int>(FigureKind::ContourTransition):
    case static_cast<int>(FigureKind::NewPoint):
      f.fields = {valueText(0)};
      break;
    case static_cast<int>(FigureKind::Break):
      f.corner = whole(0);
      f.corner2 = whole(1);
      f.fields = {valueText(2), valueText(3)};
      break;
    case static_cast<int>(FigureKind::Curve):
      f.mode = t2;
      f.fields = {QString::number(whole(0)), QString::number(whole(1))};
      for (int i = 1; 2 * i + 1 < count; ++i)
        f.rows.push_back({QString::number(i), valueText(2 * i), valueText(2 * i + 1)});
      break;
    case static_cast<int>(FigureKind::WallShift):
      f.corner2 = whole(0);
      f.fields = {valueText(1)};
      break;
    case static_cast<int>(FigureKind::CornerCut):
      f.mode = t2;
      f.fields = {valueText(0), valueText(1)};
      break;
    case static_cast<int>(FigureKind::Rounding):
      f.mode = t2;
      f.fields = {valueText(0), valueText(1), QString::number(static_cast<long long>(std::trunc(value(2))))};
      break;
    case static_cast<int>(FigureKind::Segment):
      // A record of four values has no arc length: it reads 0.
      f.mode = t2;
      f.fields = {valueText(0), valueText(1), valueText(2), valueText(3), valueText(4)};
      break;
    default:
      // Figures on a side: the position is the 2nd list item; a rectangle
      // stored before the flag existed reads as not orthogonal.
      f.mode = t2;
      for (int i = 0; i < FigureFieldCount(kind); ++i) f.fields.append(valueText(i));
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
