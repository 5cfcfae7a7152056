/*
 * Draws, labels and serialises a closed ring of points. Draw and DrawCaption turn centimetres into
 * screen positions with ToScreen, and CaptionPoint picks the caption's place by putting candidate
 * diagonals to ClassifyPoint and IsSegmentFree. FormText writes the attributes and the member
 * order but not Points, so a reader has to rebuild the ring from those members.
 */
#include "geometry/partcontour.h"

#include "geometry/geometralg.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

using namespace vls::geo;

CPartContour::CPartContour() { Kind = 2; }

CPartContour::~CPartContour() = default;  // the own list does not own its shapes here

void CPartContour::Draw(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Points.size() < 2) return;
  QList<QPoint> ring;
  for (const pointdata& p : Points) ring.append(ToScreen(x0, y0, scale, p.x, p.y));
  canvas.Polygon(ring);
  for (const QPoint& s : ring) canvas.Ellipse(s.x() - 2, s.y() - 2, s.x() + 2, s.y() + 2);
  DrawCaption(canvas, x0, y0, scale);
}

void CPartContour::CaptionPoint(double& x, double& y) const {
  const int n = int(Points.size());
  x = 0;
  y = 0;
  // The point stays at the origin for fewer than three points, and also when no diagonal passes
  // the tests below.
  if (n < 3) return;
  if (n == 3) {
    x = (Points[0].x + Points[1].x + Points[2].x) / 3;
    y = (Points[0].y + Points[1].y + Points[2].y) / 3;
    return;
  }
  // Mirror reverses the ring's direction without reordering its points, so inside reads 1 instead
  // of -1. This relies on an unmirrored ring being clockwise.
  const int inside = Mirrored ? 1 : -1;
  double best = -1000;
  // Only points half a ring apart are paired: six points give 0-3, 1-4 and 2-5, five give 0-2 and
  // 1-3.
  const int half = n / 2;
  for (int i = 0; i < half; ++i) {
    const pointdata& a = Points[i];
    const pointdata& b = Points[i + half];
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    if (ClassifyPoint(mx, my) != inside) continue;
    // Five percent is cut from each end, because the full diagonal would touch the sides that meet
    // at a and b.
    if (!IsSegmentFree(0.95 * a.x + 0.05 * b.x, 0.95 * a.y + 0.05 * b.y, 0.05 * a.x + 0.95 * b.x,
                       0.05 * a.y + 0.95 * b.y))
      continue;
    const double d2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    if (d2 > best) {
      best = d2;
      x = mx;
      y = my;
    }
  }
}

void CPartContour::DrawCaption(vls::Canvas& canvas, int x0, int y0, double scale) {
  if (Points.size() < 3) return;
  double x, y;
  CaptionPoint(x, y);
  const QPoint s = ToScreen(x0, y0, scale, x, y);
  canvas.Brush.Style = vls::BrushStyle::Clear;
  canvas.TextOut(s.x(), s.y(), Caption);
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

QString CPartContour::FormText(double, double, double) {
  QString text = QStringLiteral("Form%1(2,%2,%3,").arg(Number).arg(TextureId).arg(ColorId);
  text += vls::FloatToSqlText(ShrinkAcross) + u',' + vls::FloatToSqlText(ShrinkAlong) + u',';
  text += QStringLiteral("%1,%2,").arg(PartAttr1).arg(PartAttr2);
  // Every member is listed, a lone one too: a part written without its
  // shapes would come back as one made of free shape 0.
  const qsizetype count = std::min(Members.size(), Directions.size());
  // Members 3, 5 with directions 1, 0 end the record as "3,1,5,0);". An entry without a partner in
  // the other list is left out.
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0) text += u',';
    text += QStringLiteral("%1,%2").arg(Members[i]).arg(Directions[i]);
  }
  text += QStringLiteral(");");
  return text;
}

void CPartContour::Rotate(double, double, double) {}

int CPartContour::ClassifyPoint(double x, double y) const {
  return RingWinding(Points, x, y, RingRule::QuadrantWinding);
}

bool CPartContour::IsSegmentFree(double ax, double ay, double bx, double by) const {
  const int n = int(Points.size());
  if (n < 2) return true;
  for (int k = 0; k < n; ++k) {
    const pointdata& p = Points[k];
    const pointdata& q = Points[k == n - 1 ? 0 : k + 1];
    if (SegmentsMeet(p.x, p.y, q.x, q.y, ax, ay, bx, by)) return false;
  }
  return true;
}
