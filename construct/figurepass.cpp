// The element figures of a record pass: where the walk over the work contours
// reaches the record's point, the figure of its kind is built there (on the
// side, at the corner, or as a new cut-out contour); after each contour the
// level transitions run on it.

#include "construct/vlsconstructunit.h"

#include "construct/figures.h"
#include "construct/outline.h"
#include "geometry/shape.h"

#include <cmath>

using namespace vls::construct;

namespace {

enum FigureKind {
  kTriangle = 0,
  kRectangle = 1,
  kParallelogram = 2,
  kTrapezium = 3,
  kArcSegment = 4,
  kCutCorner = 5,
  kCircle = 6,
  kPolygon = 7,
  kEllipse = 8,
  kRhombus = 9,
  kLevelTransition = 11,
  kPointList = 15,
  kRoundedCorner = 17,
  kContourTransition = 19,
  kExtraPoint = 50,
  kContourBridge = 51,
  kSideCurve = 52,
  kCornerSlit = 57,
};

/// The point count a record gives, truncated towards zero.
int Count(double value) { return vls::geo::TruncToInt(value); }

std::vector<Point> Row(const DoubleRows& x, const DoubleRows& y, size_t h) {
  std::vector<Point> out(x[h].size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = {x[h][i], y[h][i]};
  return out;
}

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

  const int count = pass.valueCount;
  const bool orthogonalBit = (pass.steps & OrthogonalOffsetsBit) != 0;
  auto insert = [&](const Insertion& ins) {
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
  };
  auto cutout = [&](const std::vector<Point>& points) {
    if (points.empty()) return 0;
    std::vector<double> x, y;
    for (const Point& p : points) {
      x.push_back(p.x);
      y.push_back(p.y);
    }
    ContourX.push_back(std::move(x));
    ContourY.push_back(std::move(y));
    return 0;
  };
  const TriangleValues triangle{Value(0), Value(1), Value(2), Value(3), Value(4), Value(5)};
  const RectangleValues rectangle{Value(0), Value(1), Value(2), Value(3), Value(4)};
  const QuadValues quad{Value(0), Value(1), Value(2), Value(3), Value(4), Value(5), Value(6)};

  if (pass.t2 == 0 || pass.t2 == 1) {
    const bool inward = pass.t2 == 1;
    switch (pass.kind) {
    case kTriangle: return insert(TriangleOnSide(f, triangle, inward));
    case kRectangle: return insert(RectangleOnSide(f, rectangle, inward));
    case kParallelogram: return insert(ParallelogramOnSide(f, quad, inward));
    case kTrapezium: return insert(TrapeziumOnSide(f, quad, inward));
    case kArcSegment:
      return insert(ArcSegment(f, Value(0), Value(1), Value(2), Count(Value(3)), count >= 5 ? Value(4) : 0.0, inward));
    case kCutCorner: return insert(CutCorner(f, Value(0), Value(1)));
    case kRoundedCorner: return insert(RoundedCorner(f, Value(0), Value(1), Count(Value(2)), inward));
    case kExtraPoint: return insert(ExtraPoint(f, Value(0)));
    case kContourBridge: {
      int e = 0, k = 0;
      if (count <= 3 || !FindRunningPoint(WorkContourX, Count(Value(1)), e, k) || e == h) return 0;
      pass.contourMark = e;
      return insert(ContourBridge(f, Row(WorkContourX, WorkContourY, e), k, Value(2), Value(3)));
    }
    case kSideCurve: {
      if (count <= 3) return 0;
      const int baseCount = std::max(Count(Value(0)), 2);
      const int points = std::max(Count(Value(1)), baseCount);
      std::vector<Point> base{{0.0, 0.0}};
      for (int j = 2; j + 1 < count; j += 2) base.push_back({Value(j), Value(j + 1)});
      base.push_back({f.g, 0.0});
      FigurePointX.clear();
      FigurePointY.clear();
      for (const Point& p : base) {
        FigurePointX.push_back(p.x);
        FigurePointY.push_back(p.y);
      }
      const auto curve = SideCurve(f, base, points, pass.t2 == 1);
      return curve ? insert(*curve) : 0;
    }
    case kCornerSlit:
      // The slit point goes out of the ceiling on the outline, into it elsewhere.
      return count < 2 ? 0 : insert(CornerSlit(f, Value(0), Value(1), h == 0 ? -1.0 : 1.0));
    default: return 0;
    }
  }

  switch (pass.kind) {
  case kTriangle: return cutout(TriangleCutout(f, triangle, orthogonalBit));
  case kRectangle: return cutout(RectangleCutout(f, rectangle, count >= 6 ? Value(5) == 1.0 : orthogonalBit));
  case kParallelogram: return cutout(ParallelogramCutout(f, quad));
  case kTrapezium: return cutout(TrapeziumCutout(f, quad));
  case kCircle:
  case kEllipse: {
    // A point count of 0, or one below it, means 10.
    int points = Count(Value(5));
    if (points <= 0) points = 10;
    std::vector<Point> outline;
    if (pass.kind == kCircle) {
      const double mode = Value(4);
      const int whole = Count(mode);
      const bool orthogonal = whole == 1 || whole == 2 || orthogonalBit;
      const bool centre = orthogonal ? mode == 2.0 : whole != 0;
      outline = CircleOutline(f, CutoutAnchor(f, Value(0), Value(1), orthogonal), Value(3), points,
                              centre ? Anchor::Centre : Anchor::Edge);
    } else {
      const int whole = count >= 7 ? Count(Value(6)) : 0;
      const bool orthogonal = count >= 7 ? whole > 0 : orthogonalBit;
      const bool centre = count >= 7 && orthogonal && whole != 1;
      outline = EllipseOutline(f, CutoutAnchor(f, Value(0), Value(1), orthogonal), Value(3), Value(4), Value(2),
                               points, centre ? Anchor::Centre : Anchor::Edge);
    }
    CutoutPerimeter += PolygonLength(outline);
    return cutout(outline);
  }
  case kPolygon: return cutout(PolygonCutout(f, pass));
  case kRhombus: return cutout(RhombusCutout(f, Value(0), Value(1), Value(2), Value(3), Value(4)));
  case kPointList: {
    std::vector<std::pair<double, double>> pairs;
    for (int k = 1; k + 1 < count; k += 2) pairs.push_back({Value(k), Value(k + 1)});
    return cutout(PointListCutout(f, pairs));
  }
  default: return 0;
  }
}

// Kind 7: a polygon given by its vertex count (t3), the offsets l1, l2, l3 and
// triples (i, j, distance) of measured sides and diagonals, solved in its own
// frame with the vertex solver and placed on the side.
std::vector<Point> CVLSConstruct::PolygonCutout(const SideFrame& f, const RecordPass& pass) {
  const int n = pass.t3;
  const int count = pass.valueCount;
  bool orthogonal = false;
  for (int p = 3; p < count; p += 3)
    if (Count(Value(p)) == 555 && Count(Value(p + 1)) == 555 && Value(p + 2) == 1.0) orthogonal = true;
  if (!orthogonal) orthogonal = (pass.steps & OrthogonalOffsetsBit) != 0;
  if (n < 1 || n > kMaxFigurePoints) return {};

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
    if (!FigurePlaced[i]) return {};
  return PlacePolygon(f, FigureVertexX, FigureVertexY, Value(0), Value(1), Value(2), orthogonal);
}

void CVLSConstruct::SetRow(int h, const std::vector<Point>& row) {
  ContourX[h].resize(row.size());
  ContourY[h].resize(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    ContourX[h][i] = row[i].x;
    ContourY[h][i] = row[i].y;
  }
}

void CVLSConstruct::ApplyContourFigure(RecordPass& pass, int h) {
  const int count = pass.valueCount;
  if (pass.kind == kLevelTransition && !SkipKind11) {
    // A record without values has no second corner.
    int c1 = 0, k = 0, c2 = 0, l = 0;
    if (count < 1 || !FindRunningPoint(WorkContourX, pass.t4, c1, k) || !FindRunningPoint(WorkContourX, Count(Value(0)), c2, l) ||
        c1 != h || c2 != h)
      return;
    // On an inner contour the offsets act the other way.
    if (h > 0)
      for (int i = 1; i < count; ++i) ValueBuffer[i] = -ValueBuffer[i];
    const std::vector<double> offsets(ValueBuffer.begin(), ValueBuffer.begin() + count);
    SetRow(h, LevelTransition(Row(WorkContourX, WorkContourY, h), k, l, TransitionModeOf(pass.t3), offsets,
                              pass.t2 == 1));
  } else if (pass.kind == kContourTransition) {
    // A record without values has no offset of its own.
    int c = 0, i = 0;
    if (count < 1 || !FindRunningPoint(WorkContourX, pass.t4, c, i) || c != h) return;
    if (h > 0)
      for (int k = 0; k < count; ++k) ValueBuffer[k] = -ValueBuffer[k];
    SetRow(h, OffsetContour(Row(WorkContourX, WorkContourY, h), ValueBuffer[0]));
  }
}
