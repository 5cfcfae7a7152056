/*
 * Fits a circle through three base points and samples it into the polyline that hit tests and
 * markers use. The constructor only stores its input, so RebuildArcPoints has to run before
 * anything can be drawn from Radius and the angles. FormText moves the base points into the record
 * frame without recomputing the circle; Rotate with the same arguments brings them back and
 * rebuilds. The hit tests report through shared flags as well as their return values.
 */
#include "geometry/arcshape.h"

#include "platform/canvas.h"

#include <cmath>
#include <numbers>

using namespace vls::geo;

namespace {
constexpr double TwoPi = 2 * std::numbers::pi;

// Too small a count falls back to the default instead of the nearest limit: 3 gives 10, while 250
// gives 100.
int clampedCount(int count) {
  if (count < 4) return 10;
  return count > 100 ? 100 : count;
}

pointdata basePoint(double x, double y) {
  pointdata p;
  p.x = x;
  p.y = y;
  return p;
}
}  // namespace

// Points gets its final size here but no coordinates; Radius stays 0 until RebuildArcPoints runs.
CArcShape::CArcShape(int count, double xA, double yA, double xB, double yB, double xC, double yC) {
  Kind = 3;
  PointCount = clampedCount(count);
  Points.resize(PointCount);
  BasePoints = {basePoint(xA, yA), basePoint(xB, yB), basePoint(xC, yC)};
  Active = true;
}

// Samples as many points as Points already holds; changing PointCount alone does not alter the
// polyline.
void CArcShape::RebuildArcPoints() {
  ArcLength = 0;
  Sagitta = 0;
  Chord = 0;
  if (Points.isEmpty() || BasePoints.size() < 3) return;
  const double xA = BasePoints[0].x, yA = BasePoints[0].y;
  const double xB = BasePoints[1].x, yB = BasePoints[1].y;
  const double xC = BasePoints[2].x, yC = BasePoints[2].y;

  const double g = (xA == xB && yA == yB) ? 0 : std::atan2(yB - yA, xB - xA);
  Chord = std::hypot(xC - xA, yC - yA);
  const double cg = std::cos(g), sg = std::sin(g);
  // Local frame at A with the x axis towards B.
  const double b = cg * (xB - xA) + sg * (yB - yA);
  const double cx = cg * (xC - xA) + sg * (yC - yA);
  double cy = -sg * (xC - xA) + cg * (yC - yA);
  // The next step divides by cy, so zero must not reach it.
  if (cy == 0) cy = 0.00001;  // C on the line AB: a very large circle
  const double u = b / 2;
  // The centre lies on the perpendicular bisector of AB (u = b/2), and v makes it equally far from
  // A and C. For A(0,0), B(1,1), C(2,0), u is 0.707 and v is -0.707, which turns back into centre
  // (1,0) and radius 1.
  const double v = (b == cx) ? cy / 2 : cy / 2 - cx * (b - cx) / (2 * cy);
  CentreX = xA + cg * u - sg * v;
  CentreY = yA + sg * u + cg * v;
  Radius = std::hypot(xA - CentreX, yA - CentreY);

  double a0 = std::atan2(yA - CentreY, xA - CentreX);
  const double a1 = std::atan2(yB - CentreY, xB - CentreX);
  const double a2 = std::atan2(yC - CentreY, xC - CentreX);
  // Adjust the start so that the straight sweep from a0 to a2 passes B.
  const double d1 = a1 - a0, d2 = a2 - a0;
  // Each atan2 result lies within one turn, so an arc across the ±180 degree seam would be swept
  // the wrong way round. With A at 170, B at -170 and C at -90 degrees, d1 is -340 and d2 is -260,
  // so the start becomes -190 and the sweep to -90 passes B.
  if (d1 < 0 && d2 < 0 && d1 < d2)
    a0 -= TwoPi;
  else if (d1 < 0 && d2 >= 0 && d1 < d2)
    a0 += TwoPi;
  else if (d1 >= 0 && d2 > 0 && d1 > d2)
    a0 += TwoPi;
  else if (d1 >= 0 && d2 <= 0 && d1 > d2)
    a0 -= TwoPi;
  StartAngle = a0;
  MidAngle = a1;
  EndAngle = a2;

  const int n = int(Points.size());
  if (n >= 3) {
    for (int i = 0; i < n; ++i) {
      // Dividing by n - 1 puts the first point on A and the last on C; 10 points make 9 equal
      // steps.
      const double t = a0 + i * (a2 - a0) / (n - 1);
      Points[i].x = CentreX + Radius * std::cos(t);
      Points[i].y = CentreY + Radius * std::sin(t);
    }
  }
  ArcLength = std::fabs(a2 - a0) * Radius;
  // Half the sweep gives the distance from centre to chord: a half circle yields Radius, a longer
  // arc more than that.
  Sagitta = Radius - std::cos((a2 - a0) / 2) * Radius;
}

// Draws from the circle, not from Points, so the curve looks equally smooth with a small point
// count. The y term is subtracted because screen y grows downwards.
void CArcShape::drawPolyline(vls::Canvas& canvas, int x0, int y0, double scale) const {
  const auto at = [&](double t) {
    return QPoint(ScreenCoord(x0 + scale * (CentreX + Radius * std::cos(t))),
                  ScreenCoord(y0 - scale * (CentreY + Radius * std::sin(t))));
  };
  const QPoint start = at(StartAngle);
  canvas.MoveTo(start.x(), start.y());
  for (int k = 0; k < 100; ++k) {
    // k runs from 0 to 99, so the last line ends exactly at EndAngle.
    const QPoint p = at(StartAngle + k * (EndAngle - StartAngle) / 99);
    canvas.LineTo(p.x(), p.y());
  }
}

void CArcShape::Draw(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Radius == 0) return;
  DrawCurveShape(canvas, x0, y0, scale, *this, BasePoints, SelectedBase, [&] { drawPolyline(canvas, x0, y0, scale); });
}

void CArcShape::DrawMarkers(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Radius == 0) return;
  for (int i = 0; i < Points.size(); ++i) DrawPointWithName(canvas, x0, y0, scale, Points, i, 1);
}

void CArcShape::DrawArc(vls::Canvas& canvas, int x0, int y0, double scale) {
  canvas.Pen.Color = QColor(vls::vcl::Green);
  canvas.Pen.Style = vls::PenStyle::Solid;
  canvas.Pen.Width = 1;
  canvas.Brush.Color = QColor(vls::vcl::Green);
  // With fewer than two points placed there is no arc to show, so just a small dot marks A.
  if (PlacedCount < 2) {
    if (!BasePoints.isEmpty()) {
      const QPoint s = ToScreen(x0, y0, scale, BasePoints[0].x, BasePoints[0].y);
      canvas.Ellipse(s.x() - 2, s.y() - 2, s.x() + 2, s.y() + 2);
    }
    return;
  }
  if (Radius == 0) return;
  for (const pointdata& p : BasePoints) DrawBaseMarker(canvas, x0, y0, scale, p);
  drawPolyline(canvas, x0, y0, scale);
}

// Changes the object: the base points are in the record frame afterwards, while centre, angles and
// Points still describe the old position until Rotate is called.
QString CArcShape::FormText(double dx, double dy, double angle) {
  for (pointdata& p : BasePoints) ToRecordFrame(p.x, p.y, dx, dy, angle);
  // PointCount is public and may have changed since construction, so it is limited again before
  // being written; here 3 is kept.
  if (PointCount < 3) PointCount = 10;
  if (PointCount > 100) PointCount = 100;
  QString text = QStringLiteral("Form%1(3,").arg(Number);
  for (const pointdata& p : BasePoints) text += NumberText(p.x, 4) + u',' + NumberText(p.y, 4) + u',';
  text += QString::number(PointCount) + QStringLiteral(");");
  return text;
}

void CArcShape::Rotate(double dx, double dy, double angle) {
  for (pointdata& p : BasePoints) FromRecordFrame(p.x, p.y, dx, dy, angle);
  RebuildArcPoints();
}

// Base points are tested before the sampled points, so a click near A or C picks that end although
// the polyline also passes there. On a miss SelectedBase keeps its former value.
bool CArcShape::HitBasePoint(double x, double y, double tolerance) {
  HitIndex = false;
  HitHalf = false;
  bool hit = false;
  for (int i = 0; i < BasePoints.size() && !hit; ++i) {
    if (HitSquare(BasePoints[i], x, y, tolerance)) {
      SelectedBase = i;
      hit = true;
    }
  }
  for (int i = 0; i < Points.size() && !hit; ++i) {
    if (HitSquare(Points[i], x, y, tolerance)) {
      SelectedBase = 1;  // dragging the arc moves its middle point
      hit = true;
    }
  }
  HitBase = hit;
  return hit;
}

int CArcShape::HitPointHalf(double x, double y, double tolerance) {
  HitBase = false;
  HitIndex = true;
  const int n = int(Points.size());
  for (int i = 0; i < n; ++i) {
    if (HitSquare(Points[i], x, y, tolerance)) {
      HitHalf = true;
      // The middle index counts to the first half: with 10 points, 0 to 5 return 0 and 6 to 9
      // return 1.
      return i > n / 2 ? 1 : 0;
    }
  }
  return -1;
}

int CArcShape::HitPointIndex(double x, double y, double tolerance) {
  HitHalf = false;
  HitBase = false;
  for (int i = 0; i < Points.size(); ++i) {
    if (HitSquare(Points[i], x, y, tolerance)) {
      HitIndex = true;
      return i;
    }
  }
  return -1;
}
