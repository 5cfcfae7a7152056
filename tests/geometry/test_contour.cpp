/*
 * Checks a contour's texts, its point-in-contour test, its turning about a pivot and its drawing.
 * The turn takes its angle from two reference points seen from the pivot, then adds the offset;
 * the preview applies it to the drawn polygon alone, while AlignToReference changes the points.
 * CoordinatesText also moves the points, whereas FormRecordText leaves them, which is why one
 * contour can serve several record checks in a row.
 */
#include "geometry/contour.h"
#include "platform/canvas.h"
#include "shapes_fixture.h"

#include <gtest/gtest.h>

#include <numbers>

using vls::CanvasOp;
using vls::RecordingCanvas;

namespace {
CContour contourOf(std::initializer_list<Pt> pts) { return shapeOf<CContour>(pts); }
}  // namespace

TEST(ContourTexts, MeasureText) {
  struct Case {
    const char* what;
    std::initializer_list<Pt> pts;
    QString text;
  };
  // The text starts with the point count and the side lengths, closing side included. Four and
  // five points add diagonals from 0 and 2, six add corner angles, three add nothing, and two
  // points give an empty text. Lengths are rounded to four decimals (100√2 gives 141.4214), angles
  // to eight.
  const Case cases[] = {
      {"L-shape: angles, the reflex corner 3 gives 3π/2",
       {{0, 0}, {0, 400}, {300, 400}, {300, 200}, {500, 200}, {500, 0}},
       "Last=6;0_1=400;1_2=300;2_3=200;3_4=200;4_5=200;5_0=500;"
       "0:1.57079633;1:1.57079633;2:1.57079633;3:4.71238898;4:1.57079633;5:1.57079633;"},
      {"quadrilateral: diagonals from 0 and from 2",
       {{0, 0}, {0, 300}, {400, 300}, {400, 0}},
       "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;0_3=400;2_0=500;"},
      {"pentagon",
       {{0, 0}, {0, 100}, {100, 200}, {200, 100}, {200, 0}},
       "Last=5;0_1=100;1_2=141.4214;2_3=141.4214;3_4=100;4_0=200;0_2=223.6068;0_3=223.6068;0_4=200;"
       "2_0=223.6068;2_4=223.6068;"},
      {"triangle: sides only", {{0, 0}, {0, 30}, {40, 0}}, "Last=3;0_1=30;1_2=50;2_0=40;"},
      {"two points", {{0, 0}, {10, 0}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CContour s = contourOf(c.pts);
    EXPECT_EQ(s.MeasureText(), c.text);
  }
}

TEST(ContourTexts, FormRecordText) {
  CContour r = contourOf({{100, 100}, {500, 100}, {500, 400}, {100, 400}});
  // At a = π/2 the formula below gives B = u and A = v, so the pairs come out as the plain
  // coordinates. The third and fifth numbers in the record are the point count.
  EXPECT_EQ(r.FormRecordText(7, 0, 0, std::numbers::pi / 2), "Form7(15,2,4,0,4,100,100,500,100,500,400,100,400);");
  // Pairs are B,A with A = cos a·u + sin a·v and B = sin a·u - cos a·v.
  EXPECT_EQ(r.FormRecordText(1, 100, 100, 0), "Form1(15,2,4,0,4,0,0,0,400,-300,400,-300,0);");
  // Mirroring negates A and leaves B: the corner (500, 100), 400 from the origin along u, changes
  // from 0,400 to 0,-400.
  r.Mirrored = true;
  EXPECT_EQ(r.FormRecordText(1, 100, 100, 0), "Form1(15,2,4,0,4,0,0,0,-400,-300,-400,-300,0);");
  // Fewer than three points make no record.
  EXPECT_EQ(contourOf({{0, 0}, {1, 1}}).FormRecordText(1, 0, 0, 0), "");
  // Two decimals, half to even.
  EXPECT_EQ(contourOf({{0.125, 0.375}, {1, 0}, {1, 1}}).FormRecordText(2, 0, 0, 0),
            "Form2(15,2,3,0,3,-0.38,0.12,0,1,-1,1);");
}

TEST(ContourTexts, CoordinatesTextMovesToTheOrigin) {
  CContour r = contourOf({{100, 100}, {500, 100}, {500, 400}, {100, 400}});
  EXPECT_EQ(r.CoordinatesText(), "0;0;400;0;400;300;0;300;");
  // The call has shifted the stored points too: (500, 400) is now (400, 300).
  EXPECT_DOUBLE_EQ(r.Points[2].x, 400);
  EXPECT_DOUBLE_EQ(r.Points[2].y, 300);
  CContour fine = contourOf({{0.00004, 1.23456789}, {10.5, 2}});
  // 10.5 - 0.00004 = 10.49996 rounds to 10.5 at four decimals, and trailing zeros are dropped; 2 -
  // 1.23456789 gives 0.7654.
  EXPECT_EQ(fine.CoordinatesText(), "0;0;10.5;0.7654;");
}

TEST(ContourInside, ContainsPoint) {
  CContour r = contourOf({{0, 0}, {400, 0}, {400, 300}, {0, 300}});
  struct Case {
    double x, y;
    bool inside;
  };
  // The edges are treated unevenly: a point on the lower edge (200, 0) is inside, one on the upper
  // edge (200, 300) is outside.
  const Case cases[] = {{200, 150, true}, {450, 150, false}, {200, 300, false}, {200, 0, true}, {-1, 150, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ',' << c.y);
    EXPECT_EQ(r.ContainsPoint(c.x, c.y), c.inside);
  }
  EXPECT_FALSE(CContour().ContainsPoint(0, 0));
}

TEST(ContourTurn, PivotAndReferencePoints) {
  CContour r = contourOf({{0, 0}, {400, 0}, {400, 300}, {0, 300}});
  r.CenterPivot();
  EXPECT_DOUBLE_EQ(r.PivotX, 200);
  EXPECT_DOUBLE_EQ(r.PivotY, 150);
  CContour empty;
  // Without points there is no middle to take, and the pivot stays at the origin.
  empty.CenterPivot();
  EXPECT_DOUBLE_EQ(empty.PivotX, 0);
  EXPECT_DOUBLE_EQ(empty.PivotY, 0);

  // Equal reference points: no turn, the offset only.
  r.TurnFromX = r.TurnToX = 300;
  r.TurnFromY = r.TurnToY = 150;
  r.OffsetX = 10;
  r.OffsetY = -5;
  RecordingCanvas canvas;
  r.DrawTurnedPreview(canvas, 0, 1000, 1);
  EXPECT_DOUBLE_EQ(r.Angle, 0);
  const auto polys = canvas.opsOf(CanvasOp::Polygon);
  ASSERT_EQ(polys.size(), 1);
  // The offset is in model units with y up, so -5 moves the picture down: y = 0 maps to 1000 -
  // (-5) = 1005 and y = 300 to 705.
  EXPECT_EQ(polys[0].points, (QList<QPoint>{{10, 1005}, {410, 1005}, {410, 705}, {10, 705}}));
  EXPECT_EQ(polys[0].brush.Style, vls::BrushStyle::BDiagonal);
  EXPECT_EQ(vls::TColorFromColor(polys[0].brush.Color), 16409700u);
  // The preview does not put the brush back, so whatever is drawn next starts with a clear one.
  EXPECT_EQ(canvas.Brush.Style, vls::BrushStyle::Clear);
  EXPECT_DOUBLE_EQ(r.Points[1].x, 400);  // the preview leaves the points

  // A quarter turn; a point at the pivot stays (plus the offset); a point
  // sharing only the pivot's x turns like any other.
  CContour t = contourOf({{200, 150}, {200, 250}, {300, 150}});
  t.PivotX = 200;
  t.PivotY = 150;
  // From the pivot the first reference point lies 100 to the right and the second 250 above. The
  // unequal distances show that directions alone set the angle and nothing is scaled.
  t.TurnFromX = 300;
  t.TurnFromY = 150;
  t.TurnToX = 200;
  t.TurnToY = 400;
  t.OffsetX = 1;
  t.AlignToReference();
  EXPECT_NEAR(t.Angle, std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(t.Points[0].x, 201, 1e-9);
  EXPECT_NEAR(t.Points[0].y, 150, 1e-9);
  // (200, 250) is (0, 100) from the pivot; the quarter turn makes that (-100, 0), and the offset
  // of 1 gives (101, 150).
  EXPECT_NEAR(t.Points[1].x, 101, 1e-9);
  EXPECT_NEAR(t.Points[1].y, 150, 1e-9);
  EXPECT_NEAR(t.Points[2].x, 201, 1e-9);
  EXPECT_NEAR(t.Points[2].y, 250, 1e-9);
}

TEST(ContourDrawing, PolygonThenNamesThenSolidBrush) {
  CContour r = contourOf({{0, 0}, {10, 0}, {10, 10}});
  r.Points[0].name = "A";
  RecordingCanvas canvas;
  r.Draw(canvas, 0, 20, 1);
  ASSERT_FALSE(canvas.Ops.isEmpty());
  // The filled polygon has to come first, or it would cover the point marks and names.
  EXPECT_EQ(canvas.Ops[0].kind, CanvasOp::Polygon);
  EXPECT_EQ(canvas.Ops[0].brush.Style, vls::BrushStyle::Solid);
  EXPECT_EQ(canvas.opsOf(CanvasOp::Ellipse).size(), 3);
  // A text is recorded for each of the three points, although one alone was given a name.
  EXPECT_EQ(canvas.texts().size(), 3);
  EXPECT_EQ(canvas.Brush.Style, vls::BrushStyle::Solid);
  // A contour writes nothing through FormText; its record comes from FormRecordText.
  EXPECT_TRUE(r.FormText(0, 0, 0).isEmpty());

  RecordingCanvas none;
  contourOf({{1, 1}}).Draw(none, 0, 0, 1);
  EXPECT_TRUE(none.Ops.isEmpty());
}
