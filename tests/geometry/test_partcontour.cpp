/*
 * Checks CPartContour: the winding test for points, the place of the caption, the drawing, the
 * record text and the test for free segments. The helpers build a part from a point list and draw
 * on a RecordingCanvas, whose recorded operations are then compared. Drawing coordinates have y up
 * and the canvas has y down, so with origin (0, 1000) and scale 1 the point (50, 50) appears at
 * (50, 950).
 */
#include "geometry/partcontour.h"
#include "platform/canvas.h"
#include "shapes_fixture.h"

#include <gtest/gtest.h>

using vls::CanvasOp;
using vls::RecordingCanvas;

namespace {
CPartContour partOf(std::initializer_list<Pt> pts) { return shapeOf<CPartContour>(pts); }
// Returns where the caption was written, or (-1, -1) when no text was drawn.
QPoint captionAt(CPartContour& p) {
  RecordingCanvas canvas;
  p.DrawCaption(canvas, 0, 1000, 1);
  const auto texts = canvas.opsOf(CanvasOp::Text);
  return texts.isEmpty() ? QPoint(-1, -1) : texts[0].points[0];
}
}  // namespace

TEST(PartContour, WindingNumber) {
  CPartContour square = partOf({{0, 0}, {0, 100}, {100, 100}, {100, 0}});  // clockwise, y up
  struct Case {
    double x, y;
    int winding;
  };
  // Inside a clockwise ring the result is -1, outside it is 0. The corner (0, 0) counts as inside.
  for (const Case c : {Case{50, 50, -1}, Case{150, 50, 0}, Case{50, -1, 0}, Case{1, 99, -1}, Case{0, 0, -1}}) {
    SCOPED_TRACE(testing::Message() << c.x << ',' << c.y);
    EXPECT_EQ(square.ClassifyPoint(c.x, c.y), c.winding);
  }
  // Mirroring replaces x by 100 - x. The square covers the same area but is now walked the other
  // way, so the sign changes.
  square.Mirror(100);
  EXPECT_EQ(square.ClassifyPoint(50, 50), 1);
  EXPECT_EQ(captionAt(square), QPoint(50, 950));  // the caption follows the flag
  EXPECT_EQ(CPartContour().ClassifyPoint(0, 0), 0);
}

TEST(PartContour, CaptionPlacement) {
  struct Case {
    const char* what;
    std::initializer_list<Pt> pts;
    QPoint at;  // screen position with origin (0, 1000), scale 1
  };
  // The triangle's centroid is (90 / 3, 90 / 3) = (30, 30), on screen (30, 970). In the L-shape
  // the diagonal from (0, 0) to (300, 200) has its middle at (150, 100), on screen (150, 900).
  const Case cases[] = {
      {"triangle: centroid", {{0, 0}, {0, 90}, {90, 0}}, {30, 970}},
      {"square: middle of the first diagonal", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {50, 950}},
      {"L-shape: the longest inner diagonal",
       {{0, 0}, {0, 400}, {300, 400}, {300, 200}, {500, 200}, {500, 0}},
       {150, 900}},
      {"comb whose diagonals all leave: drawing origin",
       {{0, 0}, {0, 100}, {30, 10}, {50, 100}, {70, 10}, {100, 100}, {100, 0}},
       {0, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPartContour p = partOf(c.pts);
    p.Caption = "1";
    EXPECT_EQ(captionAt(p), c.at);
  }
  CPartContour two = partOf({{0, 0}, {10, 10}});
  EXPECT_EQ(captionAt(two), QPoint(-1, -1));
}

TEST(PartContour, Drawing) {
  CPartContour p = partOf({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
  p.Caption = "Part";
  RecordingCanvas canvas;
  p.Draw(canvas, 0, 200, 1);
  ASSERT_GE(canvas.Ops.size(), 6);
  // The filled polygon has to come first, or it would cover the corner markers and the caption.
  EXPECT_EQ(canvas.Ops[0].kind, CanvasOp::Polygon);
  EXPECT_EQ(canvas.opsOf(CanvasOp::Ellipse).size(), 4);
  const auto texts = canvas.opsOf(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0].brush.Style, vls::BrushStyle::Clear);
  // The caption is written with a clear brush, and the solid one must be back for whatever is
  // drawn next.
  EXPECT_EQ(canvas.Brush.Style, vls::BrushStyle::Solid);

  RecordingCanvas none;
  partOf({{1, 1}}).Draw(none, 0, 0, 1);
  EXPECT_TRUE(none.Ops.isEmpty());
  RecordingCanvas noCaption;
  partOf({{1, 1}, {5, 5}}).Draw(noCaption, 0, 0, 1);
  EXPECT_TRUE(noCaption.texts().isEmpty());
}

TEST(PartContour, RecordText) {
  CPartContour p;
  p.Number = 5;
  p.TextureId = 3;
  p.ColorId = 7;
  p.ShrinkAcross = 0.5;
  p.ShrinkAlong = 0.7;
  p.Members = {4, 9};
  p.Directions = {0, 1};
  // The three arguments leave no trace in a part's record. Members and Directions are written as
  // pairs, 4,0 and 9,1.
  EXPECT_EQ(p.FormText(1, 2, 3), "Form5(2,3,7,0.5,0.7,0,0,4,0,9,1);");
  p.Members = {4};
  p.Directions = {0};
  EXPECT_EQ(p.FormText(0, 0, 0), "Form5(2,3,7,0.5,0.7,0,0,4,0);");
  p.PartAttr1 = 812;
  p.PartAttr2 = 77;
  p.ShrinkAlong = 0.0125;
  EXPECT_EQ(p.FormText(0, 0, 0), "Form5(2,3,7,0.5,0.0125,812,77,4,0);");
}

TEST(PartContour, SegmentTestUsesBothRanges) {
  // L-shape: the horizontal side at y = 200 runs from x = 300 to 500.
  CPartContour l = partOf({{0, 0}, {0, 400}, {300, 400}, {300, 200}, {500, 200}, {500, 0}});
  EXPECT_TRUE(l.IsSegmentFree(10, 100, 200, 300));    // spans y = 200 well left of that side
  EXPECT_FALSE(l.IsSegmentFree(400, 100, 400, 300));  // crosses it
  // The closing side runs from (500, 0) back to (0, 0); the segment meets it at x = 255.
  EXPECT_FALSE(l.IsSegmentFree(250, -10, 260, 10));   // crosses the closing side
  // One point has no sides, so nothing can block a segment.
  EXPECT_TRUE(partOf({{0, 0}}).IsSegmentFree(0, 0, 1, 1));
}
