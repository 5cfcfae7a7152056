/*
 * Checks an arc given by three base points, from the constructor through to its recorded drawing
 * operations. The constructor stores the points and the count, RebuildArcPoints then computes the
 * circle and fills Points, and the hit tests and drawing read that result, so most tests call it
 * first. FormText and Rotate form a pair that carries the base points into a record's frame and
 * back. Drawing goes to a RecordingCanvas, whose list of operations is compared by kind, pen,
 * brush and pixel.
 */
#include "geometry/arcshape.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using vls::CanvasOp;
using vls::RecordingCanvas;

TEST(ArcShape, CountIsKeptWithinRange) {
  struct Case {
    int given, kept;
  };
  // Counts below 4 fall back to 10 rather than to the nearest limit, so 3 gives 10 while 4 is
  // kept; above 100 the count is cut to 100.
  for (const Case c : {Case{3, 10}, Case{0, 10}, Case{-5, 10}, Case{4, 4}, Case{100, 100}, Case{500, 100}}) {
    CArcShape arc(c.given, 0, 0, 1, 1, 2, 0);
    EXPECT_EQ(arc.PointCount, c.kept) << c.given;
    EXPECT_EQ(arc.Points.size(), c.kept);
  }
}

TEST(ArcShape, ThreePointsThroughTheUpperHalfCircle) {
  CArcShape arc(11, 0, 0, 50, 50, 100, 0);
  EXPECT_EQ(arc.Kind, 3);
  EXPECT_TRUE(arc.Active);
  // The constructor leaves the radius at 0; the circle is worked out by RebuildArcPoints.
  EXPECT_EQ(arc.Radius, 0);
  arc.RebuildArcPoints();
  EXPECT_NEAR(arc.CentreX, 50, 1e-9);
  EXPECT_NEAR(arc.CentreY, 0, 1e-9);
  EXPECT_NEAR(arc.Radius, 50, 1e-9);
  // Half of a circle of radius 50 is 50π = 157.0796, so the tolerance has to cover the rounding of
  // the expected 157.08.
  EXPECT_NEAR(arc.ArcLength, 157.08, 0.005);
  EXPECT_NEAR(arc.Sagitta, 50, 1e-9);
  EXPECT_NEAR(arc.Chord, 100, 1e-12);
  ASSERT_EQ(arc.Points.size(), 11);
  EXPECT_NEAR(arc.Points[0].x, 0, 1e-9);
  EXPECT_NEAR(arc.Points[0].y, 0, 1e-9);
  EXPECT_NEAR(arc.Points[5].x, 50, 1e-9);
  EXPECT_NEAR(arc.Points[5].y, 50, 1e-9);
  EXPECT_NEAR(arc.Points[10].x, 100, 1e-9);
  // The lower half circle has the same centre, radius and ends, so the sign of y is what tells the
  // two apart.
  for (const pointdata& p : arc.Points) {
    EXPECT_GE(p.y, -1e-9);
    EXPECT_NEAR(std::hypot(p.x - 50, p.y), 50, 1e-9);
  }
}

TEST(ArcShape, SweepPassesTheMiddlePoint) {
  struct Case {
    const char* what;
    double xB, yB;
    double sign;  // of the middle arc point's y
  };
  // All four middle points lie on the circle about (50, 0) with radius 50, for example 45² +
  // 21.7945² = 2500. A to C is a diameter, so just the side of B decides which half is swept.
  for (const Case c : {Case{"below the chord", 50, -50, -1}, Case{"above", 50, 50, 1},
                       Case{"near the start", 10, -30, -1}, Case{"near the end", 95, 21.794494717703369, 1}}) {
    SCOPED_TRACE(c.what);
    CArcShape arc(21, 0, 0, c.xB, c.yB, 100, 0);
    arc.RebuildArcPoints();
    EXPECT_GT(arc.Points[10].y * c.sign, 0);
    // B lies on the swept range from StartAngle to EndAngle.
    const double lo = std::min(arc.StartAngle, arc.EndAngle), hi = std::max(arc.StartAngle, arc.EndAngle);
    const double b = arc.MidAngle;
    // Angles that differ by a full turn mean the same direction, so b is also tried one turn up
    // and down: -π/2 fits a sweep from π to 2π as 3π/2.
    EXPECT_TRUE((lo <= b && b <= hi) || (lo <= b + 2 * std::numbers::pi && b + 2 * std::numbers::pi <= hi) ||
                (lo <= b - 2 * std::numbers::pi && b - 2 * std::numbers::pi <= hi));
  }
}

TEST(ArcShape, CollinearAndCoincidentPointsDoNotFail) {
  CArcShape straight(10, 0, 0, 50, 0, 100, 0);
  straight.RebuildArcPoints();
  // Three points on a line have no finite circle; a huge radius stands for the straight arc, and a
  // NaN would fail this comparison.
  EXPECT_GT(straight.Radius, 1e6);
  CArcShape same(10, 5, 5, 5, 5, 5, 5);
  same.RebuildArcPoints();
  for (const pointdata& p : same.Points) EXPECT_FALSE(std::isinf(p.x));
}

TEST(ArcShape, RecordTextAndReadingBack) {
  CArcShape arc(11, 0, 0, 50, 50, 100, 0);
  arc.Number = 2;
  // After the kind 3 come the three base points as x,y pairs and then the point count 11.
  EXPECT_EQ(arc.FormText(0, 0, 0), "Form2(3,0,0,50,50,100,0,11);");
  EXPECT_DOUBLE_EQ(arc.BasePoints[1].x, 50);

  // Writing leaves the base points in the record frame; reading brings them back.
  EXPECT_EQ(arc.FormText(100, 0, std::numbers::pi), "Form2(3,100,0,50,-50,0,0,11);");
  // The half turn about (100, 0) took (50, 50) to (50, -50) and (0, 0) to (100, 0). Rotate needs
  // the same origin and angle to undo it.
  arc.Rotate(100, 0, std::numbers::pi);
  EXPECT_NEAR(arc.BasePoints[0].x, 0, 1e-9);
  EXPECT_NEAR(arc.BasePoints[1].y, 50, 1e-9);
  // The test never calls RebuildArcPoints, so the radius comes from the record calls themselves.
  EXPECT_NEAR(arc.Radius, 50, 1e-9);
}

TEST(ArcShape, HitTests) {
  CArcShape arc(11, 0, 0, 50, 50, 100, 0);
  arc.RebuildArcPoints();
  EXPECT_TRUE(arc.HitBasePoint(100, 1, 2));
  EXPECT_EQ(arc.SelectedBase, 2);
  // Near an arc point that is no base point: the middle base point is taken.
  const pointdata p = arc.Points[2];
  // Points[2] is near (9.55, 29.39), about 31 units from the closest base point, so a tolerance of
  // 1 cannot reach a base point directly.
  EXPECT_TRUE(arc.HitBasePoint(p.x + 0.5, p.y, 1));
  EXPECT_EQ(arc.SelectedBase, 1);
  EXPECT_TRUE(arc.HitBase);
  EXPECT_FALSE(arc.HitBasePoint(500, 500, 1));
  EXPECT_FALSE(arc.HitBase);

  // With 11 points the middle one, index 5, still belongs to half 0; half 1 starts at index 6.
  EXPECT_EQ(arc.HitPointHalf(arc.Points[5].x, arc.Points[5].y, 0.1), 0);
  EXPECT_EQ(arc.HitPointHalf(arc.Points[6].x, arc.Points[6].y, 0.1), 1);
  EXPECT_TRUE(arc.HitHalf);
  EXPECT_EQ(arc.HitPointHalf(500, 500, 1), -1);
  EXPECT_EQ(arc.HitPointIndex(arc.Points[7].x, arc.Points[7].y, 0.1), 7);
  EXPECT_EQ(arc.HitPointIndex(500, 500, 1), -1);
}

TEST(ArcShape, Drawing) {
  CArcShape arc(11, 0, 0, 50, 50, 100, 0);
  RecordingCanvas before;
  arc.Draw(before, 0, 0, 1);
  arc.DrawMarkers(before, 0, 0, 1);
  // Points already has its full size here, so its length does not show whether the arc has been
  // computed.
  EXPECT_TRUE(before.Ops.isEmpty());  // nothing until the arc is computed

  arc.RebuildArcPoints();
  RecordingCanvas canvas;
  arc.Draw(canvas, 0, 100, 1);
  EXPECT_EQ(canvas.opsOf(CanvasOp::Ellipse).size(), 11);
  EXPECT_EQ(canvas.opsOf(CanvasOp::Ellipse)[0].pen.Width, 2);
  EXPECT_TRUE(canvas.opsOf(CanvasOp::Line).isEmpty());  // no polyline without ShowBase

  arc.ShowBase = true;
  arc.HitBase = true;
  arc.SelectedBase = 2;
  RecordingCanvas full;
  arc.Draw(full, 0, 100, 1);
  EXPECT_EQ(full.opsOf(CanvasOp::FrameRect).size(), 4);  // three base points and the picked one again
  EXPECT_EQ(full.opsOf(CanvasOp::FrameRect)[3].brush.Color, QColor(vls::vcl::Red));
  const auto lines = full.opsOf(CanvasOp::Line);
  // The curve is drawn in 100 pieces whatever the point count; joining the 11 points would give
  // 10.
  ASSERT_EQ(lines.size(), 100);
  EXPECT_EQ(lines[0].pen.Color, QColor(vls::vcl::Red));
  // Pixel y is 100 minus the model y, so the end (100, 0) lands on (100, 100).
  EXPECT_EQ(lines.last().points.last(), QPoint(100, 100));

  RecordingCanvas editor;
  // With one point placed, DrawArc marks just that point: (0, 0) maps to (0, 100), framed 2 pixels
  // to each side. From two placed points on it shows all three frames and the curve.
  arc.PlacedCount = 1;
  arc.DrawArc(editor, 0, 100, 1);
  ASSERT_EQ(editor.Ops.size(), 1);
  EXPECT_EQ(editor.Ops[0].points, (QList<QPoint>{{-2, 98}, {2, 102}}));
  arc.PlacedCount = 2;
  RecordingCanvas editor2;
  arc.DrawArc(editor2, 0, 100, 1);
  EXPECT_EQ(editor2.opsOf(CanvasOp::FrameRect).size(), 3);
  EXPECT_EQ(editor2.opsOf(CanvasOp::Line).size(), 100);
  EXPECT_EQ(editor2.Pen.Color, QColor(vls::vcl::Green));
}
