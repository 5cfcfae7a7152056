/*
 * Draws a two-point segment and a single named point on a canvas, and moves them between drawing
 * and record coordinates. The segment paints either its own points or a transformed copy:
 * RotateCopy or TransformCopy fills the copy that DrawWithLength paints, so one of them has to run
 * first. The point keeps flags from its hit tests, and a later Draw reads them to choose between a
 * highlight and the plain named marker.
 */
#include "geometry/lineshape.h"

#include "platform/canvas.h"

#include <cmath>

using namespace vls::geo;

namespace {
// More dashes than this would not show as dashes on any screen or sheet; such a
// segment (or a step of no length) is drawn solid.
constexpr double MaxDashes = 100000;
}  // namespace

CLineShape::CLineShape() { Kind = 5; }

CLineShape::CLineShape(double x1, double y1, double x2, double y2) : CLineShape() {
  AddPoint(QString(), x1, y1);
  AddPoint(QString(), x2, y2);
}

void CLineShape::Draw(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Points.size() < 2) return;
  const QPoint a = ToScreen(x0, y0, scale, Points[0].x, Points[0].y);
  const QPoint b = ToScreen(x0, y0, scale, Points[1].x, Points[1].y);
  canvas.MoveTo(a.x(), a.y());
  canvas.LineTo(b.x(), b.y());
}

QString CLineShape::FormText(double dx, double dy, double angle) {
  // Changes the points in place, unlike CMultiDot::FormText, so each further call moves them
  // again.
  for (pointdata& p : Points) ToRecordFrame(p.x, p.y, dx, dy, angle);
  return QString();
}

void CLineShape::Rotate(double dx, double dy, double angle) {
  for (pointdata& p : Points) FromRecordFrame(p.x, p.y, dx, dy, angle);
}

void CLineShape::DrawWithLength(vls::Canvas& canvas, int x0, int y0, double scale) {
  const QPoint a = ToScreen(x0, y0, scale, CopyX1, CopyY1);
  const QPoint b = ToScreen(x0, y0, scale, CopyX2, CopyY2);
  canvas.MoveTo(a.x(), a.y());
  canvas.LineTo(b.x(), b.y());
  const double length = std::hypot(CopyX2 - CopyX1, CopyY2 - CopyY1);
  // A copy without length, as before the first RotateCopy or TransformCopy, gets no midpoint mark
  // or label. After TransformCopy the label shows the scaled length.
  if (!(length > 0)) return;
  const QPoint m = ToScreen(x0, y0, scale, 0.5 * CopyX1 + 0.5 * CopyX2, 0.5 * CopyY1 + 0.5 * CopyY2);
  canvas.Ellipse(m.x() - 2, m.y() - 2, m.x() + 2, m.y() + 2);
  canvas.Brush.Style = vls::BrushStyle::Clear;
  canvas.TextOut(m.x() + 3, m.y() + 3, NumberText(length, 2));
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

void CLineShape::DrawDashed(vls::Canvas& canvas, int x0, int y0, double scale, double step) {
  if (Points.size() < 2) return;
  const double xa = Points[0].x, ya = Points[0].y, xb = Points[1].x, yb = Points[1].y;
  const auto screen = [&](double x, double y) {
    return QPoint(ScreenCoord(x0 + scale * x), ScreenCoord(y0 - scale * y));
  };
  const QPoint a = screen(xa, ya);
  canvas.MoveTo(a.x(), a.y());
  const double theta = (xa == xb && ya == yb) ? 0 : std::atan2(yb - ya, xb - xa);
  const double pixels = std::hypot(xb - xa, yb - ya) * scale;
  // With a step of 0 or less, t * step would never reach the segment's end, so such a step must
  // not enter the loop.
  if (step > 0 && pixels / (0.2 * step) <= MaxDashes) {
    double t = 0.2;
    bool drawing = true;
    while (pixels > t * step) {
      // Measured from the segment's start, not from the last rounded pixel, so rounding does not
      // add up. With 10 pixels and a step of 20 the pen draws to 4, jumps to 8 and stops before
      // 12; the final LineTo then draws 8 to 10.
      const QPoint q(ScreenCoord(x0 + scale * xa + std::cos(theta) * t * step),
                     ScreenCoord(y0 - scale * ya - std::sin(theta) * t * step));
      if (drawing)
        canvas.LineTo(q.x(), q.y());
      else
        canvas.MoveTo(q.x(), q.y());
      drawing = !drawing;
      t += 0.2;
    }
  }
  const QPoint b = screen(xb, yb);
  canvas.LineTo(b.x(), b.y());
}

void CLineShape::RotateCopy(double dx, double dy, double a) {
  if (Points.size() < 2) return;
  // Works on local values, so Points stay as they are and repeated calls do not add up.
  double x1 = Points[0].x, y1 = Points[0].y, x2 = Points[1].x, y2 = Points[1].y;
  FromRecordFrame(x1, y1, dx, dy, a);
  FromRecordFrame(x2, y2, dx, dy, a);
  CopyX1 = x1;
  CopyY1 = y1;
  CopyX2 = x2;
  CopyY2 = y2;
}

void CLineShape::TransformCopy(double sx, double sy, double dx, double dy, double a) {
  if (Points.size() < 2) return;
  double x1 = Points[0].x, y1 = Points[0].y, x2 = Points[1].x, y2 = Points[1].y;
  // Rotated without an offset, so that dx and dy are added after scaling: u = 3, sx = 2 and dx =
  // 10 give 16, not 26.
  FromRecordFrame(x1, y1, 0, 0, a);
  FromRecordFrame(x2, y2, 0, 0, a);
  CopyX1 = sx * x1 + dx;
  CopyY1 = sy * y1 + dy;
  CopyX2 = sx * x2 + dx;
  CopyY2 = sy * y2 + dy;
}

// ---------------------------------------------------------------- CMultiDot

CMultiDot::CMultiDot(bool visible, const QString& name, double x, double y) {
  Kind = 0;
  Active = visible;
  AddPoint(name, x, y);
}

void CMultiDot::Draw(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Points.isEmpty()) return;
  const QPoint s = ToScreen(x0, y0, scale, Points[0].x, Points[0].y);
  const int X = s.x(), Y = s.y();
  // A hit shows even when the point is not Active, and HitHalf wins over HitBase. Pen and brush
  // colours stay changed afterwards.
  if (HitHalf || HitBase) {
    const QColor colour(HitHalf ? vls::vcl::Maroon : vls::vcl::Red);
    const int r = HitHalf ? 4 : 5;
    canvas.Pen.Color = colour;
    canvas.Brush.Color = colour;
    canvas.Pen.Width = 1;
    canvas.FrameRect(X - r, Y - r, X + r, Y + r);
    canvas.Ellipse(X - 2, Y - 2, X + 2, Y + 2);
  } else if (Active) {
    canvas.Pen.Color = QColor(vls::vcl::Blue);
    canvas.Pen.Width = 2;
    CMultiDot::DrawMarkers(canvas, x0, y0, scale);
  }
}

void CMultiDot::DrawMarkers(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (!Active || Points.isEmpty()) return;
  const QPoint s = ToScreen(x0, y0, scale, Points[0].x, Points[0].y);
  canvas.Ellipse(s.x() - 2, s.y() - 2, s.x() + 2, s.y() + 2);
  canvas.Brush.Style = vls::BrushStyle::Clear;
  canvas.TextOut(s.x() + 2, s.y() + 2, Points[0].name);
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

QString CMultiDot::FormText(double dx, double dy, double angle) {
  if (Points.isEmpty()) return QString();
  double x = Points[0].x, y = Points[0].y;
  ToRecordFrame(x, y, dx, dy, angle);
  // The tag Form makes IsMeasurementRecord return false for this record, and the closing semicolon
  // is where DrawingRecords cuts.
  return QStringLiteral("Form%1(1,").arg(Number) + NumberText(x, 4) + u',' + NumberText(y, 4) + QStringLiteral(");");
}

void CMultiDot::Rotate(double dx, double dy, double angle) {
  for (pointdata& p : Points) FromRecordFrame(p.x, p.y, dx, dy, angle);
}

bool CMultiDot::HitBasePoint(double x, double y, double tolerance) {
  // Each hit test clears the flags of the other two, so that a highlight they left does not
  // linger.
  HitIndex = false;
  HitHalf = false;
  HitBase = !Points.isEmpty() && HitSquare(Points[0], x, y, tolerance);
  return HitBase;
}

int CMultiDot::HitPointHalf(double x, double y, double tolerance) {
  HitIndex = false;
  HitBase = false;
  // A hit returns 0, the index of the point, so callers have to compare with -1.
  if (Points.isEmpty() || !HitSquare(Points[0], x, y, tolerance)) return -1;
  HitHalf = true;
  return 0;
}

int CMultiDot::HitPointIndex(double x, double y, double tolerance) {
  HitHalf = false;
  HitBase = false;
  if (Points.isEmpty() || !HitSquare(Points[0], x, y, tolerance)) return -1;
  // Draw does not look at this flag: with the other two cleared above, an Active point gets its
  // plain marker.
  HitIndex = true;
  return 0;
}
