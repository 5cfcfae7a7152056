/*
 * Rewrites the record of a dragged element inside an order's drawing text and saves the result.
 * FitShapesView shifts the contours to start at (0, 0) and gives the view's scale, while
 * PlaceShapeElement takes a drag, or the one CentredDrag makes, and rewrites the records numbered
 * n according to their kind. Cut-outs go through MovedCutOutRecord, which changes only the
 * measurements. Positions are held relative to a side of the outline, found by its running corner
 * number. No state stays here between calls, so the caller carries the outcome's text to
 * StorePlacement.
 */
#include "editor/placement.h"

#include "editor/drawingedits.h"
#include "editor/measurements.h"
#include "geometry/contour.h"
#include "geometry/recordparser.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"

#include <algorithm>
#include <cmath>

namespace vls::editor {

namespace {

// The position constant is compared with a record's third token. Triangles, rectangles,
// parallelograms and trapeziums must match it to be moved; circles and ellipses are moved whatever
// their position token says.
enum : int {
  KindTriangle = 0,
  KindRectangle = 1,
  KindParallelogram = 2,
  KindTrapezium = 3,
  KindCircle = 6,
  KindEllipse = 8,
  KindContourElement = 15,
  KindPicture = 16,
  KindApplyStrip = 54,
  PositionCutOut = 2,
};

// The angle between the sides x and y of a triangle whose third side is z;
// a right angle where they close none (as the figures are built).
double LawOfCosinesAngle(double x, double y, double z) {
  // The negated comparisons also catch NaN. Sides 3 and 4 with a third side of 5 give q = (9 + 16
  // - 25) / 24 = 0, a right angle; a third side of 9 gives q below -1, where acos would return
  // NaN.
  if (!(x > 0) || !(y > 0)) return M_PI / 2;
  const double q = (x * x + y * y - z * z) / (2 * x * y);
  return std::fabs(q) <= 1 ? std::acos(q) : M_PI / 2;
}

// Dialog text passes through a number before it enters a record, so a stray comma or bracket
// cannot upset the record's syntax.
QString FixedField(const QString& typed) { return vls::FloatToSqlTextF(vls::LeadingNumber(typed), 4); }

// The corner numbered k over all contours and the next vertex of its contour.
bool CornerSide(const DoubleRows& cx, const DoubleRows& cy, int k, double& vx, double& vy, double& wx, double& wy) {
  // With contours of 4 and 3 vertices, k = 5 is vertex 1 of the second contour. k = 6 is its last
  // vertex, so the side wraps round to vertex 0. A negative k, or one past the last vertex,
  // returns false and leaves the outputs untouched.
  int running = 0;
  for (size_t c = 0; c < cx.size() && c < cy.size(); ++c) {
    const size_t count = std::min(cx[c].size(), cy[c].size());
    if (k >= running && k < running + static_cast<int>(count)) {
      const size_t i = static_cast<size_t>(k - running), next = i + 1 == count ? 0 : i + 1;
      vx = cx[c][i];
      vy = cy[c][i];
      wx = cx[c][next];
      wy = cy[c][next];
      return true;
    }
    running += static_cast<int>(count);
  }
  return false;
}

}  // namespace

std::optional<QString> MovedCutOutRecord(const QString& record, double dx, double dy, double vx, double vy, double wx,
                                         double wy, bool offsetsByState) {
  // The record's tokens as written: number, kind, position, t3, corner, values.
  const QString trimmed = record.trimmed();
  QStringList tokens;
  vls::geo::ForEachRecordToken(trimmed, [&](int, QStringView token) {
    tokens << token.toString();
    return true;
  });
  // Five leading tokens and at least one value are needed, since the values start at token 5.
  if (tokens.size() < 6) return std::nullopt;
  const int kind = vls::LeadingInt(tokens[1]);
  const int position = vls::LeadingInt(tokens[2]);
  const int count = static_cast<int>(tokens.size()) - 5;
  // A short record is tolerated: a value it lacks reads as 0, and writing one does nothing, so the
  // number of tokens never changes.
  const auto value = [&](int k) { return k < count ? vls::LeadingNumber(tokens[5 + k]) : 0.0; };
  const auto setValue = [&](int k, double v) {
    if (k < count) tokens[5 + k] = vls::FloatToSqlTextF(v, 4);
  };

  // Two ways of placing exist: offsets along and across the side, or distances from its two ends.
  // The switch decides which one this record uses, because the same value slots mean different
  // things in each.
  bool offsets = false;
  bool secondCorner = false;
  switch (kind) {
    case KindTriangle:
      if (position != PositionCutOut) return std::nullopt;
      offsets = offsetsByState;
      secondCorner = true;
      break;
    case KindRectangle:
      if (position != PositionCutOut) return std::nullopt;
      // A rectangle's sixth value, where present, overrules the order's own setting; shorter
      // records fall back on it.
      offsets = count >= 6 ? value(5) == 1 : offsetsByState;
      secondCorner = true;
      break;
    case KindParallelogram:
    case KindTrapezium:
      if (position != PositionCutOut) return std::nullopt;
      offsets = true;
      break;
    case KindCircle: {
      const int mode = static_cast<int>(std::trunc(value(4)));
      offsets = mode == 1 || mode == 2 || offsetsByState;
      break;
    }
    case KindEllipse:
      offsets = count >= 7 ? std::trunc(value(6)) >= 1 : offsetsByState;
      break;
    default:
      return std::nullopt;
  }

  // Along follows the side from V to W and across is positive to its right. For a side from (0, 0)
  // to (100, 0), a move of (3, -2) gives along = 3 and across = 2. A side of no length is taken as
  // pointing along positive y.
  const double a = vx == wx && vy == wy ? M_PI / 2 : std::atan2(wy - vy, wx - vx);
  const double along = dx * std::cos(a) + dy * std::sin(a);
  const double across = dx * std::sin(a) - dy * std::cos(a);
  if (offsets) {
    // Every (along, across) pair of the figure moves with it.
    setValue(0, value(0) + along);
    setValue(1, value(1) + across);
    // For triangles and rectangles value 2 is a second across offset, not the start of another
    // pair, and value 3 stays as it is.
    if (kind == KindTriangle || kind == KindRectangle) setValue(2, value(2) + across);
    if (kind == KindParallelogram || kind == KindTrapezium) {
      setValue(2, value(2) + along);
      setValue(3, value(3) + across);
      setValue(4, value(4) + along);
      setValue(5, value(5) + across);
    }
  } else {
    // The point placed by its distances from V and W, moved, measured again.
    const double L = std::hypot(wx - vx, wy - vy);
    // The angle at V is subtracted so that the point lies on the side where across is positive.
    // With V (0, 0), W (5, 0) and distances 3 and 4, the cosine is 0.6 and the point is (1.8,
    // -2.4). Moved by (1.4, 0) it becomes (3.2, -2.4), and the distances are stored as 4 and 3.
    const double alpha = LawOfCosinesAngle(L, value(0), value(1));
    const double px = vx + value(0) * std::cos(a - alpha), py = vy + value(0) * std::sin(a - alpha);
    if (secondCorner) {
      // The second corner: value 3 from the first, value 2 from W.
      const double beta = LawOfCosinesAngle(value(3), value(1), value(2));
      const double g = px == wx && py == wy ? M_PI / 2 : std::atan2(wy - py, wx - px);
      const double qx = px + value(3) * std::cos(g - beta) + dx, qy = py + value(3) * std::sin(g - beta) + dy;
      setValue(2, std::hypot(qx - wx, qy - wy));
    }
    setValue(0, std::hypot(px + dx - vx, py + dy - vy));
    setValue(1, std::hypot(px + dx - wx, py + dy - wy));
  }
  // The first four characters of the trimmed record are kept as its tag. Tokens that were not set
  // go back exactly as they were read.
  return trimmed.left(4) + tokens[0] + u'(' + tokens.mid(1).join(u',') + QStringLiteral(");");
}

ShapesFit FitShapesView(DoubleRows& contourX, DoubleRows& contourY, int width, int height, double& fitScale) {
  ShapesFit fit;
  if (contourX.empty() || contourX[0].size() < 3) return fit;
  // The starting bounds are inverted so that the first vertex replaces them; coordinates are
  // expected to stay within a million either way.
  double minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  for (size_t c = 0; c < contourX.size() && c < contourY.size(); ++c)
    for (size_t i = 0; i < contourX[c].size() && i < contourY[c].size(); ++i) {
      minX = std::min(minX, contourX[c][i]);
      maxX = std::max(maxX, contourX[c][i]);
      minY = std::min(minY, contourY[c][i]);
      maxY = std::max(maxY, contourY[c][i]);
    }
  const double ex = maxX - minX, ey = maxY - minY;
  // The contours are shifted in place, so the caller's coordinates change even when the scale is
  // kept.
  for (auto& row : contourX)
    for (double& v : row) v -= minX;
  for (auto& row : contourY)
    for (double& v : row) v -= minY;
  // The 100-pixel margin applies only to a bitmap wider than high.
  const double extent = ex > ey ? ex : ey;
  // For an extent of 500 cm, a bitmap of 800 x 600 gives (600 - 100) / 500 = 1 pixel per cm, and
  // one of 600 x 800 gives 600 / 500 = 1.2.
  if (extent > 0) fitScale = width > height ? (height - 100) / extent : width / extent;
  fit.scale = fitScale;
  fit.W = ex;
  fit.H = ey;
  fit.fitted = true;
  return fit;
}

// Start, end and mode stay zero, so PlaceShapeElement takes the middle itself as the new position
// and measures the offsets afresh.
ElementDrag CentredDrag(double cutWidth, double cutHeight) {
  ElementDrag drag;
  drag.anchorX = cutWidth / 2;
  drag.anchorY = cutHeight / 2;
  return drag;
}

PlacementOutcome PlaceShapeElement(const QString& bform, int n, const ElementDrag& drag, const ElementFields& fields,
                                   const DoubleRows& contourX, const DoubleRows& contourY,
                                   const ElementPictures& pictures, int lengthDecimals, const ContourElement& contour) {
  PlacementOutcome out;
  out.fields = fields;
  QStringList records;
  SplitBySemicolon(records, bform);
  // Only the difference between start and end counts, so it does not matter where the element was
  // gripped. An anchor at 100 dragged from 30 to 50 lands at 120; mirrored with W = 400 that
  // becomes 280.
  double px = drag.anchorX + drag.endX - drag.startX;
  const double py = drag.anchorY + drag.endY - drag.startY;
  // Offsets are measured on the drawing itself, whichever way the view shows it.
  if (drag.mirror) px = drag.W - px;

  for (qsizetype r = 1; r < records.size(); ++r) {
    if (RecordTag(records[r]) != QStringLiteral("Form")) continue;
    int kind = 0, v2 = 0, t3 = 0, v4 = 0, number = 0;
    ParseShapeRecord(records[r], kind, v2, t3, v4, number);
    if (number != n) continue;
    if (kind != KindContourElement && kind != KindPicture && kind != KindApplyStrip) {
      // A cut-out placed from a corner, moved as its contour shape was dragged.
      if (!contour.elements) continue;
      double vx = 0, vy = 0, wx = 0, wy = 0;
      if (!CornerSide(contourX, contourY, v4, vx, vy, wx, wy)) continue;
      for (CShape* shape : *contour.elements) {
        auto* element = dynamic_cast<CContour*>(shape);
        if (!element || element->ElementNumber != n) continue;
        // Offsets are measured on the drawing itself, whichever way the view shows it.
        const double dx = contour.mirror ? -element->OffsetX : element->OffsetX;
        if (const auto moved =
                MovedCutOutRecord(records[r], dx, element->OffsetY, vx, vy, wx, wy, contour.offsetsByState)) {
          records[r] = *moved;
          out.rewritten = true;
        }
        // One matching shape is enough: a second would apply its offset to the record that has
        // just been moved.
        break;
      }
    } else if (kind == KindContourElement) {
      if (!contour.elements || !contour.reference || contour.reference->Points.size() < 2) continue;
      const pointdata& a = contour.reference->Points[0];
      const pointdata& b = contour.reference->Points[1];
      // The direction of the outline's first side goes into the record text, with 0 standing in
      // when its two points coincide.
      const double theta = a.x == b.x && a.y == b.y ? 0.0 : std::atan2(b.y - a.y, b.x - a.x);
      for (CShape* shape : *contour.elements) {
        auto* element = dynamic_cast<CContour*>(shape);
        if (!element || element->ElementNumber != n) continue;
        // The shape is aligned before its text is made. There is no break here, so if several
        // shapes carry number n, the last one's text is kept.
        element->AlignToReference();
        records[r] = element->FormRecordText(n, b.x, a.y, theta);
        out.rewritten = true;
      }
    } else if (kind == KindPicture || kind == KindApplyStrip) {
      ElementFields& f = out.fields;
      double vx = 0, vy = 0, wx = 0, wy = 0;
      // Offsets are measured again only when the element moved as a whole; otherwise the typed
      // ones stand, as they do when the corner is not found. The corner comes from the dialog
      // rather than the old record, so choosing another corner re-expresses the same point from
      // there.
      if (drag.mode == 0 && CornerSide(contourX, contourY, f.corner, vx, vy, wx, wy)) {
        const double theta = vx == wx && vy == wy ? 0.0 : std::atan2(wy - vy, wx - vx);
        const double dx = px - vx, dy = py - vy;
        // From a corner at (0, 0) with its side along positive x, a point at (120, -80) gives l1 =
        // 120 and l2 = 80.
        f.l1 = vls::FloatToSqlTextF(dx * std::cos(theta) + dy * std::sin(theta), lengthDecimals);
        f.l2 = vls::FloatToSqlTextF(dx * std::sin(theta) - dy * std::cos(theta), lengthDecimals);
      }
      // The third header value is carried over from the old record, while the position is written
      // as 2 whatever it was before.
      const QString head = QStringLiteral("Form%1(%2,2,%3,%4,").arg(n).arg(kind).arg(t3).arg(f.corner);
      if (kind == KindApplyStrip) {
        // The limit is in metres and the field in centimetres: 1.5 m makes a typed 120 into 150.
        // The raised value is put in the returned fields too, so the dialog can show what was
        // stored.
        const double least = pictures.applyMinMetres * 100;
        if (pictures.applyMinMetres > 0 && vls::LeadingNumber(f.a) < least) {
          f.a = vls::FloatToSqlText(least);
          out.minimumLengthSet = true;
        }
        records[r] =
            head +
            QStringList{FixedField(f.l1), FixedField(f.l2), FixedField(f.l3), FixedField(f.a), FixedField(f.b)}.join(
                u',') +
            u',' + pictures.applyIdServer + QStringLiteral(",0);");
      } else {
        records[r] =
            head +
            QStringList{FixedField(f.l1), FixedField(f.l2), FixedField(f.l3), FixedField(f.a), FixedField(f.b)}.join(
                u',') +
            u',' + pictures.idImage + u',' + pictures.md5 + u',' + pictures.idServer + QStringLiteral(");");
      }
      out.rewritten = true;
    }
  }
  // Records are joined without a separator, which is why each rewritten one ends in its own
  // semicolon. When nothing was rewritten, the outcome's text stays empty and must not be stored.
  if (out.rewritten) out.bform = records.join(QString());
  return out;
}

void StorePlacement(vls::Database& db, DrawingEdits& edits, qint64 idZakaz, const QString& bform) {
  edits.RecordedEdit(idZakaz, [&] {
    // The current steps are read inside the edit and the flag is added to them, so the order's
    // other steps survive the write.
    const int steps = edits.Read(idZakaz).steps | OrderSteps::MeasurementsGiven;
    vls::orders::OrderStore(db).SetDrawingAndSteps(idZakaz, bform, steps);
  });
}

}  // namespace vls::editor
