#pragma once
// A room drawing taken over from a CAD file: the DXF drawing's model space
// read entity by entity (LINE, ARC, CIRCLE, LWPOLYLINE with bulges, SPLINE)
// into open pieces and closed rings, which the outline assembly joins.
// Coordinates are converted to centimetres by the drawing's unit ($INSUNITS;
// a drawing without one is taken in centimetres); z is ignored. Both the
// construction tab's CAD import and the order import from a .dxf file read
// drawings through here.

#include "files/outlineassembly.h"

#include <QByteArrayView>
#include <QList>
#include <QPointF>

#include <vector>

namespace vls {
class Database;
}

namespace vls::files {

// Each adds the shapes of one entity, as the drawing reader does.
// A line from (x1, y1) to (x2, y2): one open piece.
void AddCadLine(CadShapes& shapes, double x1, double y1, double x2, double y2);
// An arc counterclockwise from startAngle to endAngle (radians): an arc piece
// of 10 to 36 points (one per 10 cm of radius).
void AddCadArc(CadShapes& shapes, double cx, double cy, double radius, double startAngle, double endAngle);
// A circle: a ring of one point per 4 cm of radius, at least 12.
void AddCadCircle(CadShapes& shapes, double cx, double cy, double radius);
// A polyline, always closed: a ring of its vertices without near-duplicates
// (within 1 cm of the vertex kept before or of the first), and one arc piece
// per bulged side of a kept vertex (`bulges` by vertex; missing ones are 0).
void AddCadPolyline(CadShapes& shapes, const QList<QPointF>& vertices, const QList<double>& bulges);
// A spline evaluated as a cubic from its control points (x, y, z each) and
// knots: a ring of one point per 5 cm of its length (10 to 200 points);
// nothing for a spline of 10 cm or less.
void AddCadSpline(CadShapes& shapes, const std::vector<double>& controlXyz, const std::vector<double>& knots);
// A spline through its fit points, when it closes (first and last fit point
// the same on the 0.01 cm grid): a ring of three curve points per fit point,
// without near-duplicates (as a polyline's vertices). False, adding nothing,
// for an open spline or one of fewer than two fit points.
bool AddCadFitSpline(CadShapes& shapes, const QList<QPointF>& fit);

// Centimetres per unit of a DXF drawing's $INSUNITS code; 1 for unitless,
// centimetres and codes without a length.
double DxfUnitInCentimetres(int insunits);

// The model-space entities of a DXF file in their order. Other entities,
// those of blocks and of paper space, and entities with unreadable numbers
// are skipped; a file without an entities section gives nothing. Never
// throws.
CadShapes ReadDxfDrawing(QByteArrayView bytes);

// A binary DXF file (its own sentinel line first), which the reader does not
// read.
bool IsBinaryDxf(QByteArrayView bytes);

// Replaces the order's drawing with an imported one in one statement (the
// coordinate text, the drawing text, the construction state of a solved
// room, the upload mark). Writes nothing and gives false for an empty
// drawing text.
bool WriteImportedDrawing(Database& db, int orderId, const OutlineTexts& texts);

}  // namespace vls::files
