// Speed of the cut layout: strips, pieces and seams with Clipper, curves and
// angle count, and the cut figures (film counted per piece), for a room of 40
// vertices with two cut-outs on a 320 cm roll with a 5 cm allowance. Prints
// "name: value unit" lines.

#include "construct/cut/cutcurves.h"
#include "construct/cut/cutfigures.h"
#include "construct/cut/seampairs.h"
#include "construct/cut/striplayout.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

int main() {
  using namespace vls::cut;
  // A room of 40 corners on an ellipse of 9.6 by 6.4 m with a wavy wall, and
  // two rectangular cut-outs (a column and a stair well).
  Rows x(1), y(1);
  for (int i = 0; i < 40; ++i) {
    const double t = -2.0 * std::numbers::pi * i / 40.0;
    const double r = 1.0 + 0.04 * std::sin(5.0 * t);
    x[0].push_back(std::round(480.0 * r * std::cos(t) * 10.0) / 10.0);
    y[0].push_back(std::round(320.0 * r * std::sin(t) * 10.0) / 10.0);
  }
  x.push_back({-200, -200, -150, -150});
  y.push_back({-50, 0, 0, -50});
  x.push_back({100, 100, 250, 250});
  y.push_back({-120, 80, 80, -120});
  std::vector<SeamRefRow> rows;
  for (size_t c = 0; c < x.size(); ++c)
    for (size_t i = 0; i < x[c].size(); ++i)
      rows.push_back({static_cast<int>(rows.size()), {static_cast<int>(c), static_cast<int>(i)}});

  StripSettings st;
  st.rollWidth = 320;
  st.seamAllowance = 5;
  st.shrinkAcross = 0.07;
  st.shrinkAlong = 0.05;
  st.reference = 1;
  FigureSettings fs;  // film counted per piece
  fs.wasteAreaThreshold = 0.5;
  CurveSettings cs;
  cs.detect = true;

  std::vector<double> times;
  StoredCutFigures stored;
  int pieces = 0;
  for (int run = 0; run < 300; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const SeamChoice choice = ChooseSeamPair(rows, x, y, 0, false, false);
    CutLayout layout = LayStrips(x, y, static_cast<int>(x.size()), choice, st);
    const CurveResult curves = CountCurves(layout.cutX, layout.cutY, layout.sx, layout.sy, cs);
    const CutFigures f = ComputeCutFigures(x, y, layout, fs);
    stored = StoredFigures(f, layout, curves, 1);
    ToFilmSize(layout);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    pieces = static_cast<int>(layout.pieces.size());
  }
  std::sort(times.begin(), times.end());
  std::printf("cut_layout_40_vertices_two_holes_median: %.4f ms\n", times[times.size() / 2]);
  std::printf("cut_layout_40_vertices_two_holes_max: %.4f ms\n", times.back());
  std::printf("cut_layout_pieces: %d count\n", pieces);
  std::printf("cut_layout_film: %.2f m2\n", stored.splen);
  return 0;
}
