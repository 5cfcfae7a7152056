#pragma once
// The contour exports of an order's drawing: G-code for a cutting machine,
// DXF with closed polylines, the SVG sheets (drawing, cut and panel sheets,
// A4 pages in millimetres) and the layered SVG picture drawing with its
// apply pictures and measuring lines.
//
// Every writer takes the contours by value and moves its own copy to
// non-negative coordinates: the window's arrays are never changed. Each one
// returns the file's bytes; WriteExportFile puts them on disk and names the
// path when it cannot.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vls::files {

// One array per contour, centimetres.
using CoordRows = std::vector<std::vector<double>>;

// A point of a film panel's outline.
struct PanelPoint {
  QString name;
  int panel = 0;  // panel number from 0
  double x = 0;   // cm
  double y = 0;
};
using PanelOutline = QList<PanelPoint>;

// An apply picture placed on the ceiling.
struct ApplyPicture {
  QString name;
  int pictureId = 0;   // id_server of its applyimage row
  double height = 0;   // m
  double width = 0;    // m
  double offsetR = 0;  // cm, offsets of its centre
  double offsetS = 0;
  double rotation = 0;  // radians
};

// A measuring line of the ruler tools, in the drawing's frame (cm).
struct RulerLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Moves all contours by (-min(0, lowest x), -min(0, lowest y)) so that no
// coordinate is negative; contours already at non-negative places stay.
void MoveToNonNegative(CoordRows& x, CoordRows& y);

// The G-code program of the cut contours (X carries the cut frame's y, Y its
// x, whole millimetres rounded half to even), lines ended by CR LF. Nothing
// when there is no contour, the first one has fewer than 3 points or a later
// one has none.
std::optional<QByteArray> GCodeProgram(const CoordRows& cutX, const CoordRows& cutY);

// The DXF drawing: the preamble, one closed polyline per contour
// (coordinates times `scale`), the end of the entities section.
QByteArray DxfDrawing(CoordRows x, CoordRows y, double scale);

// What the DXF header says of the drawing: its extents in written units and
// the code of those units ($INSUNITS: 5 centimetres, 4 millimetres, 14
// decimetres, 6 metres, 0 none).
struct DxfHeader {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  int units = 5;
};
// The drawing's units code for a scale of its centimetres.
int DxfUnitsCode(double scale);

// The preamble's lines (header, tables and blocks sections, the entities
// section opened).
QStringList DxfPreamble(const DxfHeader& head);

// Vertex labels: "A".."Z", "A1", ... or numbers from 1.
using PointLabeler = std::function<QString(int runningIndex)>;

// The drawing sheet of the drawing's contours (y turned, no scale; one unit a centimetre).
QByteArray SvgDrawingSheet(CoordRows x, CoordRows y, const PointLabeler& label);
// The cut sheet of the cut contours with the overall width and length.
QByteArray SvgCutSheet(CoordRows cutX, CoordRows cutY, double scale, bool hideSizes, const PointLabeler& label);

struct PanelSheet {
  int panel = 0;  // from 0
  QByteArray bytes;
};
// One sheet per film panel 0..lastPanel, each turned by a quarter turn.
QList<PanelSheet> SvgPanelSheets(const QList<PanelOutline>& outlines, int lastPanel, bool mirrored, double scale);

struct PictureDrawingInput {
  CoordRows cutX, cutY;
  double shrinkAcross = 0;  // kusad
  double shrinkAlong = 0;   // kusady
  QList<ApplyPicture> applies;
  // The PNG bytes of a picture by its identifier; empty when there is none.
  std::function<QByteArray(int pictureId)> pictureData;
  QList<RulerLine> rulers;
  double scale = 1.0;
  bool allVertexLabels = false;
  bool hideSizes = false;
  PointLabeler label;
};
// The layered picture drawing; nothing when there is no cut contour or the
// first one has fewer than two points.
std::optional<QByteArray> SvgPictureDrawing(PictureDrawingInput input);

// The file of page or panel `number`: the chosen name less its last four
// characters, "_", the middle text, the number and the extension.
QString NumberedFileName(const QString& chosen, const QString& middle, int number, const QString& extension);

// A file name made of the given parts joined by "-", with characters that
// cannot stand in a file name dropped; `fallback` when nothing is left or
// only dots (never a hidden or empty name).
QString SafeFileName(const QStringList& parts, const QString& fallback);

// Writes the bytes (replacing a file of that name); false with a message that
// names the path when the file cannot be written.
bool WriteExportFile(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace vls::files
