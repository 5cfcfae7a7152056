#pragma once

// The SVG drawing reader: the outlines of a drawing's polygon, polyline,
// rect, circle, ellipse and path elements as point contours. The file is read
// as XML: each element's own attributes, group and element transforms, the
// root's viewBox and size units. Elements inside defs, clipPath, mask,
// pattern, marker, symbol and comments draw nothing and are skipped.
//
// Curves become points within a chord deviation of the drawing's real size
// (at most 1 mm, and finer for small curves), whatever the units of the file:
// cubic segments, quadratic segments and arcs through their cubic form,
// circles and ellipses as rings, the rounded corners of a rect (rx, ry) as
// quarter arcs. Each element's deviation is taken in its own units through the
// transform that takes it to centimetres. (Steps of a fixed number of the
// file's units would make the same curve a triangle in a file drawn in metres
// and a polygon of chords centimetres off it in one drawn in tenths of a
// millimetre.) A segment's points follow the point it starts from, which is
// not written twice.
//
// The contours come out in centimetres with the y axis up, as the drawing
// model has them; a file without units counts 96 px to the inch.

#include <QByteArrayView>
#include <QList>
#include <QPointF>
#include <QString>

namespace vls::files::import {

using SvgContour = QList<QPointF>;

struct SvgDrawing {
  bool ok = false;          // false: the file is not well-formed XML or has no svg root
  bool compressed = false;  // the file is gzip-compressed (an .svgz), which is not read
  // Why a file was not read, for the user: it ends inside its drawing (cut
  // off), its markup breaks the XML rules (at `errorLine`), or it has no svg
  // element (an empty file, another kind of file or of XML).
  enum class Fault { None, Compressed, CutOff, NotWellFormed, NoSvgRoot };
  Fault fault = Fault::None;
  qint64 errorLine = 0;
  QString error;               // what the XML reader said, for the log
  QList<SvgContour> contours;  // in the order of the elements in the file
  // One flag per contour: a path's subpath left open (no close command,
  // its end away from its start). Such a line is no cut-out of the room.
  QList<bool> open;
};

SvgDrawing ReadSvgDrawing(QByteArrayView bytes);

// The points of one cubic segment from p0 over p1 and p2 to p3, p0 included,
// for points whose unit is `cmPerUnit` centimetres: within 1 mm of the curve,
// and within a thousandth of the length of its control polygon.
QList<QPointF> FlattenCubicCurve(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double cmPerUnit = 1.0);

// The ring of a circle or an ellipse (rx = ry for a circle) from angle 0,
// turning from +x toward +y, as many points as keep it within the deviation
// of a circle of its larger radius.
QList<QPointF> EllipseRing(double cx, double cy, double rx, double ry, double cmPerUnit = 1.0);

// The subpaths of one path's data in the path's own coordinates.
struct SvgPath {
  QList<SvgContour> contours;  // one per subpath (move command)
  QList<bool> open;            // per subpath: not closed
};
// Reading stops at the first error of the data, keeping what was read before
// it, as viewers draw such paths. A subpath is closed by a close command or
// by ending where it started.
SvgPath ReadSvgPath(QStringView data, double cmPerUnit = 1.0);
// The contours alone.
QList<SvgContour> ReadSvgPathData(QStringView data, double cmPerUnit = 1.0);

}  // namespace vls::files::import
