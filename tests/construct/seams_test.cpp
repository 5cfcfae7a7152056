// Seam cutting: the seam record, the strip frame, the strip pitch, the first
// seam and the seam lines Clipper's panels give.

#include "buildhelpers.h"

#include "geometry/lineshape.h"

#include <algorithm>
#include <numbers>
#include <tuple>

namespace {

using namespace construct_test;

/// A seam line as an undirected segment. Clipper gives its panels and vertices
/// in no fixed order, so the lines are compared as a sorted list with a
/// tolerance of 0.05 cm (the strip frame snaps coordinates to 0.01 cm).
struct Segment {
  double x1, y1, x2, y2;
};

Segment Normalized(double x1, double y1, double x2, double y2) {
  if (std::make_pair(std::round(x2 * 10), std::round(y2 * 10)) <
      std::make_pair(std::round(x1 * 10), std::round(y1 * 10))) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  return {x1, y1, x2, y2};
}

std::vector<Segment> Sorted(std::vector<Segment> v) {
  std::sort(v.begin(), v.end(), [](const Segment& a, const Segment& b) {
    auto key = [](const Segment& s) {
      return std::make_tuple(std::round(s.x1 * 10), std::round(s.y1 * 10), std::round(s.x2 * 10),
                             std::round(s.y2 * 10));
    };
    return key(a) < key(b);
  });
  return v;
}

std::vector<Segment> SeamSet(const CVLSConstruct& e) {
  std::vector<Segment> out;
  for (const auto& line : e.SeamShapes) {
    EXPECT_EQ(line->Points.size(), 2);
    out.push_back(Normalized(line->Points[0].x, line->Points[0].y, line->Points[1].x, line->Points[1].y));
  }
  return Sorted(out);
}

std::vector<Segment> Lines(const std::vector<std::array<double, 4>>& lines) {
  std::vector<Segment> out;
  for (const auto& l : lines) out.push_back(Normalized(l[0], l[1], l[2], l[3]));
  return Sorted(out);
}

testing::AssertionResult SameLines(const std::vector<Segment>& got, const std::vector<Segment>& want) {
  auto text = [](const std::vector<Segment>& v) {
    std::string s;
    for (const Segment& l : v)
      s += "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) + "," +
           std::to_string(l.y2) + ") ";
    return s;
  };
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i)
    same = std::fabs(got[i].x1 - want[i].x1) < 0.05 && std::fabs(got[i].y1 - want[i].y1) < 0.05 &&
           std::fabs(got[i].x2 - want[i].x2) < 0.05 && std::fabs(got[i].y2 - want[i].y2) < 0.05;
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got  " << text(got) << "\nwant " << text(want);
}

struct Settings {
  double roll = 100.0;
  double shrink = 0.0;
  double shift = 0.0;
};

CVLSConstruct& Build(CVLSConstruct& e, const QString& text, const char* coords, Settings s = {}) {
  e.RollWidth = s.roll;
  e.ShrinkX = s.shrink;
  e.ShrinkY = s.shrink;
  e.SeamShift = s.shift;
  const int n = static_cast<int>(QString(coords).count(u';') / 2);
  EXPECT_TRUE(e.BuildDrawing(QString("Last=%1;").arg(n) + text, "", coords, 0, true));
  return e;
}

const char* kWide = "0;0;0;300;500;300;500;0;";  // 500 wide, 300 high, first side along +y

TEST(Seams, WorkedExampleGivesOneSeamAtTheCentre) {
  // Roll 320, shrink 0.05: pitch 336.842...; the centre anchor 250 steps down
  // to -86.84 and back up to 250.
  CVLSConstruct e;
  Build(e, "Shov(0,1,0,1,0,0);", kWide, {320, 0.05, 0});
  EXPECT_TRUE(SameLines(SeamSet(e), Lines({{250, 0, 250, 300}})));
  EXPECT_EQ(e.SeamDirection, 0);
  EXPECT_EQ(e.SeamReference, 1);
  EXPECT_EQ(e.SeamPairNumber, 0);
  EXPECT_EQ(e.SeamSide, 0);
  EXPECT_EQ(e.SeamOffset, 0.0);
}

struct SeamCase {
  const char* name;
  const char* record;
  const char* coords;
  Settings settings;
  std::vector<std::array<double, 4>> lines;  // in the outline's own frame
};

class SeamCases : public testing::TestWithParam<SeamCase> {};

TEST_P(SeamCases, CutTheExpectedSeamLines) {
  const SeamCase& c = GetParam();
  CVLSConstruct e;
  Build(e, QString::fromUtf8(c.record), c.coords, c.settings);
  EXPECT_TRUE(SameLines(SeamSet(e), Lines(c.lines)));
}

const char* kU = "0;0;0;300;100;300;100;100;200;100;200;300;300;300;300;0;";  // open at the top

INSTANTIATE_TEST_SUITE_P(
    Layouts, SeamCases,
    testing::Values(
        // The grid anchored at the outline's low edge skips the seam on the edge.
        SeamCase{"ReferencePointOnTheLowEdge",
                 "Shov(0,0,0,1,0,0);",
                 kWide,
                 {200, 0, 0},
                 {{200, 0, 200, 300}, {400, 0, 400, 300}}},
        SeamCase{
            "OffsetSubtracted", "Shov(0,0,0,1,0,50);", kWide, {200, 0, 0}, {{150, 0, 150, 300}, {350, 0, 350, 300}}},
        SeamCase{"OffsetAdded",
                 "Shov(0,0,0,1,1,50);",
                 kWide,
                 {200, 0, 0},
                 {{50, 0, 50, 300}, {250, 0, 250, 300}, {450, 0, 450, 300}}},
        SeamCase{
            "WholeStripCentred", "Shov(0,2,0,1,0,0);", kWide, {200, 0, 0}, {{150, 0, 150, 300}, {350, 0, 350, 300}}},
        // Perpendicular to the first side: seams run across it, horizontal here.
        SeamCase{"PerpendicularFromTheLowEdge", "Shov(1,3,0,1,0,0);", kWide, {200, 0, 0}, {{0, 200, 500, 200}}},
        SeamCase{"PerpendicularFromTheHighEdge", "Shov(1,4,0,1,0,0);", kWide, {200, 0, 0}, {{0, 100, 500, 100}}},
        SeamCase{"PerpendicularOnThePairMidpoint", "Shov(1,1,0,1,0,0);", kWide, {200, 0, 0}, {{0, 150, 500, 150}}},
        // Pair 4 is the diagonal from point 0 to point 2: seams along it.
        SeamCase{
            "ParallelToADiagonal", "Shov(0,5,4,1,0,0);", "0;0;0;300;300;300;300;0;", {300, 0, 0}, {{0, 0, 300, 300}}},
        // The pair of the first and the last point takes the closing side's direction.
        SeamCase{"FirstAndLastPointPair", "Shov(0,1,5,1,0,0);", kWide, {200, 0, 0}, {{0, 150, 500, 150}}},
        SeamCase{"ClosingPair", "Shov(0,1,3,1,0,0);", kWide, {200, 0, 0}, {{0, 150, 500, 150}}},
        // Shrink outside [0, 1) counts as none; a shift wider than the roll as 0.
        SeamCase{
            "ShrinkOfOneIgnored", "Shov(0,0,0,1,0,0);", kWide, {200, 1.0, 0}, {{200, 0, 200, 300}, {400, 0, 400, 300}}},
        SeamCase{"NegativeShrinkIgnored",
                 "Shov(0,0,0,1,0,0);",
                 kWide,
                 {200, -0.5, 0},
                 {{200, 0, 200, 300}, {400, 0, 400, 300}}},
        SeamCase{"ShrinkWidensThePitch", "Shov(0,0,0,1,0,0);", kWide, {200, 0.2, 0}, {{250, 0, 250, 300}}},
        // The allowance overlaps the strips: the first strip covers the roll
        // less one allowance, every later one the roll less two.
        SeamCase{"ShiftNarrowsThePitch",
                 "Shov(0,0,0,1,0,0);",
                 kWide,
                 {200, 0, -50},
                 {{150, 0, 150, 300}, {250, 0, 250, 300}, {350, 0, 350, 300}, {450, 0, 450, 300}}},
        // An allowance of half the roll or more would leave a strip nothing:
        // such a step takes the pitch of one roll.
        SeamCase{"ShiftOfHalfTheRollStepsOneRollLater",
                 "Shov(0,0,0,1,0,0);",
                 kWide,
                 {200, 0, 100},
                 {{100, 0, 100, 300}, {300, 0, 300, 300}}},
        SeamCase{"ShiftEqualToTheRollStepsOneRoll",
                 "Shov(0,0,0,1,0,0);",
                 kWide,
                 {200, 0, 200},
                 {{200, 0, 200, 300}, {400, 0, 400, 300}}},
        SeamCase{"NarrowerThanOneStrip", "Shov(0,0,0,1,0,0);", kWide, {600, 0, 0}, {}},
        SeamCase{"ThirtyStripsAreNotCut", "Shov(0,0,0,1,0,0);", "0;0;0;100;3000;100;3000;0;", {100, 0, 0}, {}},
        SeamCase{"TwentyNineStripsAreCut",
                 "Shov(0,0,0,1,0,0);",
                 "0;0;0;100;2900;100;2900;0;",
                 {100, 0, 0},
                 {{100, 0, 100, 100},   {200, 0, 200, 100},   {300, 0, 300, 100},   {400, 0, 400, 100},
                  {500, 0, 500, 100},   {600, 0, 600, 100},   {700, 0, 700, 100},   {800, 0, 800, 100},
                  {900, 0, 900, 100},   {1000, 0, 1000, 100}, {1100, 0, 1100, 100}, {1200, 0, 1200, 100},
                  {1300, 0, 1300, 100}, {1400, 0, 1400, 100}, {1500, 0, 1500, 100}, {1600, 0, 1600, 100},
                  {1700, 0, 1700, 100}, {1800, 0, 1800, 100}, {1900, 0, 1900, 100}, {2000, 0, 2000, 100},
                  {2100, 0, 2100, 100}, {2200, 0, 2200, 100}, {2300, 0, 2300, 100}, {2400, 0, 2400, 100},
                  {2500, 0, 2500, 100}, {2600, 0, 2600, 100}, {2700, 0, 2700, 100}, {2800, 0, 2800, 100}}},
        // A seam across both arms of a U: one panel, two seam segments.
        SeamCase{
            "NonConvexOutline", "Shov(1,3,0,1,0,0);", kU, {200, 0, 0}, {{0, 200, 100, 200}, {200, 200, 300, 200}}}),
    [](const testing::TestParamInfo<SeamCase>& info) { return std::string(info.param.name); });

TEST(Seams, OnlyTheFirstSeamRecordCuts) {
  CVLSConstruct e;
  Build(e, "Shov(0,0,0,1,0,0);Shov(1,3,0,1,0,0);", kWide, {200, 0, 0});
  EXPECT_TRUE(SameLines(SeamSet(e), Lines({{200, 0, 200, 300}, {400, 0, 400, 300}})));
  CVLSConstruct none;
  Build(none, "", kWide, {200, 0, 0});
  EXPECT_TRUE(none.SeamShapes.empty());
}

TEST(Seams, ShiftWiderThanTheRollIsResetInTheEngine) {
  CVLSConstruct e;
  Build(e, "Shov(0,0,0,1,0,0);", kWide, {200, 0, 250});
  EXPECT_EQ(e.SeamShift, 0.0);
  EXPECT_TRUE(SameLines(SeamSet(e), Lines({{200, 0, 200, 300}, {400, 0, 400, 300}})));
}

TEST(Seams, UnmatchedPairIsAnchoredAtPointZero) {
  // No pair carries the number: angle 0, and the reference point is point 0
  // of the outline, whatever an earlier run left.
  for (const char* record : {"Shov(0,0,-1,1,0,0);", "Shov(0,0,99,1,0,0);"}) {
    CVLSConstruct e;
    Build(e, "Shov(0,0,2,1,0,0);", kWide, {200, 0, 0});
    EXPECT_EQ(e.SeamRefPoint, 2);
    Build(e, record, kWide, {200, 0, 0});
    EXPECT_EQ(e.SeamRefContour, 0) << record;
    EXPECT_EQ(e.SeamRefPoint, 0) << record;
    EXPECT_TRUE(SameLines(SeamSet(e), Lines({{200, 0, 200, 300}, {400, 0, 400, 300}}))) << record;
  }
}

TEST(Seams, ShortRecordKeepsTheEarlierSettings) {
  CVLSConstruct e;
  Build(e, "Shov(1,4,1,1,1,12.5);", kWide, {200, 0, 0});
  Build(e, "Shov(0,2", kWide, {200, 0, 0});  // not a record: no seam step at all
  EXPECT_EQ(e.SeamReference, 4);
  Build(e, "Shov(0,2;", kWide, {200, 0, 0});
  EXPECT_EQ(e.SeamDirection, 0);
  EXPECT_EQ(e.SeamReference, 4);
  EXPECT_EQ(e.SeamPairNumber, 1);
  EXPECT_EQ(e.SeamSide, 1);
  EXPECT_EQ(e.SeamOffset, 12.5);
}

TEST(Seams, LinesAreRelativeToTheOutlinesFirstSide) {
  // The same room given turned by a quarter: the build turns it back, so the
  // seam lines come out the same.
  CVLSConstruct a, b;
  Build(a, "Shov(0,0,0,1,0,0);", kWide, {200, 0, 0});
  Build(b, "Shov(0,0,0,1,0,0);", "0;0;300;0;300;-500;0;-500;", {200, 0, 0});
  EXPECT_TRUE(SameLines(SeamSet(a), SeamSet(b)));
  // A view that draws the outline from (10, 20) with its first side along +x
  // places the lines with Rotate: parallel to that side, 200 and 400 cm to its right.
  for (const auto& line : a.SeamShapes) line->Rotate(10, 20, std::numbers::pi / 2);
  EXPECT_TRUE(SameLines(SeamSet(a), Lines({{10, -180, 310, -180}, {10, -380, 310, -380}})));
}

TEST(Seams, ExtremeSettingsNeverStall) {
  struct Extreme {
    const char* record;
    Settings settings;
  };
  const Extreme cases[] = {
      {"Shov(0,0,0,1,0,1e300);", {200, 0, 0}},
      {"Shov(0,0,0,1,1,1e300);", {200, 0, 0}},
      {"Shov(0,0,0,1,0,0);", {1e-300, 0, 0}},
      {"Shov(0,0,0,1,0,1e15);", {1e-6, 0, 0}},
      {"Shov(0,0,0,1,0,0);", {std::numeric_limits<double>::infinity(), 0, 0}},
      {"Shov(0,0,0,1,0,0);", {std::nan(""), std::nan(""), std::nan("")}},
      {"Shov(0,0,0,1,0,0);", {200, 0.999999999999, 0}},
  };
  for (const Extreme& c : cases) {
    CVLSConstruct e;
    Build(e, c.record, kWide, c.settings);
    EXPECT_LE(e.SeamShapes.size(), 60u) << c.record;
  }
  CVLSConstruct far;
  Build(far, "Shov(0,0,0,1,0,0);", "0;0;0;300;1e9;300;1e9;0;", {1e9, 0, 0});
  EXPECT_TRUE(far.SeamShapes.empty());
}

}  // namespace
