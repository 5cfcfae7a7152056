#pragma once

// The SVG drawing reader: the outlines of a drawing's polygon, polyline,
// rect, circle, ellipse and path elements as point contours. The file is read
// as XML: each element's own attributes, group and element transforms, the
// root's viewBox and size units. Elements inside defs, clipPath, mask,
// pattern, marker, symbol and comments draw nothing and are skipped.
//
// Curves become points: cubic segments by their estimated length (one step
// per 30 units, 2 to 30 steps), quadratic segments and arcs through their
// cubic form, circles and ellipses as rings of 20 to 50 points (one per 30
// units of perimeter). Lengths for these counts are taken in the element's
// own units, before any transform.
//
// The contours come out in centimetres with the y axis up, as the drawing
// model has them; a file without units counts 96 px to the inch.

#include <QByteArrayView>
#include <QList>
#include <QPointF>
#include <QString>

namespace vls::files::import {

using SvgContour = QList<QPointF>;

struct SvgDrawing
{
    bool ok = false;          // false: the file is not well-formed XML or has no svg root
    QString error;            // what the XML reader said
    QList<SvgContour> contours; // in the order of the elements in the file
};

SvgDrawing ReadSvgDrawing(QByteArrayView bytes);

// The points of one cubic segment from p0 over p1 and p2 to p3, p0 included:
// 3, 11, n + 1 (n of 11 to 30) or 31 points by the curve's estimated length.
QList<QPointF> FlattenCubicCurve(QPointF p0, QPointF p1, QPointF p2, QPointF p3);

// The ring of a circle or an ellipse (rx = ry for a circle): 20 to 50 points
// from angle 0, turning from +x toward +y.
QList<QPointF> EllipseRing(double cx, double cy, double rx, double ry);

// The contours of one path's data in the path's own coordinates: one contour
// per subpath (move command). Reading stops at the first error of the data,
// keeping what was read before it, as viewers draw such paths.
QList<SvgContour> ReadSvgPathData(QStringView data);

} // namespace vls::files::import
