#include "editor/placement.h"

#include "editor/drawingedits.h"
#include "editor/measurements.h"
#include "geometry/contour.h"
#include "geometry/recordparser.h"
#include "platform/database.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::editor {

namespace {

enum : int { KindContourElement = 15, KindPicture = 16, KindApplyStrip = 54 };

QString FixedField(const QString& typed) { return vls::FloatToSqlTextF(vls::LeadingNumber(typed), 4); }

// The corner numbered k over all contours and the next vertex of its contour.
bool CornerSide(const DoubleRows& cx, const DoubleRows& cy, int k, double& vx, double& vy, double& wx, double& wy) {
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

ShapesFit FitShapesView(DoubleRows& contourX, DoubleRows& contourY, int width, int height, double& fitScale) {
  ShapesFit fit;
  if (contourX.empty() || contourX[0].size() < 3) return fit;
  double minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  for (size_t c = 0; c < contourX.size() && c < contourY.size(); ++c)
    for (size_t i = 0; i < contourX[c].size() && i < contourY[c].size(); ++i) {
      minX = std::min(minX, contourX[c][i]);
      maxX = std::max(maxX, contourX[c][i]);
      minY = std::min(minY, contourY[c][i]);
      maxY = std::max(maxY, contourY[c][i]);
    }
  const double ex = maxX - minX, ey = maxY - minY;
  for (auto& row : contourX)
    for (double& v : row) v -= minX;
  for (auto& row : contourY)
    for (double& v : row) v -= minY;
  // The 100-pixel margin applies only to a bitmap wider than high.
  const double extent = ex > ey ? ex : ey;
  if (extent > 0) fitScale = width > height ? (height - 100) / extent : width / extent;
  fit.scale = fitScale;
  fit.W = ex;
  fit.H = ey;
  fit.fitted = true;
  return fit;
}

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
  double px = drag.anchorX + drag.endX - drag.startX;
  const double py = drag.anchorY + drag.endY - drag.startY;
  // Offsets are measured on the drawing itself, whichever way the view shows it.
  if (drag.mirror) px = drag.W - px;

  for (qsizetype r = 1; r < records.size(); ++r) {
    if (RecordTag(records[r]) != QStringLiteral("Form")) continue;
    int kind = 0, v2 = 0, t3 = 0, v4 = 0, number = 0;
    ParseShapeRecord(records[r], kind, v2, t3, v4, number);
    if (number != n) continue;
    if (kind == KindContourElement) {
      if (!contour.elements || !contour.reference || contour.reference->Points.size() < 2) continue;
      const pointdata& a = contour.reference->Points[0];
      const pointdata& b = contour.reference->Points[1];
      const double theta = a.x == b.x && a.y == b.y ? 0.0 : std::atan2(b.y - a.y, b.x - a.x);
      for (CShape* shape : *contour.elements) {
        auto* element = dynamic_cast<CContour*>(shape);
        if (!element || element->ElementNumber != n) continue;
        element->AlignToReference();
        records[r] = element->FormRecordText(n, b.x, a.y, theta);
        out.rewritten = true;
      }
    } else if (kind == KindPicture || kind == KindApplyStrip) {
      ElementFields& f = out.fields;
      double vx = 0, vy = 0, wx = 0, wy = 0;
      if (drag.mode == 0 && CornerSide(contourX, contourY, f.corner, vx, vy, wx, wy)) {
        const double theta = vx == wx && vy == wy ? 0.0 : std::atan2(wy - vy, wx - vx);
        const double dx = px - vx, dy = py - vy;
        f.l1 = vls::FloatToSqlTextF(dx * std::cos(theta) + dy * std::sin(theta), lengthDecimals);
        f.l2 = vls::FloatToSqlTextF(dx * std::sin(theta) - dy * std::cos(theta), lengthDecimals);
      }
      const QString head = QStringLiteral("Form%1(%2,2,%3,%4,").arg(n).arg(kind).arg(t3).arg(f.corner);
      if (kind == KindApplyStrip) {
        const double least = pictures.applyMinMetres * 100;
        if (pictures.applyMinMetres > 0 && vls::LeadingNumber(f.a) < least) {
          f.a = vls::FloatToSqlText(least);
          out.minimumLengthSet = true;
        }
        records[r] = head + QStringList{FixedField(f.l1), FixedField(f.l2), FixedField(f.l3), FixedField(f.a), FixedField(f.b)}.join(u',') +
                     u',' + pictures.applyIdServer + QStringLiteral(",0);");
      } else {
        records[r] = head + QStringList{FixedField(f.l1), FixedField(f.l2), FixedField(f.l3), FixedField(f.a), FixedField(f.b)}.join(u',') +
                     u',' + pictures.idImage + u',' + pictures.md5 + u',' + pictures.idServer + QStringLiteral(");");
      }
      out.rewritten = true;
    }
  }
  if (out.rewritten) out.bform = records.join(QString());
  return out;
}

void StorePlacement(vls::Database& db, DrawingEdits& edits, qint64 idZakaz, const QString& bform) {
  edits.RecordedEdit(idZakaz, [&] {
    const int steps = edits.Read(idZakaz).steps | StepsMeasured;
    db.exec(QStringLiteral("update zakaz set canupdate=1, steps=?, bform=? where id_zakaz=?"), {steps, bform, idZakaz});
  });
}

}  // namespace vls::editor
