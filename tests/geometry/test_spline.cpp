/*
 * Checks an interpolating cubic spline, a B-spline, a cubic Bezier formula and the shape that
 * turns control points into sample points, mostly against values that can be worked out by hand.
 * The shape tests follow its order of use: control points are added, Rebuild fills Points and sets
 * Built, then hit tests and drawing read the result. Degenerate input, such as too few knots,
 * equal points or negative sizes, has to give zeros, an unbuilt shape or at least a normal return.
 * Drawing goes to recording canvases, so operations are counted instead of pixels compared.
 */
#include "geometry/spline.h"
#include "geometry/splineshape.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using vls::CanvasOp;
using vls::RecordingCanvas;

TEST(CubicSpline, ThroughThreeKnots) {
  cubic_spline s;
  EXPECT_EQ(s.Eval(1), 0);  // never built
  const double x[] = {0, 1, 2}, y[] = {0, 1, 0};
  s.SetPoints(x, y, 3);
  ASSERT_EQ(s.Count, 3u);
  // c is the second derivative at a knot. It is zero at the first knot, but the last knot gets no
  // such end condition.
  EXPECT_EQ(s.Segments[0].c, 0);
  // The last knot's second derivative comes from the last row (F - A·β)/(C + A·α):
  // A = 1, C = 4, F = -12, α = -1/4, β = -3 give -2.4, not 0.
  EXPECT_DOUBLE_EQ(s.Segments[2].c, -2.4);
  // Back substitution gives the middle knot α·c + β = (-1/4)(-2.4) - 3 = -2.4, the same value as
  // at the last knot.
  EXPECT_DOUBLE_EQ(s.Segments[1].c, -2.4);
  // The knots lie at 0, 1 and 2, so the abscissa doubles as the index into y.
  for (double k : {0.0, 1.0, 2.0}) EXPECT_NEAR(s.Eval(k), y[int(k)], 1e-12) << k;
  // Outside the knots the end cubics continue.
  const SplineSegment& first = s.Segments[1];
  // A segment is a Taylor polynomial about its own x, so c is divided by 2 and d by 6, and dx is
  // negative to the left of that x.
  const double dx = -0.5 - first.x;
  EXPECT_DOUBLE_EQ(s.Eval(-0.5), first.a + (first.b + (first.c / 2 + first.d * dx / 6) * dx) * dx);
  EXPECT_TRUE(std::isfinite(s.Eval(3)));
}

TEST(CubicSpline, TwoKnotsGiveAStraightLineAndFewerNothing) {
  cubic_spline s;
  const double x[] = {0, 2}, y[] = {1, 5};
  s.SetPoints(x, y, 2);
  // The slope is (5 - 1) / 2 = 2, so x = 1 gives 1 + 2 = 3, and x = -1 on the extended line gives
  // 1 - 2 = -1.
  EXPECT_DOUBLE_EQ(s.Eval(1), 3);
  EXPECT_DOUBLE_EQ(s.Eval(-1), -1);
  // Too few points must also discard the curve built before; otherwise Eval would go on answering
  // from the old segments.
  s.SetPoints(x, y, 1);
  EXPECT_EQ(s.Count, 0u);
  EXPECT_EQ(s.Eval(1), 0);
}

TEST(CubicSpline, InnerKnotsAndManyPoints) {
  cubic_spline s;
  double x[7], y[7];
  for (int i = 0; i < 7; ++i) {
    // Squares make the gaps between knots uneven (1, 3, 5 and so on), so an error in handling the
    // spacing cannot cancel out.
    x[i] = i * i;
    y[i] = std::sin(i);
  }
  s.SetPoints(x, y, 7);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(s.Eval(x[i]), y[i], 1e-12) << i;
}

TEST(BSpline, ClampedCubic) {
  // Degree 3 with 4 control points needs 4 + 3 + 1 = 8 knots. Repeating each end value four times
  // makes the curve start and end on its outer control points.
  BSpline b(3, 4, 8);
  const double knots[] = {0, 0, 0, 0, 1, 1, 1, 1};
  for (int i = 0; i < 8; ++i) b.SetKnot(i, knots[i]);
  const double px[] = {0, 10, 30, 40}, py[] = {0, 20, 20, -8};
  for (int i = 0; i < 4; ++i) b.SetControlPoint(i, px[i], py[i], 5);
  struct Case {
    double u, x, y;
  };
  // With these knots the B-spline is a Bezier cubic, weighted 1, 3, 3, 1 over 8 at u = 0.5: x = (0
  // + 30 + 90 + 40) / 8 = 20 and y = (0 + 60 + 60 - 8) / 8 = 14.
  for (const Case c :
       {Case{0, 0, 0}, Case{1, 40, -8},
        Case{0.5, (px[0] + 3 * px[1] + 3 * px[2] + px[3]) / 8, (py[0] + 3 * py[1] + 3 * py[2] + py[3]) / 8}}) {
    SCOPED_TRACE(c.u);
    double x = -1, y = -1;
    b.Evaluate(c.u, x, y);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
  // The only span of non-zero length runs from knot 3 to knot 4. The end value u = 1 must fall in
  // it too, or the curve's last point could not be evaluated.
  EXPECT_EQ(b.FindSpan(1), 3);
  EXPECT_EQ(b.FindSpan(0.3), 3);
  EXPECT_EQ(b.FindSpan(-1), 3);  // below the first span: the first span
  double x = 0, y = 0;
  b.Evaluate(-1, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST(BSpline, UnusableKnotVectorsDoNotFail) {
  // Two knots are far fewer than the 8 this degree needs, so x must be overwritten with 0 and not
  // keep its -1.
  BSpline shortKnots(3, 4, 2);
  double x = -1, y = -1;
  shortKnots.Evaluate(0.5, x, y);
  EXPECT_EQ(x, 0);
  BSpline decreasing(2, 4, 7);
  const double knots[] = {0, 0, 5, 1, 0, 2, 2};
  for (int i = 0; i < 7; ++i) decreasing.SetKnot(i, knots[i]);
  decreasing.Evaluate(0.7, x, y);
  // NaN compares false with everything, so the span search must end without relying on a
  // comparison to succeed. No value is checked here, only that the calls return.
  decreasing.Evaluate(std::nan(""), x, y);
  BSpline negative(-1, -4, -2);
  negative.SetKnot(5, 1);
  negative.SetControlPoint(3, 1, 1, 1);
  negative.Evaluate(0.5, x, y);
}

TEST(CubicBezier, EndsAndMiddle) {
  EXPECT_DOUBLE_EQ(CubicBezierAt(1, 5, -3, 7, 0), 1);
  EXPECT_DOUBLE_EQ(CubicBezierAt(1, 5, -3, 7, 1), 7);
  // The weights are 1, 3, 3, 1 over 8: (1 + 3·5 + 3·(-3) + 7) / 8 = 1.75.
  EXPECT_DOUBLE_EQ(CubicBezierAt(1, 5, -3, 7, 0.5), (1 + 15 - 9 + 7) / 8.0);
}

TEST(SplineShape, NewAndRebuild) {
  CSplineShape s;
  EXPECT_EQ(s.Kind, 4);
  EXPECT_EQ(s.Points.size(), 20);
  EXPECT_TRUE(s.Controls.isEmpty());
  EXPECT_FALSE(s.Built);
  EXPECT_TRUE(s.Active);

  s.AddControlPoint(5, 5);
  s.Rebuild();
  EXPECT_FALSE(s.Built);
  s.AddControlPoint(5, 5);
  s.Rebuild();
  EXPECT_FALSE(s.Built);  // all control points equal
  EXPECT_EQ(s.Points[3].x, 0);

  CSplineShape line;
  // The size of Points sets how many samples Rebuild takes. Three samples over three evenly spaced
  // control points land on those points.
  line.Points.resize(3);
  for (double x : {0.0, 100.0, 200.0}) line.AddControlPoint(x, 0);
  line.Rebuild();
  ASSERT_TRUE(line.Built);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(line.Points[i].x, 100 * i, 1e-9);
    EXPECT_NEAR(line.Points[i].y, 0, 1e-9);
  }
}

TEST(SplineShape, CurveRunsFromFirstToLastControlPoint) {
  CSplineShape s;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {50.0, 80.0}, {50.0, 80.0}, {120.0, 10.0}, {200.0, 60.0}})
    s.AddControlPoint(x, y);  // the repeated point is skipped
  s.Rebuild();
  ASSERT_TRUE(s.Built);
  EXPECT_NEAR(s.Points.first().x, 0, 1e-9);
  EXPECT_NEAR(s.Points.first().y, 0, 1e-9);
  EXPECT_NEAR(s.Points.last().x, 200, 1e-9);
  EXPECT_NEAR(s.Points.last().y, 60, 1e-9);
  for (const pointdata& p : s.Points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  CSplineShape two;
  two.AddControlPoint(0, 0);
  two.AddControlPoint(10, 20);
  // With three samples the middle one falls halfway along the straight line, at (5, 10).
  two.Points.resize(3);
  two.Rebuild();
  EXPECT_NEAR(two.Points[1].x, 5, 1e-9);
  EXPECT_NEAR(two.Points[1].y, 10, 1e-9);

  CSplineShape single;
  // A single sample leaves no interval to divide the curve by; it must sit on the first control
  // point.
  single.Points.resize(1);
  single.AddControlPoint(3, 4);
  single.AddControlPoint(9, 4);
  single.Rebuild();
  EXPECT_TRUE(single.Built);
  EXPECT_NEAR(single.Points[0].x, 3, 1e-9);
}

TEST(SplineShape, RecordTextAndReadingBack) {
  CSplineShape s;
  s.Number = 6;
  EXPECT_EQ(s.FormText(0, 0, 0), "Form6(4,20,);");
  s.AddControlPoint(15, 5);
  s.AddControlPoint(30.123456, -7);
  // The first argument is subtracted from x: 15 - 10 = 5, and 30.123456 - 10 is written with six
  // significant digits as 20.1235.
  EXPECT_EQ(s.FormText(10, 0, 0), "Form6(4,20,5,5,20.1235,-7);");
  EXPECT_DOUBLE_EQ(s.Controls[0].x, 5);  // left in the record frame
  // Rotate takes the controls back out of the record frame at full precision, as only the text was
  // rounded. The shape ends up built although the test never calls Rebuild.
  s.Rotate(10, 0, 0);
  EXPECT_NEAR(s.Controls[0].x, 15, 1e-12);
  EXPECT_NEAR(s.Controls[1].x, 30.123456, 1e-12);
  EXPECT_TRUE(s.Built);
}

TEST(SplineShape, HitTests) {
  CSplineShape s;
  for (int i = 0; i < 4; ++i) s.AddControlPoint(i * 100, 0);
  s.Rebuild();
  s.Selected = true;
  // The point is 1 off control 2 in each direction, within the tolerance of 2. A hit records the
  // control and clears Selected.
  EXPECT_TRUE(s.HitBasePoint(201, 1, 2));
  EXPECT_EQ(s.SelectedControl, 2);
  EXPECT_FALSE(s.Selected);
  // The result is not the control's own index: the position of control 2 gives 0 and that of
  // control 3 gives 1.
  EXPECT_EQ(s.HitPointHalf(200, 0, 1), 0);
  EXPECT_EQ(s.HitPointHalf(300, 0, 1), 1);
  EXPECT_TRUE(s.HitHalf);
  EXPECT_EQ(s.HitPointHalf(0, 500, 1), -1);
  EXPECT_EQ(s.HitPointIndex(s.Points[7].x, s.Points[7].y, 0.01), 7);
  EXPECT_FALSE(s.HitBasePoint(50, 50, 1));
  EXPECT_FALSE(s.HitBase);
}

TEST(SplineShape, Drawing) {
  const auto spline = [](int controls) {
    auto s = std::make_unique<CSplineShape>();
    for (int i = 0; i < controls; ++i) s->AddControlPoint(i * 100, (i % 2) * 50);
    s->Rebuild();
    return s;
  };
  struct Case {
    int controls;
    bool draws, markers;
  };
  // Two controls are enough to build a shape but not to draw it; labels need three controls and
  // markers four.
  for (const Case c : {Case{2, false, false}, Case{3, true, false}, Case{4, true, true}}) {
    SCOPED_TRACE(c.controls);
    auto s = spline(c.controls);
    RecordingCanvas draw, markers;
    s->Draw(draw, 0, 200, 1);
    s->DrawMarkers(markers, 0, 200, 1);
    EXPECT_EQ(draw.texts().size(), c.draws ? 20 : 0);
    EXPECT_EQ(markers.opsOf(CanvasOp::Ellipse).size(), c.markers ? 20 : 0);
  }
  auto s = spline(4);
  s->ShowBase = true;
  RecordingCanvas canvas;
  s->Draw(canvas, 0, 200, 1);
  EXPECT_EQ(canvas.opsOf(CanvasOp::FrameRect).size(), 4);
  // The number of curve lines does not follow the 20 entries in Points.
  EXPECT_EQ(canvas.opsOf(CanvasOp::Line).size(), 99);

  RecordingCanvas curve;
  s->DrawCurve(curve, 0, 200, 1);
  EXPECT_EQ(curve.opsOf(CanvasOp::FrameRect).size(), 4);
  EXPECT_EQ(curve.opsOf(CanvasOp::Line).size(), 99);
  // The last control is (300, 50). Canvas y runs downwards from the origin at 200, so the curve
  // must end at pixel (300, 150).
  EXPECT_EQ(curve.opsOf(CanvasOp::Line).last().points.last(), QPoint(300, 200 - 50));
}
