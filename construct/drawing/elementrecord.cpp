#include "construct/drawing/elementrecord.h"

#include "construct/textnumbers.h"
#include "geometry/recordparser.h"

#include <limits>

namespace vls::drawing {

bool IsElementRecord(const QString& record) { return vls::construct::RecordTag(record) == u"Form"; }

int RequiredValueCount(int kind) {
  switch (kind) {
    case KindTriangle:
      return 6;
    case KindRectangle:
      return 5;  // a sixth value (orthogonal offsets) is optional
    case KindParallelogram:
      return 6;
    case KindTrapezium:
      return 7;
    case KindSegment:
      return 4;  // the arc length is optional
    case KindCutCorner:
      return 2;
    case KindCircle:
      return 6;
    case KindPolygon:
      return 3;  // measured triples follow
    case KindEllipse:
      return 6;  // the offset mode is optional
    case KindRhombus:
      return 5;
    case KindLevelTransition:
      return 2;
    case KindPointShift:
    case KindContourShift:
    case KindContourRotation:
    case KindSideShift:
      return 2;
    case KindPointPolygon:
      return 1;  // point pairs follow
    case KindPicture:
    case KindApplyPicture:
      return 6;
    case KindRoundedCorner:
      return 3;
    case KindContourTransition:
      return 1;
    case KindSidePoint:
      return 1;
    case KindJoiningCut:
      return 4;
    case KindSideSpline:
      return 2;  // knot pairs follow
    case KindDimension:
      return 4;
    case KindWallShift:
      return 2;
    case KindCornerSlit:
      return 2;
    default:
      return 0;  // removed corner, mounting elements, unknown kinds
  }
}

std::optional<ElementRecord> ReadElementRecord(RecordParser& parser, const QString& record, QString* reason) {
  // Tokens a record does not close keep the value given here, which no record
  // can produce: that is how a cut-short record is recognised.
  constexpr int missing = std::numeric_limits<int>::min();
  ElementRecord r;
  int number = missing, kind = missing, placement = missing, variant = missing, corner = missing;
  QString value11 = QStringLiteral(" ");
  const int count = parser.ParseShapeRecordEx(record, kind, placement, variant, corner, number, value11);
  if (number == missing || kind == missing || placement == missing || variant == missing || corner == missing) {
    if (reason) *reason = QStringLiteral("в записи нет вида, положения или угла элемента");
    return std::nullopt;
  }
  const int required = RequiredValueCount(kind);
  if (count < required) {
    if (reason) *reason = QStringLiteral("у элемента вида %1 %2 знач. вместо %3").arg(kind).arg(count).arg(required);
    return std::nullopt;
  }
  // A figure of kinds 0 to 3 is outward, inward or cut out; another placement
  // would make a cut-out contour that the legend does not name.
  if (kind >= KindTriangle && kind <= KindTrapezium && (placement < PlacementOutward || placement > PlacementCutOut)) {
    if (reason) *reason = QStringLiteral("положение %1 фигуры вида %2 не задано").arg(placement).arg(kind);
    return std::nullopt;
  }
  r.number = number;
  r.kind = kind;
  r.placement = placement;
  r.variant = variant;
  r.corner = corner;
  r.values = parser.RecordValues.first(static_cast<std::size_t>(count));
  r.value11 = value11;
  return r;
}

QString RefusedRecordMessage(const QString& record, const QString& reason) {
  return QStringLiteral("Запись %1 пропущена: %2").arg(vls::construct::TrimRecord(record).toString(), reason);
}

}  // namespace vls::drawing
