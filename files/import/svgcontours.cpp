/*
 * Reduces a drawing's contours to real corners, sizes them and writes them as the text records of
 * an order. Contour 0 is the outline: its point 0 is A, its point 1 is B, and side AB sets both
 * the scale and the frame in which the further contours are written. Y points up, and the closing
 * side runs from the last point back to the first. The drawing text and the coordinate text both
 * go through SvgStoredContours, so their corners agree as long as both are given the same
 * contours, after any mirroring and scaling.
 */
#include "files/import/svgcontours.h"

#include "files/roomrings.h"
#include "platform/numtext.h"

#include <QRectF>

#include <cmath>
#include <numbers>

namespace vls::files::import {

namespace {

// The drawing's size: the larger side of the bounding box of every point.
double DrawingSize(const QList<SvgContour>& contours) {
  // The first point seeds the box; starting from the zeros would pull the origin into it and
  // overstate a drawing that lies far from it. No points give size 0.
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const SvgContour& c : contours)
    for (const QPointF& p : c) {
      if (!any) {
        minX = maxX = p.x();
        minY = maxY = p.y();
        any = true;
      }
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
  return std::max(maxX - minX, maxY - minY);
}

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Twice the signed area (shoelace), positive counter-clockwise with y up.
double SignedArea2(const SvgContour& c) {
  // Unit square (0,0), (0,1), (1,1), (1,0), which is clockwise with y up: the terms are 0, -1, -1,
  // 0, so the sum is -2.
  double sum = 0.0;
  for (qsizetype i = 0; i < c.size(); ++i) {
    const QPointF& a = c[i];
    const QPointF& b = c[(i + 1) % c.size()];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum;
}

QByteArray Fixed(double value, int digits) { return vls::FloatToSqlTextF(value, digits).toLatin1(); }

}  // namespace

QList<SvgContour> CleanSvgContours(const QList<SvgContour>& contours) {
  QList<SvgContour> usable;
  for (const SvgContour& c : contours)
    if (c.size() >= 3) usable << c;
  const double size = DrawingSize(usable);
  // Drawings of no extent keep the absolute thresholds of a 1000-unit one.
  const double unit = size > 0 ? size / 1000.0 : 1.0;
  const double fine = unit / 1000.0;
  // Equal means falling into the same cell of width `fine`, not being closer than `fine`: two near
  // values on either side of a cell border differ, and the point is then kept.
  const auto same = [fine](double a, double b) { return std::trunc(a / fine) == std::trunc(b / fine); };

  QList<SvgContour> out;
  for (const SvgContour& c : usable) {
    const qsizetype n = c.size();
    SvgContour first{c[0]};
    for (qsizetype i = 1; i < n; ++i) {
      // Neighbours come from `c`, not from the thinned list, so taking out one point does not move
      // the middle against which the next is tested. Point 0 is not tested in this pass.
      const QPointF& p = c[i - 1];
      const QPointF& q = c[i + 1 < n ? i + 1 : 0];
      const QPointF mid = 0.5 * p + 0.5 * q;
      if (!(same(c[i].x(), mid.x()) && same(c[i].y(), mid.y()))) first << c[i];
    }
    SvgContour cleaned;
    // Compares with the next point whether or not that one survives, so of a tight cluster the
    // last point stays. A lone point is its own neighbour at distance 0 and goes.
    for (qsizetype k = 0; k < first.size(); ++k)
      if (Distance(first[k], first[(k + 1) % first.size()]) > unit) cleaned << first[k];
    // Added even when empty, so the result has one entry for each usable contour, in the same
    // order.
    out << cleaned;
  }
  return out;
}

void OrientOutlineClockwise(QList<SvgContour>& contours) {
  if (contours.isEmpty() || contours[0].size() < 3 || SignedArea2(contours[0]) <= 0) return;
  SvgContour& c = contours[0];
  // Point 0 stays, but side AB becomes the former closing side: A B C D turns into A D C B.
  std::reverse(c.begin() + 1, c.end());
}

void MirrorSvgContours(QList<SvgContour>& contours) {
  bool any = false;
  double maxX = 0;
  for (const SvgContour& c : contours)
    for (const QPointF& p : c) {
      maxX = any ? std::max(maxX, p.x()) : p.x();
      any = true;
    }
  // Keeps the x range starting at 0: with x from 2 to 10, 10 becomes 0 and 2 becomes 8.
  for (SvgContour& c : contours)
    for (QPointF& p : c) p.setX(maxX - p.x());
  // Mirroring reverses the winding, so the outline is turned back before its starting side is
  // picked.
  OrientOutlineClockwise(contours);
  if (!contours.isEmpty()) vls::files::StartAtUprightSide(contours[0]);
}

std::optional<double> ParseSideLength(const QString& typed) {
  QString text = typed;
  text.replace(u',', u'.');
  const double value = vls::LeadingNumber(text);
  // Written as !(value > 0) so that a NaN fails as well.
  if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

bool ScaleSvgContours(QList<SvgContour>& contours, double length) {
  if (contours.isEmpty() || contours[0].size() < 2) return false;
  const double side = Distance(contours[0][0], contours[0][1]);
  if (!(side > 0) || !(length > 0)) return false;
  // One factor for every contour keeps the cut-outs in place relative to the outline: AB of 120
  // typed as 300 gives 2.5 throughout.
  const double factor = length / side;
  for (SvgContour& c : contours)
    for (QPointF& p : c) p *= factor;
  return true;
}

QByteArray SideRecords(const SvgContour& outline) {
  const qsizetype n = outline.size();
  QByteArray text = "Last=" + QByteArray::number(n) + ';';
  for (qsizetype i = 0; i < n; ++i) {
    const bool closing = i == n - 1;
    const double length = Distance(outline[i], outline[closing ? 0 : i + 1]);
    if (closing)
      text += "0_" + QByteArray::number(n - 1);
    else
      text += QByteArray::number(i) + '_' + QByteArray::number(i + 1);
    text += '=' + Fixed(length, 2) + ';';
  }
  return text;
}

QByteArray CornerAngleRecords(const SvgContour& outline) {
  const qsizetype n = outline.size();
  QByteArray text;
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& v = outline[i];
    const QPointF& prev = outline[i == 0 ? n - 1 : i - 1];
    const QPointF& next = outline[i == n - 1 ? 0 : i + 1];
    double toPrev = 0.0, toNext = 0.0;
    if (prev != v) toPrev = std::atan2(-(v.y() - prev.y()), -(v.x() - prev.x()));
    if (next != v) toNext = std::atan2(next.y() - v.y(), next.x() - v.x());
    double angle = toNext - toPrev;
    // Both directions lie within -pi to pi, so one full turn is enough to bring a negative
    // difference into range. An inward corner comes out above pi.
    if (angle < 0) angle += 2 * std::numbers::pi;
    text += QByteArray::number(i) + ':' + Fixed(std::abs(angle), 8) + ';';
  }
  return text;
}

QByteArray PolygonFigureRecord(int number, const SvgContour& outline, const SvgContour& figure) {
  const QPointF origin = outline.isEmpty() ? QPointF() : outline[0];
  double a = 0.0;
  if (outline.size() >= 2 && outline[1] != outline[0])
    a = std::atan2(outline[1].y() - origin.y(), outline[1].x() - origin.x());
  const double c = std::cos(a), s = std::sin(a);
  const QByteArray count = QByteArray::number(figure.size());
  QByteArray text = "Form" + QByteArray::number(number) + "(15,2," + count + ",0," + count + ',';
  for (qsizetype i = 0; i < figure.size(); ++i) {
    const double dx = figure[i].x() - origin.x();
    const double dy = figure[i].y() - origin.y();
    // With A at (0,0) and B at (0,10), c is 0 and s is 1, so the point (3,4) gives along 4 and
    // across 3: it lies to the right of the upward side.
    const double along = dx * c + dy * s;
    const double across = dx * s - dy * c;  // the side's right-hand normal
    text += Fixed(across, 2) + ',' + Fixed(along, 2);
    if (i + 1 < figure.size()) text += ',';
  }
  return text + ");";
}

QList<SvgContour> SvgStoredContours(const QList<SvgContour>& contours) {
  if (contours.isEmpty()) return {};
  QList<SvgContour> stored{vls::files::RingForStorage(contours[0])};
  for (qsizetype k = 1; k < contours.size(); ++k) stored << vls::files::HoleForStorage(contours[k]);
  // Thinning may have taken out A or B: the room starts at its upright wall again.
  if (stored[0] != contours[0]) vls::files::StartAtUprightSide(stored[0]);
  return stored;
}

QByteArray SvgCoordinateText(const QList<SvgContour>& contours) {
  const QList<SvgContour> stored = SvgStoredContours(contours);
  if (stored.isEmpty() || stored[0].isEmpty()) return {};
  double minX = stored[0][0].x(), minY = stored[0][0].y();
  for (const QPointF& p : stored[0]) {
    minX = std::min(minX, p.x());
    minY = std::min(minY, p.y());
  }
  QByteArray text;
  // Adding 0.0 turns a negative zero from the rounding into a plain zero, so no minus sign reaches
  // the text.
  for (const QPointF& p : stored[0])
    text += vls::FloatToSqlText(vls::RoundHalfEven(p.x() - minX, 4) + 0.0).toLatin1() + ';' +
            vls::FloatToSqlText(vls::RoundHalfEven(p.y() - minY, 4) + 0.0).toLatin1() + ';';
  return text;
}

QByteArray SvgDrawingText(const QList<SvgContour>& contours) {
  // The figures are measured from the stored outline, whose point A may differ from the one passed
  // in.
  const QList<SvgContour> stored = SvgStoredContours(contours);
  if (stored.isEmpty()) return {};
  QByteArray text = SideRecords(stored[0]) + CornerAngleRecords(stored[0]);
  for (qsizetype k = 1; k < stored.size(); ++k) text += PolygonFigureRecord(int(k), stored[0], stored[k]);
  return text;
}

}  // namespace vls::files::import
