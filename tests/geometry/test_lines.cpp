/*
 * Checks the line and the single marked dot: their drawing, record text, copies and hit marks. A
 * line holds its two points and a separate copy, which TransformCopy and RotateCopy derive from
 * the points without changing them. FormText behaves differently in the two shapes: it moves a
 * line's points into the given frame, so that Rotate with the same arguments must follow to
 * restore them, but it leaves a dot's point alone. The hit tests set flags which later Draw calls
 * turn into coloured frames.
 */
#include "geometry/lineshape.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <numbers>

using vls::CanvasOp;
using vls::RecordingCanvas;

TEST(LineShape, DrawWithLengthLabelsTheCopy) {
  CLineShape line(0, 0, 300, 400);
  EXPECT_EQ(line.Kind, 5);
  EXPECT_FALSE(line.Active);
  // No shift and no turn, so the copy equals the line; it has to be filled before DrawWithLength
  // is called.
  line.RotateCopy(0, 0, 0);
  RecordingCanvas canvas;
  line.DrawWithLength(canvas, 10, 500, 1);
  EXPECT_EQ(canvas.opsOf(CanvasOp::Line)[0].points, (QList<QPoint>{{10, 500}, {310, 100}}));
  // The middle (150, 200) maps to x = 10 + 150 = 160 and y = 500 - 200 = 300, and the dot reaches
  // 2 pixels to each side.
  EXPECT_EQ(canvas.opsOf(CanvasOp::Ellipse)[0].points, (QList<QPoint>{{158, 298}, {162, 302}}));
  const auto texts = canvas.opsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1);
  // The label is the length, √(300² + 400²) = 500.
  EXPECT_EQ(texts[0].text, "500");
  EXPECT_EQ(texts[0].points[0], QPoint(163, 303));
  EXPECT_EQ(texts[0].brush.Style, vls::BrushStyle::Clear);
  // The text needs a clear brush, and the solid one is put back afterwards for later shapes.
  EXPECT_EQ(canvas.Brush.Style, vls::BrushStyle::Solid);

  // A line of zero length gets neither the middle dot nor a label.
  CLineShape dot(5, 5, 5, 5);
  dot.RotateCopy(0, 0, 0);
  RecordingCanvas c2;
  dot.DrawWithLength(c2, 0, 0, 1);
  EXPECT_TRUE(c2.opsOf(CanvasOp::Text).isEmpty());
  EXPECT_TRUE(c2.opsOf(CanvasOp::Ellipse).isEmpty());
}

TEST(LineShape, DashedLineAlternatesAndEndsAtPointOne) {
  CLineShape line(0, 0, 100, 0);
  RecordingCanvas canvas;
  line.DrawDashed(canvas, 0, 50, 1, 10);
  ASSERT_FALSE(canvas.Ops.isEmpty());
  EXPECT_EQ(canvas.Ops.first().kind, CanvasOp::Move);
  EXPECT_EQ(canvas.Ops.first().points[0], QPoint(0, 50));
  // Dashes of 2 pixels alternate with gaps of 2 pixels.
  for (int k = 1; k + 1 < canvas.Ops.size(); ++k) {
    SCOPED_TRACE(k);
    const CanvasOp& op = canvas.Ops[k];
    // Operation 0 is the opening move, so odd ones draw and even ones skip: operation 1 ends near
    // x = 2, operation 2 near x = 4. One pixel of slack covers rounding.
    EXPECT_EQ(op.kind, k % 2 == 1 ? CanvasOp::Line : CanvasOp::Move);
    const QPoint end = op.points.last();
    EXPECT_NEAR(end.x(), 2 * k, 1);
    EXPECT_EQ(end.y(), 50);
  }
  // The loop leaves out the last operation, because it must draw exactly to the end point whatever
  // length remains for it.
  EXPECT_EQ(canvas.Ops.last().kind, CanvasOp::Line);
  EXPECT_EQ(canvas.Ops.last().points.last(), QPoint(100, 50));

  // A step of no length, or far too many dashes, gives a solid line.
  for (double step : {0.0, -3.0, 1e-12}) {
    RecordingCanvas solid;
    line.DrawDashed(solid, 0, 0, 1, step);
    // One move and one line: the fallback also keeps a tiny step such as 1e-12 from producing an
    // enormous number of dashes.
    ASSERT_EQ(solid.Ops.size(), 2);
    EXPECT_EQ(solid.Ops[1].points, (QList<QPoint>{{0, 0}, {100, 0}}));
  }
  RecordingCanvas none;
  CLineShape().DrawDashed(none, 0, 0, 1, 10);
  EXPECT_TRUE(none.Ops.isEmpty());
}

TEST(LineShape, FormTextAndRotateAreInverse) {
  CLineShape line(150, 20, 300, -40);
  // A line writes no record, yet the call still changes its points: 150 - 100 = 50.
  EXPECT_TRUE(line.FormText(100, 0, 0).isEmpty());
  EXPECT_DOUBLE_EQ(line.Points[0].x, 50);
  line.Rotate(100, 0, 0);
  EXPECT_DOUBLE_EQ(line.Points[0].x, 150);
  EXPECT_DOUBLE_EQ(line.Points[1].y, -40);

  // The returned text is ignored; the call is made for its effect on the points, which the next
  // line has to undo.
  line.FormText(7, -3, 0.7);
  line.Rotate(7, -3, 0.7);
  EXPECT_NEAR(line.Points[0].x, 150, 1e-9);
  EXPECT_NEAR(line.Points[0].y, 20, 1e-9);
  EXPECT_NEAR(line.Points[1].x, 300, 1e-9);
  EXPECT_NEAR(line.Points[1].y, -40, 1e-9);
}

TEST(LineShape, Copies) {
  CLineShape line(10, 20, 30, 40);
  line.TransformCopy(2, 1, 0, 0, 0);
  // The first two arguments scale x and y separately: x doubles from 10 to 20 and y stays 20.
  EXPECT_DOUBLE_EQ(line.CopyX1, 20);
  EXPECT_DOUBLE_EQ(line.CopyY1, 20);
  EXPECT_DOUBLE_EQ(line.CopyX2, 60);
  EXPECT_DOUBLE_EQ(line.CopyY2, 40);

  // copy = R(-a)·p + (dx, dy)
  line.RotateCopy(1, 2, std::numbers::pi / 2);
  // R(-π/2) takes (10, 20) to (20, -10), and the shift (1, 2) is added after the turn.
  EXPECT_NEAR(line.CopyX1, 20 + 1, 1e-9);
  EXPECT_NEAR(line.CopyY1, -10 + 2, 1e-9);
  EXPECT_DOUBLE_EQ(line.Points[0].x, 10);  // the points stay
}

TEST(MultiDot, RecordText) {
  CMultiDot dot(true, "E", 100, 200);
  dot.Number = 4;
  EXPECT_EQ(dot.FormText(0, 0, 0), "Form4(1,100,200);");
  EXPECT_EQ(dot.FormText(100, 200, 0), "Form4(1,0,0);");
  dot.Kind = 0;
  // The quarter turn makes (100, 200) into (-200, 100). The record still begins with 1 although
  // Kind is now 0.
  EXPECT_EQ(dot.FormText(0, 0, std::numbers::pi / 2), "Form4(1,-200,100);");
  EXPECT_DOUBLE_EQ(dot.Points[0].x, 100);
  dot.Rotate(0, 0, std::numbers::pi / 2);  // R(-π/2)·(100, 200) = (200, -100)
  EXPECT_NEAR(dot.Points[0].x, 200, 1e-9);
  EXPECT_NEAR(dot.Points[0].y, -100, 1e-9);
}

TEST(MultiDot, HitsAndTheirMarks) {
  CMultiDot dot(true, "A", 10, 10);
  // x and y are compared separately: (12, 8) is about 2.83 away in a straight line and still
  // counts as a hit within 2.
  EXPECT_TRUE(dot.HitBasePoint(12, 8, 2));  // exactly at the tolerance
  EXPECT_TRUE(dot.HitBase);
  EXPECT_FALSE(dot.HitBasePoint(12.1, 10, 2));
  // A miss clears this mark, unlike the one set by HitPointHalf below.
  EXPECT_FALSE(dot.HitBase);

  EXPECT_EQ(dot.HitPointHalf(10, 10, 1), 0);
  EXPECT_TRUE(dot.HitHalf);
  EXPECT_EQ(dot.HitPointHalf(50, 50, 1), -1);
  EXPECT_TRUE(dot.HitHalf);  // a miss leaves the mark
  RecordingCanvas canvas;
  dot.Draw(canvas, 0, 100, 1);
  ASSERT_EQ(canvas.opsOf(CanvasOp::FrameRect).size(), 1);
  // The dot sits at pixel (10, 90), and the maroon frame reaches 4 pixels to each side; the red
  // one for HitBase reaches 5.
  EXPECT_EQ(canvas.opsOf(CanvasOp::FrameRect)[0].points, (QList<QPoint>{{6, 86}, {14, 94}}));
  EXPECT_EQ(canvas.opsOf(CanvasOp::FrameRect)[0].brush.Color, QColor(vls::vcl::Maroon));

  EXPECT_EQ(dot.HitPointIndex(10, 10, 1), 0);
  // A hit by index takes over from the earlier mark, so HitHalf goes off.
  EXPECT_TRUE(dot.HitIndex);
  EXPECT_FALSE(dot.HitHalf);
  EXPECT_FALSE(dot.HitBase);
}

TEST(MultiDot, Drawing) {
  CMultiDot dot(true, "F", 10, 10);
  RecordingCanvas canvas;
  dot.Draw(canvas, 0, 100, 1);
  const auto e = canvas.opsOf(CanvasOp::Ellipse);
  ASSERT_EQ(e.size(), 1);
  EXPECT_EQ(e[0].pen.Color, QColor(vls::vcl::Blue));
  EXPECT_EQ(e[0].pen.Width, 2);
  EXPECT_EQ(canvas.opsOf(CanvasOp::Text)[0].points[0], QPoint(12, 92));

  dot.HitBase = true;
  RecordingCanvas red;
  dot.Draw(red, 0, 100, 1);
  EXPECT_EQ(red.opsOf(CanvasOp::FrameRect)[0].points, (QList<QPoint>{{5, 85}, {15, 95}}));
  // The pen stays red after the call, so the next shape has to set its own colour.
  EXPECT_EQ(red.Pen.Color, QColor(vls::vcl::Red));

  // The first constructor argument switches the dot on; with false neither drawing call records
  // anything.
  CMultiDot hidden(false, "G", 1, 1);
  RecordingCanvas none;
  hidden.Draw(none, 0, 0, 1);
  hidden.DrawMarkers(none, 0, 0, 1);
  EXPECT_TRUE(none.Ops.isEmpty());
}
