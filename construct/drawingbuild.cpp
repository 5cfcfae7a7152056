// The drawing build: coordinates of the room outline from the coordinate text
// or from the solver, standard position, the element records applied one after
// another, the final position and the seam step.

#include "construct/vlsconstructunit.h"

#include "construct/figures.h"
#include "construct/outline.h"
#include "construct/textnumbers.h"
#include "geometry/lineshape.h"
#include "geometry/shape.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

bool CVLSConstruct::BuildDrawing(const QString& measureText, const QString& flipText, const QString& coordText,
                                 int steps, bool crossCheck) {
  Q_UNUSED(flipText);  // every caller passes an empty text
  using vls::construct::ReadReal;
  using vls::construct::RecordTag;
  BuildFlag = crossCheck;
  SeamShapes.clear();
  // Nothing of an earlier build survives, not even when this one fails.
  ContourX.clear();
  ContourY.clear();
  PointListRows.clear();
  WorkContourX.clear();
  WorkContourY.clear();
  RotContourX.clear();
  RotContourY.clear();
  PointIndex.clear();
  CutoutPerimeter = 0.0;
  // The scratch of the figures comes from this drawing text alone: shorter
  // figure records build as they would on a fresh engine. (The seam settings
  // are kept on purpose: a short seam record keeps the earlier ones.)
  ValueBuffer.clear(DefaultValueCells);
  FigurePointX.clear();
  FigurePointY.clear();
  FigurePlaced.clear();
  FigureVertexX.clear();
  FigureVertexY.clear();
  FigureDistances.clear();
  FigureAngles.clear();
  ClipSubject.clear();
  ClipClip.clear();
  ClipSolution.clear();
  if (!ParseMeasureText(measureText)) return false;
  const int n = VertexCount;
  if (n < 1) return false;
  VertexX.assign(n, 0.0);
  VertexY.assign(n, 0.0);
  CoordKnown.assign(n, 0);

  bool ready = false;
  if (coordText.size() > 2) {
    int k = 0;
    bool isX = true;
    qsizetype start = 0;
    for (qsizetype i = 0; i < coordText.size(); ++i) {
      if (coordText[i] != u';') continue;
      QString piece = coordText.mid(start, i - start);
      start = i + 1;
      piece.replace(u',', u'.');
      const double v = ReadReal(piece);
      if (k < n) {
        if (isX) {
          VertexX[k] = v;
          VertexY[k] = 0.0;
        } else {
          VertexY[k] = v;
          CoordKnown[k] = 1;
          ++k;
        }
      }
      isX = !isX;
    }
    ready = std::all_of(CoordKnown.begin(), CoordKnown.end(), [](int f) { return f == 1; });
    if (!ready) std::fill(CoordKnown.begin(), CoordKnown.end(), 0);
  }

  if (!ready) {
    DoubleRows d(n), d2(n);
    for (int i = 0; i < n; ++i) {
      d[i].assign(Distances[i].begin(), Distances[i].begin() + n);
      d2[i] = d[i];
    }
    std::vector<AngleRecord> a(n);
    for (int i = 0; i < n; ++i)
      if (AngleTable[i].flag == 1.0) a[i] = {1.0, AngleTable[i].angle};
    std::vector<int> placed(n, 0);
    std::vector<double> x(n, 0.0), y(n, 0.0);
    double err = 100000.0;
    if (!SolveCoordinates(d, d2, a, placed, x, y, err, n, BuildFlag)) return false;
    for (int i = 0; i < n; ++i) {
      if (placed[i] != 0) CoordKnown[i] = 1;
      VertexX[i] = x[i];
      VertexY[i] = y[i];
    }
  }

  // Vertex 0 at the origin, vertex 1 on the positive y axis, and clockwise
  // (y up) for more than three vertices.
  vls::construct::StandardPosition(VertexX, VertexY, n > 3);
  // The record clean-up would silently drop a vertex that is not a number.
  if (!vls::construct::AllFinite(VertexX) || !vls::construct::AllFinite(VertexY)) return false;

  ContourX = {VertexX};
  ContourY = {VertexY};
  PointListRows = {0};
  WorkContourX = ContourX;
  WorkContourY = ContourY;

  // The first record (normally "Last=") is never applied.
  for (qsizetype r = 1; r < Records.size(); ++r)
    if (RecordTag(Records[r]) == u"Form") ApplyRecord(Records[r], steps);

  double minX = 1000000.0, minY = 1000000.0;
  for (size_t c = 0; c < ContourX.size(); ++c)
    for (size_t i = 0; i < ContourX[c].size(); ++i) {
      minX = std::min(minX, ContourX[c][i]);
      minY = std::min(minY, ContourY[c][i]);
    }
  for (size_t c = 0; c < ContourX.size(); ++c)
    for (size_t i = 0; i < ContourX[c].size(); ++i) {
      ContourX[c][i] -= minX;
      ContourY[c][i] -= minY;
    }

  // Lengths near the largest double overflow in the solve, in a figure or in the move to the origin: such
  // a drawing is refused whole rather than built with points at infinity.
  if (!vls::construct::AllFinite(ContourX) || !vls::construct::AllFinite(ContourY)) {
    ContourX.clear();
    ContourY.clear();
    PointListRows.clear();
    WorkContourX.clear();
    WorkContourY.clear();
    return false;
  }

  int k = 0;
  for (size_t c = 0; c < ContourX.size(); ++c)
    for (size_t i = 0; i < ContourX[c].size(); ++i)
      PointIndex.push_back({k++, static_cast<int>(c), static_cast<int>(i)});

  for (const QString& record : std::as_const(Records))
    if (RecordTag(record) == u"Shov") {
      ApplySeams(vls::construct::TrimRecord(record).toString());
      break;
    }
  return true;
}

// One record pass: the points of the work contours are copied into the result
// contours, the record's figure is built where the walk reaches its point, the
// per-contour steps run after each contour, then the post-record step cleans up.
void CVLSConstruct::ApplyRecord(const QString& record, int steps) {
  // A record cut short before a token leaves that token at -1: no point and no
  // figure carries it, so such a record only passes through the clean-up.
  int number = 0, kind = -1, t2 = -1, t3 = -1, t4 = -1;
  const int valueCount = ParseNumberList(record, number, kind, t2, t3, t4);
  RecordPass pass{kind, t2, t3, t4, valueCount, steps};

  int running = 0;
  const size_t contours = WorkContourX.size();
  for (size_t h = 0; h < contours; ++h) {
    int inserted = 0;
    const size_t points = WorkContourX[h].size();
    for (size_t m = 0; m < points; ++m) {
      if (running == t4) {
        inserted += ApplyFigure(pass, static_cast<int>(h), static_cast<int>(m));
      } else if (m + inserted < ContourX[h].size()) {
        ContourX[h][m + inserted] = WorkContourX[h][m];
        ContourY[h][m + inserted] = WorkContourY[h][m];
      }
      ++running;
    }
    ApplyContourFigure(pass, static_cast<int>(h));
  }

  vls::construct::FinishRecordPass(ContourX, ContourY, kind, t4, valueCount, Value(0), Value(1), pass.contourMark, true,
                                   &PointListRows);
  WorkContourX = ContourX;
  WorkContourY = ContourY;
}
