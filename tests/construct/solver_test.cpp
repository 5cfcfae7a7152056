// The vertex solver, the layout deviation and the figure normalisation.

#include "construct/solveprogress.h"
#include "construct/vlsconstructunit.h"
#include "tests/construct/buildhelpers.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

namespace {

using construct_test::Pt;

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
        DeviationCase{"OnePointOff",
                      {1, 1, 1, 1},
                      {{0, 0}, {0, 101}, {200, 100}, {200, 0}},
                      1.0 + (std::hypot(200.0, 1.0) - 200.0) / 2.0},
        DeviationCase{
            "TwoSidesOnePercentEach",
            {1, 1, 1, 1},
            {{0, 0}, {0, 101}, {200, 101}, {200, 0}},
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
        NormalizeCase{
            "FlagOffLeavesIt", false, 4, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        NormalizeCase{"CounterClockwiseSquare",
                      true,
                      4,
                      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                      {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        NormalizeCase{"TriangleTurnedNeverMirrored", true, 3, {{5, 5}, {15, 5}, {5, 15}}, {{0, 0}, {0, 10}, {-10, 0}}},
        NormalizeCase{"FirstSideUpStaysInPlace",
                      true,
                      4,
                      {{5, 5}, {5, 15}, {-5, 15}, {-5, 5}},
                      {{5, 5}, {5, 15}, {15, 15}, {15, 5}}}),
    [](const testing::TestParamInfo<NormalizeCase>& info) { return std::string(info.param.name); });

}  // namespace

// --- results over random measurement sets --------------------------------------
//
// Every speed-up of the solver has to give the same layouts to the last bit:
// stored coordinates and the computed distances the drawing keeps come from
// them. The cases below are random rooms (convex, star-shaped and
// rectilinear), measured in every way a measurer does (all pairs, a fan, a
// chain of triangles, random diagonals, sides with angles), with exact,
// rounded and noisy lengths, in both solve modes and with and without the
// crossing check, plus the rooms of the benchmark. Each case's outcome (result,
// error, coordinates, placed flags and the whole work matrix) is hashed and
// compared with the recorded hash in tests/data/construct/solver_results.txt.
// VLS_WRITE_SOLVER_RESULTS=1 writes that file from the current solver instead;
// do that only for a change meant to alter the layouts.

namespace results {

struct Case {
  std::string name;
  DoubleRows d;
  std::vector<AngleRecord> a;
  int mode = 0;
  bool crossCheck = true;
};

std::vector<Pt> RandomRoom(std::mt19937& rng, int n, int shape) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<Pt> p;
  if (shape == 2) {
    // rectilinear: a staircase outline with whole-centimetre corners
    const int half = n / 2;
    std::vector<double> xs(half + 1), ys(half + 1);
    double x = 0, y = 0;
    for (int k = 0; k <= half; ++k) {
      xs[k] = x;
      ys[k] = y;
      x += std::round(50 + 150 * u(rng));
      y += std::round(20 + 80 * u(rng));
    }
    // up the left steps, then back down along the right
    for (int k = 0; k < half; ++k) {
      p.push_back({xs[k], ys[k]});
      p.push_back({xs[k], ys[k + 1]});
    }
    p.push_back({xs[half] + 100, ys[half]});
    p.push_back({xs[half] + 100, 0});
    p.resize(static_cast<size_t>(n), {xs[half] + 100, -50});
    return p;
  }
  for (int i = 0; i < n; ++i) {
    const double t = -2.0 * std::numbers::pi * (i + 0.6 * (u(rng) - 0.5)) / n;
    const double r = shape == 1 ? 0.55 + 0.45 * u(rng) : 1.0;
    p.push_back({380.0 * r * std::cos(t), 270.0 * r * std::sin(t)});
  }
  return p;
}

std::vector<std::pair<int, int>> RandomPairs(std::mt19937& rng, int n, int kind) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  auto p = Sides(n);
  switch (kind) {
    case 0:  // every pair
      for (int i = 0; i < n; ++i)
        for (int j = i + 2; j < n; ++j)
          if (!(i == 0 && j == n - 1)) p.push_back({i, j});
      break;
    case 1: {  // a fan from one vertex
      const int v = static_cast<int>(u(rng) * n) % n;
      for (int k = 2; k < n - 1; ++k) p.push_back({v, (v + k) % n});
      break;
    }
    case 2:  // a chain of triangles
      for (int i = 0; i + 2 < n; ++i) p.push_back({i, i + 2});
      break;
    case 3: {  // random diagonals
      const double share = 0.15 + 0.6 * u(rng);
      for (int i = 0; i < n; ++i)
        for (int j = i + 2; j < n; ++j)
          if (!(i == 0 && j == n - 1) && u(rng) < share) p.push_back({i, j});
      break;
    }
    default:  // sides only: the angles have to do the rest
      break;
  }
  return p;
}

// The interior angle at vertex i, turning from the side towards i - 1 to the
// side towards i + 1.
double CornerAngle(const std::vector<Pt>& p, int i) {
  const int n = static_cast<int>(p.size());
  const Pt& a = p[(i + n - 1) % n];
  const Pt& b = p[i];
  const Pt& c = p[(i + 1) % n];
  double t = std::atan2(c.y - b.y, c.x - b.x) - std::atan2(a.y - b.y, a.x - b.x);
  while (t < 0) t += 2 * std::numbers::pi;
  return t;
}

std::vector<Case> RandomCases() {
  std::vector<Case> cases;
  std::mt19937 rng(20261217u);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int k = 0; k < 3000; ++k) {
    const int n = k % 10 == 9 ? 17 + static_cast<int>(u(rng) * 8) : 4 + static_cast<int>(u(rng) * 12);
    const int shape = static_cast<int>(u(rng) * 3);
    const int kind = static_cast<int>(u(rng) * 5);
    const int rounding = static_cast<int>(u(rng) * 4);  // exact, 0.1 cm, 1 cm, up to +-3 cm off
    const std::vector<Pt> room = RandomRoom(rng, n, shape);
    DoubleRows d(n, std::vector<double>(n, 0.0));
    for (auto [i, j] : RandomPairs(rng, n, kind)) {
      double len = std::hypot(room[i].x - room[j].x, room[i].y - room[j].y);
      if (rounding == 1) len = std::round(len * 10.0) / 10.0;
      if (rounding == 2) len = std::round(len);
      if (rounding == 3) len = std::max(1.0, len + 6.0 * (u(rng) - 0.5));
      d[i][j] = d[j][i] = len;
    }
    Case c;
    c.a.resize(n);
    const double angleShare = kind == 4 ? 0.7 : (u(rng) < 0.3 ? 0.3 : 0.0);
    for (int i = 0; i < n; ++i) {
      if (!(u(rng) < angleShare)) continue;
      const double flags[] = {1.0, 1.0, 1.0, 1.5, 2.0, 0.0};
      double angle = CornerAngle(room, i);
      if (u(rng) < 0.2) angle = 2 * std::numbers::pi - angle;
      if (rounding > 0) angle = std::round(angle * 180.0 / std::numbers::pi * 2.0) / 2.0 * std::numbers::pi / 180.0;
      c.a[i] = {flags[static_cast<int>(u(rng) * 6)], angle};
    }
    c.mode = u(rng) < 0.25 ? 1 : 0;
    c.crossCheck = u(rng) < 0.8;
    c.name = "random " + std::to_string(k) + ": n " + std::to_string(n) + ", shape " + std::to_string(shape) +
             ", measured " + std::to_string(kind) + ", lengths " + std::to_string(rounding) + ", mode " +
             std::to_string(c.mode) + ", cross check " + std::to_string(c.crossCheck);
    c.d = std::move(d);
    cases.push_back(std::move(c));
  }
  return cases;
}

// The benchmark's rooms: corners on an ellipse, measured to 0.1 cm, every pair,
// a fan from vertex 0, and the fan with every (i, i + 2).
std::vector<Case> BenchmarkCases() {
  std::vector<Case> cases;
  for (int kind = 0; kind < 3; ++kind)
    for (int n : {4, 6, 8, 12, 16, 20, 30, 40, 50, 60}) {
      std::mt19937 rng(1000u + n);
      std::uniform_real_distribution<double> jitter(-0.3, 0.3);
      std::vector<Pt> room;
      for (int i = 0; i < n; ++i) {
        const double t = -2.0 * std::numbers::pi * (i + jitter(rng)) / n;
        room.push_back({std::round(380.0 * std::cos(t) * 10.0) / 10.0, std::round(270.0 * std::sin(t) * 10.0) / 10.0});
      }
      auto pairs = Sides(n);
      for (int i = 0; i < n; ++i)
        for (int j = i + 2; j < n; ++j) {
          const bool fan = i == 0 && j < n - 1;
          const bool all = !(i == 0 && j == n - 1);
          const bool chain = j == i + 2 && i > 0;
          if (kind == 0 ? all : kind == 1 ? fan : (fan || chain)) pairs.push_back({i, j});
        }
      Case c;
      c.d = DoubleRows(n, std::vector<double>(n, 0.0));
      for (auto [i, j] : pairs)
        c.d[i][j] = c.d[j][i] = std::round(std::hypot(room[i].x - room[j].x, room[i].y - room[j].y) * 10.0) / 10.0;
      c.a.resize(n);
      c.name = std::string(kind == 0 ? "full " : kind == 1 ? "minimal " : "redundant ") + std::to_string(n);
      cases.push_back(std::move(c));
    }
  return cases;
}

class Hash {
 public:
  void Add(const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      h_ ^= b[i];
      h_ *= 1099511628211ull;
    }
  }
  template <class T>
  void Add(const T& v) {
    Add(&v, sizeof v);
  }
  std::string Text() const {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
    return buf;
  }

 private:
  unsigned long long h_ = 14695981039346656037ull;
};

std::string Outcome(const Case& c, int parallelFrom) {
  const int n = static_cast<int>(c.d.size());
  CVLSConstruct e;
  e.SolveMode = c.mode;
  e.ParallelSolveFrom = parallelFrom;
  DoubleRows d2 = c.d;
  std::vector<int> placed(n, 0);
  std::vector<double> x(n, 0.0), y(n, 0.0);
  double err = 100000.0;
  const bool ok = e.SolveCoordinates(c.d, d2, c.a, placed, x, y, err, n, c.crossCheck);
  Hash h;
  h.Add(ok);
  h.Add(err);
  for (int i = 0; i < n; ++i) {
    h.Add(x[i]);
    h.Add(y[i]);
    h.Add(placed[i]);
    for (int j = 0; j < n; ++j) h.Add(d2[i][j]);
  }
  return h.Text();
}

}  // namespace results

TEST(Solver, LayoutsStayTheSameToTheLastBit) {
  auto cases = results::RandomCases();
  for (auto& c : results::BenchmarkCases()) cases.push_back(std::move(c));
  const QString path = qEnvironmentVariable("VLS_TEST_DATA") + QStringLiteral("/construct/solver_results.txt");
  if (qEnvironmentVariableIntValue("VLS_WRITE_SOLVER_RESULTS") == 1) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    for (const auto& c : cases)
      f.write(QByteArray::fromStdString(results::Outcome(c, std::numeric_limits<int>::max()) + " " + c.name + "\n"));
    GTEST_SKIP() << "wrote " << path.toStdString();
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_GE(lines.size(), static_cast<qsizetype>(cases.size()));
  // Every case on one thread, and the rooms from 17 vertices again with their
  // passes shared among threads (the program shares them from 25 on).
  for (const int parallelFrom : {std::numeric_limits<int>::max(), 17}) {
    SCOPED_TRACE(parallelFrom == 17 ? "passes shared among threads" : "passes one after another");
    int wrong = 0;
    for (size_t k = 0; k < cases.size(); ++k) {
      const std::string want = lines[static_cast<qsizetype>(k)].left(16).toStdString();
      const std::string got = results::Outcome(cases[k], parallelFrom);
      if (got != want && ++wrong <= 10) ADD_FAILURE() << cases[k].name << ": " << got << ", recorded " << want;
    }
    EXPECT_EQ(wrong, 0);
  }
}

// --- progress and stopping -------------------------------------------------------

/// A convex room of n corners measured by its sides and every diagonal, to 0.1 cm.
DoubleRows FullyMeasured(int n) {
  std::vector<Pt> room;
  for (int i = 0; i < n; ++i) {
    const double t = -2 * std::numbers::pi * i / n;
    room.push_back({std::round(3800 * std::cos(t) + 170 * std::cos(3 * t)) / 10, std::round(2700 * std::sin(t)) / 10});
  }
  DoubleRows d(n, std::vector<double>(n, 0.0));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      d[i][j] = d[j][i] = std::round(std::hypot(room[i].x - room[j].x, room[i].y - room[j].y) * 10) / 10;
  return d;
}

/// Counts the polls and asks to stop at poll `stopAt` (never when 0).
class CountingProgress : public vls::construct::SolveProgress {
 public:
  explicit CountingProgress(int stopAt = 0) : stopAt_(stopAt) {}
  bool Continue(double done) override {
    ++polls;
    if (done < last || done < 0 || done > 1) ordered = false;
    last = done;
    return stopAt_ == 0 || polls < stopAt_;
  }
  int polls = 0;
  double last = 0;
  bool ordered = true;

 private:
  int stopAt_;
};

TEST(SolverProgress, PollsInOrderAndChangesNothingWhenItGoesOn) {
  const DoubleRows d = FullyMeasured(24);
  CVLSConstruct plain;
  const Solved without = Solve(plain, d);
  CVLSConstruct polled;
  CountingProgress progress;
  polled.Progress = &progress;
  const Solved with = Solve(polled, d);
  ASSERT_TRUE(with.ok);
  EXPECT_FALSE(polled.SolveCancelled);
  EXPECT_GT(progress.polls, 24);  // at least once per pass
  EXPECT_TRUE(progress.ordered);
  EXPECT_EQ(with.err, without.err);
  EXPECT_EQ(with.x, without.x);
  EXPECT_EQ(with.y, without.y);
}

TEST(SolverProgress, StoppedSolveAcceptsNothingAndStopsAtThatPoll) {
  struct Case {
    int n;
    int stopAt;
  };
  // The first poll, one in the first pass, and one deep into a 400-vertex
  // room: each stops the solve at once.
  for (const Case c : {Case{24, 1}, Case{24, 40}, Case{400, 1}, Case{400, 2000}}) {
    SCOPED_TRACE(testing::Message() << c.n << " vertices, stop at poll " << c.stopAt);
    const DoubleRows d = FullyMeasured(c.n);
    CVLSConstruct e;
    CountingProgress progress(c.stopAt);
    e.Progress = &progress;
    const Solved s = Solve(e, d);
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(e.SolveCancelled);
    EXPECT_EQ(progress.polls, c.stopAt);  // no poll, and so no work, after the stop
    EXPECT_EQ(s.err, 100000.0);
    EXPECT_EQ(s.x, std::vector<double>(c.n, 0.0));
    EXPECT_EQ(s.y, std::vector<double>(c.n, 0.0));
    EXPECT_EQ(s.placed, std::vector<int>(c.n, 0));

    // The next solve of the same engine runs whole again.
    if (c.n > 100) continue;
    e.Progress = nullptr;
    const Solved again = Solve(e, d);
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(e.SolveCancelled);
  }
}
