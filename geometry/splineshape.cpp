/*
 * Keeps a curve in two forms: the control points a user moves and a fixed number of points sampled
 * from splines through them. Control points change first, and Rebuild then derives the splines and
 * the samples; nothing else refreshes them, and Built tells the drawing methods whether a curve
 * exists. Writing the record moves the control points themselves, so Rotate with the same
 * arguments has to follow before they are used in drawing coordinates again.
 */
#include "geometry/splineshape.h"

#include "platform/canvas.h"

#include <cmath>
#include <vector>

using namespace vls::geo;

CSplineShape::CSplineShape() {
  Kind = 4;
  Points.resize(20);
  Active = true;
}

// The curve does not follow until Rebuild is called, so several points can be added before one
// rebuild.
void CSplineShape::AddControlPoint(double x, double y) {
  pointdata p;
  p.x = x;
  p.y = y;
  Controls.append(p);
}

void CSplineShape::Rebuild() {
  const int n = int(Controls.size());
  if (Points.isEmpty() || n < 2) {
    Built = false;
    return;
  }
  double total = 0;
  for (int j = 1; j < n; ++j) total += std::hypot(Controls[j].x - Controls[j - 1].x, Controls[j].y - Controls[j - 1].y);
  // The negated test also catches a NaN length, which would otherwise pass into every parameter.
  if (!(total > 0) || !std::isfinite(total)) {
    Built = false;
    return;
  }
  // Knots at the chord-length parameters; a control point that repeats the
  // previous one (no step in the parameter) is skipped.
  std::vector<double> t, xs, ys;
  double run = 0;
  for (int j = 0; j < n; ++j) {
    // Adds the steps in the same order as the total, so the last parameter is 1. Control points
    // (0, 0), (3, 4), (3, 9) have steps of 5 and 5 and get the parameters 0, 0.5 and 1.
    if (j > 0) run += std::hypot(Controls[j].x - Controls[j - 1].x, Controls[j].y - Controls[j - 1].y);
    const double param = run / total;
    // The splines divide by the distance between knots, so the parameters must strictly increase.
    if (!t.empty() && !(param > t.back())) continue;
    t.push_back(param);
    xs.push_back(Controls[j].x);
    ys.push_back(Controls[j].y);
  }
  if (t.size() < 2) {
    Built = false;
    return;
  }
  SplineX.SetPoints(t.data(), xs.data(), unsigned(t.size()));
  SplineY.SetPoints(t.data(), ys.data(), unsigned(t.size()));
  const int m = int(Points.size());
  for (int j = 0; j < m; ++j) {
    // Twenty points are spaced by 1/19, so the first and last fall on the ends of the curve; a
    // single point takes the start.
    const double param = m > 1 ? double(j) / (m - 1) : 0.0;
    Points[j].x = SplineX.Eval(param);
    Points[j].y = SplineY.Eval(param);
  }
  Built = true;
}

void CSplineShape::drawSampledCurve(vls::Canvas& canvas, int x0, int y0, double scale) const {
  // Samples the splines directly, 99 segments whatever the size of Points. The caller must have
  // checked Built.
  for (int k = 0; k < 100; ++k) {
    const double t = k / 99.0;
    const QPoint p = ToScreen(x0, y0, scale, SplineX.Eval(t), SplineY.Eval(t));
    if (k == 0)
      canvas.MoveTo(p.x(), p.y());
    else
      canvas.LineTo(p.x(), p.y());
  }
}

void CSplineShape::Draw(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Controls.size() < 3) return;
  std::function<void()> curve;
  // The lambda holds references to this call's arguments, so it must not be kept after Draw
  // returns.
  if (Built) curve = [&] { drawSampledCurve(canvas, x0, y0, scale); };
  DrawCurveShape(canvas, x0, y0, scale, *this, Controls, SelectedControl, curve);
}

void CSplineShape::DrawMarkers(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Controls.size() < 4) return;
  for (int i = 0; i < Points.size(); ++i) DrawPointWithName(canvas, x0, y0, scale, Points, i, 1);
}

void CSplineShape::DrawCurve(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Controls.isEmpty()) return;
  canvas.Pen.Color = QColor(vls::vcl::Green);
  canvas.Brush.Color = QColor(vls::vcl::Green);
  canvas.Pen.Style = vls::PenStyle::Solid;
  canvas.Pen.Width = 1;
  for (const pointdata& p : Controls) DrawBaseMarker(canvas, x0, y0, scale, p);
  if (Built) drawSampledCurve(canvas, x0, y0, scale);
}

// A second call without Rotate between would transform the control points twice. The count written
// is that of the curve points, not of the coordinate pairs: Number 7 with controls (0, 0) and (10,
// 5), no shift and no turn, gives "Form7(4,20,0,0,10,5);".
QString CSplineShape::FormText(double dx, double dy, double angle) {
  QString text = QStringLiteral("Form%1(4,%2,").arg(Number).arg(Points.size());
  for (int i = 0; i < Controls.size(); ++i) {
    pointdata& p = Controls[i];
    ToRecordFrame(p.x, p.y, dx, dy, angle);
    if (i > 0) text += u',';
    text += NumberText(p.x, 4) + u',' + NumberText(p.y, 4);
  }
  text += QStringLiteral(");");
  return text;
}

void CSplineShape::Rotate(double dx, double dy, double angle) {
  for (pointdata& p : Controls) FromRecordFrame(p.x, p.y, dx, dy, angle);
  Rebuild();
}

bool CSplineShape::HitBasePoint(double x, double y, double tolerance) {
  HitIndex = false;
  HitHalf = false;
  Selected = false;
  for (int i = 0; i < Controls.size(); ++i) {
    if (HitSquare(Controls[i], x, y, tolerance)) {
      HitBase = true;
      // The first match in list order wins; a miss leaves the earlier selection as it was.
      SelectedControl = i;
      return true;
    }
  }
  HitBase = false;
  return false;
}

int CSplineShape::HitPointIndex(double x, double y, double tolerance) {
  HitHalf = false;
  HitBase = false;
  Selected = false;
  for (int i = 0; i < Points.size(); ++i) {
    if (HitSquare(Points[i], x, y, tolerance)) {
      HitIndex = true;
      return i;
    }
  }
  return -1;
}

int CSplineShape::HitPointHalf(double x, double y, double tolerance) {
  HitBase = false;
  Selected = false;
  HitIndex = true;
  for (const QList<pointdata>* list : {&Controls, &Points}) {
    const int n = int(list->size());
    for (int i = 0; i < n; ++i) {
      if (HitSquare((*list)[i], x, y, tolerance)) {
        HitHalf = true;
        // The half is counted in the list that was hit, control points being tried first: of 20
        // curve points, index 10 still gives 0 and index 11 gives 1.
        return i > n / 2 ? 1 : 0;
      }
    }
  }
  return -1;
}
