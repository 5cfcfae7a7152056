/*
 * Rebuilds contours from an order's stored texts and turns them into a scaled preview picture. The
 * reader first gets the vertices, from the coordinate text or the engine's solve, then lets the
 * figure stage derive the contours in a drawing state local to the call. The preview functions
 * work on plain coordinate lists: ToPreviewFrame changes them in place and returns the extent,
 * PreviewScale turns that extent into a scale, and PaintPreview needs both results.
 */
#include "construct/drawing/storeddrawing.h"

#include "geometry/measuretext.h"

#include "construct/drawing/anglegrids.h"
#include "construct/drawing/coordinates.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/figureapplication.h"
#include "construct/drawing/figurestage.h"
#include "construct/drawing/orderrow.h"
#include "construct/outline.h"
#include "geometry/recordparser.h"
#include "construct/textids.h"
#include "platform/canvas.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"
#include "texts/texttable.h"

#include <QList>
#include <QPoint>

#include <algorithm>
#include <cmath>

namespace vls::drawing {

namespace {

// The button face of the classic dialogs, the preview's background.
constexpr QRgb PreviewBackground = 0xfff0f0f0;

constexpr vls::TextId TextWidthIs = vls::txt::WidthEditor;
constexpr vls::TextId TextHeightIs = vls::txt::Height;
constexpr vls::TextId TextCentimetres = vls::txt::Cm;

// Complete ";"-ended pairs of a coordinate text.
int StoredPairCount(const QString& text) { return static_cast<int>(text.count(u';') / 2); }

// Whether the drawing text declares its vertex count ("Last=n;"); without it
// the engine assumes a triangle.
bool DeclaresVertexCount(const QString& bform) { return vls::geo::ReadMeasureText(bform).countGiven; }

}  // namespace

// The engine and the parser are created once and reused by each Rebuild. The cross check applies
// to the solve as well as to the figure stage.
StoredDrawingReader::StoredDrawingReader(bool crossCheck)
    : m_engine(std::make_unique<CVLSConstruct>()),
      m_parser(std::make_unique<RecordParser>()),
      m_crossCheck(crossCheck) {}

// Defined here because destroying the unique_ptr needs the complete RecordParser, which the header
// only forward declares.
StoredDrawingReader::~StoredDrawingReader() = default;

// The vertices as the build places them: the stored text when it holds every
// declared vertex (every pair when the text declares none), else the solve of
// the measurements.
bool StoredDrawingReader::PlaceVertices(const StoredDrawingTexts& texts, std::vector<double>& x, std::vector<double>& y,
                                        bool& solved) {
  solved = false;
  // A text that declares no count is not parsed at all, so declared stays 0 and only the
  // coordinate text can supply vertices.
  const bool measured = DeclaresVertexCount(texts.bform) && m_engine->ParseMeasureText(texts.bform);
  const int declared = measured ? m_engine->VertexCount : 0;
  const int pairs = StoredPairCount(texts.dkoord);
  std::vector<bool> placed;
  // Four declared vertices with four stored pairs are read from the text; with only three pairs
  // they are solved instead. With fewer than three declared, the number of pairs decides, so five
  // pairs give five vertices.
  const int stored = declared >= 3 ? declared : pairs;
  if (stored >= 2 && pairs >= stored && ReadCoordinateText(texts.dkoord, stored, x, y, placed)) return true;
  // From here on the engine's tables hold this text's measurements, because declared is above 0
  // only after a successful parse.
  if (declared < 3) return false;

  const int n = declared;
  DoubleRows distances(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  std::vector<AngleRecord> angles(static_cast<size_t>(n));
  // Copies the n by n corner of the engine's distances. An angle whose flag is not 1.0 keeps its
  // default record.
  for (size_t i = 0; i < distances.size(); ++i) {
    for (size_t j = 0; j < distances.size(); ++j) distances[i][j] = m_engine->Distances[i][j];
    if (m_engine->AngleTable[i].flag == 1.0) angles[i] = m_engine->AngleTable[i];
  }
  x.assign(static_cast<size_t>(n), 0.0);
  y.assign(static_cast<size_t>(n), 0.0);
  // Three vertices are placed directly from their distances; the general solver handles larger
  // outlines.
  if (n == 3) {
    if (PlaceTriangle(distances, x, y, placed) != TriangleLayout::Placed) return false;
  } else {
    // The solver gets a second matrix to work on, starting equal to the measured distances.
    DoubleRows computed = distances;
    std::vector<int> known(static_cast<size_t>(n), 0);
    double error = 100000.0;
    if (!m_engine->SolveCoordinates(distances, computed, angles, known, x, y, error, n, m_crossCheck)) return false;
  }
  // Overflowing lengths can give infinite or NaN coordinates, which no turn or shift could repair,
  // so the layout is refused.
  if (!vls::construct::AllFinite(x) || !vls::construct::AllFinite(y)) return false;
  vls::construct::StandardPosition(x, y, n > 3);
  ShiftToOrigin(x, y);
  solved = true;
  return true;
}

// When no vertices can be placed, the result goes back with its single empty contour and no figure
// is applied.
StoredDrawing StoredDrawingReader::Rebuild(const StoredDrawingTexts& texts) {
  StoredDrawing out;
  DrawingState s;
  if (!PlaceVertices(texts, s.VertexX, s.VertexY, out.solved)) return out;
  s.VertexCount = static_cast<int>(s.VertexX.size());
  s.VertexPlaced.assign(s.VertexX.size(), true);
  // The contours must be set up from the vertices before records are applied; without DrawingBuilt
  // they stay as this call leaves them.
  SetUpFigureStage(s, (texts.steps & OrderSteps::CurvedOutline) != 0);
  if (texts.steps & OrderSteps::DrawingBuilt) {
    QStringList records;
    SplitBySemicolon(records, texts.bform);
    FigureStageOptions options;
    options.steps = texts.steps;
    options.checkSelfCrossing = m_crossCheck;
    FigureStage stage(*m_engine, *m_parser, nullptr);
    stage.Apply(records, s, options);
    // A figure that overflowed spoils every later one: the outline alone, as
    // the build shows it then.
    if (!stage.Overflowed().isEmpty()) SetUpFigureStage(s, false);
  }
  out.ContourX = std::move(s.ContourX);
  out.ContourY = std::move(s.ContourY);
  // Keeps contour 0 present, though empty, so that callers can index it without a check.
  if (out.ContourX.empty()) {
    out.ContourX = {{}};
    out.ContourY = {{}};
  }
  return out;
}

PreviewExtent ToPreviewFrame(std::vector<double>& x, std::vector<double>& y) {
  PreviewExtent extent;
  if (std::min(x.size(), y.size()) < 2) return extent;
  vls::construct::StandardPosition(x, y, false);
  const auto [minX, maxX] = std::minmax_element(x.begin(), x.end());
  const auto [minY, maxY] = std::minmax_element(y.begin(), y.end());
  // The extent is taken after the turn, which changes it, and before the shift, which does not.
  // The iterators point into x and y, so they are read while the values still belong together.
  extent.width = *maxX - *minX;
  extent.height = *maxY - *minY;
  ShiftToOrigin(x, y);
  return extent;
}

double PreviewScale(const PreviewExtent& extent, int pictureWidth, int pictureHeight) {
  // Fitting the larger extent to the smaller picture side keeps both directions inside. An extent
  // of 400 x 300 in a picture of 210 x 160 gives side 150 and scale 0.375.
  const double side = std::min(pictureWidth, pictureHeight) - 10;
  if (extent.width > extent.height) return extent.width > 0 ? side / extent.width : 1.0;
  return extent.height > 0 ? side / extent.height : 1.0;
}

bool PaintPreview(vls::Canvas& canvas, int pictureWidth, int pictureHeight, const std::vector<double>& x,
                  const std::vector<double>& y, double scale, QColor pen) {
  canvas.Brush.Color = QColor(PreviewBackground);
  canvas.Brush.Style = vls::BrushStyle::Solid;
  // Clearing comes before the point count test, so an outline too short to draw still wipes the
  // previous preview.
  canvas.FillRect(0, 0, pictureWidth, pictureHeight);
  canvas.Brush.Color = QColor(vls::vcl::White);
  const size_t n = std::min(x.size(), y.size());
  if (n < 2) return false;
  canvas.Pen.Style = vls::PenStyle::Solid;
  canvas.Pen.Color = pen;
  canvas.Pen.Width = 2;
  QList<QPoint> points;
  points.reserve(static_cast<qsizetype>(n));
  // At scale 0.375 in a picture 160 high, point (400, 0) lands on (155, 155).
  for (size_t i = 0; i < n; ++i)
    points.append(QPoint(static_cast<int>(std::trunc(x[i] * scale)) + 5,
                         pictureHeight - static_cast<int>(std::trunc(y[i] * scale)) - 5));
  canvas.Polygon(points);
  return true;
}

// The label is joined to the number without a space, so any separator between them has to be part
// of the label text.
QString PreviewWidthText(const vls::TextTable& texts, double width) {
  return texts.text(TextWidthIs) + vls::FloatToSqlTextF(width, 2) + u' ' + texts.text(TextCentimetres);
}

QString PreviewHeightText(const vls::TextTable& texts, double height) {
  return texts.text(TextHeightIs) + vls::FloatToSqlTextF(height, 2) + u' ' + texts.text(TextCentimetres);
}

}  // namespace vls::drawing
