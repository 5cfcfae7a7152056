// The vertex solver, the layout deviation and the figure normalisation.

#include "construct/vlsconstructunit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct Pt {
  double x, y;
};

/// Distances of the listed pairs of a known layout, each stored both ways.
DoubleRows Measure(const std::vector<Pt>& p, const std::vector<std::pair<int, int>>& pairs) {
  const size_t n = p.size();
  DoubleRows d(n, std::vector<double>(n, 0.0));
  for (auto [i, j] : pairs) d[i][j] = d[j][i] = std::hypot(p[i].x - p[j].x, p[i].y - p[j].y);
  return d;
}

std::vector<std::pair<int, int>> Sides(int n) {
  std::vector<std::pair<int, int>> s;
  for (int i = 0; i < n; ++i) s.push_back({i, (i + 1) % n});
  return s;
}

struct Solved {
  bool ok = false;
  double err = -1;
  std::vector<int> placed;
  std::vector<double> x, y;
};

Solved Solve(CVLSConstruct& e, const DoubleRows& d, std::vector<AngleRecord> a = {}, bool crossCheck = true) {
  const int n = static_cast<int>(d.size());
  if (a.empty()) a.resize(n);
  Solved s;
  DoubleRows d2 = d;
  s.placed.assign(n, 0);
  s.x.assign(n, 0);
  s.y.assign(n, 0);
  s.ok = e.SolveCoordinates(d, d2, a, s.placed, s.x, s.y, s.err, n, crossCheck);
  return s;
}

double SignedArea(const std::vector<double>& x, const std::vector<double>& y) {
  double a = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const size_t j = (i + 1) % x.size();
    a += (x[j] - x[i]) * (y[i] + y[j]) / 2.0;
  }
  return a;
}

TEST(Solver, RectangleWithOneDiagonalComesOutExactly) {
  const std::vector<Pt> room{{0, 0}, {0, 300}, {400, 300}, {400, 0}};
  auto pairs = Sides(4);
  pairs.push_back({0, 2});
  CVLSConstruct e;
  const Solved s = Solve(e, Measure(room, pairs));
  ASSERT_TRUE(s.ok);
  EXPECT_LT(s.err, 0.001);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.x[i], room[i].x, 1e-9) << i;
    EXPECT_NEAR(s.y[i], room[i].y, 1e-9) << i;
  }
  EXPECT_EQ(s.placed, std::vector<int>({1, 1, 1, 1}));
}

TEST(Solver, TriangleFromItsSidesTakesTheFirstMirrorLayout) {
  // No pass runs (the only diagonal pair of a triangle is a side); the chain of
  // one triangle tries both mirror layouts, of equal area, and keeps the first.
  DoubleRows d(3, std::vector<double>(3, 0.0));
  d[0][1] = d[1][0] = 300;
  d[1][2] = d[2][1] = 400;
  d[0][2] = d[2][0] = 500;
  CVLSConstruct e;
  const Solved s = Solve(e, d);
  ASSERT_TRUE(s.ok);
  EXPECT_NEAR(s.err, 0.0, 1e-9);
  const std::vector<Pt> expected{{0, 0}, {0, 300}, {400, 300}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.x[i], expected[i].x, 1e-9) << i;
    EXPECT_NEAR(s.y[i], expected[i].y, 1e-9) << i;
  }
  // Every vertex of the accepted layout is reported placed, although no pass ran.
  EXPECT_EQ(s.placed, std::vector<int>({1, 1, 1}));
}

TEST(Solver, QuadrilateralWithBothDiagonalsTakesTheLargestNearlyExactLayout) {
  // Vertex 0 lies almost on the line of the side 1-2, so the layout with vertex
  // 3 mirrored across that side misses its measurements by only about 0.3 %
  // while enclosing more area. The passes find the exact layout; the triangle
  // chain (0,1,2), (1,2,3) still prefers the larger one.
  const std::vector<Pt> room{{-50, 0.3}, {0, 0}, {100, 0}, {50, -60}};
  auto pairs = Sides(4);
  pairs.push_back({0, 2});
  pairs.push_back({1, 3});
  CVLSConstruct e;
  const Solved s = Solve(e, Measure(room, pairs));
  ASSERT_TRUE(s.ok);
  EXPECT_GT(s.err, 0.1);
  EXPECT_LT(s.err, 0.5);
  EXPECT_NEAR(std::fabs(SignedArea(s.x, s.y)), 4507.5, 1.0);
  EXPECT_NEAR(std::fabs(SignedArea({-50, 0, 100, 50}, {0.3, 0, 0, -60})), 4492.5, 1e-9);
}

TEST(Solver, SidesAloneDoNotFixAFiveSidedRoom) {
  const std::vector<Pt> room{{0, 0}, {0, 300}, {400, 300}, {400, 0}, {200, -100}};
  CVLSConstruct e;
  const Solved s = Solve(e, Measure(room, Sides(5)));
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.err, 100000.0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.x[i], 0.0);
    EXPECT_EQ(s.y[i], 0.0);
  }
}

TEST(Solver, GivenAngleReplacesAMissingDiagonal) {
  // Sides of a rectangle and the right angle at vertex 1: the angle's own pass
  // places the neighbours of vertex 1, the triangle rule the last vertex. The
  // start step uses the angle whatever SolveMode says.
  const std::vector<Pt> room{{0, 0}, {0, 300}, {400, 300}, {400, 0}};
  for (int mode : {0, 1}) {
    CVLSConstruct e;
    e.SolveMode = mode;
    std::vector<AngleRecord> a(4);
    a[1] = {1.0, std::numbers::pi / 2};
    const Solved s = Solve(e, Measure(room, Sides(4)), a);
    ASSERT_TRUE(s.ok) << mode;
    EXPECT_LT(s.err, 0.001);
    EXPECT_NEAR(std::fabs(SignedArea(s.x, s.y)), 120000, 1e-6);
    EXPECT_NEAR(std::hypot(s.x[0] - s.x[2], s.y[0] - s.y[2]), 500, 1e-9);
  }
}

TEST(Solver, LargeRoomsSolveFromATriangulation) {
  // A convex 40-gon measured by its sides and a fan of diagonals from vertex 0.
  const int n = 40;
  std::vector<Pt> room;
  for (int i = 0; i < n; ++i) {
    const double t = -2 * std::numbers::pi * i / n;  // clockwise
    room.push_back({500 * std::cos(t) + 37 * std::cos(3 * t), 350 * std::sin(t)});
  }
  auto pairs = Sides(n);
  for (int j = 2; j < n - 1; ++j) pairs.push_back({0, j});
  const DoubleRows d = Measure(room, pairs);
  CVLSConstruct e;
  const Solved s = Solve(e, d);
  ASSERT_TRUE(s.ok);
  EXPECT_LT(s.err, 0.001);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      EXPECT_NEAR(std::hypot(s.x[i] - s.x[j], s.y[i] - s.y[j]),
                  std::hypot(room[i].x - room[j].x, room[i].y - room[j].y), 1e-6);
}

TEST(Solver, BadArgumentsAreRefused) {
  CVLSConstruct e;
  DoubleRows d(4, std::vector<double>(4, 10.0)), d2;
  std::vector<AngleRecord> a;  // missing angle rows count as not given
  std::vector<int> placed;
  std::vector<double> x, y;
  double err = 7.0;
  EXPECT_FALSE(e.SolveCoordinates(d, d2, a, placed, x, y, err, 0, true));
  EXPECT_FALSE(e.SolveCoordinates(d, d2, a, placed, x, y, err, -5, true));
  EXPECT_EQ(err, 7.0);  // untouched
  EXPECT_TRUE(x.empty());
  EXPECT_FALSE(e.SolveCoordinates(d, d2, a, placed, x, y, err, 6, true));  // D smaller than N
  EXPECT_EQ(err, 100000.0);
  EXPECT_FALSE(e.SolveCoordinates(d, d2, a, placed, x, y, err, 2, true));
  // Outputs and the work matrix are sized by the engine when too small.
  std::vector<int> placed3;
  std::vector<double> x3, y3;
  DoubleRows work;
  EXPECT_TRUE(e.SolveCoordinates(d, work, a, placed3, x3, y3, err, 3, true));
  EXPECT_EQ(x3.size(), 3u);
  EXPECT_EQ(work.size(), 3u);
  EXPECT_EQ(placed3, std::vector<int>({1, 1, 1}));
}

TEST(Solver, NonNumbersInTheMatricesNeverReachTheLayout) {
  const std::vector<Pt> room{{0, 0}, {0, 300}, {400, 300}, {400, 0}};
  auto pairs = Sides(4);
  pairs.push_back({0, 2});
  pairs.push_back({1, 3});
  DoubleRows d = Measure(room, pairs);
  d[1][3] = d[3][1] = std::numeric_limits<double>::infinity();
  d[2][3] = d[3][2] = std::nan("");
  std::vector<AngleRecord> a(4);
  a[2] = {1.0, std::nan("")};
  CVLSConstruct e;
  const Solved s = Solve(e, d, a);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(std::isfinite(s.x[i]));
    EXPECT_TRUE(std::isfinite(s.y[i]));
  }
}

struct DeviationCase {
  const char* name;
  std::vector<int> placed;
  std::vector<Pt> layout;
  double expected;
};

class Deviation : public testing::TestWithParam<DeviationCase> {};

TEST_P(Deviation, SumsPercentagesOfPlacedMeasuredPairs) {
  // Measured: the four sides of a 100 x 200 rectangle and the diagonal 0-2.
  const std::vector<Pt> room{{0, 0}, {0, 100}, {200, 100}, {200, 0}};
  auto pairs = Sides(4);
  pairs.push_back({0, 2});
  const DoubleRows d = Measure(room, pairs);
  const DeviationCase& c = GetParam();
  std::vector<double> x, y;
  for (const Pt& p : c.layout) {
    x.push_back(p.x);
    y.push_back(p.y);
  }
  CVLSConstruct e;
  EXPECT_NEAR(e.MeasureDeviation(d, c.placed, x, y, 4), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Deviation,
    testing::Values(
        DeviationCase{"Exact", {1, 1, 1, 1}, {{0, 0}, {0, 100}, {200, 100}, {200, 0}}, 0.0},
        // vertex 1 one centimetre too high: side 0-1 +1 %, side 1-2 about +0.0025 %
        DeviationCase{"OnePointOff", {1, 1, 1, 1}, {{0, 0}, {0, 101}, {200, 100}, {200, 0}},
                      1.0 + (std::hypot(200.0, 1.0) - 200.0) / 2.0},
        DeviationCase{"TwoSidesOnePercentEach", {1, 1, 1, 1}, {{0, 0}, {0, 101}, {200, 101}, {200, 0}},
                      1.0 + 1.0 + (std::hypot(200.0, 101.0) - std::hypot(200.0, 100.0)) * 100 / std::hypot(200.0, 100.0)},
        DeviationCase{"UnplacedVertexNeverCounts", {1, 1, 0, 1}, {{0, 0}, {0, 100}, {999, 999}, {200, 0}}, 0.0},
        DeviationCase{"NoPlacedPair", {1, 0, 0, 0}, {{0, 0}, {5, 5}, {5, 5}, {5, 5}}, 0.0}),
    [](const testing::TestParamInfo<DeviationCase>& info) { return std::string(info.param.name); });

struct NormalizeCase {
  const char* name;
  bool flag;
  int count;
  std::vector<Pt> in, out;
};

class Normalize : public testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalize, TurnsAndMirrorsTheFigure) {
  const NormalizeCase& c = GetParam();
  CVLSConstruct e;
  for (const Pt& p : c.in) {
    e.FigureVertexX.push_back(p.x);
    e.FigureVertexY.push_back(p.y);
  }
  e.NormalizeFigure(c.flag, c.count);
  ASSERT_EQ(e.FigureVertexX.size(), c.out.size());
  for (size_t i = 0; i < c.out.size(); ++i) {
    EXPECT_NEAR(e.FigureVertexX[i], c.out[i].x, 1e-9) << i;
    EXPECT_NEAR(e.FigureVertexY[i], c.out[i].y, 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Figures, Normalize,
    testing::Values(
        NormalizeCase{"FlagOffLeavesIt", false, 4, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        NormalizeCase{"CounterClockwiseSquare", true, 4, {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                      {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        NormalizeCase{"TriangleTurnedNeverMirrored", true, 3, {{5, 5}, {15, 5}, {5, 15}}, {{0, 0}, {0, 10}, {-10, 0}}},
        NormalizeCase{"FirstSideUpStaysInPlace", true, 4, {{5, 5}, {5, 15}, {-5, 15}, {-5, 5}},
                      {{5, 5}, {5, 15}, {15, 15}, {15, 5}}}),
    [](const testing::TestParamInfo<NormalizeCase>& info) { return std::string(info.param.name); });

}  // namespace
