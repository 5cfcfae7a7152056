// Geometry of the element figures, called directly with explicit frames.

#include "construct/figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace vls::construct;
constexpr double kPi = std::numbers::pi;

testing::AssertionResult Near(const std::vector<Point>& got, const std::vector<Point>& want, double tol = 1e-4) {
  auto text = [](const std::vector<Point>& v) {
    std::string s;
    for (const Point& p : v) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
  };
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i)
    same = std::fabs(got[i].x - want[i].x) <= tol && std::fabs(got[i].y - want[i].y) <= tol;
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got  " << text(got) << "\nwant " << text(want);
}

std::vector<Point> All(const Insertion& ins) {
  std::vector<Point> v{ins.corner};
  v.insert(v.end(), ins.points.begin(), ins.points.end());
  return v;
}

// A side along +x from the origin: n = (0, -1).
const SideFrame kAlongX = MakeSideFrame({0, 0}, {100, 0}, {0, -100});
// The corner of the examples: previous point (-100, 0), corner (0, 0), next (0, 100).
const SideFrame kCorner = MakeSideFrame({0, 0}, {0, 100}, {-100, 0});

TEST(SideFrame, DegenerateSidePointsUp) {
  const SideFrame f = MakeSideFrame({5, 5}, {5, 5}, {0, 0});
  EXPECT_DOUBLE_EQ(f.o, kPi / 2);
  EXPECT_NEAR(f.u.x, 0, 1e-15);
  EXPECT_NEAR(f.u.y, 1, 1e-15);
  EXPECT_NEAR(f.n.x, 1, 1e-15);
  EXPECT_NEAR(f.n.y, 0, 1e-15);
  EXPECT_EQ(f.g, 0.0);
  EXPECT_TRUE(Near({kAlongX.At(30, 40)}, {{30, -40}}));
}

TEST(Triangle, ThreeFourFiveOnTheSide) {
  const SideFrame f = MakeSideFrame({0, 0}, {400, 0}, {0, -1});
  const TriangleValues v{0, 0, 0, 300, 400, 500};
  EXPECT_TRUE(Near(All(TriangleOnSide(f, v, true)), {{0, 0}, {300, -400}, {300, 0}}));
  EXPECT_TRUE(Near(All(TriangleOnSide(f, v, false)), {{0, 0}, {300, 400}, {300, 0}}));
  // Sides that close no triangle stand the apex square on the base start.
  EXPECT_TRUE(Near(All(TriangleOnSide(f, {0, 0, 0, 100, 500, 100}, true)), {{0, 0}, {0, -100}, {100, 0}}));
}

TEST(Triangle, BaseEndingAtTheSideEndIsClosedByIt) {
  const SideFrame f = MakeSideFrame({0, 0}, {299.995, 0}, {0, -1});
  EXPECT_EQ(TriangleOnSide(f, {100, 0, 0, 200, 200, 200}, false).points.size(), 2u);
  EXPECT_EQ(TriangleOnSide(f, {100, 0, 0, 150, 200, 200}, false).points.size(), 3u);
}

TEST(Triangle, CutoutFallbacks) {
  // From the ends with l1 = 0: P0 is S itself.
  EXPECT_TRUE(Near({TriangleCutout(kAlongX, {0, 50, 50, 40, 30, 50}, false)[0]}, {{0, 0}}));
  // a = 0: a right apex angle, no tilt, P1 straight across from P0.
  EXPECT_TRUE(Near(TriangleCutout(kAlongX, {10, 20, 50, 0, 30, 40}, true), {{10, -20}, {10, -50}, {10, -60}}));
}

TEST(Rectangle, InwardFromTheCornerDependsOnTheCornerAngle) {
  // A right angle at S of a clockwise contour: the rectangle takes the corner.
  const SideFrame right = MakeSideFrame({0, 0}, {100, 0}, {0, -100});
  EXPECT_TRUE(Near(All(RectangleOnSide(right, {0, 0, 0, 50, 20}, true)), {{0, -20}, {50, -20}, {50, 0}}));
  // 60 degrees: S stays and three points follow it.
  const SideFrame acute = MakeSideFrame({0, 0}, {100, 0}, {50, -86.6025404});
  EXPECT_TRUE(Near(All(RectangleOnSide(acute, {0, 0, 0, 50, 20}, true)), {{0, 0}, {0, -20}, {50, -20}, {50, 0}}));
}

TEST(Quads, ExamplesOnASideAlongX) {
  EXPECT_TRUE(
      Near(ParallelogramCutout(kAlongX, {10, 20, 10, 60, 50, 60, 0}), {{10, -20}, {50, -20}, {50, -60}, {10, -60}}));
  EXPECT_TRUE(
      Near(TrapeziumCutout(kAlongX, {20, 20, 10, 60, 70, 60, 30}), {{20, -20}, {50, -20}, {70, -60}, {10, -60}}));
  EXPECT_TRUE(Near(All(ParallelogramOnSide(kAlongX, {30, 40, 10, 0, 100, 0, 0}, false)),
                   {{0, 0}, {10, 0}, {30, 40}, {130, 40}, {110, 0}}));
  EXPECT_TRUE(Near(All(TrapeziumOnSide(kAlongX, {30, 40, 10, 0, 150, 0, 100}, true)),
                   {{0, 0}, {10, 0}, {30, -40}, {130, -40}, {150, 0}}));
  // A trapezium whose P3 and P2 coincide runs P0P1 along the side.
  EXPECT_TRUE(
      Near(TrapeziumCutout(kAlongX, {20, 20, 10, 60, 10, 60, 30}), {{20, -20}, {50, -20}, {10, -60}, {10, -60}}));
}

TEST(RoundCutouts, AnchorsAndOutlines) {
  // l1 = 3, l2 = 4 on a side of 5: the apex of the 3-4-5 triangle, K = acos(0.6).
  const SideFrame five = MakeSideFrame({0, 0}, {5, 0}, {0, -1});
  EXPECT_TRUE(Near({CutoutAnchor(five, 3, 4, false)}, {{1.8, -2.4}}));
  // Distances that form no triangle: straight across at l1.
  EXPECT_TRUE(Near({CutoutAnchor(five, 3, 40, false)}, {{0, -3}}));
  const Point a{100, -50};
  EXPECT_TRUE(Near(CircleOutline(kAlongX, a, 20, 4, Anchor::Edge), {{100, -50}, {120, -70}, {100, -90}, {80, -70}}));
  EXPECT_TRUE(Near(CircleOutline(kAlongX, a, 20, 4, Anchor::Centre), {{100, -30}, {120, -50}, {100, -70}, {80, -50}}));
  EXPECT_TRUE(
      Near(EllipseOutline(kAlongX, a, 20, 40, 0, 4, Anchor::Edge), {{100, -90}, {60, -70}, {100, -50}, {140, -70}}));
  EXPECT_TRUE(
      Near(EllipseOutline(kAlongX, a, 20, 40, 0, 4, Anchor::Centre), {{100, -70}, {60, -50}, {100, -30}, {140, -50}}));
  EXPECT_TRUE(
      Near(EllipseOutline(kAlongX, a, 20, 40, 90, 4, Anchor::Edge), {{140, -50}, {120, -90}, {100, -50}, {120, -10}}));
  // No second semi-axis: the circle of radius r1 starting at the anchor.
  EXPECT_TRUE(
      Near(EllipseOutline(kAlongX, a, 20, 0, 0, 4, Anchor::Edge), CircleOutline(kAlongX, a, 20, 4, Anchor::Edge)));
  // Refusals: no radius, or more points than any figure may have.
  EXPECT_TRUE(CircleOutline(kAlongX, a, 0, 10, Anchor::Edge).empty());
  EXPECT_TRUE(CircleOutline(kAlongX, a, -5, 10, Anchor::Edge).empty());
  EXPECT_TRUE(CircleOutline(kAlongX, a, 5, kMaxFigurePoints + 1, Anchor::Edge).empty());
  EXPECT_TRUE(EllipseOutline(kAlongX, a, -1, 5, 0, 10, Anchor::Edge).empty());
}

TEST(Rhombus, SquareTiltedAndFlat) {
  EXPECT_TRUE(Near(RhombusCutout(kAlongX, 10, 20, 20, 100, 100 * std::sqrt(2.0)),
                   {{10, -20}, {110, -20}, {110, -120}, {10, -120}}));
  // l3 > l2 tilts P0P1 away from the side by asin((l3 - l2) / a).
  const auto tilted = RhombusCutout(kAlongX, 10, 20, 70, 100, 100 * std::sqrt(2.0));
  EXPECT_NEAR(std::atan2(tilted[1].y - tilted[0].y, tilted[1].x - tilted[0].x), -std::asin(0.5), 1e-12);
  // A diagonal longer than twice the side: P3 on the line P0P1 behind P0.
  EXPECT_TRUE(Near({RhombusCutout(kAlongX, 10, 20, 20, 100, 300)[3]}, {{-90, -20}}));
}

TEST(PointList, PairsAreAcrossThenAlong) {
  EXPECT_TRUE(Near(PointListCutout(kAlongX, {{10, 10}, {10, 90}, {60, 50}}), {{10, -10}, {90, -10}, {50, -60}}));
}

TEST(Polygon, LayoutIsTakenRelativeToItsVertexZero) {
  // Vertex 1 straight above vertex 0, which is not at the origin.
  const auto placed = PlacePolygon(kAlongX, {5, 5, 15}, {5, 15, 5}, 10, 20, 20, true);
  EXPECT_TRUE(Near(placed, {{10, -20}, {20, -20}, {10, -30}}));
  EXPECT_TRUE(PlacePolygon(kAlongX, {5, 5, 15}, {5, 5, 5}, 10, 20, 20, true).empty());
  // Orthogonal offsets from a side of no length run along +x.
  const SideFrame point = MakeSideFrame({0, 0}, {0, 0}, {-1, 0});
  EXPECT_TRUE(Near(PlacePolygon(point, {0, 0, 10}, {0, 10, 0}, 10, 20, 20, true), {{10, -20}, {20, -20}, {10, -30}}));
}

TEST(ArcSegment, HeightOverTheChord) {
  EXPECT_TRUE(Near(All(ArcSegment(kAlongX, 10, 100, 0, 3, 0, false)), {{0, 0}, {0, 0}, {50, 10}, {100, 0}}));
  EXPECT_TRUE(Near(All(ArcSegment(kAlongX, 10, 100, 0, 3, 0, true)), {{0, 0}, {0, 0}, {50, -10}, {100, 0}}));
  // A chord of 0 takes the whole side; counts below 3 mean 10.
  EXPECT_EQ(ArcSegment(kAlongX, 10, 0, 0, 2, 0, false).points.back().x, 100);
  EXPECT_EQ(ArcSegment(kAlongX, 10, 100, 0, 0, 0, false).points.size(), 10u);
  EXPECT_TRUE(ArcSegment(kAlongX, 10, 100, 0, kMaxFigurePoints + 1, 0, false).points.empty());
  // Higher than half the chord: more than half a circle, its middle h away.
  const auto major = ArcSegment(kAlongX, 80, 100, 0, 3, 0, false).points;
  EXPECT_NEAR(major[1].y, 80, 1e-9);
  EXPECT_LT(major[0].x, major[2].x);
}

TEST(ArcSegment, ArcLengthFromTheSearchGrid) {
  // The 327th grid angle is the first whose arc over the chord of 100 is
  // longer than 120: R = 58.4176, and the arc's ends miss the chord's ends.
  const auto arc = ArcSegment(kAlongX, 0, 100, 0, 3, 120, false).points;
  ASSERT_EQ(arc.size(), 3u);
  EXPECT_NEAR(arc[0].x, 0.0064, 1e-4);
  EXPECT_NEAR(arc[2].x, 99.9936, 1e-4);
  EXPECT_NEAR(arc[1].y, 28.1974, 1e-4);
  // An arc length not above the chord is fitted to 1.5 times the chord.
  EXPECT_TRUE(
      Near(ArcSegment(kAlongX, 0, 100, 0, 3, 80, false).points, ArcSegment(kAlongX, 0, 100, 0, 3, 150, false).points));
}

TEST(ExtraPoint, OnlyBeyondOneCentimetre) {
  EXPECT_TRUE(ExtraPoint(kAlongX, 1.0).points.empty());
  EXPECT_TRUE(Near(ExtraPoint(kAlongX, 1.5).points, {{1.5, 0}}));
  EXPECT_TRUE(Near(ExtraPoint(kAlongX, 250).points, {{250, 0}}));
}

TEST(SideCurve, SplineAndCatmullRom) {
  // A base point on the side itself puts every point on the side.
  const auto straight = SideCurve(kAlongX, {{0, 0}, {40, 0}, {100, 0}}, 5, false);
  ASSERT_TRUE(straight);
  ASSERT_EQ(straight->points.size(), 5u);
  for (const Point& p : straight->points) EXPECT_NEAR(p.y, 0, 1e-9);
  // A positive across value bends the curve to the right of the side (y < 0 here).
  const auto bent = SideCurve(kAlongX, {{0, 0}, {50, 20}, {100, 0}}, 5, false);
  ASSERT_TRUE(bent);
  EXPECT_LT(bent->points[2].y, -15);
  const auto smooth = SideCurve(kAlongX, {{0, 0}, {50, 20}, {100, 0}}, 7, true);
  ASSERT_TRUE(smooth);
  EXPECT_GE(smooth->points.size(), 7u);
  EXPECT_LE(smooth->points.size(), 8u);
  for (size_t i = 1; i < smooth->points.size(); ++i) EXPECT_GT(smooth->points[i].x, smooth->points[i - 1].x);
  // Base points whose parameter does not increase cannot be drawn.
  EXPECT_FALSE(SideCurve(kAlongX, {{0, 0}, {0, 0}, {100, 0}}, 5, false));
  EXPECT_FALSE(SideCurve(MakeSideFrame({0, 0}, {0, 0}, {-1, 0}), {{0, 0}, {0, 0}, {0, 0}}, 5, false));
  EXPECT_FALSE(SideCurve(kAlongX, {{0, 0}, {50, 20}, {100, 0}}, kMaxFigurePoints + 1, false));
}

TEST(Corners, ExamplesAtARightCorner) {
  EXPECT_TRUE(Near(All(CutCorner(kCorner, 10, 20)), {{-20, 0}, {0, 10}}));
  EXPECT_TRUE(Near(All(CutCorner(kCorner, 0, 20)), {{0, 0}}));
  EXPECT_TRUE(Near(All(RoundedCorner(kCorner, 10, 10, 3, false)), {{-10, 0}, {-2.9289, 2.9289}, {0, 10}}));
  EXPECT_TRUE(Near(All(RoundedCorner(kCorner, 10, 10, 3, true)), {{-10, 0}, {-7.0711, 7.0711}, {0, 10}}));
  // Two points: the cut corner with the lengths swapped.
  EXPECT_TRUE(Near(All(RoundedCorner(kCorner, 20, 10, 2, false)), All(CutCorner(kCorner, 10, 20))));
  EXPECT_TRUE(Near(All(RoundedCorner(kCorner, 10, 10, 1, false)), {{0, 0}}));
  EXPECT_TRUE(Near(All(CornerSlit(kCorner, 10, 5, -1)), {{-10, 0}, {5, -5}, {0, 10}}));
  EXPECT_TRUE(Near(All(CornerSlit(kCorner, 10, 5, 1)), {{-10, 0}, {-5, 5}, {0, 10}}));
  EXPECT_TRUE(Near(All(CornerSlit(kCorner, 0, 5, 1)), {{0, 0}}));
  // Sides folding back onto each other: the slit point lies L2 from the corner.
  const SideFrame flat = MakeSideFrame({0, 0}, {100, 0}, {100, 1});
  const auto slit = CornerSlit(flat, 10, 5, 1).points[0];
  EXPECT_NEAR(std::hypot(slit.x, slit.y), 5, 1e-9);
}

TEST(OffsetLines, Intersections) {
  EXPECT_TRUE(Near({*SlopeIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, 0.001)}, {{5, 5}}));
  EXPECT_TRUE(Near({*SlopeIntersection({3, 0}, {3, 10}, {0, 5}, {10, 5}, 0.001)}, {{3, 5}}));
  EXPECT_FALSE(SlopeIntersection({0, 0}, {10, 10}, {0, 5}, {10, 15}, 0.001));
  EXPECT_FALSE(SlopeIntersection({0, 0}, {0, 10}, {5, 0}, {5, 10}, 0.001));
  EXPECT_TRUE(Near({*DeterminantIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0})}, {{5, 5}}));
  EXPECT_FALSE(DeterminantIntersection({0, 0}, {10, 0}, {0, 5}, {10, 5}));
}

const std::vector<Point> kRoom{{0, 0}, {0, 300}, {400, 300}, {400, 0}};

TEST(Transition, OffsetPointsOfTheThreeModes) {
  const std::vector<double> ten{0, 10, 10, 10};
  double incoming = kPi / 2;
  auto at = [&](int w, RunPosition pos, TransitionMode mode, int c) {
    return TransitionPoint(kRoom, w, pos, mode, ten, c, incoming);
  };
  EXPECT_TRUE(Near({at(0, RunPosition::Start, TransitionMode::Orthogonals, 1),
                    at(1, RunPosition::Middle, TransitionMode::Orthogonals, 2),
                    at(2, RunPosition::End, TransitionMode::Orthogonals, 3)},
                   {{-10, 0}, {0, 310}, {400, 310}}));
  EXPECT_TRUE(Near({at(1, RunPosition::Middle, TransitionMode::Equidistant, 2)}, {{-10, 310}}));
  EXPECT_TRUE(Near({at(1, RunPosition::Middle, TransitionMode::Bisectors, 2)}, {{-7.0710678, 307.0710678}}));
  // A left turn by bisectors.
  EXPECT_TRUE(Near({TransitionPoint({{0, 0}, {400, 0}, {400, 300}}, 1, RunPosition::Middle, TransitionMode::Bisectors,
                                    ten, 2, incoming)},
                   {{392.9289322, -7.0710678}}));
  // All offsets 0: the vertex itself in every mode.
  const std::vector<double> zero{0, 0, 0};
  for (TransitionMode mode : {TransitionMode::Equidistant, TransitionMode::Bisectors, TransitionMode::Orthogonals})
    EXPECT_TRUE(Near({TransitionPoint(kRoom, 1, RunPosition::Middle, mode, zero, 2, incoming)}, {{0, 300}}));
  // Collinear sloped sides: the vertex moved across by its own offset.
  EXPECT_TRUE(Near({TransitionPoint({{0, 0}, {100, 100}, {200, 200}, {300, 0}}, 1, RunPosition::Middle,
                                    TransitionMode::Equidistant, ten, 2, incoming)},
                   {{100 - 7.0710678, 100 + 7.0710678}}));
  // Between two vertical sides: the start of the incoming offset line.
  EXPECT_TRUE(Near({TransitionPoint({{0, 0}, {0, 100}, {0, 300}, {400, 0}}, 1, RunPosition::Middle,
                                    TransitionMode::Equidistant, ten, 2, incoming)},
                   {{-10, 0}}));
}

TEST(Transition, BisectorsAndTheSteepRule) {
  const std::vector<double> ten{0, 10, 10, 10};
  struct Case {
    const char* what;
    std::vector<Point> p;
    int w;
    TransitionMode mode;
    Point expected;
  };
  const Case cases[] = {
      // Square corner 0 walked either way round: a1 = 0, a2 = pi/2, h = pi/4.
      {"square, counter-clockwise",
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
       0,
       TransitionMode::Bisectors,
       {-7.0710678, 7.0710678}},
      {"square, clockwise",
       {{0, 0}, {0, 100}, {100, 100}, {100, 0}},
       0,
       TransitionMode::Bisectors,
       {-7.0710678, -7.0710678}},
      // A straight vertex: h = pi/2 puts the point on the wall line, dk behind the vertex.
      {"straight vertex", {{0, 0}, {100, 0}, {200, 0}, {200, 100}}, 1, TransitionMode::Bisectors, {90, 0}},
      // A side whose ends differ by 0.0005 cm in x is not steep: the crossing of the two offset lines.
      {"nearly vertical side",
       {{0, 0}, {0.0005, 100}, {100, 100}, {100, 0}},
       1,
       TransitionMode::Equidistant,
       {-9.99945, 110}},
  };
  for (const Case& c : cases) {
    double back = kPi / 2;
    const Point at = TransitionPoint(c.p, c.w, RunPosition::Middle, c.mode, ten, 2, back);
    EXPECT_NEAR(at.x, c.expected.x, 1e-4) << c.what;
    EXPECT_NEAR(at.y, c.expected.y, 1e-4) << c.what;
  }
  // A run that passes point 0 counts steep lines by the same rule: the middle
  // vertex 0 between a nearly vertical side and the floor is their crossing.
  const std::vector<Point> p{{0, 0}, {100, 0}, {100, 100}, {0.0005, 100}};
  const std::vector<Point> out = LevelTransition(p, 3, 1, TransitionMode::Equidistant, ten, false);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NEAR(out[0].x, 10.00005, 1e-5) << "0.0005 in x is no steep line";
  EXPECT_NEAR(out[0].y, 10.0, 1e-6);
}

TEST(Transition, LevelTransitionRuns) {
  const std::vector<double> ten{2, 10, 10, 10};
  EXPECT_TRUE(Near(LevelTransition(kRoom, 0, 2, TransitionMode::Orthogonals, ten, false),
                   {{0, 0}, {-10, 0}, {0, 310}, {400, 310}, {400, 300}, {400, 0}}));
  EXPECT_TRUE(Near(LevelTransition(kRoom, 0, 2, TransitionMode::Orthogonals, ten, true),
                   {{0, 0}, {-9.8361941, 5.0779828}, {0, 310}, {394.9193758, 310}, {400, 300}, {400, 0}}));
  // No offset value: the run stays as it is.
  EXPECT_TRUE(Near(LevelTransition(kRoom, 0, 2, TransitionMode::Orthogonals, {2}, false), kRoom));
}

TEST(Transition, OrderOfTheRowForEveryRun) {
  // Offsets 0 make every transition point its vertex, so the row shows which
  // entries are walls and which are transition points by position alone.
  std::vector<Point> hex;
  for (int i = 0; i < 6; ++i) hex.push_back({static_cast<double>(i), static_cast<double>(10 * i)});
  auto T = [&](int i) { return hex[i]; };
  auto P = [&](int i) { return hex[i]; };
  const std::vector<double> zero{0, 0};
  // First corner after the second: T(0), T(1), P1, P2, P3, T(3), T(4), T(5).
  EXPECT_TRUE(Near(LevelTransition(hex, 3, 1, TransitionMode::Orthogonals, zero, false),
                   {T(0), T(1), P(1), P(2), P(3), T(3), T(4), T(5)}));
  // Ending at point 0: P0 .. P4, T(4), T(5), T(0).
  EXPECT_TRUE(Near(LevelTransition(hex, 4, 0, TransitionMode::Orthogonals, zero, false),
                   {P(0), P(1), P(2), P(3), P(4), T(4), T(5), T(0)}));
  // Closed runs keep the corner between the end and start points, except by bisectors.
  EXPECT_EQ(LevelTransition(hex, 2, 2, TransitionMode::Equidistant, zero, false).size(), 8u);
  EXPECT_EQ(LevelTransition(hex, 2, 2, TransitionMode::Bisectors, zero, false).size(), 7u);
  EXPECT_EQ(LevelTransition(hex, 0, 0, TransitionMode::Bisectors, zero, false).size(), 7u);
}

TEST(Transition, OffsetContourAroundARectangle) {
  EXPECT_TRUE(Near(OffsetContour(kRoom, 10), {{-10, -10}, {-10, 310}, {410, 310}, {410, -10}}));
  EXPECT_TRUE(Near(OffsetContour(kRoom, -10), {{10, 10}, {10, 290}, {390, 290}, {390, 10}}));
  EXPECT_TRUE(Near(OffsetContour(kRoom, 0), kRoom));
  // A point in the middle of a straight wall moves by d across it.
  EXPECT_TRUE(Near({OffsetContour({{0, 0}, {0, 150}, {0, 300}, {400, 300}, {400, 0}}, 10)[1]}, {{-10, 150}}));
  // A side of no length reuses the angle of the side before it: both of its
  // points move across the wall before it, and the corner is cut.
  EXPECT_TRUE(Near(OffsetContour({{0, 0}, {0, 300}, {0, 300}, {400, 300}, {400, 0}}, 10),
                   {{-10, -10}, {-10, 300}, {-10, 300}, {410, 310}, {410, -10}}));
}

}  // namespace
