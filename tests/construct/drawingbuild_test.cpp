// The drawing build: coordinates from the coordinate text or the solver,
// standard position and orientation, record passes with their clean-up, the
// point, side and contour edits, and the wall shift.

#include "buildhelpers.h"

#include <numbers>

namespace {

using namespace construct_test;

const Contour kRectangle{{0, 0}, {0, 300}, {400, 300}, {400, 0}};

TEST(DrawingBuild, CoordinateTextIsTurnedIntoStandardPosition) {
  // Vertex 1 on the x axis: a quarter turn brings it onto +y; the outline then
  // runs counter-clockwise and is mirrored into clockwise order.
  for (const char* coords :
       {"0;0;300;0;300;400;0;400;", "0;0;300,0;0;300;400;0;400;", "0;0;300;0;300;400;0;400;7;7;"}) {
    CVLSConstruct e;
    ASSERT_TRUE(e.BuildDrawing("Last=4;", "", coords, 0, true)) << coords;
    ASSERT_EQ(e.ContourX.size(), 1u);
    EXPECT_TRUE(SameContour(ContourAt(e, 0), kRectangle, 1e-9)) << coords;
    EXPECT_EQ(e.CoordKnown, std::vector<int>({1, 1, 1, 1}));
  }
}

TEST(DrawingBuild, IncompleteCoordinateTextIsSolvedFromTheMeasurements) {
  const QString text = "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;";
  for (const char* coords : {"", "0;0;0;300;400;300;400;", "0;0;", "xx"}) {
    CVLSConstruct e;
    ASSERT_TRUE(e.BuildDrawing(text, "", coords, 0, true)) << coords;
    EXPECT_TRUE(SameContour(ContourAt(e, 0), kRectangle)) << coords;
  }
  CVLSConstruct e;
  EXPECT_FALSE(e.BuildDrawing("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;", "", "0;0;", 0, true));
  EXPECT_TRUE(e.SeamShapes.empty());
}

TEST(DrawingBuild, TriangleKeepsItsOrientationAndEndsInTheFirstQuadrant) {
  CVLSConstruct e;
  ASSERT_TRUE(e.BuildDrawing("Last=3;", "", "0;0;100;0;0;100;", 0, true));
  // Turned so that vertex 1 is above vertex 0, still counter-clockwise, then
  // moved right by 100 so that its smallest x is 0.
  EXPECT_TRUE(SameContour(ContourAt(e, 0), {{100, 0}, {100, 100}, {0, 0}}, 1e-9));
}

TEST(DrawingBuild, SecondBuildKeepsNothingOfTheFirst) {
  CVLSConstruct e;
  ASSERT_TRUE(e.BuildDrawing("Last=4;1:1.5;Form1(12,3,0,1,10,10);Shov(0,1,0,1,0,0);", "", kRectangleCoords, 0, true));
  EXPECT_FALSE(e.SeamShapes.empty());
  ASSERT_TRUE(e.BuildDrawing("Last=3;", "", "0;0;0;100;100;0;", 0, true));
  EXPECT_EQ(e.Records, QStringList({"Last=3;"}));
  EXPECT_EQ(e.AngleTable[1].flag, 0.0);
  EXPECT_TRUE(e.SeamShapes.empty());
  ASSERT_EQ(e.ContourX.size(), 1u);
  EXPECT_EQ(e.ContourX[0].size(), 3u);
  EXPECT_EQ(e.PointIndex.size(), 3u);
  // A failed build leaves no contour of the one before it.
  EXPECT_FALSE(e.BuildDrawing("Last=5;", "", "", 0, true));
  EXPECT_TRUE(e.ContourX.empty());
  EXPECT_TRUE(e.PointIndex.empty());
}

struct RecordCase {
  const char* name;
  const char* records;  // appended to "Last=N;"
  const char* coords;
  std::vector<Contour> expected;
};

class RecordPasses : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordPasses, GiveTheExpectedContours) {
  const RecordCase& c = GetParam();
  const QString coords = QString::fromUtf8(c.coords);
  const int n = static_cast<int>(coords.count(u';') / 2);
  CVLSConstruct e;
  ASSERT_TRUE(e.BuildDrawing(QString("Last=%1;").arg(n) + QString::fromUtf8(c.records), "", coords, 0, true));
  ASSERT_EQ(e.ContourX.size(), c.expected.size());
  for (size_t k = 0; k < c.expected.size(); ++k) EXPECT_TRUE(SameContour(ContourAt(e, k), c.expected[k], 1e-6)) << k;
  EXPECT_TRUE(AllFinite(e));
  EXPECT_EQ(e.WorkContourX.size(), e.ContourX.size());
}

const char* kTriangle = "0;0;0;300;400;300;";

INSTANTIATE_TEST_SUITE_P(
    Edits, RecordPasses,
    testing::Values(
        RecordCase{"NoRecord", "", kRectangleCoords, {kRectangle}},
        RecordCase{
            "MountingKindsChangeNothing", "Form1(20,0,0,1,5,5,5);Form2(33,2,2,0,7);", kRectangleCoords, {kRectangle}},
        RecordCase{
            "PointShift", "Form1(12,3,0,1,10,-20);", kRectangleCoords, {{{0, 0}, {10, 280}, {400, 300}, {400, 0}}}},
        RecordCase{"PointShiftWithOneValueMovesNothing", "Form1(12,3,0,1,10);", kRectangleCoords, {kRectangle}},
        RecordCase{
            "PointShiftOfNoPoint", "Form1(12,3,0,9,10,10);Form2(12,3,0,-1,10,10);", kRectangleCoords, {kRectangle}},
        // Both ends of the closing side move; the final move takes the outline back to y = 0.
        RecordCase{"SideShiftOfTheClosingSide",
                   "Form1(18,3,0,3,0,50);",
                   kRectangleCoords,
                   {{{0, 0}, {0, 250}, {400, 250}, {400, 0}}}},
        RecordCase{"ContourShift", "Form1(13,3,0,0,-5,7);", kRectangleCoords, {kRectangle}},
        RecordCase{"ContourRotationAboutPointZero",
                   "Form1(14,3,0,0,0,90);",
                   kRectangleCoords,
                   {{{300, 0}, {0, 0}, {0, 400}, {300, 400}}}},
        RecordCase{"ContourRotationAboutNoPointTurnsAboutOrigin",
                   "Form1(14,3,0,99,0,90);",
                   kRectangleCoords,
                   {{{300, 0}, {0, 0}, {0, 400}, {300, 400}}}},
        RecordCase{"ContourRotationOfNoContour",
                   "Form1(14,3,0,0,1,90);Form2(14,3,0,0,-1,90);",
                   kRectangleCoords,
                   {kRectangle}},
        RecordCase{"CornerRemoval", "Form1(10,1,0,2);", kRectangleCoords, {{{0, 0}, {0, 300}, {400, 0}}}},
        RecordCase{"CornerRemovalOnATriangleDropsIt", "Form1(10,1,0,2);", kTriangle, {}},
        // Point 1 brought within 1 cm of point 0: point 0 starts a side of 0.5 cm and goes.
        RecordCase{"CleanUpDropsTheStartOfAShortSide",
                   "Form1(12,3,0,1,0,-299.5);",
                   kRectangleCoords,
                   {{{0, 0.5}, {400, 300}, {400, 0}}}},
        // Running numbers count the points after the first clean-up.
        RecordCase{"RunningNumbersSkipDroppedPoints",
                   "Form1(12,3,0,2,0,10);",
                   "0;0;0;0.5;0;300;400;300;400;0;",
                   {{{0, 0.5}, {0, 300}, {400, 310}, {400, 0}}}},
        RecordCase{"CutShortRecordOnlyCleansUp",
                   "Form1(12,3,0,1;",
                   "0;0;0;0.5;0;300;400;300;400;0;",
                   {{{0, 0.5}, {0, 300}, {400, 300}, {400, 0}}}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    WallShift, RecordPasses,
    testing::Values(
        RecordCase{
            "OneWallInward", "Form1(56,0,3,1,2,20);", kRectangleCoords, {{{0, 0}, {0, 280}, {400, 280}, {400, 0}}}},
        RecordCase{"ZeroOffset", "Form1(56,0,3,1,2,0);", kRectangleCoords, {kRectangle}},
        RecordCase{"NegativeOffset", "Form1(56,0,3,1,2,-20);", kRectangleCoords, {kRectangle}},
        RecordCase{"SamePoint", "Form1(56,0,3,1,1,20);", kRectangleCoords, {kRectangle}},
        RecordCase{"NoSuchPoint", "Form1(56,0,3,1,7,20);", kRectangleCoords, {kRectangle}},
        // A > B wraps past the last point: points 3, 0 and 1 move, point 2 stays.
        RecordCase{
            "WrappingRun", "Form1(56,0,3,3,1,20);", kRectangleCoords, {{{0, 0}, {0, 280}, {380, 280}, {380, 0}}}},
        RecordCase{"RunEndingAtPointZero",
                   "Form1(56,0,3,2,0,20);",
                   kRectangleCoords,
                   {{{0, 0}, {0, 280}, {380, 280}, {380, 0}}}},
        // An inner point of a straight run of walls, vertical ones too, moves
        // across them by the offset, like its neighbours.
        RecordCase{"InnerPointOfVerticalWalls",
                   "Form1(56,0,3,0,2,10);",
                   "0;0;0;150;0;300;400;300;400;0;",
                   {{{0, 0}, {0, 150}, {0, 300}, {390, 300}, {390, 0}}}},
        // A first point whose walls run straight on slides by the bare offset.
        RecordCase{"FirstPointOnAStraightWall",
                   "Form1(56,0,3,1,3,20);",
                   "0;0;0;150;0;300;400;300;400;0;",
                   {{{0, 0}, {0, 130}, {20, 280}, {400, 280}, {400, 0}}}},
        // Two walls running on in one line: the middle point moves with them.
        RecordCase{"MiddlePointOnASlopedLine",
                   "Form1(56,0,3,1,3,10);",
                   "0;0;0;300;100;400;200;500;400;0;",
                   {{{0, 0}, {0, 285.857864}, {107.071068, 392.928932}, {204.040610, 489.898475}, {400, 0}}}},
        // Points in one place count as one corner, wherever the wall of no
        // length lies; the clean-up then drops the doubled point.
        RecordCase{"ZeroLengthWallAtTheStart",
                   "Form1(56,0,3,1,3,20);",
                   "0;0;0;300;0;300;400;300;400;0;",
                   {{{0, 0}, {0, 280}, {400, 280}, {400, 0}}}},
        RecordCase{"ZeroLengthWallInsideTheRun",
                   "Form1(56,0,3,0,3,10);",
                   "0;0;0;150;0;150;0;300;400;300;400;0;",
                   {{{0, 0}, {0, 150}, {0, 300}, {390, 300}, {390, 0}}}},
        RecordCase{"ZeroLengthWallBeforeAWrappingRun",
                   "Form1(56,0,3,4,1,20);",
                   "0;0;0;300;400;300;400;0;400;0;",
                   {{{0, 0}, {0, 280}, {380, 280}, {380, 0}}}},
        RecordCase{
            "RunOfOnlyZeroLengthWalls", "Form1(56,0,3,1,2,20);", "0;0;0;300;0;300;400;300;400;0;", {kRectangle}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(DrawingBuild, ElementRecordAsTheFirstRecordIsNotApplied) {
  CVLSConstruct e;
  ASSERT_TRUE(e.BuildDrawing("Form1(12,3,0,1,10,-20);Last=4;", "", kRectangleCoords, 0, true));
  EXPECT_TRUE(SameContour(ContourAt(e, 0), kRectangle));
}

TEST(DrawingBuild, PointIndexNumbersEveryPoint) {
  CVLSConstruct e;
  ASSERT_TRUE(e.BuildDrawing("Last=4;", "", kRectangleCoords, 0, true));
  ASSERT_EQ(e.PointIndex.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(e.PointIndex[k].number, k);
    EXPECT_EQ(e.PointIndex[k].contour, 0);
    EXPECT_EQ(e.PointIndex[k].point, k);
  }
}

TEST(DrawingBuild, HugeNumbersNeverPutANonNumberIntoTheOutline) {
  CVLSConstruct e;
  ASSERT_TRUE(e.BuildDrawing("Last=4;Form1(12,3,0,1,1e308,1e308);Form2(12,3,0,1,1e308,1e308);Form3(14,3,0,0,0,1e308);",
                             "", kRectangleCoords, 0, true));
  EXPECT_TRUE(AllFinite(e));
}

// Lengths near the largest double overflow in the solve or in a figure. The
// build either refuses such a drawing (and keeps no contour) or returns only
// finite points; never a point at infinity or not at a number.
TEST(DrawingBuild, OverflowingGeometryNeverLeavesAPointAtInfinity) {
  const struct {
    const char* name;
    const char* text;
    const char* coords;
  } cases[] = {
      {"triangle of 1e308 sides", "Last=3;0_1=1e308;1_2=1e308;0_2=1e308;", ""},
      // Keeping the wall length pulls the line's ends in by half an infinite difference.
      {"level transition of +-1e308", "Last=4;Form1(11,1,2,1,2,1e308,-1e308);", kRectangleCoords},
      {"level transition round the outline", "Last=4;Form1(11,1,0,0,0,1e308,-1e308,1e308,-1e308,1e308);",
       kRectangleCoords},
  };
  for (const auto& c : cases) {
    CVLSConstruct e;
    if (e.BuildDrawing(c.text, "", c.coords, 0, true))
      EXPECT_TRUE(AllFinite(e)) << c.name;
    else
      EXPECT_TRUE(e.ContourX.empty() && e.ContourY.empty()) << c.name;
  }
  // An engine whose last build was refused builds the next ordinary drawing.
  CVLSConstruct e;
  e.BuildDrawing("Last=4;Form1(11,1,0,0,0,1e308,-1e308,1e308,-1e308,1e308);", "", kRectangleCoords, 0, true);
  ASSERT_TRUE(e.BuildDrawing("Last=4;Form1(11,0,2,1,2,20,20);", "", kRectangleCoords, 0, true));
  EXPECT_TRUE(AllFinite(e));
  EXPECT_EQ(e.ContourX[0].size(), 6u);
}

}  // namespace
