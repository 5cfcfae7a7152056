// The element figures of a record pass: where the walk over the work contours
// reaches the record's point, the figure of its kind is built there (on the
// side, at the corner, or as a new cut-out contour); after each contour the
// level transitions run on it.

#include "construct/vlsconstructunit.h"

#include "construct/elementkind.h"
#include "construct/figures.h"
#include "construct/outline.h"
#include "geometry/shape.h"
#include "platform/schema/ordersteps.h"

#include <algorithm>
#include <cmath>

using namespace vls::construct;

namespace {

/// The point count a record gives, truncated towards zero.
int Count(double value) { return vls::geo::TruncToInt(value); }

double PolygonLength(const std::vector<Point>& p) {
  double sum = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point& q = p[(i + 1) % p.size()];
    sum += std::hypot(q.x - p[i].x, q.y - p[i].y);
  }
  return sum;
}

}  // namespace

double CVLSConstruct::Value(int k) const {
  return k >= 0 && static_cast<size_t>(k) < ValueBuffer.size() ? ValueBuffer[k] : 0.0;
}

int CVLSConstruct::ApplyFigure(RecordPass& pass, int h, int m) {
  const std::vector<double>& wx = WorkContourX[h];
  const std::vector<double>& wy = WorkContourY[h];
  const size_t n = wx.size();
  const size_t next = m + 1 == static_cast<int>(n) ? 0 : m + 1;
  const size_t prev = m == 0 ? n - 1 : m - 1;
  const SideFrame f = MakeSideFrame({wx[m], wy[m]}, {wx[next], wy[next]}, {wx[prev], wy[prev]});
  ContourX[h][m] = f.S.x;
  ContourY[h][m] = f.S.y;

  const FigureRecord record = FigureRecordOf(pass);
  FigureContext context;
  context.workX = &WorkContourX;
  context.workY = &WorkContourY;
  context.contour = h;
  // The slit point goes out of the ceiling on the outline and into it on the
  // other contours; the engine does not read the shapes tab's "R"/"L" choice.
  context.slitSign = h == 0 ? -1.0 : 1.0;
  context.solvePolygon = [&](std::vector<double>& x, std::vector<double>& y) { return SolveFigurePolygon(pass, x, y); };
  const FigureResult built = BuildFigureAt(f, record, context);

  if (pass.kind == KindSideSpline && !built.curveBase.empty()) {
    FigurePointX.clear();
    FigurePointY.clear();
    for (const Point& p : built.curveBase) {
      FigurePointX.push_back(p.x);
      FigurePointY.push_back(p.y);
    }
  }
  if (built.joinedContour >= 0) pass.contourMark = built.joinedContour;
  switch (built.type) {
    case FigureResult::Type::Nothing:
      return 0;
    case FigureResult::Type::Insertion: {
      const Insertion& ins = built.insertion;
      ContourX[h][m] = ins.corner.x;
      ContourY[h][m] = ins.corner.y;
      const size_t k = ins.points.size();
      ContourX[h].resize(ContourX[h].size() + k);
      ContourY[h].resize(ContourY[h].size() + k);
      for (size_t i = 0; i < k; ++i) {
        ContourX[h][m + 1 + i] = ins.points[i].x;
        ContourY[h][m + 1 + i] = ins.points[i].y;
      }
      return static_cast<int>(k);
    }
    case FigureResult::Type::CutOut: {
      if (pass.kind == KindCircle || pass.kind == KindEllipse) CutoutPerimeter += PolygonLength(built.cutout);
      std::vector<double> x, y;
      for (const Point& p : built.cutout) {
        x.push_back(p.x);
        y.push_back(p.y);
      }
      ContourX.push_back(std::move(x));
      ContourY.push_back(std::move(y));
      PointListRows.resize(ContourX.size() - 1, 0);
      PointListRows.push_back(pass.kind == KindPointPolygon ? 1 : 0);
      return 0;
    }
  }
  return 0;
}

// Kind 7: a polygon given by its vertex count (t3) and triples (i, j,
// distance) of measured sides and diagonals, solved in its own frame with the
// vertex solver.
bool CVLSConstruct::SolveFigurePolygon(const RecordPass& pass, std::vector<double>& outX, std::vector<double>& outY) {
  const int n = pass.t3;
  const int count = pass.valueCount;
  if (n < 1 || n > kMaxFigurePoints) return false;

  FigureVertexX.assign(n, 0.0);
  FigureVertexY.assign(n, 0.0);
  FigureAngles.assign(n, AngleRecord{});
  FigureDistances.assign(n, std::vector<double>(n, 0.0));
  // Cleared for every polygon: a flag left by an earlier one must never let a
  // failed solve pass with its stale coordinates.
  FigurePlaced.assign(n, false);
  for (int p = 3; p < count; p += 3) {
    const int i = Count(Value(p)), j = Count(Value(p + 1));
    if (i < 0 || j < 0 || (i == 555 && j == 555) || i >= n || j >= n) continue;
    FigureDistances[i][j] = FigureDistances[j][i] = Value(p + 2);
  }

  if (n != 3) {
    DoubleRows d = FigureDistances, d2 = FigureDistances;
    std::vector<int> placed(n, 0);
    std::vector<double> x(n, 0.0), y(n, 0.0);
    double err = 0.0;
    if (SolveCoordinates(d, d2, FigureAngles, placed, x, y, err, n, BuildFlag)) {
      for (int i = 0; i < n; ++i)
        if (placed[i] != 0) FigurePlaced[i] = true;
      FigureVertexX = x;
      FigureVertexY = y;
      NormalizeFigure(true, n);
    }
  } else {
    const double a = FigureDistances[0][1];
    if (a > 0) {
      FigureVertexX[1] = 0.0;
      FigureVertexY[1] = a;
      FigurePlaced[0] = FigurePlaced[1] = true;
      const double b = FigureDistances[1][2], c = FigureDistances[0][2];
      if (b > 0 && c > 0) {
        const double q = (a * a + b * b - c * c) / (2.0 * a * b);
        if (q >= -1.0 && q <= 1.0) {
          const double w = std::acos(q);  // the angle at vertex 1
          FigureVertexX[2] = b * std::sin(w);
          FigureVertexY[2] = a - b * std::cos(w);
          FigurePlaced[2] = true;
        }
      }
    }
  }
  for (int i = 0; i < n; ++i)
    if (!FigurePlaced[i]) return false;
  outX = FigureVertexX;
  outY = FigureVertexY;
  return true;
}

void CVLSConstruct::SetRow(int h, const std::vector<Point>& row) {
  ContourX[h].resize(row.size());
  ContourY[h].resize(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    ContourX[h][i] = row[i].x;
    ContourY[h][i] = row[i].y;
  }
}

FigureRecord CVLSConstruct::FigureRecordOf(const RecordPass& pass) const {
  FigureRecord record;
  record.kind = pass.kind;
  record.placement = pass.t2;
  record.variant = pass.t3;
  record.corner = pass.t4;
  const int count = std::clamp(pass.valueCount, 0, static_cast<int>(ValueBuffer.size()));
  record.values = ValueBuffer.first(static_cast<size_t>(count));
  record.orthogonalOffsets = (pass.steps & vls::OrderSteps::OrthogonalOffsets) != 0;
  return record;
}

void CVLSConstruct::ApplyContourFigure(RecordPass& pass, int h) {
  ContourFigureRules rules;
  rules.levelTransitions = !SkipKind11;
  // A wall shift from a corner to itself moves nothing here.
  rules.wallShiftAllWalls = false;
  if (const auto built = BuildContourFigure(WorkContourX, WorkContourY, h, FigureRecordOf(pass), rules))
    SetRow(h, built->contour);
}
