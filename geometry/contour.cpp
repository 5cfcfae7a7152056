/*
 * Draws closed outlines, turns a room contour about its pivot and writes it as text in three
 * forms. The preview and the final alignment share turnedPoints, so what is previewed is what gets
 * applied, provided pivot, offset and reference points stay unchanged in between. CoordinatesText
 * moves the contour as it writes, whereas MeasureText and FormRecordText leave it alone. Corner
 * order matters throughout, because sides, angles and records follow the point index.
 */
#include "geometry/contour.h"

#include "geometry/geometralg.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace vls::geo;

namespace {

QList<QPoint> screenRing(const QList<pointdata>& pts, int x0, int y0, double scale) {
  QList<QPoint> ring;
  ring.reserve(pts.size());
  for (const pointdata& p : pts) ring.append(ToScreen(x0, y0, scale, p.x, p.y));
  return ring;
}

// The polygon with the current pen and brush, then markers and names with a clear brush.
void drawContour(CShape& shape, vls::Canvas& canvas, int x0, int y0, double scale) {
  // A single point draws nothing at all, not even its marker.
  if (shape.Points.size() < 2) return;
  canvas.Polygon(screenRing(shape.Points, x0, y0, scale));
  shape.CShape::DrawPointNames(canvas, x0, y0, scale);
}

// Coinciding points have no direction; 0 is used by convention.
double direction(const pointdata& from, const pointdata& to) {
  if (from.x == to.x && from.y == to.y) return 0;
  return std::atan2(to.y - from.y, to.x - from.x);
}

}  // namespace

CBaseContour::CBaseContour() { Kind = 0; }

void CBaseContour::Draw(vls::Canvas& canvas, int x0, int y0, double scale) {
  drawContour(*this, canvas, x0, y0, scale);
}
QString CBaseContour::FormText(double, double, double) { return QString(); }
void CBaseContour::Rotate(double, double, double) {}

CContour::CContour() { Kind = 0; }

void CContour::Draw(vls::Canvas& canvas, int x0, int y0, double scale) { drawContour(*this, canvas, x0, y0, scale); }
QString CContour::FormText(double, double, double) { return QString(); }
void CContour::Rotate(double, double, double) {}
void CContour::Shift(double dx, double dy) { CShape::Shift(dx, dy); }

// Turns a copy of the points by the angle between the two reference directions, then adds the
// offset. With pivot (0,0), from-point (10,0) and to-point (0,10), Angle is a quarter turn and
// (5,0) lands on (0,5) plus the offset. A reference point lying on the pivot counts as direction
// 0.
QList<pointdata> CContour::turnedPoints() {
  Angle = 0;
  const double aFrom =
      (TurnFromX == PivotX && TurnFromY == PivotY) ? 0 : std::atan2(TurnFromY - PivotY, TurnFromX - PivotX);
  const double aTo = (TurnToX == PivotX && TurnToY == PivotY) ? 0 : std::atan2(TurnToY - PivotY, TurnToX - PivotX);
  Angle = aTo - aFrom;
  QList<pointdata> out = Points;
  for (pointdata& p : out) {
    // The pivot itself has no direction to turn, so it only takes the offset.
    if (p.x == PivotX && p.y == PivotY) {
      p.x = PivotX + OffsetX;
      p.y = PivotY + OffsetY;
      continue;
    }
    const double phi = std::atan2(p.y - PivotY, p.x - PivotX);
    const double r = std::hypot(p.x - PivotX, p.y - PivotY);
    p.x = PivotX + OffsetX + r * std::cos(phi + Angle);
    p.y = PivotY + OffsetY + r * std::sin(phi + Angle);
  }
  return out;
}

void CContour::DrawTurnedPreview(vls::Canvas& canvas, int x0, int y0, double scale) {
  const QList<pointdata> turned = turnedPoints();
  canvas.Brush.Style = vls::BrushStyle::BDiagonal;
  canvas.Brush.Color = QColor(100, 100, 250);
  canvas.Polygon(screenRing(turned, x0, y0, scale));
  // Leaves the brush clear so that later shapes are not hatched too; the brush colour stays
  // changed.
  canvas.Brush.Style = vls::BrushStyle::Clear;
}

// Pivot, offset and reference points are not updated, so a second call turns and shifts the
// contour again.
void CContour::AlignToReference() { Points = turnedPoints(); }

bool CContour::ContainsPoint(double x, double y) const {
  return vls::geo::PointInRing(Points, x, y, vls::geo::RingRule::CrossingLowerEndIncluded);
}

void CContour::CenterPivot() {
  // The start values assume coordinates within ±100000. Without points they cancel out and the
  // pivot becomes (0,0).
  double minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
  for (const pointdata& p : Points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  PivotX = 0.5 * maxX + 0.5 * minX;
  PivotY = 0.5 * maxY + 0.5 * minY;
}

QString CContour::CoordinatesText() {
  double minX = 100000, minY = 100000;
  for (const pointdata& p : Points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  // Has to come before the writing loop, which reads the shifted points: corners (120,50) and
  // (520,350) are written as 0, 0, 400, 300.
  Shift(minX, minY);
  QString text;
  for (const pointdata& p : Points) {
    text += NumberText(p.x, 4) + u';';
    text += NumberText(p.y, 4) + u';';
  }
  return text;
}

QString CContour::MeasureText() const {
  const int n = int(Points.size());
  if (n < 3) return QString();
  const auto dist = [this](int a, int b) { return std::hypot(Points[b].x - Points[a].x, Points[b].y - Points[a].y); };
  QString text = QStringLiteral("Last=%1;").arg(n);
  for (int i = 0; i < n; ++i) {
    // The last side closes the ring, so four points end with 3_0.
    const int j = i == n - 1 ? 0 : i + 1;
    text += QStringLiteral("%1_%2=").arg(i).arg(j) + NumberText(dist(i, j), 4) + u';';
  }
  // Side lengths alone do not fix the shape of a polygon with more than three corners, so
  // distances across it are added. Four points give 0_2, 0_3 and 2_0; five give 0_2, 0_3, 0_4, 2_0
  // and 2_4.
  if (n == 4 || n == 5) {
    for (const int s : {0, n / 2}) {
      for (int j = 0; j < n; ++j) {
        if (j == s || j == s + 1 || j == s - 1) continue;
        text += QStringLiteral("%1_%2=").arg(s).arg(j) + NumberText(dist(s, j), 4) + u';';
      }
    }
  } else if (n >= 6) {
    for (int i = 0; i < n; ++i) {
      const pointdata& p = Points[i];
      const double aPrev = direction(p, Points[i == 0 ? n - 1 : i - 1]);
      const double aNext = direction(p, Points[i == n - 1 ? 0 : i + 1]);
      // Measured counterclockwise from the previous side to the next one and brought into 0 to 2
      // pi. With the previous point straight up and the next to the right, 0 - pi/2 becomes 3
      // pi/2; the reverse order gives pi/2.
      double angle = aNext - aPrev;
      if (angle < 0) angle += 2 * std::numbers::pi;
      text += QStringLiteral("%1:").arg(i) + vls::FloatToSqlTextF(std::fabs(angle), 8) + u';';
    }
  }
  return text;
}

// Needs at least three points, otherwise the text is empty. The point count goes into the record
// head twice.
QString CContour::FormRecordText(int elementNumber, double dx, double dy, double a) const {
  const int n = int(Points.size());
  if (n < 3) return QString();
  const double c = std::cos(a), s = std::sin(a);
  QString text = QStringLiteral("Form%1(15,2,%2,0,%2,").arg(elementNumber).arg(n);
  for (int i = 0; i < n; ++i) {
    const double u = Points[i].x - dx, v = Points[i].y - dy;
    double A, B;
    // Mirroring equals negating u before the turn. With a = 0 and a point 100 right of and 50
    // above (dx, dy), A is 100 and B is -50; mirrored, A is -100 and B stays -50.
    if (Mirrored) {
      A = -c * u + s * v;
      B = -s * u - c * v;
    } else {
      A = c * u + s * v;
      B = s * u - c * v;
    }
    if (i > 0) text += u',';
    // B is written before A, so the unmirrored example above reads -50, then 100.
    text += NumberText(B, 2) + u',' + NumberText(A, 2);
  }
  text += QStringLiteral(");");
  return text;
}
