// The figure stage of the drawing build: element records in, contours out.
// The same stored drawing texts go through the construction engine's own
// build and through this stage, which must agree; then the cases of each
// figure kind, with what the stage keeps besides the contours (curve totals,
// level and wall lines, curve base points, element shapes, the measured
// polygon), and the records it refuses.

#include "construct/drawing/coordinates.h"
#include "construct/drawing/figureapplication.h"
#include "construct/drawing/figurestage.h"
#include "construct/outline.h"
#include "construct/vlsconstructunit.h"
#include "geometry/contour.h"
#include "geometry/recordparser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

using namespace vls::drawing;

namespace {

using Contour = std::vector<std::pair<double, double>>;

// Pairs the two coordinate rows of contour c into points. Row c must exist in both x and y, and
// y's row must be at least as long as x's, because the loop takes its length from x alone and does
// not check either index.
Contour ContourOf(const DoubleRows& x, const DoubleRows& y, size_t c) {
  Contour out;
  for (size_t i = 0; i < x[c].size(); ++i) out.push_back({x[c][i], y[c][i]});
  return out;
}

// Serves the failure messages of SameContours only. The numbers have the stream's default six
// digits, so two points that differ by less can print alike although the comparison told them
// apart.
std::string Describe(const Contour& c) {
  std::ostringstream s;
  for (const auto& [x, y] : c) s << "(" << x << ", " << y << ") ";
  return s.str();
}

::testing::AssertionResult SameContours(const DoubleRows& x, const DoubleRows& y, const std::vector<Contour>& want,
                                        double tolerance) {
  // The count is compared first because the loop below indexes x by the positions of want. The
  // first contour is printed only when there is one, since ContourOf would otherwise read row 0 of
  // an empty list.
  if (x.size() != want.size())
    return ::testing::AssertionFailure() << x.size() << " contours, want " << want.size()
                                         << (x.empty() ? "" : "; first " + Describe(ContourOf(x, y, 0)));
  // Points are compared by position, so the same closed shape listed from another start corner or
  // in the other direction does not match. The wanted lists therefore fix the start point and the
  // sense of running as well as the shape.
  for (size_t c = 0; c < want.size(); ++c) {
    const Contour got = ContourOf(x, y, c);
    // A difference in point count makes this false before the loop starts, and the loop condition
    // tests it first, so want[c] is never read past its end. The first point out of tolerance ends
    // the loop too.
    bool same = got.size() == want[c].size();
    for (size_t i = 0; same && i < got.size(); ++i)
      same = std::fabs(got[i].first - want[c][i].first) <= tolerance &&
             std::fabs(got[i].second - want[c][i].second) <= tolerance;
    if (!same)
      return ::testing::AssertionFailure() << "contour " << c << ": " << Describe(got) << "want " << Describe(want[c]);
  }
  return ::testing::AssertionSuccess();
}

// Gives the stage its input as a list, one record for each part between semicolons, in the order
// of the text. The order matters, as a later record can name a corner that an earlier one has
// made.
QStringList Records(const QString& text) {
  QStringList records;
  SplitBySemicolon(records, text);
  return records;
}

// --- the engine's build and this stage on the same stored drawing ----------------

// A 400 x 300 room: after the standard position A (0,0), B (0,300), C (400,300), D (400,0).
const QString kRoom = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;");
// Four x;y pairs, in the order of the corner numbers 0 to 3 used in kRoom. The lengths there
// follow from them: 0 to 1 is 300, 1 to 2 is 400, and the diagonal 0 to 2 is 500.
const QString kRoomCoordinates = QStringLiteral("0;0;0;300;400;300;400;0;");

// One list of figure records to be appended to kRoom. The value steps goes unchanged to both
// builds, and tolerance is the largest difference allowed in x and in y separately.
struct AgreeCase {
  const char* records;
  int steps = 0;
  double tolerance = 1e-6;
};

class EngineAndStage : public ::testing::TestWithParam<AgreeCase> {};

// Runs the same text through two separate paths and compares the contours they end with. The stage
// path does by hand what BuildDrawing does in one call: read the coordinates, bring them to the
// standard position, set up the stage, apply the records, then shift the result to the origin.
TEST_P(EngineAndStage, BuildTheSameContours) {
  const AgreeCase& c = GetParam();
  const QString bform = kRoom + QString::fromUtf8(c.records);
  CVLSConstruct engine;
  ASSERT_TRUE(engine.BuildDrawing(bform, QString(), kRoomCoordinates, c.steps, true));

  // A second engine object is handed to the stage, so that nothing the first one holds from its
  // own build can reach the result it is compared with.
  CVLSConstruct solver;
  RecordParser parser;
  DrawingState s;
  s.VertexCount = 4;
  std::vector<bool> placed;
  ASSERT_TRUE(ReadCoordinateText(kRoomCoordinates, 4, s.VertexX, s.VertexY, placed));
  // Moves the corners in place, so it has to come after they are read and before the stage is set
  // up from the state. The corner numbers in the records refer to this position.
  vls::construct::StandardPosition(s.VertexX, s.VertexY, true);
  SetUpFigureStage(s, false);
  FigureStageOptions options;
  options.steps = c.steps;
  // An empty list of messages means that no record was refused. Without this check a refused
  // figure would show up only as a difference in the contours, with no hint of the cause.
  EXPECT_TRUE(FigureStage(solver, parser, nullptr).Apply(Records(bform), s, options).isEmpty());
  // The engine moves its result into the first quadrant; so do the views after this stage.
  double minX = 1e6, minY = 1e6;
  // The minimum is taken over all contours together, not one by one. Cut-outs so keep their place
  // relative to the outline, and a figure that stands out beyond the room's corner (0,0) moves the
  // whole drawing with it.
  for (size_t k = 0; k < s.ContourX.size(); ++k)
    for (size_t i = 0; i < s.ContourX[k].size(); ++i) {
      minX = std::min(minX, s.ContourX[k][i]);
      minY = std::min(minY, s.ContourY[k][i]);
    }
  // Both minima must be final before the first subtraction. With a figure reaching to x = -20, for
  // example, 20 is added to all x values, so the leftmost point lands on 0.
  for (auto& row : s.ContourX)
    for (double& v : row) v -= minX;
  for (auto& row : s.ContourY)
    for (double& v : row) v -= minY;
  std::vector<Contour> want;
  for (size_t k = 0; k < engine.ContourX.size(); ++k) want.push_back(ContourOf(engine.ContourX, engine.ContourY, k));
  // The records are added to the message because these cases carry no names, and the test itself
  // is reported only by the case's index.
  EXPECT_TRUE(SameContours(s.ContourX, s.ContourY, want, c.tolerance)) << c.records;
}

// A bit passed in steps that changes how the first numbers of some cut-outs are read: as offsets
// along and below the side instead of distances from its two ends. With it, 10,5,5 puts the first
// triangle corner at (10,-5) under the side from (0,0) to (100,0). A rectangle whose last number
// is 0 is still read by distances, as one of the stage cases below shows.
constexpr int kOrthogonal = 8192;

// The first number of a record is the figure's code and, for figures on a side or a corner, the
// fourth is the corner it starts from. Corner numbers run on through the contours. After a circle
// of four points in the room, 0 to 3 are the outline and 4 to 7 the circle, so a second record
// naming corner 5 acts on the circle's second point. Reordering the records within a case
// therefore changes what they refer to.
INSTANTIATE_TEST_SUITE_P(
    StoredDrawings, EngineAndStage,
    ::testing::Values(
        AgreeCase{"Form1(0,0,0,1,100,0,0,100,100,100);"}, AgreeCase{"Form1(0,1,0,1,100,0,0,100,100,100);"},
        AgreeCase{"Form1(0,0,0,1,0,0,0,150,120,90);"}, AgreeCase{"Form1(1,0,0,1,50,0,0,100,30);"},
        AgreeCase{"Form1(1,1,0,0,0,0,0,100,30);"}, AgreeCase{"Form1(2,0,0,2,20,30,10,0,80,0);"},
        AgreeCase{"Form1(3,1,0,2,20,30,10,0,150,0,60);"}, AgreeCase{"Form1(4,0,0,1,40,0,0,11);"},
        AgreeCase{"Form1(4,1,0,1,20,100,50,7,150);"}, AgreeCase{"Form1(5,0,0,2,30,40);"},
        AgreeCase{"Form1(17,0,0,1,50,50,6);"}, AgreeCase{"Form1(17,1,0,1,50,80,4);"}, AgreeCase{"Form1(50,0,0,2,120);"},
        AgreeCase{"Form1(52,0,0,1,3,5,200,20);"}, AgreeCase{"Form1(52,1,0,1,3,8,200,-20);"},
        AgreeCase{"Form1(57,0,0,2,20,10);"}, AgreeCase{"Form1(0,2,0,0,60,50,48,64,80,48);"},
        AgreeCase{"Form1(0,2,0,1,10,5,5,30,30,30);", kOrthogonal},
        AgreeCase{"Form1(1,2,0,0,60,80,48,64,20,0);", kOrthogonal}, AgreeCase{"Form1(1,2,0,1,10,5,5,40,20,1);"},
        AgreeCase{"Form1(1,2,0,1,10,5,5,40,20);", kOrthogonal}, AgreeCase{"Form1(2,2,0,1,10,10,20,30,60,30);"},
        AgreeCase{"Form1(3,2,0,1,10,10,20,30,60,30,25);"}, AgreeCase{"Form1(6,2,0,1,50,30,0,10,2,4);"},
        AgreeCase{"Form1(6,2,0,1,50,30,0,10,1,8);"}, AgreeCase{"Form1(6,2,0,1,120,250,0,20,0,0);"},
        AgreeCase{"Form1(6,2,0,1,120,250,0,20,3,12);"}, AgreeCase{"Form1(6,2,0,1,120,250,0,20,3,12);", kOrthogonal},
        AgreeCase{"Form1(8,2,0,1,50,30,0,20,10,4,2);"}, AgreeCase{"Form1(8,2,0,1,50,30,90,20,10,12,1);"},
        AgreeCase{"Form1(8,2,0,1,120,250,30,20,10,16);"}, AgreeCase{"Form1(8,2,0,1,120,250,0,20,0,8,0);"},
        AgreeCase{"Form1(7,2,3,1,10,5,5,0,1,30,1,2,40,0,2,50);"},
        AgreeCase{"Form1(7,2,3,1,60,80,60,0,1,30,1,2,40,0,2,50);"},
        AgreeCase{"Form1(7,2,4,1,50,50,50,0,1,100,1,2,100,2,3,100,3,0,100,0,2,141.421356,1,3,141.421356,555,555,1);"},
        AgreeCase{"Form1(9,2,0,1,10,5,5,50,60);"}, AgreeCase{"Form1(15,2,0,1,3,10,20,10,60,40,40);"},
        AgreeCase{"Form1(10,1,0,2);"}, AgreeCase{"Form1(12,3,0,1,10,-5);"}, AgreeCase{"Form1(18,3,0,3,5,5);"},
        AgreeCase{"Form1(6,2,0,1,50,30,0,10,2,4);Form2(13,3,0,1,15,5);"},
        AgreeCase{"Form1(6,2,0,1,50,30,0,10,2,4);Form2(14,3,0,4,1,30);"}, AgreeCase{"Form1(56,0,3,1,2,20);"},
        AgreeCase{"Form1(56,0,3,3,1,20);"}, AgreeCase{"Form1(11,0,2,1,2,20,20);"},
        AgreeCase{"Form1(11,0,0,0,2,20,20);"}, AgreeCase{"Form1(11,1,1,1,3,20,30,20);"},
        AgreeCase{"Form1(11,0,0,3,1,20,20,20);"}, AgreeCase{"Form1(11,0,1,2,2,15,15);"},
        AgreeCase{"Form1(19,0,3,0,15);"}, AgreeCase{"Form1(6,2,0,1,50,30,0,10,2,4);Form2(19,0,3,5,5);"},
        // The joining cut's lanes lie 0.01 cm apart here and on one line in the engine.
        AgreeCase{"Form1(6,2,0,1,50,30,0,10,2,4);Form2(51,0,0,0,0,5,40,5);", 0, 0.011},
        // A figure on a point of a cut-out, and two records on one corner.
        AgreeCase{"Form1(1,2,0,1,10,5,5,40,20,1);Form2(5,0,0,5,5,5);"},
        AgreeCase{"Form1(50,0,0,1,100);Form2(50,0,0,1,50);Form3(17,0,0,2,20,20,4);"},
        // Mounting elements pass through the closing of the record only.
        AgreeCase{"Form1(20,0,0,1,10,10);Form2(0,0,0,2,100,0,0,100,100,100);"}));

// --- the stage alone, on contours given point by point ---------------------------

// The side from V = (0,0) to W = (100,0) of a clockwise outline: u = (1, 0),
// n = (0, -1), so cut-outs lie below the side.
const Contour kBelow{{0, 0}, {100, 0}, {100, -200}, {0, -200}};
// The square of the level-transition cases, listed counter-clockwise.
const Contour kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// The clockwise square of the wall-shift cases.
const Contour kClockwiseSquare{{0, 0}, {0, 100}, {100, 100}, {100, 0}};

// One input and its whole expected output. All contours must be listed in want, including those
// the records leave alone, because SameContours compares the number of contours as well as their
// points.
struct StageCase {
  const char* name;
  std::vector<Contour> start;
  const char* records;  // after a first record the stage passes over
  std::vector<Contour> want;
  int steps = 0;
};

// Appends to what the state already holds, so it suits a fresh state. X and Y grow together, which
// keeps the rows equally long as ContourOf needs.
void SetContours(DrawingState& s, const std::vector<Contour>& contours) {
  for (const Contour& c : contours) {
    s.ContourX.emplace_back();
    s.ContourY.emplace_back();
    for (const auto& [x, y] : c) {
      s.ContourX.back().push_back(x);
      s.ContourY.back().push_back(y);
    }
  }
}

// The state lives on the heap and the reference points to it there, so returning or moving a run
// leaves the reference valid. The member owned must stay declared before state: members are
// initialised in the order of declaration, and state is bound by dereferencing it. The unique_ptr
// also keeps a run from being copied, which would leave two runs referring to one state.
struct StageRun {
  std::unique_ptr<DrawingState> owned = std::make_unique<DrawingState>();
  DrawingState& state = *owned;
  QStringList messages;
};

// Applies records to contours given directly, without SetUpFigureStage or a room. Engine and
// parser are static and shared by all runs in the process, so values read by one run may still be
// in the parser when the next begins. Each run has a new state of its own.
StageRun RunStage(const std::vector<Contour>& start, const char* records, int steps = 0, double shrinkX = 1.0) {
  static CVLSConstruct engine;
  static RecordParser parser;
  StageRun run;
  SetContours(run.state, start);
  FigureStageOptions options;
  options.steps = steps;
  // The default factor of 1 leaves widths as they are. Only the circle test passes another value,
  // to tell the shrunk curve length from the plain one.
  options.shrinkFactorX = shrinkX;
  run.messages = FigureStage(engine, parser, nullptr)
                     .Apply(Records(QStringLiteral("Last=4;") + QString::fromUtf8(records)), run.state, options);
  return run;
}

class StageCases : public ::testing::TestWithParam<StageCase> {};

// Compares the full list of contours after the run, so a record that changes something besides its
// own figure fails here too.
TEST_P(StageCases, GiveTheExpectedContours) {
  const StageCase& c = GetParam();
  const StageRun run = RunStage(c.start, c.records, c.steps);
  // This holds for the cases that change nothing as well. A wall shift by 0 or by -10 is passed
  // over without a message, unlike a record with too few values, which is refused with one.
  EXPECT_TRUE(run.messages.isEmpty());
  // The tolerance is wider than in the comparison with the engine because some wanted points are
  // written out to four decimals, such as (65.9667, -49.4139).
  EXPECT_TRUE(SameContours(run.state.ContourX, run.state.ContourY, c.want, 0.001)) << c.records;
}

// Height of an equilateral triangle with side 1. A side of 100 from (100,0) to (200,0) therefore
// has its tip at (150, 86.6025).
constexpr double kSqrt3Half = 0.8660254037844386;

// By distances, 60,80,48,64,80,48 reads as follows. The first corner is 60 from V and 80 from W,
// which gives (36,-48), since 36² + 48² = 60² and 64² + 48² = 80². The second is 48 from W and 64
// from the first: (100,-48). The third is 80 from the second and 48 from the first: (36,-96). The
// names become test names, so they must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Figures, StageCases,
    ::testing::Values(
        // Figures standing on a side.
        StageCase{"EquilateralTriangleOutward",
                  {{{0, 0}, {300, 0}, {300, -100}, {0, -100}}},
                  "Form1(0,0,0,0,100,0,0,100,100,100);",
                  {{{0, 0}, {100, 0}, {150, 100 * kSqrt3Half}, {200, 0}, {300, 0}, {300, -100}, {0, -100}}}},
        StageCase{"TriangleEndingOnTheNextCorner",
                  {{{0, 0}, {200, 0}, {200, -100}, {0, -100}}},
                  "Form1(0,0,0,0,100,0,0,100,100,100);",
                  {{{0, 0}, {100, 0}, {150, 100 * kSqrt3Half}, {200, 0}, {200, -100}, {0, -100}}}},
        StageCase{"RectangleInwardTakesARightCorner",
                  {kBelow},
                  "Form1(1,1,0,0,0,0,0,40,20);",
                  {{{0, -20}, {40, -20}, {40, 0}, {100, 0}, {100, -200}, {0, -200}}}},
        // Corner figures.
        StageCase{
            "CutCorner", {kBelow}, "Form1(5,0,0,1,10,10);", {{{0, 0}, {90, 0}, {100, -10}, {100, -200}, {0, -200}}}},
        StageCase{"RoundedCornerOfTwoPointsIsAChamfer",
                  {kBelow},
                  "Form1(17,0,0,1,10,20,2);",
                  {{{0, 0}, {90, 0}, {100, -20}, {100, -200}, {0, -200}}}},
        StageCase{"RoundedCornerOfOnePointChangesNothing", {kBelow}, "Form1(17,0,0,1,10,20,1);", {kBelow}},
        // Points and cuts on a side.
        StageCase{"SidePointAtOneCentimetreIsNotAdded", {kBelow}, "Form1(50,0,0,0,1);", {kBelow}},
        StageCase{
            "SidePoint", {kBelow}, "Form1(50,0,0,0,1.5);", {{{0, 0}, {1.5, 0}, {100, 0}, {100, -200}, {0, -200}}}},
        StageCase{"JoiningCutTakesInTheCutOut",
                  {kBelow, {{40, -50}, {60, -50}, {60, -70}, {40, -70}}},
                  "Form1(51,0,0,0,0,4,20,10);",
                  {{{0, 0},
                    {19.99, 0},
                    {49.99, -50},
                    {40, -50},
                    {40, -70},
                    {60, -70},
                    {60, -50},
                    {50, -50},
                    {20, 0},
                    {100, 0},
                    {100, -200},
                    {0, -200}}}},
        StageCase{"JoiningCutIntoItsOwnContourChangesNothing", {kBelow}, "Form1(51,0,0,0,0,2,20,10);", {kBelow}},
        // Cut-outs placed from the side V -> W.
        StageCase{"TriangleCutoutByOffsets",
                  {kBelow},
                  "Form1(0,2,0,0,10,5,5,30,30,30);",
                  {kBelow, {{10, -5}, {40, -5}, {25, -5 - 15 * std::sqrt(3.0)}}},
                  kOrthogonal},
        StageCase{"TriangleCutoutByDistances",
                  {kBelow},
                  "Form1(0,2,0,0,60,80,48,64,80,48);",
                  {kBelow, {{36, -48}, {100, -48}, {36, -96}}}},
        StageCase{"RectangleCutoutByDistancesDespiteTheBit",
                  {kBelow},
                  "Form1(1,2,0,0,60,80,48,64,20,0);",
                  {kBelow, {{36, -48}, {100, -48}, {100, -68}, {36, -68}}},
                  kOrthogonal},
        StageCase{"RectangleCutoutByOffsets",
                  {kBelow},
                  "Form1(1,2,0,0,10,5,5,40,20,1);",
                  {kBelow, {{10, -5}, {50, -5}, {50, -25}, {10, -25}}}},
        StageCase{"ParallelogramCutout",
                  {kBelow},
                  "Form1(2,2,0,0,10,10,20,30,60,30);",
                  {kBelow, {{10, -10}, {50, -10}, {60, -30}, {20, -30}}}},
        StageCase{"CircleAboutItsCentre",
                  {kBelow},
                  "Form1(6,2,0,0,50,30,0,10,2,4);",
                  {kBelow, {{50, -20}, {60, -30}, {50, -40}, {40, -30}}}},
        StageCase{"CircleFromItsEdge",
                  {kBelow},
                  "Form1(6,2,0,0,50,30,0,10,1,4);",
                  {kBelow, {{50, -30}, {60, -40}, {50, -50}, {40, -40}}}},
        StageCase{"EllipseAboutItsCentre",
                  {kBelow},
                  "Form1(8,2,0,0,50,30,0,20,10,4,2);",
                  {kBelow, {{50, -50}, {40, -30}, {50, -10}, {60, -30}}}},
        StageCase{"EllipseFromItsEdge",
                  {kBelow},
                  "Form1(8,2,0,0,50,30,0,20,10,4,1);",
                  {kBelow, {{50, -70}, {40, -50}, {50, -30}, {60, -50}}}},
        StageCase{"EllipseTurnedAQuarter",
                  {kBelow},
                  "Form1(8,2,0,0,50,30,90,20,10,4,2);",
                  {kBelow, {{70, -30}, {50, -40}, {30, -30}, {50, -20}}}},
        StageCase{"EllipseByDistances",
                  {kBelow},
                  "Form1(8,2,0,0,60,80,0,20,10,4,0);",
                  {kBelow, {{36, -88}, {26, -68}, {36, -48}, {46, -68}}}},
        StageCase{"MeasuredTriangleByOffsets",
                  {kBelow},
                  "Form1(7,2,3,0,10,5,5,0,1,30,1,2,40,0,2,50);",
                  {kBelow, {{10, -5}, {40, -5}, {40, -45}}},
                  kOrthogonal},
        StageCase{"MeasuredTriangleWithTheMarker",
                  {kBelow},
                  "Form1(7,2,3,0,10,5,5,0,1,30,1,2,40,0,2,50,555,555,1);",
                  {kBelow, {{10, -5}, {40, -5}, {40, -45}}}},
        StageCase{"MeasuredTriangleByDistances",
                  {kBelow},
                  "Form1(7,2,3,0,60,80,60,0,1,30,1,2,40,0,2,50);",
                  {kBelow, {{36, -48}, {65.9667, -49.4139}, {64.0815, -89.3694}}}},
        StageCase{"MeasuredTriangleThatDoesNotClose",
                  {kBelow},
                  "Form1(7,2,3,0,10,5,5,0,1,10,1,2,10,0,2,50);",
                  {kBelow},
                  kOrthogonal},
        StageCase{
            "Rhombus", {kBelow}, "Form1(9,2,0,0,10,5,5,50,60);", {kBelow, {{10, -5}, {60, -5}, {46, -53}, {-4, -53}}}},
        StageCase{"PointPolygon",
                  {kBelow},
                  "Form1(15,2,0,0,3,10,20,10,60,40,40);",
                  {kBelow, {{20, -10}, {60, -10}, {40, -40}}}},
        // Wall shifts of the room outline.
        StageCase{
            "WallShiftOneWall", {kClockwiseSquare}, "Form1(56,0,3,1,2,10);", {{{0, 0}, {0, 90}, {100, 90}, {100, 0}}}},
        StageCase{
            "WallShiftTwoWalls", {kClockwiseSquare}, "Form1(56,0,3,1,3,10);", {{{0, 0}, {0, 90}, {90, 90}, {90, 0}}}},
        StageCase{"WallShiftAcrossPointZero",
                  {kClockwiseSquare},
                  "Form1(56,0,3,3,1,10);",
                  {{{10, 10}, {10, 100}, {100, 100}, {100, 10}}}},
        StageCase{"WallShiftAllWalls",
                  {kClockwiseSquare},
                  "Form1(56,0,3,0,0,10);",
                  {{{10, 10}, {10, 90}, {90, 90}, {90, 10}}}},
        StageCase{"WallShiftMovesAnInnerPointOfVerticalWallsAcross",
                  {{{0, 0}, {0, 150}, {0, 300}, {400, 300}, {400, 0}}},
                  "Form1(56,0,3,0,2,10);",
                  {{{10, 0}, {10, 150}, {10, 300}, {400, 300}, {400, 0}}}},
        StageCase{"WallShiftOverAWallOfNoLength",
                  {{{0, 0}, {0, 150}, {0, 150}, {0, 300}, {400, 300}, {400, 0}}},
                  "Form1(56,0,3,0,3,10);",
                  {{{10, 0}, {10, 150}, {10, 300}, {400, 300}, {400, 0}}}},
        StageCase{"WallShiftByNoDistance", {kClockwiseSquare}, "Form1(56,0,3,1,2,0);", {kClockwiseSquare}},
        StageCase{"WallShiftByANegativeDistance", {kClockwiseSquare}, "Form1(56,0,3,1,2,-10);", {kClockwiseSquare}},
        // A first corner whose walls run straight on slides by the distance
        // towards the corner before it.
        StageCase{"WallShiftFromACornerOnAStraightWall",
                  {{{0, 0}, {0, 150}, {0, 300}, {400, 300}, {400, 0}}},
                  "Form1(56,0,3,1,3,10);",
                  {{{0, 0}, {0, 140}, {10, 290}, {400, 290}, {400, 0}}}},
        // A corner doubled at the start of the chain slides as one corner.
        StageCase{"WallShiftFromADoubledCorner",
                  {{{0, 0}, {0, 0}, {0, 300}, {400, 300}, {400, 0}}},
                  "Form1(56,0,3,1,3,10);",
                  {{{10, 0}, {10, 290}, {400, 290}, {400, 0}}}},
        // Between two places of one corner there is no wall to move (the
        // doubled corner goes as in every build).
        StageCase{"WallShiftOverOnlyAWallOfNoLength",
                  {{{0, 0}, {0, 150}, {0, 150}, {0, 300}, {400, 300}, {400, 0}}},
                  "Form1(56,0,3,1,2,10);",
                  {{{0, 0}, {0, 150}, {0, 300}, {400, 300}, {400, 0}}}},
        StageCase{"WallShiftBetweenTwoContoursChangesNothing",
                  {kClockwiseSquare, {{20, 20}, {20, 40}, {40, 40}}},
                  "Form1(56,0,3,1,5,10);",
                  {kClockwiseSquare, {{20, 20}, {20, 40}, {40, 40}}}},
        StageCase{"WallShiftOnACutOutChangesNothing",
                  {kClockwiseSquare, {{20, 20}, {20, 40}, {40, 40}}},
                  "Form1(56,0,3,4,5,10);",
                  {kClockwiseSquare, {{20, 20}, {20, 40}, {40, 40}}}},
        // Level transitions.
        StageCase{"TransitionByOrthogonals",
                  {kSquare},
                  "Form1(11,0,2,1,2,10,10);",
                  {{{0, 0}, {100, 0}, {90, 0}, {90, 100}, {100, 100}, {0, 100}}}},
        StageCase{"TransitionEquidistant",
                  {kSquare},
                  "Form1(11,0,0,0,2,10,10);",
                  {{{0, 0}, {0, 10}, {90, 10}, {90, 100}, {100, 100}, {0, 100}}}},
        StageCase{"ContourTransition", {kSquare}, "Form1(19,0,3,0,10);", {{{10, 10}, {90, 10}, {90, 90}, {10, 90}}}},
        StageCase{"ContourTransitionOutward",
                  {kSquare},
                  "Form1(19,0,3,0,-10);",
                  {{{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}}},
        StageCase{"ContourTransitionOfACutOutActsTheOtherWay",
                  {kClockwiseSquare, kSquare},
                  "Form1(19,0,3,5,10);",
                  {kClockwiseSquare, {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}}},
        // The closing of every record.
        StageCase{"RemovedCornerOfATriangleDropsIt",
                  {kBelow, {{10, -10}, {50, -10}, {30, -40}}},
                  "Form1(10,1,0,5);",
                  {kBelow}},
        StageCase{"RotationAboutTheOrigin",
                  {{{0, 0}, {100, 0}, {100, -100}}},
                  "Form1(14,3,0,0,0,90);",
                  {{{0, 0}, {0, 100}, {100, 100}}}},
        StageCase{"ShortSideDropsItsFirstPoint",
                  {{{0, 0}, {0.5, 0}, {100, 0}, {100, -100}}},
                  "Form1(20,0,0,0);",
                  {{{0.5, 0}, {100, 0}, {100, -100}}}},
        StageCase{"SideOfRoundedOneCentimetreIsShort",
                  {{{0, 0}, {1.00004, 0}, {100, 0}, {100, -100}}},
                  "Form1(20,0,0,0);",
                  {{{1.00004, 0}, {100, 0}, {100, -100}}}}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

// Same contour as in SideOfRoundedOneCentimetreIsShort, where the point (0,0) is dropped. With the
// old rounding the side of 1.00004 counts as longer than one centimetre and stays. The stage is
// called directly because RunStage has no parameter for this option.
TEST(FigureStage, OldRoundingKeepsASideJustOverOneCentimetre) {
  static CVLSConstruct engine;
  RecordParser parser;
  DrawingState s;
  SetContours(s, {{{0, 0}, {1.00004, 0}, {100, 0}, {100, -100}}});
  FigureStageOptions options;
  options.oldRounding = true;
  FigureStage(engine, parser, nullptr).Apply(Records(QStringLiteral("Last=4;Form1(20,0,0,0);")), s, options);
  // Four points means that none was dropped. The default rounding leaves three.
  EXPECT_EQ(s.ContourX[0].size(), 4u);
}

// Curve length is the sum of the chords between the circle's points, not 2πr. Four points on
// radius 10 form a square with side 10·√2, so the sum is about 56.57, where the true circumference
// would be 62.83.
TEST(FigureStage, CircleAddsItsPerimeterPlainAndShrunk) {
  const StageRun run = RunStage({kBelow}, "Form1(6,2,0,0,50,30,0,10,2,4);", 0, 0.9);
  EXPECT_NEAR(run.state.CurveLength, 4 * 10 * std::sqrt(2.0), 1e-9);
  // The factor acts on x alone. Each chord spans 10 in x and 10 in y, so it becomes 9 by 10, about
  // 13.45 long, and the four add up to about 53.81.
  EXPECT_NEAR(run.state.CurveLengthShrunk, 4 * std::hypot(9.0, 10.0), 1e-9);
  // Its four points carry no point numbers.
  EXPECT_EQ(run.state.CurvePointCount, 4);
}

// Checks which points are left without numbers. The end points of a rounding or a segment count as
// ordinary points, and those between them go into CurvePointCount.
TEST(FigureStage, CurvedCornersAndSegmentsCountTheirInnerPoints) {
  // A rounding of five points on a right corner, radius 10: a quarter circle.
  const StageRun rounded = RunStage({kBelow}, "Form1(17,0,0,1,10,10,5);");
  // Five points less the two ends leave three.
  EXPECT_EQ(rounded.state.CurvePointCount, 3);
  // Five points make four chords of 22.5 degrees each. One chord is 2·10·sin(π/16), so the four
  // give 80·sin(π/16), about 15.61, slightly under the true arc of 15.71.
  EXPECT_NEAR(rounded.state.CurveLength, 8 * 10 * std::sin(M_PI / 16), 1e-9);
  // A segment of eleven points over the whole side: its ends fall on V and W
  // and are cleaned away with them, and its nine inner points have no numbers.
  const StageRun segment = RunStage({kBelow}, "Form1(4,0,0,0,20,100,0,11);");
  // The four corners of kBelow and the nine inner points of the segment.
  EXPECT_EQ(segment.state.ContourX[0].size(), 13u);
  EXPECT_EQ(segment.state.CurvePointCount, 9);
  // The straight side is 100 long, so a curve over the whole of it must be longer.
  EXPECT_GT(segment.state.CurveLength, 100);
}

// LineX and LineY receive the walls the transition starts from, SecondLineX and SecondLineY the
// new line beside them, and TransitionWallLength measures the walls. The three runs cover one
// wall, a run that passes from the last corner to the first, and a closed contour.
TEST(FigureStage, LevelTransitionRecordsItsWallsAndLine) {
  const StageRun run = RunStage({kSquare}, "Form1(11,0,2,1,2,10,10);");
  EXPECT_TRUE(SameContours(run.state.LineX, run.state.LineY, {{{100, 0}, {100, 100}}}, 1e-9));
  // The square is listed counter-clockwise, so its inside lies to the left of the wall going up at
  // x = 100. The offset of 10 thus gives x = 90.
  EXPECT_TRUE(SameContours(run.state.SecondLineX, run.state.SecondLineY, {{{90, 0}, {90, 100}}}, 1e-9));
  EXPECT_DOUBLE_EQ(run.state.TransitionWallLength, 100);
  // Across point 0: the line's points in run order, wherever they stand in the contour.
  const StageRun wrapped = RunStage({kSquare}, "Form1(11,0,2,3,1,10,10,10);");
  // The run goes from corner 3 over 0 to 1, two walls of 100 each. Sorting the points by their
  // place in the contour would put (0,100) last and break the line.
  EXPECT_TRUE(SameContours(wrapped.state.LineX, wrapped.state.LineY, {{{0, 100}, {0, 0}, {100, 0}}}, 1e-9));
  // Stops the test before row 0 is read if no second line was recorded.
  ASSERT_EQ(wrapped.state.SecondLineX.size(), 1u);
  EXPECT_EQ(wrapped.state.SecondLineX[0].size(), 3u);
  EXPECT_DOUBLE_EQ(wrapped.state.TransitionWallLength, 200);
  // Around the whole contour: the walls and the line close on themselves.
  const StageRun around = RunStage({kSquare}, "Form1(19,0,3,0,10);");
  EXPECT_TRUE(
      SameContours(around.state.LineX, around.state.LineY, {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}}, 1e-9));
  // The first point is repeated at the end, so four corners give five points. A painter that draws
  // an open line through them still closes the figure.
  EXPECT_TRUE(SameContours(around.state.SecondLineX, around.state.SecondLineY,
                           {{{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}}}, 1e-9));
  EXPECT_DOUBLE_EQ(around.state.TransitionWallLength, 400);
}

// The second number of the record, 1 here and 0 in TransitionEquidistant, is what asks for the
// kept length.
TEST(FigureStage, KeptLengthPullsBothEndsOfTheLineIn) {
  // Offsets 10 equidistant from A round to C of the square: the line is 180
  // long against 200 of wall, so both ends come 10 cm back along it.
  const StageRun run = RunStage({kSquare}, "Form1(11,1,0,0,2,10,10);");
  // Without this the next line could read a row that does not exist. The check for three points
  // below does the same for front() and back().
  ASSERT_EQ(run.state.SecondLineX.size(), 1u);
  const Contour line = ContourOf(run.state.SecondLineX, run.state.SecondLineY, 0);
  ASSERT_EQ(line.size(), 3u);
  // Before the adjustment the line runs (0,10), (90,10), (90,100), which is 90 + 90. Against the
  // walls it is 20 short, and half of that is taken at each end: the start moves along x to
  // (10,10), the end down to (90,90).
  EXPECT_NEAR(line.front().first, 10, 1e-9);
  EXPECT_NEAR(line.front().second, 10, 1e-9);
  EXPECT_NEAR(line.back().first, 90, 1e-9);
  EXPECT_NEAR(line.back().second, 90, 1e-9);
}

// The guide line shows where the walls stood before the shift. For a chain it also joins them to
// the moved outline at both ends.
TEST(FigureStage, WallShiftRecordsTheOldWalls) {
  const StageRun chain = RunStage({kClockwiseSquare}, "Form1(56,0,3,1,3,10);");
  // The chain from corner 1 to 3 leaves the outline at (0,90) and meets it again at (90,0).
  // Between these two new points stand the three old corners. When all walls move there are no
  // such ends, so the second run lists just the old corners, closed by repeating the first.
  EXPECT_TRUE(SameContours(chain.state.GuideLineX, chain.state.GuideLineY,
                           {{{0, 90}, {0, 100}, {100, 100}, {100, 0}, {90, 0}}}, 1e-9));
  const StageRun all = RunStage({kClockwiseSquare}, "Form1(56,0,3,0,0,10);");
  EXPECT_TRUE(SameContours(all.state.GuideLineX, all.state.GuideLineY,
                           {{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}}, 1e-9));
  // The old course of a straight run keeps its inner point.
  const StageRun straight = RunStage({{{0, 0}, {0, 150}, {0, 300}, {400, 300}, {400, 0}}}, "Form1(56,0,3,0,2,10);");
  EXPECT_TRUE(SameContours(straight.state.GuideLineX, straight.state.GuideLineY,
                           {{{10, 0}, {0, 0}, {0, 150}, {0, 300}, {10, 300}}}, 1e-9));
}

// The records are numbered 7 and 3 although each is the only figure in its run, so these numbers
// can come only from the record's name and not from its position in the list.
TEST(FigureStage, SplineKeepsItsBasePointsAndPointPolygonItsShape) {
  const StageRun spline = RunStage({kBelow}, "Form7(52,0,0,0,3,5,50,10);");
  // Only the given base point is kept here, 50 along the side and 10 below it. The five points
  // computed for the curve go into the contour.
  EXPECT_TRUE(SameContours(spline.state.CurveBaseX, spline.state.CurveBaseY, {{{50, -10}}}, 1e-9));
  EXPECT_EQ(spline.state.CurveElementNumbers, std::vector<int>{7});
  EXPECT_EQ(spline.state.ContourX[0].size(), 9u);  // five curve points between V and W

  const StageRun polygon = RunStage({kBelow}, "Form3(15,2,0,1,3,10,20,10,60,40,40);");
  ASSERT_EQ(polygon.state.ElementContours.size(), 1);
  // The list holds elements of a more general type, and the cast gives null if this one is not a
  // CContour, hence the check before it is used. The pointer refers to an object held by the state
  // of this run, so polygon has to outlive it.
  const auto* shape = dynamic_cast<const CContour*>(polygon.state.ElementContours.at(0));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->ElementNumber, 3);
  EXPECT_EQ(shape->Code, 15);
  // The fourth number of the record, the corner from which the side starts.
  EXPECT_EQ(shape->ElementCorner, 1);
  ASSERT_EQ(shape->Points.size(), 3);
  EXPECT_EQ(shape->Points[0].name, QStringLiteral(" "));
}

// Corner 1 of the clockwise square is (0,100) and the inside lies at x > 0, so the sign of x alone
// tells on which side the slit point falls.
TEST(FigureStage, CornerSlitPointsOutOfTheOutlineOrIntoIt) {
  // On the outline "R" (placement 0) puts the slit point outside the ceiling,
  // "L" inside; on a cut-out contour the other way round.
  const StageRun r = RunStage({kClockwiseSquare}, "Form1(57,0,0,1,10,5);");
  const StageRun l = RunStage({kClockwiseSquare}, "Form1(57,1,0,1,10,5);");
  // The slit brings the four corners to six points. This also makes index 2, read next, a valid
  // one.
  ASSERT_EQ(r.state.ContourX[0].size(), 6u);
  EXPECT_LT(r.state.ContourX[0][2], 0);  // beyond the corner (0,100), outside
  EXPECT_GT(l.state.ContourX[0][2], 0);  // inside
}

// The polygon is given as triples of two vertices and their distance: sides 30, 40, 30, 40 and
// both diagonals 50. As 30² + 40² = 50², the lengths agree with each other and the reported error
// must be close to zero.
TEST(FigureStage, MeasuredPolygonFillsTheFigurePolygon) {
  const StageRun run =
      RunStage({kBelow}, "Form1(7,2,4,0,10,5,5,0,1,30,1,2,40,2,3,30,3,0,40,0,2,50,1,3,50);", kOrthogonal);
  EXPECT_TRUE(run.state.FigurePolyBuilt);
  // The check is absent until a polygon has been measured, so its presence is asserted before its
  // members are read.
  ASSERT_TRUE(run.state.FigurePolyCheck);
  EXPECT_TRUE(run.state.FigurePolyCheck->built);
  EXPECT_LT(run.state.FigurePolyCheck->errorPercent, 0.005);
  // The cut-out comes after the outline, as contour 1, and has one point for each of the four
  // vertices.
  ASSERT_EQ(run.state.ContourX.size(), 2u);
  EXPECT_EQ(run.state.ContourX[1].size(), 4u);
  // Vertex 0 at the origin and vertex 1 straight above it.
  EXPECT_NEAR(run.state.FigurePolyX[1], 0, 1e-6);
  // The figure polygon has its own axes, separate from the drawing where the same cut-out starts
  // at (10,-5). The height of vertex 1 is the measured length 30 from vertex 0.
  EXPECT_NEAR(run.state.FigurePolyY[1], 30, 1e-6);
}

// A refused record is reported and passed over while the others still take effect: of the three
// records here, the circle is applied and the two short ones each give a message.
TEST(FigureStage, ShortRecordIsRefusedWithoutTakingTheValuesBeforeIt) {
  // The circle before it leaves six values in the shared reader; the cut
  // corner with one value must not take the second.
  const StageRun run = RunStage({kBelow}, "Form1(6,2,0,0,50,30,0,10,2,4);Form2(5,0,0,0,10);Form3(5,0,0;");
  // Asserted rather than expected, because the next line reads the first message.
  ASSERT_EQ(run.messages.size(), 2);
  EXPECT_TRUE(run.messages[0].contains(QStringLiteral("Form2(5,0,0,0,10);")));
  // The circle's second value is 30. If the short record took it over, corner 0 would be cut by 10
  // and 30 and the outline would have five points, so an unchanged kBelow shows that it did not.
  EXPECT_TRUE(SameContours(run.state.ContourX, run.state.ContourY,
                           {kBelow, {{50, -20}, {60, -30}, {50, -40}, {40, -30}}}, 1e-9));
}

}  // namespace
