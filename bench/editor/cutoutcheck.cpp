// The check of a cut-out's place when the figure dialog's OK is pressed, on
// a drawing of many figures: a 20 x 20 m ceiling whose wall carries a curve of
// 1000 points, with 20 round cut-outs of 1000 points each, the last of them
// checked against the walls and every other one. Prints the median time.

#include "bench/support/figures.h"
#include "editor/shapes/cutoutcheck.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

int main() {
  using vls::editor::shapes::PlaceOfCutOut;
  DoubleRows x(1), y(1);
  // The outline: a bow of 1000 points along the bottom wall, then the corners.
  for (int i = 0; i <= 1000; ++i) {
    x[0].push_back(2000.0 * i / 1000);
    y[0].push_back(-100.0 * std::sin(std::numbers::pi * i / 1000));
  }
  x[0].insert(x[0].end(), {2000, 0});
  y[0].insert(y[0].end(), {2000, 2000});
  for (int k = 0; k < 20; ++k) {
    x.emplace_back();
    y.emplace_back();
    const double cx = 200 + (k % 5) * 400, cy = 200 + (k / 5) * 400;
    for (int i = 0; i < 1000; ++i) {
      x.back().push_back(cx + 150 * std::cos(2 * std::numbers::pi * i / 1000));
      y.back().push_back(cy + 150 * std::sin(2 * std::numbers::pi * i / 1000));
    }
  }
  std::vector<double> times;
  bool fits = false;
  for (int run = 0; run < 9; ++run) {
    const auto start = std::chrono::steady_clock::now();
    fits = PlaceOfCutOut(x, y, 20).fits();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (!fits) return 1;
  vls::bench::PrintFigure("cut_out_place_20_round_cut_outs_of_1000_points_median", vls::bench::Median(times), "ms", 2);
  return 0;
}
