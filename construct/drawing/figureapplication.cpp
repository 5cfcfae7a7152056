#include "construct/drawing/figureapplication.h"

#include "construct/drawing/coordinates.h"
#include "construct/drawing/elementrecord.h"
#include "construct/drawing/orderrow.h"
#include "construct/drawing/pointlabels.h"
#include "construct/drawing/progress.h"
#include "construct/figures.h"
#include "construct/outline.h"
#include "construct/textnumbers.h"
#include "construct/vlsconstructunit.h"
#include "geometry/contour.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"

#include <algorithm>
#include <cmath>

namespace vls::drawing {

using vls::construct::Insertion;
using vls::construct::Point;
using vls::construct::SideFrame;

namespace {

// Gap between the two lanes of a joining cut, cm.
constexpr double CutGap = 0.01;

int Count(double value) { return vls::geo::TruncToInt(value); }

std::vector<Point> Row(const DoubleRows& x, const DoubleRows& y, size_t c) {
  std::vector<Point> row(x[c].size());
  for (size_t i = 0; i < row.size(); ++i) row[i] = {x[c][i], y[c][i]};
  return row;
}

void SetRow(DoubleRows& x, DoubleRows& y, size_t c, const std::vector<Point>& row) {
  x[c].resize(row.size());
  y[c].resize(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    x[c][i] = row[i].x;
    y[c][i] = row[i].y;
  }
}

void AppendLine(DoubleRows& x, DoubleRows& y, const std::vector<Point>& line) {
  x.emplace_back();
  y.emplace_back();
  for (const Point& p : line) {
    x.back().push_back(p.x);
    y.back().push_back(p.y);
  }
}

double Distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Whether every point the stage wrote is a finite number.
bool Finite(const DrawingState& s) {
  using vls::construct::AllFinite;
  for (const DoubleRows* rows : {&s.ContourX, &s.ContourY, &s.LineX, &s.LineY, &s.SecondLineX, &s.SecondLineY,
                                 &s.GuideLineX, &s.GuideLineY, &s.CurveBaseX, &s.CurveBaseY})
    if (!AllFinite(*rows)) return false;
  return std::isfinite(s.CurveLength) && std::isfinite(s.CurveLengthShrunk) && std::isfinite(s.TransitionWallLength);
}

}  // namespace

struct FigureStage::Pass {
  const ElementRecord& r;
  DrawingState& s;
  const FigureStageOptions& o;
  DoubleRows workX, workY;  // the contours as they stood before the record
  int droppedContour = -1;

  double v(int k) const { return r.value(k); }
  bool orthogonalBit() const { return (o.steps & OrderSteps::OrthogonalOffsets) != 0; }
  // The record as the engine's figure dispatcher reads it.
  vls::construct::FigureRecord figure() const {
    vls::construct::FigureRecord f;
    f.kind = r.kind;
    f.placement = r.placement;
    f.variant = r.variant;
    f.corner = r.corner;
    f.values = r.values;
    f.orthogonalOffsets = orthogonalBit();
    return f;
  }

  // Adds the chords of a curve to the curve totals, plain and on the shrunk film.
  void AddCurve(const std::vector<Point>& points, bool closed) {
    const size_t n = points.size();
    for (size_t i = 1; i < n + (closed && n > 1 ? 1 : 0); ++i) {
      const Point& a = points[i - 1];
      const Point& b = points[i % n];
      const double dx = b.x - a.x, dy = b.y - a.y;
      s.CurveLength += std::hypot(dx, dy);
      s.CurveLengthShrunk += std::hypot(dx * o.shrinkFactorX, dy * o.shrinkFactorY);
    }
  }
};

FigureStage::FigureStage(CVLSConstruct& engine, RecordParser& parser, BuildProgress* progress)
    : m_engine(engine), m_parser(parser), m_progress(progress) {}

QStringList FigureStage::Apply(const QStringList& records, DrawingState& state, const FigureStageOptions& options,
                               std::vector<DoubleRows>* contoursAtRecord) {
  QStringList messages;
  m_overflowed.clear();
  if (contoursAtRecord) contoursAtRecord->assign(static_cast<size_t>(records.size()), DoubleRows());
  for (qsizetype i = 1; i < records.size(); ++i) {
    if (!IsElementRecord(records[i])) continue;
    if (contoursAtRecord) (*contoursAtRecord)[static_cast<size_t>(i)] = state.ContourX;
    QString reason;
    const auto record = ReadElementRecord(m_parser, records[i], &reason);
    if (!record) {
      messages.append(RefusedRecordMessage(records[i], reason));
      continue;
    }
    ApplyRecord(*record, state, options);
    // The clean-up drops points that are not numbers but keeps infinite ones,
    // and an overflow in one record spreads into every later one.
    if (!Finite(state)) {
      m_overflowed = vls::construct::TrimRecord(records[i]).toString();
      break;
    }
  }
  return messages;
}

void FigureStage::ApplyRecord(const ElementRecord& r, DrawingState& s, const FigureStageOptions& o) {
  Pass pass{r, s, o, s.ContourX, s.ContourY};
  const int pointsBefore = TotalPointCount(s.ContourX);
  int running = 0;
  for (size_t c = 0; c < pass.workX.size(); ++c) {
    int inserted = 0;
    for (size_t p = 0; p < pass.workX[c].size(); ++p, ++running) {
      if (running == r.corner) {
        inserted += ApplyAtPoint(pass, static_cast<int>(c), static_cast<int>(p));
      } else if (p + inserted < s.ContourX[c].size()) {
        s.ContourX[c][p + inserted] = pass.workX[c][p];
        s.ContourY[c][p + inserted] = pass.workY[c][p];
      }
    }
    ApplyToContour(pass, static_cast<int>(c));
  }
  const int kept =
      vls::construct::FinishRecordPass(s.ContourX, s.ContourY, r.kind, r.corner, r.valueCount(), r.value(0), r.value(1),
                                       pass.droppedContour, !o.oldRounding, &s.PointListRows);
  // The points the curved figures added carry no point numbers, nor do those
  // of a cut-out given point by point: they are its curve, no room corners.
  if (r.kind == KindSegment || r.kind == KindCircle || r.kind == KindEllipse || r.kind == KindPointPolygon)
    s.CurvePointCount += kept - pointsBefore;
}

int FigureStage::ApplyAtPoint(Pass& pass, int c, int p) {
  using namespace vls::construct;
  const ElementRecord& r = pass.r;
  DrawingState& s = pass.s;
  const std::vector<double>& wx = pass.workX[static_cast<size_t>(c)];
  const std::vector<double>& wy = pass.workY[static_cast<size_t>(c)];
  const size_t n = wx.size(), at = static_cast<size_t>(p);
  const size_t next = at + 1 == n ? 0 : at + 1, prev = at == 0 ? n - 1 : at - 1;
  const SideFrame f = MakeSideFrame({wx[at], wy[at]}, {wx[next], wy[next]}, {wx[prev], wy[prev]});
  DoubleRows& cx = s.ContourX;
  DoubleRows& cy = s.ContourY;
  cx[static_cast<size_t>(c)][at] = f.S.x;
  cy[static_cast<size_t>(c)][at] = f.S.y;

  const FigureRecord record = pass.figure();
  FigureContext context;
  context.workX = &pass.workX;
  context.workY = &pass.workY;
  context.contour = c;
  // On the outline an "R" slit points out of the ceiling and an "L" slit
  // into it; on a cut-out contour the other way round.
  context.slitSign = (c == 0) == (r.placement == PlacementOutward) ? -1.0 : 1.0;
  context.joiningCutGap = CutGap;
  context.solvePolygon = [&](std::vector<double>& x, std::vector<double>& y) {
    if (!SolveMeasuredPolygon(pass, r.variant)) return false;
    x = s.FigurePolyX;
    y = s.FigurePolyY;
    return true;
  };
  const FigureResult built = BuildFigureAt(f, record, context);
  const bool onSide = r.placement == PlacementOutward || r.placement == PlacementInward;

  // What the drawing keeps besides the contours.
  if (onSide && r.kind == KindSideSpline && !built.curveBase.empty()) {
    std::vector<Point> knots;
    for (size_t j = 1; j + 1 < built.curveBase.size(); ++j)
      knots.push_back(f.At(built.curveBase[j].x, built.curveBase[j].y));
    AppendLine(s.CurveBaseX, s.CurveBaseY, knots);
    s.CurveElementNumbers.push_back(r.number);
  }
  if (built.joinedContour >= 0) pass.droppedContour = built.joinedContour;
  if (onSide && built.type == FigureResult::Type::Insertion && !built.insertion.points.empty()) {
    const Insertion& arc = built.insertion;
    if (r.kind == KindSegment) {
      // The arc's ends keep point numbers of their own unless they fall on the corners.
      if (pass.v(2) > 0) --s.CurvePointCount;
      if (std::fabs(pass.v(1) + pass.v(2) - f.g) > 1.0) --s.CurvePointCount;
      pass.AddCurve(arc.points, false);
    } else if (r.kind == KindRoundedCorner) {
      std::vector<Point> points{arc.corner};
      points.insert(points.end(), arc.points.begin(), arc.points.end());
      pass.AddCurve(points, false);
      s.CurvePointCount += static_cast<int>(points.size()) - 2;  // the inner points of the arc
    }
  }
  if (!onSide && (r.kind == KindCircle || r.kind == KindEllipse) && built.type == FigureResult::Type::CutOut)
    pass.AddCurve(built.cutout, true);
  // The cut-outs the shapes canvas lets the user drag: the point polygon, and
  // the triangles, quadrangles, circles and ellipses placed from a corner.
  const bool placedFromCorner = r.kind == KindTriangle || r.kind == KindRectangle || r.kind == KindParallelogram ||
                                r.kind == KindTrapezium || r.kind == KindCircle || r.kind == KindEllipse;
  if (!onSide && (r.kind == KindPointPolygon ||
                  (placedFromCorner && built.type == FigureResult::Type::CutOut && built.cutout.size() >= 3))) {
    auto* shape = new CContour();
    shape->ElementNumber = r.number;
    shape->Code = r.kind;
    shape->ElementCorner = r.corner;
    for (const Point& q : built.cutout) shape->AddPoint(QStringLiteral(" "), q.x, q.y);
    s.ElementContours.append(shape);
  }

  switch (built.type) {
    case FigureResult::Type::Nothing:
      return 0;
    case FigureResult::Type::Insertion: {
      const Insertion& ins = built.insertion;
      auto& rx = cx[static_cast<size_t>(c)];
      auto& ry = cy[static_cast<size_t>(c)];
      rx[at] = ins.corner.x;
      ry[at] = ins.corner.y;
      const size_t k = ins.points.size();
      rx.insert(rx.begin() + static_cast<std::ptrdiff_t>(at) + 1, k, 0.0);
      ry.insert(ry.begin() + static_cast<std::ptrdiff_t>(at) + 1, k, 0.0);
      for (size_t i = 0; i < k; ++i) {
        rx[at + 1 + i] = ins.points[i].x;
        ry[at + 1 + i] = ins.points[i].y;
      }
      return static_cast<int>(k);
    }
    case FigureResult::Type::CutOut:
      AppendLine(cx, cy, built.cutout);
      s.PointListRows.resize(cx.size() - 1, 0);
      s.PointListRows.push_back(r.kind == KindPointPolygon ? 1 : 0);
      return 0;
  }
  return 0;
}

bool FigureStage::SolveMeasuredPolygon(Pass& pass, int n) {
  DrawingState& s = pass.s;
  if (n < 1 || n > vls::construct::kMaxFigurePoints) return false;
  const auto sn = static_cast<size_t>(n);
  s.FigurePolyDistances.assign(sn, std::vector<double>(sn, 0.0));
  s.FigurePolyX.assign(sn, 0.0);
  s.FigurePolyY.assign(sn, 0.0);
  s.FigurePolyPlaced.assign(sn, false);
  for (int q = 3; q < pass.r.valueCount(); q += 3) {
    const int i = Count(pass.v(q)), j = Count(pass.v(q + 1));
    if (i < 0 || j < 0 || i >= n || j >= n) continue;
    s.FigurePolyDistances[static_cast<size_t>(i)][static_cast<size_t>(j)] =
        s.FigurePolyDistances[static_cast<size_t>(j)][static_cast<size_t>(i)] = pass.v(q + 2);
  }
  s.FigurePolyBuilt = true;
  if (n == 3) {
    PlaceTriangle(s.FigurePolyDistances, s.FigurePolyX, s.FigurePolyY, s.FigurePolyPlaced);
  } else {
    DoubleRows d = s.FigurePolyDistances, computed = s.FigurePolyDistances;
    std::vector<AngleRecord> angles(sn);
    std::vector<int> placed(sn, 0);
    std::vector<double> x(sn, 0.0), y(sn, 0.0);
    double error = 0.0;
    if (m_progress) m_progress->Show();
    if (m_engine.SolveCoordinates(d, computed, angles, placed, x, y, error, n, pass.o.checkSelfCrossing)) {
      for (size_t i = 0; i < sn; ++i) s.FigurePolyPlaced[i] = placed[i] != 0;
      s.FigurePolyX = x;
      s.FigurePolyY = y;
      // The figure dialog shows how far the solved polygon departs from its measurements.
      double largest = 0;
      for (size_t i = 0; i < sn; ++i)
        for (size_t j = i + 1; j < sn; ++j) {
          const double measured = s.FigurePolyDistances[i][j];
          if (!(measured > 0) || !s.FigurePolyPlaced[i] || !s.FigurePolyPlaced[j]) continue;
          const double computedLength = std::hypot(x[i] - x[j], y[i] - y[j]);
          largest = std::max(largest, std::fabs(measured - computedLength) * 100.0 / measured);
        }
      s.FigurePolyCheck = DrawingState::PolygonCheck{true, largest};
      vls::construct::StandardPosition(s.FigurePolyX, s.FigurePolyY, n >= 4);
    } else {
      s.FigurePolyCheck = DrawingState::PolygonCheck{false, 0};
    }
    if (m_progress) m_progress->Close();
  }
  s.FigurePolyBuilt = std::all_of(s.FigurePolyPlaced.begin(), s.FigurePolyPlaced.end(), [](bool b) { return b; });
  return s.FigurePolyBuilt;
}

void FigureStage::ApplyToContour(Pass& pass, int c) {
  using namespace vls::construct;
  const ElementRecord& r = pass.r;
  DrawingState& s = pass.s;
  const auto sc = static_cast<size_t>(c);
  ContourFigureRules rules;
  rules.wallShiftAllWalls = true;  // a wall shift from a corner round to itself moves every wall
  const auto built = BuildContourFigure(pass.workX, pass.workY, c, pass.figure(), rules);
  if (!built) return;
  const int a = built->from, b = built->to;
  const std::vector<Point> old = Row(pass.workX, pass.workY, sc);
  const std::vector<Point>& out = built->contour;
  SetRow(s.ContourX, s.ContourY, sc, out);
  switch (r.kind) {
    case KindWallShift: {
      // The old walls, joined to the moved ends (all of them, closed, when every wall moved).
      std::vector<Point> guide;
      if (a == b) {
        guide = old;
        guide.push_back(old[0]);
      } else {
        guide.push_back(out[static_cast<size_t>(a)]);
        for (size_t i = static_cast<size_t>(a);; i = (i + 1) % old.size()) {
          guide.push_back(old[i]);
          if (i == static_cast<size_t>(b)) break;
        }
        guide.push_back(out[static_cast<size_t>(b)]);
      }
      AppendLine(s.GuideLineX, s.GuideLineY, guide);
      return;
    }
    case KindLevelTransition: {
      // The walls replaced, and the transition line as it stands in the new
      // contour (after the shortening of a kept length).
      const TransitionMode mode = TransitionModeOf(r.variant);
      const int n = static_cast<int>(old.size());
      const bool closed = a == b, wrapped = a >= b && b != 0;
      const int run = closed ? n + 1 : ((b - a) % n + n) % n + 1;
      const int erased = closed && mode == TransitionMode::Bisectors ? (wrapped ? a + 1 : 0) : -1;
      std::vector<Point> walls, line;
      for (int j = 0; j < run; ++j) {
        walls.push_back(old[static_cast<size_t>((a + j) % n)]);
        if (j > 0) s.TransitionWallLength += Distance(walls[walls.size() - 2], walls.back());
        const int j0 = n - a;  // run position of vertex 0 when the run passes it
        int position = !wrapped ? a + 1 + j : (j >= j0 ? j - j0 : (run - j0) + (a - b + 1) + j);
        if (erased >= 0 && position > erased) --position;
        line.push_back(out[static_cast<size_t>(position)]);
      }
      AppendLine(s.LineX, s.LineY, walls);
      AppendLine(s.SecondLineX, s.SecondLineY, line);
      return;
    }
    case KindContourTransition: {
      std::vector<Point> walls = old, moved = out;
      for (size_t i = 0; i < old.size(); ++i) s.TransitionWallLength += Distance(old[i], old[(i + 1) % old.size()]);
      walls.push_back(old[0]);
      moved.push_back(moved[0]);
      AppendLine(s.LineX, s.LineY, walls);
      AppendLine(s.SecondLineX, s.SecondLineY, moved);
      return;
    }
    default:
      return;
  }
}

}  // namespace vls::drawing
