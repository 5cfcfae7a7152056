// Speed of the step-by-step construction's planner on rooms of 300 corners:
// one whose triangles chain from vertex 0 (sides and a fan of diagonals), one
// that only the deviation-guided pass can place, and one with a corner no
// triangle reaches (the plan fails). Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "editor/measurements.h"
#include "editor/stepconstruction.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr int N = 300;

// Corners on an ellipse of 12 by 8 m, clockwise.
std::pair<std::vector<double>, std::vector<double>> Corners() {
  std::vector<double> x(N), y(N);
  for (int i = 0; i < N; ++i) {
    const double t = -2.0 * std::numbers::pi * i / N;
    x[size_t(i)] = 600.0 * std::cos(t);
    y[size_t(i)] = 400.0 * std::sin(t);
  }
  return {x, y};
}

vls::editor::MeasureState Room(const std::vector<std::pair<int, int>>& pairs) {
  const auto [x, y] = Corners();
  vls::editor::MeasureState m;
  m.VertexCount = N;
  m.Clear();
  for (const auto& [i, j] : pairs)
    m.SetDistance(i, j, std::hypot(x[size_t(i)] - x[size_t(j)], y[size_t(i)] - y[size_t(j)]));
  return m;
}

std::vector<std::pair<int, int>> Sides() {
  std::vector<std::pair<int, int>> p;
  for (int i = 0; i < N; ++i) p.push_back({i, (i + 1) % N});
  return p;
}

using vls::bench::Median;

void Measure(const char* name, const vls::editor::MeasureState& m, bool expectPlan) {
  std::vector<double> times;
  for (int run = 0; run < 5; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto path = vls::editor::PlanStepPath(m.MeasuredDistances, m.VertexCount);
    const auto t1 = std::chrono::steady_clock::now();
    if (path.has_value() != expectPlan) std::fprintf(stderr, "%s: unexpected plan outcome\n", name);
    times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::printf("%s: %.2f ms\n", name, Median(times));
}

}  // namespace

int main() {
  auto fan = Sides();
  for (int j = 2; j < N - 1; ++j) fan.push_back({0, j});
  Measure("step_planner_300_vertices_fan_median", Room(fan), true);

  // Corner 3 hangs on 2 and 4, corner 4 on 0 and 2, every later one on its
  // two predecessors: the chains stop at corner 3.
  auto braced = Sides();
  for (const auto& p : std::vector<std::pair<int, int>>{{0, 2}, {0, 4}, {2, 4}}) braced.push_back(p);
  for (int k = 5; k < N; ++k) braced.push_back({k - 2, k});
  Measure("step_planner_300_vertices_guided_median", Room(braced), true);

  // The same without the bracing of the last corner.
  braced.pop_back();
  Measure("step_planner_300_vertices_unreachable_median", Room(braced), false);
  return 0;
}
