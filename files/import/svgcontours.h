#pragma once

// What an imported drawing's contours become: cleaned of points that carry
// no corner, shown in the preview, scaled by the real length of side AB, and
// written as the new order's drawing text: the outline record, one side and
// one corner angle record per vertex of the first contour, and one polygon
// figure record per further contour, placed in the outline's frame.

#include "files/import/svgreader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vls::files::import {

// Drops contours of fewer than 3 points, then points at the middle of their
// two neighbours as read (to a millionth of the drawing's size), then points
// within a thousandth of the drawing's size of the next point. The drawing's
// size is the larger side of its bounding box, so a drawing in small units
// keeps its points as one in large units does. The result may hold contours
// left with fewer than 3 points; the first contour keeps its place.
QList<SvgContour> CleanSvgContours(const QList<SvgContour>& contours);

// Turns the first contour clockwise (y up), keeping its point 0: the drawing
// model builds a room outline clockwise and reads the corner angles as inner
// angles of such an outline.
void OrientOutlineClockwise(QList<SvgContour>& contours);

// Mirrors every x about the drawing's largest x, then turns the outline
// clockwise again.
void MirrorSvgContours(QList<SvgContour>& contours);

// The real length of side AB as typed: the number the text begins with ("12.5
// cm" is 12.5; "," taken as "."); nothing when the text begins with no number
// or the number is not above 0.
std::optional<double> ParseSideLength(const QString& typed);

// Multiplies every coordinate so that side AB (points 0 and 1 of the first
// contour) is `length` long. False when the side has no length.
bool ScaleSvgContours(QList<SvgContour>& contours, double length);

// "Last=n;" then the side records of contour 0 in point order, the closing
// side last as "0_<n-1>=".
QByteArray SideRecords(const SvgContour& outline);
// One "<i>:<angle>;" per vertex: the angle turned counter-clockwise from the
// direction toward the previous vertex to that toward the next, 8 decimals.
QByteArray CornerAngleRecords(const SvgContour& outline);
// "Form<number>(15,2,N,0,N,across,along,...);": the figure's points measured
// from the outline's point 0 along its first side and across it, positive
// across toward the right of that side, into a clockwise outline.
QByteArray PolygonFigureRecord(int number, const SvgContour& outline, const SvgContour& figure);

// The contours as the order stores them: the outline thinned for the drawing
// model's sides of more than a centimetre and started at its upright wall
// again, the cut-outs kept within a millimetre of their curves
// (files/roomrings.h).
QList<SvgContour> SvgStoredContours(const QList<SvgContour>& contours);

// The whole drawing text of the stored contours: the outline's records, then
// one figure record per further contour, numbered from 1.
QByteArray SvgDrawingText(const QList<SvgContour>& contours);

// The coordinate text of the stored outline, "x;y;" per corner from its own
// lowest x and y, 4 decimals at most: the drawing is built from it as it was
// drawn, with no solve of its sides and corners (which an outline of more
// corners than the build solves by itself, a rounded room's, would need).
QByteArray SvgCoordinateText(const QList<SvgContour>& contours);

}  // namespace vls::files::import
