/*
 * Provides the common geometry and drawing of shapes: point lists in centimetres are measured,
 * moved, mirrored and painted on a canvas. Painting passes through ToScreen, which scales, flips
 * the y axis and limits the result. Names and side lengths are boxed around the screen points and,
 * where a LabelPlacer is given, compete for free room, so the order of drawing decides which
 * labels appear. Helpers that write text switch the shared brush to Clear and leave it Solid,
 * whatever style it had before. The CShape methods treat Points as a ring whose last point joins
 * the first.
 */
#include "geometry/shape.h"

#include "geometry/geometralg.h"
#include "platform/canvas.h"
#include "geometry/labelplacer.h"
#include "platform/numtext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace vls::geo {

// Converting a double outside the int range, or a NaN, is undefined in C++, so those cases are
// settled before the cast.
int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= double(INT_MAX)) return INT_MAX;
  if (value <= double(INT_MIN)) return INT_MIN;
  return int(value);  // truncates towards zero
}

int ScreenCoord(double value) {
  // std::clamp passes a NaN through, so it has to be caught before the conversion.
  if (std::isnan(value)) return 0;
  return int(std::clamp(value, -double(MaxScreenCoord), double(MaxScreenCoord)));
}

// Model y grows upwards and screen y downwards, hence the minus. The offset is truncated before
// the origin is added: with origin (10, 200) and scale 0.5 the point (101, 50) gives 50 and 25, so
// the result is (60, 175). The sum is made in long long so that a large origin cannot overflow
// before the clamp.
QPoint ToScreen(int x0, int y0, double scale, double x, double y) {
  const auto sum = [](int origin, int offset) {
    return int(std::clamp<long long>(origin + (long long)(offset), -MaxScreenCoord, MaxScreenCoord));
  };
  return QPoint(sum(x0, ScreenCoord(scale * x)), sum(y0, -ScreenCoord(scale * y)));
}

// Chooses where a name of size W by H starts relative to its point, from the signs of the steps
// arriving at the point (dx1, dy1) and leaving it (dx2, dy2). A zero step counts as not negative.
// With W = 20 and H = 10, key 0b1011 gives (-25, -5), as -25.2 is truncated towards zero.
QPoint PointNameOffset(double dx1, double dx2, double dy1, double dy2, int W, int H) {
  if (std::isnan(dx1) || std::isnan(dx2) || std::isnan(dy1) || std::isnan(dy2)) return QPoint(0, 0);
  const bool a = dx1 < 0, b = dx2 < 0, c = dy1 < 0, d = dy2 < 0;
  // Rows of the placement table, keyed by which of dx1, dx2, dy1, dy2 are negative.
  const int key = (a ? 8 : 0) | (b ? 4 : 0) | (c ? 2 : 0) | (d ? 1 : 0);
  // The sixteen cases cover every key, so the return after the switch only serves as a formal end.
  switch (key) {
    case 0b0000:
      return QPoint(-W, -H);
    case 0b1000:
      return QPoint(TruncToInt(-1.2 * W), (-H) / 2);
    case 0b0100:
      return QPoint(0, 0);
    case 0b0010:
      return QPoint((-W) / 2, 0);
    case 0b0001:
      return QPoint(-W, -H);
    case 0b1100:
      return QPoint(-W, 0);
    case 0b1010:
      return QPoint(TruncToInt(-1.2 * W), TruncToInt(-0.5 * H));
    case 0b1001:
      return QPoint(TruncToInt(-1.2 * W), TruncToInt(-1.2 * H));
    case 0b0110:
      return QPoint(0, 0);
    case 0b0101:
      return QPoint(0, -H);
    case 0b0011:
      return QPoint(0, -H);
    case 0b0111:
      return QPoint(0, 0);
    case 0b1011:
      return QPoint(TruncToInt(-1.2 * (W + 1)), TruncToInt(-0.5 * H));
    case 0b1101:
      return QPoint(TruncToInt(-0.5 * (W + 1)), -H);
    case 0b1110:
      return QPoint(0, 0);
    case 0b1111:
      return QPoint(0, 0);
  }
  return QPoint(0, 0);
}

QRect PointNameBox(vls::Canvas& canvas, int x0, int y0, double scale, const QList<pointdata>& points, int i) {
  const int n = int(points.size());
  if (i < 0 || i >= n) return {};
  const pointdata& p = points[i];
  // Neighbours wrap around the ring. A lone point is its own neighbour, so its steps are zero and
  // the name goes up and to the left.
  const pointdata& prev = points[i == 0 ? n - 1 : i - 1];
  const pointdata& next = points[i == n - 1 ? 0 : i + 1];
  const QPoint s = ToScreen(x0, y0, scale, p.x, p.y);
  const int w = canvas.TextWidth(p.name), h = canvas.TextHeight(p.name);
  const QPoint off = PointNameOffset(p.x - prev.x, next.x - p.x, p.y - prev.y, next.y - p.y, w, h);
  return QRect(s + off, QSize(w, h));
}

void DrawPointName(vls::Canvas& canvas, int x0, int y0, double scale, const QList<pointdata>& points, int i) {
  const QRect box = PointNameBox(canvas, x0, y0, scale, points, i);
  // A null box is how PointNameBox reports an index outside the list, so this test also guards
  // points[i] below.
  if (box.isNull()) return;
  canvas.TextOut(box.x(), box.y(), points[i].name);
}

void DrawContourPlaced(CShape& shape, vls::Canvas& canvas, int x0, int y0, double scale, LabelPlacer& places) {
  const QList<pointdata>& points = shape.Points;
  const int n = int(points.size());
  if (n < 2) return;
  QList<QPoint> ring;
  for (const pointdata& p : points) ring << ToScreen(x0, y0, scale, p.x, p.y);
  canvas.Polygon(ring);
  // Set after the polygon, which is filled with the caller's brush, so that markers and names do
  // not cover what lies beneath them.
  canvas.Brush.Style = vls::BrushStyle::Clear;
  for (int i = 0; i < n; ++i) {
    canvas.Ellipse(ring[i].x() - 2, ring[i].y() - 2, ring[i].x() + 2, ring[i].y() + 2);
    // A blank name must not reach the placer, where it could take room from a real one. Points are
    // tried in ring order, so an earlier name wins over a later one.
    if (points[i].name.trimmed().isEmpty()) continue;
    const QRect box = PointNameBox(canvas, x0, y0, scale, points, i);
    if (places.TakeIfFree(box)) canvas.TextOut(box.x(), box.y(), points[i].name);
  }
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

void DrawPointWithName(vls::Canvas& canvas, int x0, int y0, double scale, const QList<pointdata>& points, int i,
                       int markerRadius) {
  if (i < 0 || i >= points.size()) return;
  const QPoint s = ToScreen(x0, y0, scale, points[i].x, points[i].y);
  const int r = markerRadius;
  // The marker is drawn before the brush is cleared and so is filled with the caller's brush,
  // unlike the hollow markers of DrawPointNames.
  canvas.Ellipse(s.x() - r, s.y() - r, s.x() + r, s.y() + r);
  canvas.Brush.Style = vls::BrushStyle::Clear;
  DrawPointName(canvas, x0, y0, scale, points, i);
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

void DrawBaseMarker(vls::Canvas& canvas, int x0, int y0, double scale, const pointdata& p) {
  const QPoint s = ToScreen(x0, y0, scale, p.x, p.y);
  canvas.FrameRect(s.x() - 4, s.y() - 4, s.x() + 4, s.y() + 4);
  canvas.Ellipse(s.x() - 2, s.y() - 2, s.x() + 2, s.y() + 2);
}

// Paints the shape's own points, then its base points, then the curve through the callback. The
// pen is shared, so each colour must be set just before the part it is meant for. In each chain of
// tests the last true flag wins.
void DrawCurveShape(vls::Canvas& canvas, int x0, int y0, double scale, const CShape& shape,
                    const QList<pointdata>& basePoints, int picked, const std::function<void()>& drawCurve) {
  canvas.Pen.Color = QColor(shape.HitHalf ? vls::vcl::Maroon : vls::vcl::Blue);
  canvas.Pen.Width = 2;
  for (int i = 0; i < shape.Points.size(); ++i) DrawPointWithName(canvas, x0, y0, scale, shape.Points, i, 1);

  canvas.Pen.Width = 1;
  QRgb colour = vls::vcl::Green;
  if (shape.HitHalf) colour = vls::vcl::Maroon;
  if (shape.Selected) colour = vls::vcl::Green;
  canvas.Pen.Color = QColor(colour);
  canvas.Brush.Color = canvas.Pen.Color;
  // With ShowBase off, neither the base markers nor the callback run.
  if (!shape.ShowBase) return;
  for (const pointdata& p : basePoints) DrawBaseMarker(canvas, x0, y0, scale, p);
  if (shape.HitBase) {
    canvas.Pen.Color = QColor(vls::vcl::Red);
    canvas.Brush.Color = QColor(vls::vcl::Red);
    // The picked base point is drawn a second time, in red over its first marker; an index outside
    // the list marks nothing.
    if (picked >= 0 && picked < basePoints.size()) DrawBaseMarker(canvas, x0, y0, scale, basePoints[picked]);
    canvas.Brush.Color = QColor(vls::vcl::White);
  }
  colour = vls::vcl::Blue;
  if (shape.HitIndex) colour = vls::vcl::Green;
  if (shape.HitHalf) colour = vls::vcl::Maroon;
  if (shape.HitBase) colour = vls::vcl::Red;
  // Selected is tested last, so a selected shape with HitBase set has a green curve, not a red
  // one.
  if (shape.Selected) colour = vls::vcl::Green;
  canvas.Pen.Color = QColor(colour);
  canvas.Pen.Width = 1;
  if (drawCurve) drawCurve();
}

bool DrawFramedLength(vls::Canvas& canvas, QPoint mid, int markRadius, const QString& text,
                      vls::geo::LabelPlacer* places, int reach) {
  const int W = canvas.TextWidth(text), H = canvas.TextHeight(text);
  // The frame's lower right corner sits on the midpoint: a 30 by 12 text at mid (100, 80) gets a
  // 34 by 16 frame starting at (66, 64). The text is inset by 2 on each side.
  QRect frame(QPoint(mid.x() - W - 4, mid.y() - H - 4), QSize(W + 4, H + 4));
  bool shown = true;
  if (places) {
    const vls::geo::PlacedLabel place =
        places->Place(frame.topLeft(), frame.size(), QRect(mid, QSize(1, 1)), vls::geo::WhenCrowded::LeftOut, reach);
    shown = place.shown;
    frame = place.box;
    // The leader comes before the frame and the text, so that they are painted over it.
    vls::geo::DrawLeader(canvas, place);
  }
  // QRect::right() is left + width - 1, so the far edges are computed from the width and height
  // instead.
  if (shown) canvas.Rectangle(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
  // The mark is drawn even when the label found no room, so the side's middle still shows.
  canvas.Ellipse(mid.x() - markRadius, mid.y() - markRadius, mid.x() + markRadius, mid.y() + markRadius);
  if (shown) {
    canvas.Brush.Style = vls::BrushStyle::Clear;
    canvas.TextOut(frame.left() + 2, frame.top() + 2, text);
  }
  canvas.Brush.Style = vls::BrushStyle::Solid;
  return shown;
}

QString NumberText(double value, int decimals) {
  double r = vls::RoundHalfEven(value, decimals);
  if (r == 0) r = 0;  // no "-0"
  return vls::FloatToSqlText(r);
}

// Moves the origin to (dx, dy), then turns by angle in radians. Both differences are taken first
// because x is overwritten before y is computed. With dx = 100, dy = 0 and a quarter turn, (100,
// 50) becomes (-50, 0).
void ToRecordFrame(double& x, double& y, double dx, double dy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double u = x - dx, v = y - dy;
  x = c * u - s * v;
  y = s * u + c * v;
}

// Undoes ToRecordFrame given the same dx, dy and angle, so the steps run in reverse: the opposite
// turn first, then the shift. (-50, 0) returns to (100, 50) in the example there. A change to one
// function needs the matching change in the other.
void FromRecordFrame(double& x, double& y, double dx, double dy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double u = x, v = y;
  x = c * u + s * v + dx;
  y = -s * u + c * v + dy;
}

// The edges count as hits. A NaN coordinate fails each comparison and so never hits.
bool HitSquare(const pointdata& p, double x, double y, double tolerance) {
  return p.x - tolerance <= x && x <= p.x + tolerance && p.y - tolerance <= y && y <= p.y + tolerance;
}

}  // namespace vls::geo

using namespace vls::geo;

namespace {

// Sides drawn with length labels: every side of the closed ring with more than
// two points; the single side 0 -> 1 of two points when it has a length.
template <class F>
void forEachLabelledSide(const QList<pointdata>& pts, F&& f) {
  const int n = int(pts.size());
  if (n > 2) {
    for (int i = 0; i < n; ++i) f(pts[i], pts[i == n - 1 ? 0 : i + 1]);
  } else if (n == 2) {
    if (std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y) > 0) f(pts[0], pts[1]);
  }
}

QPoint sideMidpoint(int x0, int y0, double scale, const pointdata& a, const pointdata& b) {
  return ToScreen(x0, y0, scale, 0.5 * a.x + 0.5 * b.x, 0.5 * a.y + 0.5 * b.y);
}

// How far the way turns at point i of the ring, radians (0: straight on).
double TurnAt(const QList<pointdata>& pts, int i) {
  const int n = int(pts.size());
  // Adding n before the remainder keeps the index from going negative at i = 0.
  const pointdata& prev = pts[(i + n - 1) % n];
  const pointdata& p = pts[i];
  const pointdata& next = pts[(i + 1) % n];
  const double in = std::atan2(p.y - prev.y, p.x - prev.x), out = std::atan2(next.y - p.y, next.x - p.x);
  // Headings jump at 180 degrees, so the plain difference can be off by a full turn: from 170 to
  // -170 degrees it is -340, which std::remainder brings to 20.
  return std::fabs(std::remainder(out - in, 2 * M_PI));
}

// Whether side i of the ring (from point i to the next) is a chord of a
// curve: the way turns gently at both of its ends. A room turns at its
// corners by a right angle, a curve drawn with the points the figure dialog
// proposes by less than 60 degrees (an eight-point circle by 45).
bool IsCurveChord(const QList<pointdata>& pts, int i) {
  constexpr double GentleTurn = M_PI / 3;
  return TurnAt(pts, i) < GentleTurn && TurnAt(pts, (i + 1) % int(pts.size())) < GentleTurn;
}

}  // namespace

CShape::CShape() = default;
CShape::~CShape() = default;

void CShape::AddPoint(const QString& name, double x, double y) {
  pointdata p;
  p.name = name;
  p.x = x;
  p.y = y;
  Points.append(p);
}

// Reflects about the line x = X / 2: with X = 300 a point at 100 goes to 200. A second call with
// the same X restores the ring. The order of points stays, so the ring's direction flips, and
// Mirrored must flip with it for CPartContour::CaptionPoint to tell inside from outside.
bool CShape::Mirror(double X) {
  for (pointdata& p : Points) p.x = X - p.x;
  Mirrored = !Mirrored;
  return Mirrored;
}

void CShape::DrawMarkers(vls::Canvas&, int, int, double) {}

void CShape::DrawOutline(vls::Canvas& canvas, int x0, int y0, double scale) {
  const int n = int(Points.size());
  if (n < 2) return;
  const QPoint first = ToScreen(x0, y0, scale, Points[0].x, Points[0].y);
  canvas.MoveTo(first.x(), first.y());
  for (int i = 1; i < n; ++i) {
    const QPoint s = ToScreen(x0, y0, scale, Points[i].x, Points[i].y);
    canvas.LineTo(s.x(), s.y());
  }
  // Closes the ring; with two points this retraces the single side.
  canvas.LineTo(first.x(), first.y());
}

void CShape::DrawPointNames(vls::Canvas& canvas, int x0, int y0, double scale) {
  const int n = int(Points.size());
  if (n < 2) return;
  canvas.Brush.Style = vls::BrushStyle::Clear;
  for (int i = 0; i < n; ++i) {
    const QPoint s = ToScreen(x0, y0, scale, Points[i].x, Points[i].y);
    canvas.Ellipse(s.x() - 2, s.y() - 2, s.x() + 2, s.y() + 2);
    DrawPointName(canvas, x0, y0, scale, Points, i);
  }
  canvas.Brush.Style = vls::BrushStyle::Solid;
}

void CShape::DrawPoints(vls::Canvas& canvas, int, int, double) {
  if (Points.size() >= 2) canvas.Brush.Style = vls::BrushStyle::Solid;
}

void CShape::DrawSideLengths(vls::Canvas& canvas, int x0, int y0, double scale, int decimals,
                             vls::geo::LabelPlacer* places) {
  // The longer sides first: where labels crowd, a wall keeps its length and
  // the short chords of a curve give way.
  struct Side {
    pointdata a, b;
    bool chord;
  };
  std::vector<Side> sides;
  const int n = int(Points.size());
  int i = 0;
  forEachLabelledSide(Points, [&](const pointdata& a, const pointdata& b) {
    // Sides arrive in ring order, so i is the index of the side's first point. For three points or
    // fewer the && skips both the test and the increment, and no side counts as a chord.
    sides.push_back({a, b, n > 3 && IsCurveChord(Points, i++)});
  });
  // Without a placer labels do not compete, and ring order is kept. The stable sort leaves equal
  // sides in ring order, so the same ring is offered to the placer in the same order each time.
  if (places)
    std::stable_sort(sides.begin(), sides.end(), [](const Side& l, const Side& r) {
      return std::hypot(l.b.x - l.a.x, l.b.y - l.a.y) > std::hypot(r.b.x - r.a.x, r.b.y - r.a.y);
    });
  // The equal chords of a curve say their length once for a stretch of it:
  // a length already written near by (within three lines) is not repeated,
  // and a chord's length stands beside it or not at all. A wall keeps its
  // length however near an equal one stands (the three sides of a notch),
  // moved off its side on a leader where that place is taken.
  std::vector<std::pair<QString, QPoint>> written;
  for (const auto& [a, b, chord] : sides) {
    const QString label = NumberText(std::hypot(b.x - a.x, b.y - a.y), decimals);
    const QPoint mid = sideMidpoint(x0, y0, scale, a, b);
    if (places && chord) {
      const int near = 3 * canvas.TextHeight(label);
      const bool repeated = std::any_of(written.begin(), written.end(), [&](const auto& w) {
        // Labels are compared as rounded text, so chords that differ only beyond the shown
        // decimals count as equal. With a text height of 12 the limit is 36: an equal label 20
        // across and 10 down (30) suppresses this one, one 20 across and 20 down (40) does not.
        return w.first == label && (w.second - mid).manhattanLength() < near;
      });
      if (repeated) {
        canvas.Ellipse(mid.x() - 2, mid.y() - 2, mid.x() + 2, mid.y() + 2);
        continue;
      }
    }
    // Only lengths really shown are remembered; otherwise a chord left out for lack of room would
    // also silence its equal neighbours.
    if (vls::geo::DrawFramedLength(canvas, mid, 2, label, places, chord ? 1 : LabelPlacer::MostRings))
      written.emplace_back(label, mid);
  }
}

void CShape::DrawSideLengthsPrint(vls::Canvas& canvas, int x0, int y0, double scale) {
  forEachLabelledSide(Points, [&](const pointdata& a, const pointdata& b) {
    const QString label = NumberText(std::hypot(b.x - a.x, b.y - a.y), 2);
    const QPoint m = sideMidpoint(x0, y0, scale, a, b);
    // Drawn with the caller's brush; only the text after it uses the clear one. No placer is
    // involved here, so labels may overlap.
    canvas.Ellipse(m.x() - 2, m.y() - 2, m.x() + 2, m.y() + 2);
    canvas.Brush.Style = vls::BrushStyle::Clear;
    canvas.TextOut(m.x() + 3, m.y() + 3, label);
    canvas.Brush.Style = vls::BrushStyle::Solid;
  });
}

// The base class has nothing to hit: false and -1 mean no hit, and derived shapes override what
// they support.
bool CShape::HitBasePoint(double, double, double) { return false; }
int CShape::HitPointHalf(double, double, double) { return -1; }
int CShape::HitPointIndex(double, double, double) { return -1; }
void CShape::SetText(const QString&) {}
CShape* CShape::Base() { return this; }

bool CShape::IsClockwise() const { return vls::geo::RingIsClockwise(Points); }

double CShape::GetArea() const {
  const int n = int(Points.size());
  double a = 0;
  for (int i = 0; i < n; ++i) {
    const pointdata& p = Points[i];
    const pointdata& q = Points[i == n - 1 ? 0 : i + 1];
    // Adds the signed trapezoid between each side and the x axis. The sign of the sum depends on
    // the ring's direction, so it is dropped below. A 400 by 300 cm rectangle sums to 120000 in
    // size, which is 12 square metres. Loops of a self-crossing ring that run in opposite
    // directions cancel each other.
    a += (q.x - p.x) * (p.y + q.y) / 2;
  }
  return vls::RoundHalfEven(std::fabs(a) * 0.0001, 2);
}

double CShape::GetPerimeter() const {
  const int n = int(Points.size());
  double len = 0;
  for (int i = 0; i < n; ++i) {
    const pointdata& p = Points[i];
    const pointdata& q = Points[i == n - 1 ? 0 : i + 1];
    // The closing side is included, so a 400 by 300 cm rectangle gives 14 metres, and two points
    // 100 cm apart give 2, the side counted there and back.
    len += std::hypot(q.x - p.x, q.y - p.y);
  }
  return vls::RoundHalfEven(len * 0.01, 2);
}

// Subtracts, so the arguments name the point that becomes the origin: Shift(50, 0) takes x from
// 120 to 70. ToRecordFrame uses the same sign.
void CShape::Shift(double dx, double dy) {
  for (pointdata& p : Points) {
    p.x -= dx;
    p.y -= dy;
  }
}
