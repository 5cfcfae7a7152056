// Element figures applied by the drawing build: records in, contours out.
// The room is the clockwise rectangle (0,0), (0,300), (400,300), (400,0):
// side 1 runs along +x at the top (its right-hand normal points down, into
// the room), side 3 closes the outline from (400,0) back to (0,0).

#include "buildhelpers.h"

#include "construct/figures.h"
#include "platform/schema/ordersteps.h"

#include <numbers>

namespace {

using namespace construct_test;

// The outline as it stands when no figure changes it. A row that expects only R says that its
// record was refused or did nothing. A row that expects R followed by another contour says that
// the figure became a cut-out and left the outline alone. Sides are numbered by their first point,
// so side 3 starts at (400,0).
const Contour R{{0, 0}, {0, 300}, {400, 300}, {400, 0}};
// With this bit the leading values of a cut-out are offsets along and across its side, and without
// it they are distances from the side's ends. By offsets, 50 and 20 on side 1 give (50,280). By
// distances, 141.42 from (0,300) and 316.23 from (400,300) meet at (100,200).
constexpr int kOrtho = vls::OrderSteps::OrthogonalOffsets;

// Rows are filled by position and the last two members have defaults. A row that needs its own
// coords must therefore write steps as well, which is why a plain 0 stands before the coordinate
// strings.
struct FigureCase {
  const char* name;
  // In each record the first number is the kind of figure and the fourth is the side, corner or
  // point it belongs to, counted from 0; the figure's own values follow. The second number is 2
  // for a cut-out. For triangles, quadrilaterals and arcs on a side, 0 builds outward and 1
  // inward, while rounded corners and level transitions use 0 and 1 to choose a variant.
  const char* records;  // after "Last=N;"
  std::vector<Contour> expected;
  int steps = 0;
  // A flat list of x and y values in which every value, the last one too, ends with a semicolon.
  // The test derives the point count from those semicolons, so leaving out the final one would
  // give one point too few.
  const char* coords = kRectangleCoords;
};

// The INSTANTIATE_TEST_SUITE_P tables below feed this fixture, and googletest puts their prefix
// before its name, as in SideFigures/Figures. The plain TEST(Figures, ...) cases do not use the
// fixture and run under the bare suite name, so the filter Figures.* selects only those.
class Figures : public testing::TestWithParam<FigureCase> {};

// Each row goes through the whole build: its text is put behind a Last entry, a fresh object
// builds the drawing, and the resulting contours are compared in order. Contour 0 is the outline
// and cut-outs follow it.
TEST_P(Figures, GiveTheExpectedContours) {
  const FigureCase& c = GetParam();
  const QString coords = QString::fromUtf8(c.coords);
  CVLSConstruct e;
  // Last is worked out from the coordinates so that the two cannot disagree:
  // "0;0;0;300;100;300;100;0;" holds 8 semicolons, which makes 4 points. A refused figure still
  // gives a successful build, so rows that expect only R pass this check too.
  ASSERT_TRUE(e.BuildDrawing(QString("Last=%1;").arg(coords.count(u';') / 2) + QString::fromUtf8(c.records), "", coords,
                             c.steps, true));
  // This has to stop the test, because the loop below reads one built contour for each expected
  // one. The message shows the first contour, and the test for empty keeps it from reading a
  // contour that does not exist.
  ASSERT_EQ(e.ContourX.size(), c.expected.size()) << (e.ContourX.empty() ? "" : Describe(ContourAt(e, 0)));
  // Expected coordinates are written with at least six decimals where they are not exact, so their
  // rounding error, at most 5e-7, stays well inside the tolerance of 1e-5. The number printed on
  // failure is the contour's index.
  for (size_t k = 0; k < c.expected.size(); ++k) EXPECT_TRUE(SameContour(ContourAt(e, k), c.expected[k], 1e-5)) << k;
}

// Replaces googletest's running numbers with the row's own name. Such names may hold only letters,
// digits and underscores and must be unique within one table.
auto Name = [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); };

// Points are found by walking along the side and then across it. TriangleOutwardFromTheCorner has
// a base of 300 from (0,300) and further sides of 400 and 500, a right-angled triangle, so its
// apex stands 400 above the base end at (300,700). Side 3 runs towards -x: 100 along it is
// (300,0), and a base of 200 ends at (100,0). The base start is not added when it coincides with
// the corner, so the first row gains two points and the second three.
INSTANTIATE_TEST_SUITE_P(
    SideFigures, Figures,
    testing::Values(
        FigureCase{"TriangleOutwardFromTheCorner",
                   "Form1(0,0,3,1,0,0,0,300,400,500);",
                   {{{0, 0}, {0, 300}, {300, 700}, {300, 300}, {400, 300}, {400, 0}}}},
        FigureCase{"TriangleInwardOnTheClosingSide",
                   "Form1(0,1,3,3,100,0,0,200,200,200);",
                   {{{0, 0}, {0, 300}, {400, 300}, {400, 0}, {300, 0}, {200, 173.205081}, {100, 0}}}},
        FigureCase{"TriangleCutoutByOffsets",
                   "Form1(0,2,3,1,50,20,20,100,100,100);",
                   {R, {{50, 280}, {150, 280}, {100, 193.397460}}},
                   kOrtho},
        FigureCase{"TriangleCutoutFromTheEnds",
                   "Form1(0,2,3,1,141.4213562,316.227766,141.4213562,200,200,200);",
                   {R, {{100, 200}, {300, 200}, {200, 26.794919}}}},
        FigureCase{"RectangleOutward",
                   "Form1(1,0,4,1,50,0,0,100,30);",
                   {{{0, 0}, {0, 300}, {50, 300}, {50, 330}, {150, 330}, {150, 300}, {400, 300}, {400, 0}}}},
        // At a right corner the inward rectangle takes the corner itself.
        FigureCase{"RectangleInwardAtTheCorner",
                   "Form1(1,1,4,1,0,0,0,100,30);",
                   {{{0, 0}, {0, 270}, {100, 270}, {100, 300}, {400, 300}, {400, 0}}}},
        FigureCase{"RectangleInwardOnTheClosingSide",
                   "Form1(1,1,4,3,50,0,0,100,30);",
                   {{{0, 0}, {0, 300}, {400, 300}, {400, 0}, {350, 0}, {350, 30}, {250, 30}, {250, 0}}}},
        // No depth: coinciding pairs that the clean-up merges.
        FigureCase{"RectangleWithoutDepth",
                   "Form1(1,0,4,1,50,0,0,100,0);",
                   {{{0, 0}, {0, 300}, {50, 300}, {150, 300}, {400, 300}, {400, 0}}}},
        FigureCase{"RectangleCutoutBySixthValue",
                   "Form1(1,2,4,1,50,20,20,100,30,1);",
                   {R, {{50, 280}, {150, 280}, {150, 250}, {50, 250}}}},
        FigureCase{"ParallelogramCutout",
                   "Form1(2,2,4,1,10,20,10,60,50,60);",
                   {R, {{10, 280}, {50, 280}, {50, 240}, {10, 240}}}},
        FigureCase{"ParallelogramCutoutIgnoresTheBit",
                   "Form1(2,2,4,1,10,20,10,60,50,60);",
                   {R, {{10, 280}, {50, 280}, {50, 240}, {10, 240}}},
                   kOrtho},
        FigureCase{"TrapeziumCutout",
                   "Form1(3,2,4,1,20,20,10,60,70,60,30);",
                   {R, {{20, 280}, {50, 280}, {70, 240}, {10, 240}}}},
        FigureCase{"ParallelogramOutward",
                   "Form1(2,0,4,1,30,40,10,0,100,0);",
                   {{{0, 0}, {0, 300}, {10, 300}, {30, 340}, {130, 340}, {110, 300}, {400, 300}, {400, 0}}}},
        FigureCase{"TrapeziumInwardOnTheClosingSide",
                   "Form1(3,1,4,3,30,40,10,0,150,0,100);",
                   {{{0, 0}, {0, 300}, {400, 300}, {400, 0}, {390, 0}, {370, 40}, {270, 40}, {250, 0}}}},
        FigureCase{"ArcOutward",
                   "Form1(4,0,4,1,10,100,0,3);",
                   {{{0, 0}, {0, 300}, {50, 310}, {100, 300}, {100, 0}}},
                   0,
                   "0;0;0;300;100;300;100;0;"},
        FigureCase{"ArcInward",
                   "Form1(4,1,4,1,10,100,0,3);",
                   {{{0, 0}, {0, 300}, {50, 290}, {100, 300}, {100, 0}}},
                   0,
                   "0;0;0;300;100;300;100;0;"},
        // Chord 0 takes the whole closing side; the ends merge with its corners.
        FigureCase{
            "ArcOnTheClosingSide", "Form1(4,1,4,3,10,0,0,3);", {{{0, 0}, {0, 300}, {400, 300}, {400, 0}, {200, 10}}}},
        FigureCase{"ExtraPoint", "Form1(50,0,3,1,150);", {{{0, 0}, {0, 300}, {150, 300}, {400, 300}, {400, 0}}}},
        FigureCase{
            "ExtraPointOnTheClosingSide", "Form1(50,0,3,3,150);", {{{0, 0}, {0, 300}, {400, 300}, {400, 0}, {250, 0}}}},
        FigureCase{"ExtraPointTooClose", "Form1(50,0,3,1,1);", {R}},
        // One base point on the side: every curve point lies on it.
        FigureCase{"SideCurveOnAStraightSide",
                   "Form1(52,0,3,1,3,5,200,0);",
                   {{{0, 0},
                     {0, 300},
                     {66.666667, 300},
                     {133.333333, 300},
                     {200, 300},
                     {266.666667, 300},
                     {333.333333, 300},
                     {400, 300},
                     {400, 0}}}},
        FigureCase{"SideCurveWithTooFewValues", "Form1(52,0,3,1,3,5,200);", {R}},
        FigureCase{"SideCurveThatCannotBeDrawn", "Form1(52,0,3,1,3,5,0,0);", {R}}),
    Name);

// A cut corner takes its second length back along the incoming side and its first along the
// outgoing one: 10,20 at corner 1 gives (0,280) and (10,300). The corner point itself is replaced,
// so at corner 0 the contour starts with a new point. In CornerSlit the slit point would lie at
// (-5,305); the build then moves the whole drawing right by 5, which is why every expected x there
// is 5 larger than in the room.
INSTANTIATE_TEST_SUITE_P(
    CornerFigures, Figures,
    testing::Values(
        FigureCase{"CutCorner", "Form1(5,0,2,1,10,20);", {{{0, 0}, {0, 280}, {10, 300}, {400, 300}, {400, 0}}}},
        // At corner 0 the incoming side is the closing side.
        FigureCase{
            "CutCornerAtPointZero", "Form1(5,0,2,0,10,20);", {{{20, 0}, {0, 10}, {0, 300}, {400, 300}, {400, 0}}}},
        FigureCase{"CutCornerWithoutLength", "Form1(5,0,2,1,0,20);", {R}},
        FigureCase{"RoundedCorner",
                   "Form1(17,0,3,1,10,10,3);",
                   {{{0, 0}, {0, 290}, {2.928932, 297.071068}, {10, 300}, {400, 300}, {400, 0}}}},
        FigureCase{"RoundedCornerAwayFromTheCorner",
                   "Form1(17,1,3,1,10,10,3);",
                   {{{0, 0}, {0, 290}, {7.071068, 292.928932}, {10, 300}, {400, 300}, {400, 0}}}},
        FigureCase{"RoundedCornerAtTheLastPoint",
                   "Form1(17,0,3,3,10,10,3);",
                   {{{0, 0}, {0, 300}, {400, 300}, {400, 10}, {397.071068, 2.928932}, {390, 0}}}},
        FigureCase{"RoundedCornerOfOnePoint", "Form1(17,0,3,1,10,10,1);", {R}},
        // On the outline the slit point goes out of the room.
        FigureCase{
            "CornerSlit", "Form1(57,0,3,1,10,5);", {{{5, 0}, {5, 290}, {0, 305}, {15, 300}, {405, 300}, {405, 0}}}},
        FigureCase{"CornerSlitWithOneValue", "Form1(57,0,3,1,10);", {R}},
        // Corner figures act only on the side or corner form, cut-outs only in theirs.
        FigureCase{"CornerKindsAsCutoutsDoNothing",
                   "Form1(4,2,4,1,10,100,0,3);Form2(5,2,2,1,10,20);Form3(17,2,3,1,10,10,3);Form4(50,2,3,1,150);"
                   "Form5(52,2,3,1,3,5,200,10);Form6(57,2,3,1,10,5);Form7(51,2,3,0,0,2,0,0);",
                   {R}},
        FigureCase{
            "CutoutKindsOnTheSideDoNothing",
            "Form1(6,0,2,1,100,50,0,20,1,4);Form2(7,1,3,1,50,20,20,0,1,100,1,2,100,0,2,100);"
            "Form3(8,0,2,1,100,50,0,20,40,4,1);Form4(9,1,4,1,50,20,20,100,141);Form5(15,0,2,1,3,10,10,10,90,60,50);",
            {R}}),
    Name);

// The first value of the record is the number of points, and pairs follow, across the side first
// and then along it. From side 1 the pair 100,200 is 200 to the right and 100 down, so it gives
// (200,200). Point and side numbers continue after the outline's 0 to 3: the square owns 4 to 7,
// and side 4 runs from (100,200) to (200,200).
const Contour kSquare{{100, 200}, {200, 200}, {200, 100}, {100, 100}};  // a cut-out from side 1, running clockwise
// The records below place it with "Form1(15,2,2,1,4,100,100,100,200,200,200,200,100);".

INSTANTIATE_TEST_SUITE_P(
    Cutouts, Figures,
    testing::Values(
        FigureCase{"CircleByOffsetsEdgeAtTheAnchor",
                   "Form1(6,2,2,1,100,50,0,20,1,4);",
                   {R, {{100, 250}, {120, 230}, {100, 210}, {80, 230}}}},
        FigureCase{"CircleCentredOnTheClosingSide",
                   "Form1(6,2,2,3,100,50,0,20,2,4);",
                   {R, {{300, 30}, {280, 50}, {300, 70}, {320, 50}}}},
        // Mode 2.5 is by offsets (whole part 2) with the edge at the anchor.
        FigureCase{"CircleModeTwoAndAHalf",
                   "Form1(6,2,2,1,100,50,0,20,2.5,4);",
                   {R, {{100, 250}, {120, 230}, {100, 210}, {80, 230}}}},
        // Mode 0 with the bit: by offsets, edge at the anchor; the angle changes nothing.
        FigureCase{"CircleModeZeroWithTheBit",
                   "Form1(6,2,2,1,100,50,33,20,0,4);",
                   {R, {{100, 250}, {120, 230}, {100, 210}, {80, 230}}},
                   kOrtho},
        FigureCase{"EllipseByOffsets",
                   "Form1(8,2,2,1,100,50,0,20,40,4,1);",
                   {R, {{100, 210}, {60, 230}, {100, 250}, {140, 230}}}},
        FigureCase{"EllipseCentred",
                   "Form1(8,2,2,1,100,50,0,20,40,4,2);",
                   {R, {{100, 230}, {60, 250}, {100, 270}, {140, 250}}}},
        // Six values: the bit decides, always with the edge at the anchor.
        FigureCase{"EllipseOlderForm",
                   "Form1(8,2,2,1,100,50,0,20,40,4);",
                   {R, {{100, 210}, {60, 230}, {100, 250}, {140, 230}}},
                   kOrtho},
        FigureCase{"PolygonTriangleBuiltDirectly",
                   "Form1(7,2,3,1,50,20,20,0,1,100,1,2,100,0,2,100,555,555,1);",
                   {R, {{50, 280}, {150, 280}, {100, 193.397460}}}},
        FigureCase{"PolygonSquareSolved",
                   "Form1(7,2,4,1,50,20,20,0,1,100,1,2,100,2,3,100,3,0,100,0,2,141.4213562,1,3,141.4213562,555,555,1);",
                   {R, {{50, 280}, {150, 280}, {150, 180}, {50, 180}}}},
        // The marker 555,555,0 leaves the choice to the bit; triples out of range are ignored.
        FigureCase{"PolygonMarkerZeroWithTheBit",
                   "Form1(7,2,3,1,50,20,20,0,1,100,1,2,100,0,2,100,5,1,77,-1,2,88,555,555,0);",
                   {R, {{50, 280}, {150, 280}, {100, 193.397460}}},
                   kOrtho},
        FigureCase{"PolygonThatDoesNotClose", "Form1(7,2,3,1,50,20,20,0,1,100,0,2,100,555,555,1);", {R}},
        FigureCase{"PolygonOfNoVertices", "Form1(7,2,0,1,50,20,20,555,555,1);", {R}},
        FigureCase{"PolygonOnTheClosingSide",
                   "Form1(7,2,3,3,50,20,20,0,1,100,1,2,100,0,2,100,555,555,1);",
                   {R, {{350, 20}, {250, 20}, {300, 106.602540}}}},
        FigureCase{"RhombusSquare",
                   "Form1(9,2,4,1,50,20,20,100,141.4213562);",
                   {R, {{50, 280}, {150, 280}, {150, 180}, {50, 180}}}},
        FigureCase{"PointList", "Form1(15,2,2,1,3,10,10,10,90,60,50);", {R, {{10, 290}, {90, 290}, {50, 240}}}},
        FigureCase{"PointListWithALoneValue",
                   "Form1(15,2,2,1,3,10,10,10,90,60,50,77);",
                   {R, {{10, 290}, {90, 290}, {50, 240}}}},
        // A later record on the cut-out's first side: side numbers run on.
        FigureCase{"FigureOnACutout",
                   "Form1(15,2,2,1,4,100,100,100,200,200,200,200,100);Form2(50,0,3,4,50);",
                   {R, {{100, 200}, {150, 200}, {200, 200}, {200, 100}, {100, 100}}}}),
    Name);

// A bridge turns two contours into one. Point 5 is the inner contour's second point, (100,200);
// the outline goes there, walks the inner contour backwards and returns, so both bridge ends
// appear twice and 4 + 4 points become 10. A transition around a contour moves each side by the
// given distance, outward on the outline and inward on a cut-out. With 10 the room spans -10 to
// 410 in x and is then moved to 0 to 420, while the square shrinks from 100..200 to 110..190.
INSTANTIATE_TEST_SUITE_P(
    Contours, Figures,
    testing::Values(
        FigureCase{"BridgeToAnInnerContour",
                   "Form1(15,2,2,0,4,100,100,100,200,200,200,200,100);Form2(51,0,3,0,0,5,0,0);",
                   {{{0, 0},
                     {100, 200},
                     {100, 100},
                     {200, 100},
                     {200, 200},
                     {100, 200},
                     {0, 0},
                     {0, 400},
                     {400, 400},
                     {400, 0}}},
                   0,
                   "0;0;0;400;400;400;400;0;"},
        FigureCase{"BridgeWithAnOffsetOnTheSide",
                   "Form1(15,2,2,0,4,100,100,100,200,200,200,200,100);Form2(51,0,3,0,0,5,50,0);",
                   {{{0, 0},
                     {0, 50},
                     {100, 200},
                     {100, 100},
                     {200, 100},
                     {200, 200},
                     {100, 200},
                     {0, 50},
                     {0, 400},
                     {400, 400},
                     {400, 0}}},
                   0,
                   "0;0;0;400;400;400;400;0;"},
        FigureCase{"BridgeWithThreeValues",
                   "Form1(15,2,2,0,4,100,100,100,200,200,200,200,100);Form2(51,0,3,0,0,5,0);",
                   {{{0, 0}, {0, 400}, {400, 400}, {400, 0}}, {{100, 100}, {100, 200}, {200, 200}, {200, 100}}},
                   0,
                   "0;0;0;400;400;400;400;0;"},
        FigureCase{"BridgeToItsOwnContour", "Form1(51,0,3,0,0,2,0,0);Form2(51,0,3,0,0,99,0,0);", {R}},
        FigureCase{"TransitionByOrthogonals",
                   "Form1(11,0,2,0,2,10,10,10);",
                   {{{10, 0}, {0, 0}, {10, 310}, {410, 310}, {410, 300}, {410, 0}}}},
        FigureCase{"TransitionKeepingTheLength",
                   "Form1(11,1,2,0,2,10,10,10);",
                   {{{9.8361941, 0},
                     {0, 5.0779828},
                     {9.8361941, 310},
                     {404.7555699, 310},
                     {409.8361941, 300},
                     {409.8361941, 0}}}},
        // On an inner contour the offsets act the other way.
        FigureCase{"TransitionOnACutout",
                   "Form1(15,2,2,1,4,100,100,100,200,200,200,200,100);Form2(11,0,2,4,6,10,10,10);",
                   {R, {{100, 200}, {100, 190}, {190, 200}, {190, 100}, {200, 100}, {100, 100}}}},
        FigureCase{"TransitionWithCornersOnTwoContours",
                   "Form1(15,2,2,1,4,100,100,100,200,200,200,200,100);Form2(11,0,2,1,6,10,10,10);",
                   {R, kSquare}},
        FigureCase{"TransitionAroundTheOutline", "Form1(19,0,3,2,10);", {{{0, 0}, {0, 320}, {420, 320}, {420, 0}}}},
        FigureCase{"TransitionAroundACutout",
                   "Form1(15,2,2,1,4,100,100,100,200,200,200,200,100);Form2(19,0,3,5,10);",
                   {R, {{110, 190}, {190, 190}, {190, 110}, {110, 110}}}},
        FigureCase{"TransitionAroundNoContour", "Form1(19,0,3,9,10);", {R}}),
    Name);

// The record is the one from TransitionByOrthogonals, where the offset points also push the
// outline 10 to the right. Getting R back shows that neither the extra points nor that move took
// place.
TEST(Figures, SkippedLevelTransitionLeavesThePlainWalls) {
  CVLSConstruct e;
  // Has to be set before the build, since the transition is placed or left out while the drawing
  // is being built.
  e.SkipKind11 = true;
  ASSERT_TRUE(e.BuildDrawing("Last=4;Form1(11,0,2,0,2,10,10,10);", "", kRectangleCoords, 0, true));
  EXPECT_TRUE(SameContour(ContourAt(e, 0), R));
}

// Point 5 is the second point of the cut-out. The slit's ends lie 10 before and 10 after it, at
// (190,200) and (200,190). The value 5 counts along both axes at this right corner, so the slit
// point is at (205,205), about 7.07 from the corner.
TEST(Figures, CornerSlitOnACutoutPointsTheOtherWay) {
  CVLSConstruct e;
  ASSERT_TRUE(e.BuildDrawing("Last=4;Form1(15,2,2,1,4,100,100,100,200,200,200,200,100);Form2(57,0,3,5,10,5);", "",
                             kRectangleCoords, 0, true));
  // The comparison below reads contour 1, so the test must stop here if the cut-out is missing.
  ASSERT_EQ(e.ContourX.size(), 2u);
  // Corner (200,200) of the square: incoming from the left, outgoing down.
  // The sign of a cut-out sends the slit point along the plain mean of the
  // two directions, which here (they differ by more than pi) points away from
  // the square, into the film around it.
  EXPECT_TRUE(SameContour(ContourAt(e, 1), {{100, 200}, {190, 200}, {205, 205}, {200, 190}, {200, 100}, {100, 100}}));
}

// The expected shape comes from calling RectangleCutout directly, so this test checks which mode
// the build chooses and not the geometry. Fixed coordinates for a rectangle by offsets are in the
// RectangleCutoutBySixthValue row.
TEST(Figures, CutoutModesFollowTheRecordAndTheBit) {
  // Rectangles: five values follow the bit; a sixth value of exactly 1 means
  // offsets, any other sixth value distances from the ends.
  struct Row {
    const char* record;
    int steps;
    // The mode the build is expected to choose, passed on as the last argument of RectangleCutout.
    bool orthogonal;
  };
  // The first two rows share one record and differ only in the bit. After that the sixth value
  // overrules it: 1 gives offsets with the bit off, while 0 and 2 give distances with the bit on.
  // The 0.5 row shows that being non-zero is not enough to mean offsets.
  const Row rows[] = {
      {"Form1(1,2,4,1,50,20,20,100,30);", 0, false},        {"Form1(1,2,4,1,50,20,20,100,30);", kOrtho, true},
      {"Form1(1,2,4,1,50,20,20,100,30,1);", 0, true},       {"Form1(1,2,4,1,50,20,20,100,30,0);", kOrtho, false},
      {"Form1(1,2,4,1,50,20,20,100,30,2);", kOrtho, false}, {"Form1(1,2,4,1,50,20,20,100,30,0.5);", 0, false}};
  using namespace vls::construct;
  // The frame of side 1, given by its start, its end and the point before the start. It runs along
  // +x with its normal pointing down, so it must match the side number 1 in the records.
  const SideFrame side = MakeSideFrame({0, 300}, {400, 300}, {0, 0});
  for (const Row& r : rows) {
    CVLSConstruct e;
    ASSERT_TRUE(e.BuildDrawing(QString("Last=4;") + r.record, "", kRectangleCoords, r.steps, true)) << r.record;
    ASSERT_EQ(e.ContourX.size(), 2u) << r.record;
    Contour want;
    // Only the five dimensions go in; the sixth value chooses the mode and is no part of the
    // shape. The points are copied one by one because the two sides of the comparison use
    // different point types.
    for (const Point& p : RectangleCutout(side, {50, 20, 20, 100, 30}, r.orthogonal)) want.push_back({p.x, p.y});
    // The build may move everything into the first quadrant: undo that move
    // by the outline's point 0, which started at the origin.
    Contour got = ContourAt(e, 1);
    for (Pt& p : got) {
      p.x -= e.ContourX[0][0];
      p.y -= e.ContourY[0][0];
    }
    EXPECT_TRUE(SameContour(got, want)) << r.record;
  }
}

// With four points the circle of radius 20 is a square with sides of 28.28, and the ellipse with
// semi-axes 20 and 40 is a rhombus with sides of 44.72. Together that makes about 292.02.
TEST(Figures, PerimeterOfRoundCutoutsIsTheirPolygonsLength) {
  CVLSConstruct e;
  ASSERT_TRUE(e.BuildDrawing("Last=4;Form1(6,2,2,1,100,50,0,20,1,4);Form2(8,2,2,1,100,50,0,20,40,4,1);", "",
                             kRectangleCoords, 0, true));
  // The tolerance of 1e-9 tells the polygon from the true curve: the circle's circumference would
  // be 125.66, against 113.14 for its four chords.
  EXPECT_NEAR(e.CutoutPerimeter, 4 * 20 * std::sqrt(2.0) + 4 * std::hypot(40.0, 20.0), 1e-9);
  // The same object is used again on purpose. A drawing without cut-outs must start its sum from
  // zero and not keep the 292.02 of the build before.
  ASSERT_TRUE(e.BuildDrawing("Last=4;", "", kRectangleCoords, 0, true));
  EXPECT_EQ(e.CutoutPerimeter, 0.0);
}

// Two things decide whether a circle survives: the number of points asked for and the distance
// between neighbouring points once the clean-up has merged close ones.
TEST(Figures, CircleOutlineCountsAndTheCleanUp) {
  struct Row {
    const char* values;  // l1, l2, a, R, mode, N
    size_t points;       // of the cut-out; 0: no cut-out survives
  };
  // Counts of 0 and -7 fall back to 10 points, 1 and 2 leave no polygon, and 1e9 is over the limit
  // for a figure. Spacing matters more than size: radius 5 with 10 points has chords of 3.09 and
  // stays, while radius 10 with 100 points has chords of 0.63 and vanishes, as does radius 1 with
  // 10 points at 0.62. A radius of zero or less is refused.
  const Row rows[] = {{"100,50,0,20,1,0", 10},  {"100,50,0,5,1,10", 10}, {"100,50,0,1,1,10", 0},
                      {"100,50,0,10,1,100", 0}, {"100,50,0,20,1,1", 0},  {"100,50,0,20,1,2", 0},
                      {"100,50,0,20,1,-7", 10}, {"100,50,0,0,1,10", 0},  {"100,50,0,-5,1,10", 0},
                      {"100,50,0,20,1,1e9", 0}};
  for (const Row& r : rows) {
    CVLSConstruct e;
    ASSERT_TRUE(e.BuildDrawing(QString("Last=4;Form1(6,2,2,1,%1);").arg(r.values), "", kRectangleCoords, 0, true));
    EXPECT_EQ(e.ContourX.size(), r.points ? 2u : 1u) << r.values;
    // The check above does not stop the test, so the contour count is tested again before contour
    // 1 is read.
    if (r.points && e.ContourX.size() == 2) {
      EXPECT_EQ(e.ContourX[1].size(), r.points) << r.values;
    }
  }
}

TEST(Figures, PolygonFlagsAreClearedBetweenPolygons) {
  // A solved square, then a triangle whose side 1-2 is missing: the second
  // must not pass on the flags the first one left.
  CVLSConstruct e;
  // Polygon lengths come as triples of two vertex numbers and a distance. The square gets its four
  // sides of 100 and both diagonals of 141.42, which fixes its shape; the triangle gets 0-1 and
  // 0-2 but no 1-2, so its third vertex could lie anywhere on a circle.
  ASSERT_TRUE(e.BuildDrawing(
      "Last=4;Form1(7,2,4,1,50,20,20,0,1,100,1,2,100,2,3,100,3,0,100,0,2,141.4213562,1,3,141.4213562,555,555,1);"
      "Form2(7,2,3,1,50,20,20,0,1,100,0,2,100,555,555,1);",
      "", kRectangleCoords, 0, true));
  // The outline and the square; a third contour would mean that the triangle had been drawn with
  // something left over from the square.
  EXPECT_EQ(e.ContourX.size(), 2u);
  // The closing false goes with the triangle, so a refused record is reported here even though the
  // build as a whole succeeds.
  EXPECT_EQ(e.FigurePlaced, std::vector<bool>({true, true, false}));
}

// No exact shapes are expected here, only that the build succeeds, that all numbers are finite and
// that an outline remains. Values such as 1e300 are chosen because their square overflows a double
// to infinity, which can then turn into NaN. They also stand in for point numbers, where
// converting such a value to int without a range check is undefined in C++.
TEST(Figures, BadValuesNeverBreakTheOutline) {
  // Zero and negative sizes, figures wider than their side, point numbers out
  // of range and polygons that do not solve: each record is built or refused,
  // and the outline stays whole and finite.
  const char* records[] = {
      "Form1(0,0,3,1,0,0,0,-300,0,0);",
      "Form1(0,2,3,1,-5,-5,-5,0,0,0);",
      "Form1(1,1,4,1,900,0,0,5000,-30);",
      "Form1(1,2,4,1,0,0,0,0,0);",
      "Form1(2,0,4,1,1e300,1e300,0,0,1e300,0);",
      "Form1(3,2,4,1,0,0,0,0,0,0,0);",
      "Form1(4,0,4,1,-10,-100,-5,-3,-1);",
      "Form1(4,1,4,1,1e300,0,0,5,1e300);",
      "Form1(4,0,4,1,10,0,0,3);",
      "Form1(5,0,2,1,1e9,1e9);",
      "Form1(6,2,2,1,0,0,0,1e300,0,50);",
      "Form1(7,2,2000000,1,50,20,20,0,1,100);",
      "Form1(7,2,5,1,50,20,20,0,1,100,1,2,100,2,3,100);",
      "Form1(7,2,4,1,0,0,0,0,1,-5,1,2,0,9,9,9);",
      "Form1(8,2,2,1,0,0,720,-1,-1,-5,9);",
      "Form1(9,2,4,1,0,0,0,0,0);",
      "Form1(9,2,4,1,10,20,20,100,500);",
      "Form1(11,0,2,0,1e300,10,10);",
      "Form1(11,0,1,0,2);",
      "Form1(11,0,0,2,2,-400,-400,-400);",
      "Form1(14,3,0,0,0,1e300);",
      "Form1(15,2,2,1,1,1e300,-1e300);",
      "Form1(17,0,3,1,500,500,1e9);",
      "Form1(19,0,3,0);",
      "Form1(19,0,3,0,-1e300);",
      "Form1(50,0,3,1,-5);",
      "Form1(51,0,3,0,0,-7,0,0);",
      "Form1(51,0,3,0,0,1e300,0,0);",
      "Form1(52,0,3,1,1e9,1e9,10,10);",
      "Form1(52,1,3,1,2,-5,0,0,0,0,0,0);",
      "Form1(56,0,3,1,2,1e300);",
      "Form1(57,0,3,1,1e300,1e300);",
  };
  // Every record gets its own object, so nothing one bad record leaves behind can hide or cause a
  // failure in the next.
  for (const char* record : records) {
    CVLSConstruct e;
    // The same Shov entry follows each record, so the build also has to carry on past the bad
    // figure and process what comes after it.
    ASSERT_TRUE(e.BuildDrawing(QString("Last=4;") + record + "Shov(0,1,0,1,0,0);", "", kRectangleCoords, 0, true))
        << record;
    EXPECT_TRUE(AllFinite(e)) << record;
    EXPECT_FALSE(e.ContourX.empty()) << record;
  }
}

}  // namespace
