// Speed of the construction engine: solving rooms of 4 to 60 vertices, fully
// measured (every pair), minimally measured (sides and a fan of N - 3
// diagonals) and redundantly measured (the fan and every (i, i + 2)), the
// 16-triangle chain of the mirror search, the whole drawing build and the seam
// cutting. Prints "name: value unit" lines.
//
// Measurements are rounded to 0.1 cm, as a laser meter gives them, so no
// layout is exact and every pass of the solver runs.

#include "bench/support/figures.h"
#include "construct/vlsconstructunit.h"
#include "platform/numtext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

struct Room {
  std::vector<double> x, y;
};

/// A convex room of n corners on an ellipse of 7.6 by 5.4 m, running
/// clockwise, corners rounded to 0.1 cm. Convex, so that a fan of diagonals
/// from vertex 0 triangulates it as a measurer would.
Room MakeRoom(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  Room r;
  for (int i = 0; i < n; ++i) {
    const double t = -2.0 * std::numbers::pi * (i + jitter(rng)) / n;
    r.x.push_back(std::round(380.0 * std::cos(t) * 10.0) / 10.0);
    r.y.push_back(std::round(270.0 * std::sin(t) * 10.0) / 10.0);
  }
  return r;
}

/// Whether a solved layout has the room's shape (up to a turn and a mirror):
/// every distance within 2 cm, what rounding the measurements to 0.1 cm may
/// add up to across a room of 7.6 m.
bool SameShape(const Room& r, const std::vector<double>& x, const std::vector<double>& y) {
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t j = i + 1; j < x.size(); ++j)
      if (std::fabs(std::hypot(x[i] - x[j], y[i] - y[j]) - std::hypot(r.x[i] - r.x[j], r.y[i] - r.y[j])) > 2.0)
        return false;
  return true;
}

enum class Measured { Full, Minimal, Chain, Redundant };

std::vector<std::pair<int, int>> Pairs(int n, Measured m) {
  std::vector<std::pair<int, int>> p;
  for (int i = 0; i < n; ++i) p.push_back({i, (i + 1) % n});
  switch (m) {
    case Measured::Full:
      for (int i = 0; i < n; ++i)
        for (int j = i + 2; j < n; ++j)
          if (!(i == 0 && j == n - 1)) p.push_back({i, j});
      break;
    case Measured::Minimal:  // a fan of diagonals from vertex 0: N - 3 of them
      for (int j = 2; j < n - 1; ++j) p.push_back({0, j});
      break;
    case Measured::Chain:  // every (i, i + 2): a chain of N - 2 triangles
      for (int i = 0; i + 2 < n; ++i) p.push_back({i, i + 2});
      break;
    case Measured::Redundant:  // the fan from vertex 0 and every (i, i + 2): about 2N diagonals
      for (int j = 2; j < n - 1; ++j) p.push_back({0, j});
      for (int i = 1; i + 2 < n; ++i) p.push_back({i, i + 2});
      break;
  }
  return p;
}

DoubleRows Matrix(const Room& r, const std::vector<std::pair<int, int>>& pairs) {
  const size_t n = r.x.size();
  DoubleRows d(n, std::vector<double>(n, 0.0));
  for (auto [i, j] : pairs) d[i][j] = d[j][i] = std::round(std::hypot(r.x[i] - r.x[j], r.y[i] - r.y[j]) * 10.0) / 10.0;
  return d;
}

QString MeasureText(const DoubleRows& d) {
  const int n = static_cast<int>(d.size());
  QString t = QString("Last=%1;").arg(n);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (d[i][j] > 0) t += QString("%1_%2=%3;").arg(i).arg(j).arg(vls::FloatToSqlText(d[i][j]));
  return t + "Shov(0,1,0,1,0,0);";
}

/// Median time of `runs` calls, in milliseconds.
double MedianMs(int runs, const std::function<void()>& f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto a = std::chrono::steady_clock::now();
    f();
    const auto b = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

struct Slowest {
  std::string name;
  double ms = -1;
  void Note(const std::string& n, double v) {
    if (v > ms) {
      ms = v;
      name = n;
    }
  }
};

void Print(const std::string& name, double ms) { vls::bench::PrintFigure(name, ms, "ms", 3); }

}  // namespace

int main() {
  const int sizes[] = {4, 6, 8, 12, 16, 20, 30, 40, 50, 60};
  const int runs = 7;
  Slowest slowest;
  CVLSConstruct engine;
  engine.RollWidth = 250.0;
  engine.ShrinkX = 0.07;
  bool allSolved = true;

  struct Kind {
    Measured m;
    const char* name;
  };
  for (const Kind kind :
       {Kind{Measured::Full, "full"}, Kind{Measured::Minimal, "minimal"}, Kind{Measured::Redundant, "redundant"}}) {
    for (int n : sizes) {
      const Room room = MakeRoom(n, 1000u + n);
      const DoubleRows d = Matrix(room, Pairs(n, kind.m));
      const QString text = MeasureText(d);
      const std::string tag = std::string(kind.name) + "_" + std::to_string(n);

      bool ok = true;
      const double solve = MedianMs(runs, [&] {
        DoubleRows d2 = d;
        std::vector<AngleRecord> a(n);
        std::vector<int> placed(n, 0);
        std::vector<double> x(n), y(n);
        double err = 100000.0;
        ok = engine.SolveCoordinates(d, d2, a, placed, x, y, err, n, true) && SameShape(room, x, y);
      });
      allSolved = allSolved && ok;
      const double build = MedianMs(runs, [&] { ok = engine.BuildDrawing(text, "", "", 0, true); });
      allSolved = allSolved && ok;
      const double seams = MedianMs(runs, [&] { engine.ApplySeams("Shov(0,1,0,1,0,0)"); });
      Print("solve_" + tag + "_median", solve);
      Print("build_" + tag + "_median", build);
      Print("seams_" + tag + "_median", seams);
      slowest.Note("build_" + tag + " (solve, figures and seams)", build);
    }
  }

  // 16 triangles in the chain: 2^16 mirror layouts are tried.
  {
    const int n = 18;
    const Room room = MakeRoom(n, 77u);
    const DoubleRows d = Matrix(room, Pairs(n, Measured::Chain));
    const QString text = MeasureText(d);
    bool ok = true;
    const double solve = MedianMs(3, [&] {
      DoubleRows d2 = d;
      std::vector<AngleRecord> a(n);
      std::vector<int> placed(n, 0);
      std::vector<double> x(n), y(n);
      double err = 100000.0;
      ok = engine.SolveCoordinates(d, d2, a, placed, x, y, err, n, true);
    });
    allSolved = allSolved && ok;
    const double build = MedianMs(3, [&] { ok = engine.BuildDrawing(text, "", "", 0, true); });
    allSolved = allSolved && ok;
    Print("solve_chain16_18_median", solve);
    Print("build_chain16_18_median", build);
    slowest.Note("build_chain16_18 (65536 mirror layouts)", build);
  }

  // Stored coordinates: the build of the drawing sheets and previews.
  {
    const int n = 60;
    const Room room = MakeRoom(n, 5u);
    QString coords;
    for (int i = 0; i < n; ++i) coords += vls::FloatToSqlText(room.x[i]) + ";" + vls::FloatToSqlText(room.y[i]) + ";";
    const double build =
        MedianMs(runs, [&] { engine.BuildDrawing(QString("Last=%1;Shov(0,1,0,1,0,0);").arg(n), "", coords, 0, true); });
    Print("build_coords_60_median", build);
    slowest.Note("build_coords_60", build);
  }

  vls::bench::PrintFigure("all_rooms_solved", allSolved ? 1 : 0, "count", 0);
  vls::bench::PrintFigure("slowest_case", slowest.ms, "ms", 3, slowest.name);
  return allSolved ? 0 : 1;
}
