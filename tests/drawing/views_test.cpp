// Turning, fitting and the ruler lines of the views after a build.

#include "construct/drawing/drawingviews.h"
#include "construct/drawing/figurestage.h"
#include "geometry/recordparser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::drawing;

namespace {

// Checks the geometry between a solved drawing and its views: turning points, fitting a box into a
// picture, placing stored ruler lines and preparing the figure stage. The inputs are small enough
// to work out by hand, and each group mixes ordinary values with ones that must fall back, such as
// a flat box or a tie to a contour that does not exist. The tests share no state.
TEST(Views, TurnIsClockwiseWithTheYAxisUp) {
  std::vector<double> x{1, 0}, y{0, 1};
  TurnPoints(x, y, M_PI / 2);
  EXPECT_NEAR(x[0], 0, 1e-12);
  EXPECT_NEAR(y[0], -1, 1e-12);
  EXPECT_NEAR(x[1], 1, 1e-12);
  EXPECT_NEAR(y[1], 0, 1e-12);
}

TEST(Views, FitScalesTheLargerExtentIntoThePicture) {
  struct Case {
    double w, h;
    int pw, ph;
    double scale;
  };
  // The first two scales are 500 over the larger extent: 500 / 400 = 1.25 and 500 / 10 = 50. The
  // small picture and the box without height fall back to 1.
  for (const Case c : {Case{400, 300, 800, 600, 1.25}, Case{10, 5, 800, 600, 50}, Case{400, 300, 120, 120, 1.0},
                       Case{400, 0, 800, 600, 1.0}}) {
    Box box;
    box.add(0, 0);
    box.add(c.w, c.h);
    PaintView view;
    FitView(view, box, c.pw, c.ph);
    EXPECT_DOUBLE_EQ(view.scale, c.scale) << c.w << " " << c.h;
    EXPECT_DOUBLE_EQ(view.extentWidth, c.w);
  }
  PaintView empty;
  FitView(empty, Box{}, 800, 600);
  EXPECT_EQ(empty.extentWidth, 100.0);
  EXPECT_EQ(empty.scale, 1.0);
}

TEST(Views, RulerLinesKeepOrFollowTheirContourPoints) {
  const DoubleRows cx{{0, 0, 400, 400}}, cy{{0, 300, 300, 0}};
  QStringList records;
  SplitBySemicolon(records, QStringLiteral("Form1(55,0,0,0,1,2,3,4);"           // first record: never a ruler
                                           "Form2(55,0,0,0,1,2,3,4);"           // kept as stored
                                           "Form3(55,0,0,0,1,2,3,4,0,1,0,2);"   // tied to points B and C
                                           "Form4(55,0,0,0,1,2,3,4,0,1,5,2);"   // its second end names no contour: kept
                                           "Form5(55,0,0,0,1,2,3,4,-1,1,0,2);"  // an end not tied: kept
                                           "Form6(55,0,0,0,1,2,3);"             // too few values
                                           "Form7(56,0,3,1,2,10);"));           // another kind
  RecordParser parser;
  CMultiFactory rulers;
  AddRulerLines(rulers, records, 1, 55, parser, cx, cy);
  ASSERT_EQ(rulers.Shapes.size(), 4);
  auto point = [&](int line, int end) {
    const pointdata& p = rulers.Shapes[line]->Points[end];
    return std::pair<double, double>(p.x, p.y);
  };
  EXPECT_EQ(point(0, 1), (std::pair<double, double>(3, 4)));
  // The tie 0,1 means contour 0, point 1, which replaces the stored (1, 2) by (0, 300).
  EXPECT_EQ(point(1, 0), (std::pair<double, double>(0, 300)));
  EXPECT_EQ(point(1, 1), (std::pair<double, double>(400, 300)));
  EXPECT_EQ(rulers.Shapes[1]->Points[0].ref2, 1);
  // This end's own tie is valid, yet it stays at (1, 2): one bad end keeps the whole line as
  // stored.
  EXPECT_EQ(point(2, 0), (std::pair<double, double>(1, 2)));
  EXPECT_EQ(point(3, 1), (std::pair<double, double>(3, 4)));
}

TEST(FigureStage, CountsAndSetUp) {
  QStringList records;
  SplitBySemicolon(records,
                   QStringLiteral("Form1(1,2,0,0);Last=5;Form2(1,2,0,0,1);Form3(1, 2x,0,0);Form4(6,0,0,0);x;"));
  const ElementRecordCounts counts = CountElementRecords(records);
  EXPECT_EQ(counts.elements, 3);
  EXPECT_EQ(counts.cutOuts, 2);

  DrawingState s;
  s.VertexCount = 5;
  s.VertexX = {0, 0, 100, 200, 100};
  s.VertexY = {0, 100, 200, 100, 0};
  // A leftover line, there to show that the set-up clears it.
  s.LineX = {{1}};
  SetUpFigureStage(s, true);
  EXPECT_EQ(s.ContourX, DoubleRows{s.VertexX});
  EXPECT_TRUE(s.LineX.empty());
  EXPECT_EQ(s.CurvePointCount, 5);
  // The length includes the closing side from the last vertex to the first: 100, three slanted
  // sides of about 141.4, then 100, about 624.3 in all.
  EXPECT_NEAR(s.CurveLength, 100 + 3 * std::hypot(100, 100) + 100, 1e-9);
  // The figures from the five-vertex call are still in the state, so the zeros show that they are
  // reset, not just left unset.
  s.VertexCount = 4;
  SetUpFigureStage(s, true);
  EXPECT_EQ(s.CurvePointCount, 0);
  EXPECT_EQ(s.CurveLength, 0);
  EXPECT_EQ(NonEmptyContourCount({{1, 2}, {}, {3}}), 2);
}

}  // namespace
