// The contour editor's painting while a point is dragged: a 200-point outline
// with 5 inner contours, the grid, the side lengths and 10 dimension lines on
// a 1600 x 1000 drawing layer. Prints the full repaint with the drag preview
// per pointer move and the measuring overlay over the last full painting.

#include "bench/support/figures.h"
#include "editor/contour/contourdesign.h"
#include "editor/contour/contourpainter.h"
#include "editor/contour/contourpointer.h"
#include "platform/canvas.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <functional>
#include <cmath>
#include <numbers>
#include <vector>

using namespace vls::editor::contour;

namespace {

// Calls run the given number of times and returns the median, so a slow first call or a single
// interruption hardly moves the figure. Whatever run changes carries over to the next call; the
// pointer moves in main depend on that.
double MillisecondsOf(const std::function<void()>& run, int repeats) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return vls::bench::Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the QGuiApplication is made, which picks its platform plugin then. With
  // offscreen the benchmark runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  DoubleRows x(1), y(1);
  for (int i = 0; i < 200; ++i) {
    const double a = 2 * std::numbers::pi * i / 200;
    // The cosine of 7a ripples the outline in x only. Point 0 is (1940, 700) and point 50, the one
    // dragged later, is (1000, 1300).
    x[0].push_back(1000 + 900 * std::cos(a) + 40 * std::cos(7 * a));
    y[0].push_back(700 + 600 * std::sin(a));
  }
  for (int c = 0; c < 5; ++c) {
    x.emplace_back();
    y.emplace_back();
    for (int i = 0; i < 8; ++i) {
      const double a = 2 * std::numbers::pi * i / 8;
      // Centres stand 250 apart with a radius of 60, so neighbours stay clear of each other: the
      // first spans x from 440 to 560, the second from 690 to 810.
      x.back().push_back(500 + 250 * c + 60 * std::cos(a));
      y.back().push_back(700 + 60 * std::sin(a));
    }
  }
  ContourDesign d;
  d.Open(1, QString(), x, y);
  // The view size is set before the fit and equals the size of the grid and forms images; change
  // them together.
  d.ViewWidth = 1600;
  d.ViewHeight = 1000;
  d.FitAndZoom();
  d.GridShown = true;
  d.SideLengthsShown = true;
  for (int k = 0; k < 10; ++k) d.Dimensions.push_back({0, 0, 0, 0, 0, 0, k * 20, 0, k * 20 + 10, "AB"});
  QImage grid(1600, 1000, QImage::Format_RGB32), forms(1600, 1000, QImage::Format_RGB32), front;
  d.ComputeGrid();
  {
    // The grid is painted once into its own image, which every full repaint below takes as input.
    // The block ends the canvas before that image is read.
    vls::PainterCanvas canvas(grid);
    PaintGrid(canvas, d, 1600, 1000);
  }
  ContourPointer pointer(d);
  const int px = d.ToPixelX(d.ContX[0][50], d.MouseScale), py = d.ToPixelY(d.ContY[0][50], d.MouseScale);
  // The pointer first moves onto outline point 50 and then presses there, so that the moves in the
  // timed loop come with the button held.
  pointer.Handle({PointerEvent::Move, px, py});
  pointer.Handle({PointerEvent::Press, px, py});
  int step = 0;
  const double drag = MillisecondsOf(
      [&] {
        // The two offsets repeat together only after 120 steps, so all 60 calls move to a
        // different pixel.
        const int X = px + (step % 40), Y = py + (step % 30);
        ++step;
        pointer.Handle({PointerEvent::Move, X, Y});
        vls::PainterCanvas canvas(forms);
        PaintDrawing(canvas, d, nullptr, grid);
        PaintDragPreview(canvas, d, X, Y);
        front = forms.copy();
      },
      60);
  // This and the next measurement time PaintDrawing alone, without pointer handling, preview or
  // copy. Compare them with each other rather than with the drag figure. Each switches off one
  // thing and restores it afterwards.
  d.SideLengthsShown = false;
  const double dragNoLengths = MillisecondsOf(
      [&] {
        vls::PainterCanvas canvas(forms);
        PaintDrawing(canvas, d, nullptr, grid);
      },
      30);
  d.SideLengthsShown = true;
  d.GridShown = false;
  const double dragNoGrid = MillisecondsOf(
      [&] {
        vls::PainterCanvas canvas(forms);
        PaintDrawing(canvas, d, nullptr, grid);
      },
      30);
  d.GridShown = true;
  vls::bench::PrintFigure("contour editor repaint without side lengths", dragNoLengths, "ms", 2);
  vls::bench::PrintFigure("contour editor repaint without grid", dragNoGrid, "ms", 2);
  // Ends the drag at the pixel where it began, before measuring is switched on.
  pointer.Handle({PointerEvent::Release, px, py});

  d.ToggleMeasure();
  {
    vls::PainterCanvas canvas(forms);
    PaintDrawing(canvas, d, nullptr, grid);
  }
  // The finished painting is kept apart, because the overlay is drawn into forms on each call and
  // needs an unmarked picture to start from.
  const QImage copy = forms.copy();
  // A dimension whose two ends both lie on outline point 0, so it starts with no length.
  d.CurDimension = {d.ContX[0][0], d.ContY[0][0], d.ContX[0][0], d.ContY[0][0], 0, 0, 0, -1, -1, QString()};
  const double overlay = MillisecondsOf(
      [&] {
        ++step;
        pointer.Handle({PointerEvent::Move, px + step % 50, py + step % 20});
        vls::PainterCanvas canvas(forms);
        PaintMeasureOverlay(canvas, d, copy);
        front = forms.copy();
      },
      200);
  // The goals are only notes beside the figures: main compares nothing with them and returns 0
  // however slow the painting was.
  vls::bench::PrintFigure("contour editor drag repaint", drag, "ms", 2, "goal under 8 ms");
  vls::bench::PrintFigure("contour editor measuring overlay", overlay, "ms", 2, "goal under 2 ms");
  return 0;
}
