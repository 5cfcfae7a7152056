// The outline tools without their windows: generated outlines, renumbering,
// the step-by-step planner and replay, and the recorded write of a generated
// outline on a real SQLite file and a real PostgreSQL database.

#include "editor/drawingedits.h"
#include "editor/measurements.h"
#include "editor/outlinegenerators.h"
#include "editor/outlinetransforms.h"
#include "editor/stepconstruction.h"
#include "platform/canvas.h"
#include "platform/schema/schemabuilder.h"
#include "tests/editor/editortables.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vls::editor;

namespace {

// Splits outline text at its semicolons and puts the semicolon back on each piece, so a record can
// be compared whole. Empty pieces are skipped, and in text that opens with "Last=n;" that record
// has index 0 and the first measurement index 1.
QStringList Records(const QString& text) {
  QStringList r = text.split(u';', Qt::SkipEmptyParts);
  for (QString& s : r) s += u';';
  return r;
}

}  // namespace

// ---------------------------------------------------------------- rectangle, cut-off

TEST(RectangleOutline, SidesInShortFormAndDiagonalWithFourDecimals) {
  // The diagonal is hypot(400, 300) = 500. It is printed with four decimals, while the sides keep
  // their shortest form, so 350.5 stays "350.5". The comparison is on exact text, so a change of
  // number format fails here too.
  const auto g = RectangleOutline(400, 300);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->bform, "Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500.0000;");
  EXPECT_EQ(g->steps, 31);
  EXPECT_EQ(g->nulled, NullDkoord | NullQang | NullFpoint);
  EXPECT_FALSE(g->prim);
  EXPECT_EQ(Records(RectangleOutline(350.5, 200)->bform)[1], "0_1=350.5;");
}

// Infinity and NaN have cases of their own: infinity is above zero, and every ordered comparison
// with NaN is false, so a plain test for "not above zero" would let both through.
TEST(RectangleOutline, RefusesSidesNotAboveZeroOrNotFinite) {
  for (const auto& [a, b] :
       std::vector<std::pair<double, double>>{{0, 300}, {400, 0}, {-1, 300}, {400, -5}, {INFINITY, 300}, {NAN, 300}})
    EXPECT_FALSE(RectangleOutline(a, b)) << a << " " << b;
}

// The expected widths follow width / (1 - share): 320 / 0.8 = 400, and a share of 0 leaves 320. A
// width of 0, a share of 1.0 (which would divide by zero) and a missing texture each fall back to
// 100.
TEST(CutOffOutline, OtherSideFollowsTheTexture) {
  struct Case {
    std::optional<TextureWidth> texture;
    double width;
  } cases[] = {
      {TextureWidth{320, 0.2}, 400}, {TextureWidth{0, 0.2}, 100}, {TextureWidth{320, 1.0}, 100},
      {TextureWidth{320, 0}, 320},   {std::nullopt, 100},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CutOffWidth(c.texture), c.width);

  // Here the single diagonal runs from 1 to 3, not from 0 to 2 as in the plain rectangle:
  // hypot(500, 400) = 640.3124.
  const auto g = CutOffOutline(500, CutOffWidth(TextureWidth{320, 0.2}));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->bform, "Last=4;0_1=500;1_2=400;2_3=500;0_3=400;1_3=640.3124;");
  // Unlike the rectangle, the cut-off also clears the dang, dcut and dscut columns, and it leaves
  // fpoint alone.
  EXPECT_EQ(g->nulled, NullDkoord | NullQang | NullDang | NullDcut | NullDscut);
  EXPECT_FALSE(CutOffOutline(0, 400));
}

// ---------------------------------------------------------------- cone development

TEST(ConeOutline, FullConeFromItsApex) {
  // The slant is hypot(100, 100) = 141.4214, the radius of the developed sector. Its angle is
  // 2π·100 / 141.4214 = 4.4429 rad. Vertex 0 is the apex and 1 to 31 lie on the arc, so there are
  // 30 chords of 2·141.4214·sin(4.4429 / 60) = 20.9248. The old 0_1=5 and 2:1.5 must not survive.
  const GeneratorResult r = ConeOutline(0, 100, 100, "Last=4;0_1=5;2:1.5;", "note");
  ASSERT_TRUE(r.outline);
  const QString& text = r.outline->bform;
  EXPECT_TRUE(text.startsWith("Last=32;0_1=141.4214;1_2=20.9248;")) << text.toStdString();
  const QStringList records = Records(text);
  // One "Last" record and 32 sides take indexes 0 to 32, the closing side 0_31 being the last of
  // them. The other 58 records start at index 33.
  EXPECT_EQ(records.size(), 91);
  EXPECT_EQ(records[32], "0_31=141.4214;");
  EXPECT_EQ(records[33], "8_0=141.4214;");
  EXPECT_EQ(r.outline->vertexCount, 32);
  // 4127 is 4096 + 31: the five low bits that a rectangle also gets, plus the 4096 bit.
  EXPECT_EQ(r.outline->steps, 4127);
  EXPECT_EQ(r.outline->prim, "note R1=0, R2=100");
}

// The slant is hypot(100 - 50, 100) = 111.8034, and the sector's outer radius is twice that,
// 223.607. Vertices 0 to 14 form the outer arc and 15 to 29 the inner one, 14 chords each. The
// inner chord is half the outer, as 50 is half of 100, and 0_29 joins the two arcs along the
// slant.
TEST(ConeOutline, TruncatedConeIsARingSectorWhicheverRadiusComesFirst) {
  const GeneratorResult r = ConeOutline(50, 100, 100, QString(), "note");
  ASSERT_TRUE(r.outline);
  const QStringList records = Records(r.outline->bform);
  EXPECT_EQ(records[0], "Last=30;");
  EXPECT_TRUE(records.contains("0_1=44.8046;"));
  EXPECT_TRUE(records.contains("15_16=22.4023;"));
  EXPECT_TRUE(records.contains("0_29=111.8034;"));
  // Swapping the radii must change neither the outline nor the note, which names the smaller
  // radius first.
  const GeneratorResult swapped = ConeOutline(100, 50, 100, QString(), "note");
  EXPECT_EQ(swapped.outline->bform, r.outline->bform);
  EXPECT_EQ(swapped.outline->prim, "note R1=50, R2=100");
  // A top of at most 1 cm of slant is developed as a full cone.
  EXPECT_TRUE(ConeOutline(0.5, 100, 100, QString(), "note").outline->bform.startsWith("Last=32;0_1="));
}

// Equal radii have no apex to develop from, so the wall is unrolled into a rectangle: the height
// 200 by the circumference 2π·100 = 628.3185, with the diagonal hypot(200, 628.3185) = 659.3817.
// The circumference is written at full precision. An unset prim means the stored note is not
// replaced, and the old Form1 record is not carried over on this path.
TEST(ConeOutline, CylinderIsARectangleAndKeepsTheNote) {
  const GeneratorResult r = ConeOutline(100, 100, 200, "Last=4;Form1(16,2,0,0,1);", "note");
  ASSERT_TRUE(r.outline);
  EXPECT_EQ(r.outline->bform, "Last=4;0_1=200;1_2=628.318530717959;2_3=200;0_3=628.318530717959;1_3=659.3817;");
  EXPECT_EQ(r.outline->steps, 31);
  EXPECT_FALSE(r.outline->prim);
}

TEST(ConeOutline, KeepsElementAndSeamRecordsInTheirOrder) {
  const GeneratorResult r =
      ConeOutline(0, 100, 100, "Last=5;Form1(16,2,0,0,1);0_1=300;3:1.5;Shov=1,2;Form2(7,1,0,0,2);", "note");
  ASSERT_TRUE(r.outline);
  const QStringList records = Records(r.outline->bform);
  // The same cone gives 91 records as before, so the three kept ones start at index 91. The old
  // side 0_1 and the angle 3:1.5 are dropped, because they describe vertices that no longer exist.
  ASSERT_EQ(records.size(), 94);
  EXPECT_EQ(records.mid(91), (QStringList{"Form1(16,2,0,0,1);", "Shov=1,2;", "Form2(7,1,0,0,2);"}));
  EXPECT_FALSE(r.outline->bform.contains("3:1.5;"));
}

// Three kinds of input must end in BadData: no height or no radius, a negative radius, and values
// whose vertex count or arithmetic runs out of range. The 1e300 pair has equal radii, so the limit
// has to hold for the cylinder path as well.
TEST(ConeOutline, RefusesWhatGivesNoDevelopmentOrTooManyVertices) {
  struct Case {
    double r1, r2, h;
  } cases[] = {{0, 100, 0},
               {0, 0, 100},
               {-10, 100, 100},
               {100, -10, 100},
               // A typo in a radius: hundreds of thousands of arc points.
               {0, 1e6, 100},
               {5e5, 1e6, 100},
               {1e300, 1e300, 100},
               {0, 1e308, 1e308}};
  for (const Case& c : cases) {
    const GeneratorResult r = ConeOutline(c.r1, c.r2, c.h, QString(), "note");
    EXPECT_FALSE(r.outline) << c.r1 << " " << c.r2 << " " << c.h;
    EXPECT_EQ(r.error, GeneratorError::BadData);
  }
  // The largest development the construction takes is still made.
  const double atLimit = (CVLSConstruct::MaxVertexCount - 1) / (2 * std::numbers::pi * 0.05);
  // atLimit solves 2π·r·0.05 + 1 = MaxVertexCount for r. For r = 100 the product is 31.4, which
  // matches the 31 arc points of the full cone above.
  EXPECT_TRUE(ConeOutline(0, atLimit, 100, QString(), "note").outline);
}

// ---------------------------------------------------------------- circle and ellipse

TEST(EllipseOutline, WholeCircleIsARegularPolygonMeasuredFromVertexZero) {
  // Four points on a circle of radius 100 make a square with sides 100·√2 = 141.4214 and the
  // diagonal 200. After the sides come the lengths from vertex 0 to vertices 2 up to the last, so
  // the closing side 0_3 ends the list. That fan cuts the polygon into triangles, which fixes its
  // shape.
  const GeneratorResult r = EllipseOutline({100, 0, 4, false}, "Last=6;", 64 | 1, "circle", "ellipse");
  ASSERT_TRUE(r.outline);
  EXPECT_EQ(r.outline->bform, "Last=4;0_1=141.4214;1_2=141.4214;2_3=141.4214;0_2=200.0000;0_3=141.4214;");
  EXPECT_EQ(r.outline->prim, "circle R=100");
  // A circle builds on the steps passed in: bit 1 is kept, 64 is cleared, and 4 and 4096 are
  // added.
  EXPECT_EQ(r.outline->steps, 1 | 4 | 4096);
  EXPECT_EQ(r.outline->nulled, NullFpoint | NullDang | NullDcut | NullDscut | NullQang | NullDkoord);
  // Equal radii make a circle too.
  EXPECT_EQ(EllipseOutline({100, 100, 4, false}, QString(), 0, "circle", "ellipse").outline->prim, "circle R=100");
}

TEST(EllipseOutline, HalfCircleHasItsDiameterAsFirstSide) {
  // The diameter joins vertices 0 and 1, and the other two split the half circle into three arcs
  // of 60 degrees. Each chord is 2·100·sin(30°) = 100. Index 4 holds the diagonal 0_2, so the
  // closing side is at 5.
  const GeneratorResult r = EllipseOutline({100, 0, 4, true}, QString(), 0, "circle", "ellipse");
  ASSERT_TRUE(r.outline);
  const QStringList records = Records(r.outline->bform);
  EXPECT_EQ(records[1], "0_1=200.0000;");
  EXPECT_EQ(records[2], "1_2=100.0000;");
  EXPECT_EQ(records[3], "2_3=100.0000;");
  EXPECT_EQ(records[5], "0_3=100.0000;");
}

TEST(EllipseOutline, EllipseAlwaysStoresTheGeneratedStepsAndBothRadii) {
  // In contrast to the circle, the incoming 64 | 32 | 1 has no influence: the result is 4127
  // whatever was set.
  const GeneratorResult r = EllipseOutline({200, 100, 8, false}, QString(), 64 | 32 | 1, "circle", "ellipse");
  ASSERT_TRUE(r.outline);
  EXPECT_EQ(r.outline->steps, 4127);
  EXPECT_EQ(r.outline->prim, "ellipse R1=200, R2=100");
  // Reading the text back checks the records as the editor will see them. Vertices 0 and 4 of 8
  // are opposite, 2·200 = 400 apart; the tolerance allows for lengths rounded to four decimals.
  const MeasureState m = ReadMeasurements(r.outline->bform);
  EXPECT_EQ(m.VertexCount, 8);
  EXPECT_NEAR(m.Distance(0, 4), 400, 1e-4);  // across the long axis
}

// A typed count is used only from 4 to 199, both included. Otherwise the number in the old "Last"
// record stands, and with empty old text the count is 4.
TEST(EllipseOutline, CountOutsideFourTo199KeepsTheDrawingsCount) {
  struct Case {
    int typed;
    const char* old;
    int count;
  } cases[] = {{3, "Last=6;0_1=5;", 6}, {250, "Last=6;", 6}, {0, "", 4}, {199, "Last=6;", 199}, {4, "", 4}};
  for (const Case& c : cases) {
    const GeneratorResult r = EllipseOutline({100, 0, c.typed, false}, c.old, 0, "c", "e");
    ASSERT_TRUE(r.outline) << c.typed;
    EXPECT_EQ(r.outline->vertexCount, c.count) << c.typed;
  }
}

TEST(EllipseOutline, KeepsElementsDropsOldMeasurementsAndRefusesBadInput) {
  const GeneratorResult r =
      EllipseOutline({100, 0, 4, false}, "Last=4;0_1=3;Form1(16,2,0,0,1);2:1.57;Shov=1;", 0, "c", "e");
  ASSERT_TRUE(r.outline);
  EXPECT_TRUE(r.outline->bform.endsWith("0_3=141.4214;Form1(16,2,0,0,1);Shov=1;"));
  EXPECT_FALSE(r.outline->bform.contains("2:1.57"));

  // The first radius is the required one: a valid second radius does not make up for it, while a
  // second radius of 0 simply means a circle.
  EXPECT_EQ(EllipseOutline({0, 100, 4, false}, QString(), 0, "c", "e").error, GeneratorError::NoRadius);
  EXPECT_EQ(EllipseOutline({-5, 0, 4, false}, QString(), 0, "c", "e").error, GeneratorError::NoRadius);
  // The typed count of 0 falls back to the old text, so an old count that is too large, too small
  // or unreadable has to be refused here. Only empty text gets the default of 4.
  for (const char* old : {"Last=5000;", "Last=2;", "garbage;"}) {
    const GeneratorResult bad = EllipseOutline({100, 0, 0, false}, old, 0, "c", "e");
    EXPECT_FALSE(bad.outline) << old;
    EXPECT_EQ(bad.error, GeneratorError::BadData);
  }
  // Both radii are finite, but the long axis, 2e308, is beyond the largest double, about 1.8e308.
  EXPECT_FALSE(EllipseOutline({1e308, 1e308 / 2, 8, false}, QString(), 0, "c", "e").outline);
}

// ---------------------------------------------------------------- renumbering

TEST(Reorient, VerticesRunTheOtherWayRoundKeepingVertexZero) {
  // Vertex k becomes (4 - k) mod 4, so 0 and 2 stay while 1 and 3 change places, in lengths and
  // angles alike. The 0_7 record names a vertex outside the outline and is left as it is.
  const QString start = "Last=4;0_1=300;1_3=500;2:1.5708;1:0.5;Form1(16,2,0,0,1,1);Shov=1;0_7=10;";
  const auto once = ReorientedText(start, 4);
  ASSERT_TRUE(once);
  EXPECT_EQ(*once, "Last=4;0_3=300;3_1=500;2:1.5708;3:0.5;Form1(16,2,0,0,1,1);Shov=1;0_7=10;");
  // The renumbering is its own inverse. The text comes back exactly because the two ends of a pair
  // are not sorted: 1_3 becomes 3_1 and then 1_3 again.
  EXPECT_EQ(ReorientedText(*once, 4), start);
  // Tokens after the length are dropped.
  EXPECT_EQ(ReorientedText("Last=4;0_1=300=12;", 4), "Last=4;0_3=300;");
  EXPECT_FALSE(ReorientedText("", 4));
  EXPECT_FALSE(ReorientedText("Last=4;0_1=300;", 0));
}

TEST(StartShift, ChosenVertexBecomesTheFirst) {
  // Vertex k becomes (k - 2) mod 5, so 1_2 turns into 4_0 and 0_3 into 3_1. In the Form7 record
  // only the corner, its fourth value, moves from 3 to 1; the others keep their spelling, such as
  // "2.50".
  const auto shifted = ShiftedStartText("Last=5;1_2=250;0_3=410;2:1.5708;Form7(16,2.50,0,3,1.5,0);Shov=2,3;", 5, 2, 5);
  ASSERT_TRUE(shifted);
  EXPECT_EQ(*shifted, "Last=5;4_0=250;3_1=410;0:1.5708;Form7(16,2.50,0,1,1.5,0);Shov=2,3;");
  EXPECT_EQ(ShiftedStartText("Last=4;0_1=300;", 4, 1, 4), "Last=4;3_0=300;");
}

TEST(StartShift, ShiftBackRestoresEveryNumberWhileCornersLieOnTheOutline) {
  const QString start =
      "Last=6;0_1=100;1_2=200;2_3=300;3_4=400;4_5=500;0_5=600;0_3=700;4:1.2;"
      "Form1(16,2,0,4,2);Form2(16,2,0,9,2);";
  // Shifting by s and then by 6 - s moves each vertex by a full turn. Form2's corner 9 is not on
  // the outline, so neither shift touches it.
  for (int s = 1; s < 6; ++s) {
    const auto there = ShiftedStartText(start, 6, s, 6);
    ASSERT_TRUE(there);
    EXPECT_EQ(ShiftedStartText(*there, 6, 6 - s, 6), start) << s;
  }
  // Corners at or beyond the built outline's corner count stay.
  EXPECT_EQ(ShiftedStartText("Last=6;Form1(16,2,0,4,2);", 6, 2, 4), "Last=6;Form1(16,2,0,4,2);");
  // Records numbering vertices beyond the outline are shifted without wrapping.
  EXPECT_EQ(ShiftedStartText("Last=6;7_8=1;", 6, 2, 6), "Last=6;5_6=1;");
  // A shift must lie between 1 and the vertex count less 1. Shifts of 0 and 6 would change
  // nothing, and they are refused rather than returned as unchanged text.
  for (int s : {0, 6, -1}) EXPECT_FALSE(ShiftedStartText(start, 6, s, 6)) << s;
}

// ---------------------------------------------------------------- step by step

namespace {

// Builds a measured room from a list of (vertex, vertex, length). Pairs that are not listed stay
// unmeasured, which the planner tests below rely on.
MeasureState Room(int n, const std::vector<std::tuple<int, int, double>>& lengths) {
  MeasureState m;
  m.VertexCount = n;
  m.Clear();
  for (const auto& [i, j, d] : lengths) m.SetDistance(i, j, d);
  return m;
}

// A 400 x 300 room. Four sides alone can still flex, so only the diagonals of 500 give the planner
// triangles to work with.
MeasureState Rectangle(bool diagonals) {
  MeasureState m = Room(4, {{0, 1, 400}, {1, 2, 300}, {2, 3, 400}, {0, 3, 300}});
  if (diagonals) {
    m.SetDistance(0, 2, 500);
    m.SetDistance(1, 3, 500);
  }
  return m;
}

// Replays a whole plan and returns the coordinates as text. The other position is taken straight
// after its step, before the next vertex is placed. The other list needs an entry for each step of
// the path.
QString Replayed(const MeasureState& m, const std::vector<StepRecord>& path, const std::vector<bool>& other) {
  StepReplay replay(m.MeasuredDistances, m.VertexCount, path);
  replay.Start();
  for (int k = 0; k < int(path.size()); ++k) {
    replay.Place(k);
    if (other[size_t(k)]) replay.TakeOther(k);
  }
  return replay.CoordinateText();
}

}  // namespace

TEST(StepConstruction, RectangleWithDiagonalsIsPlannedFromTheStartTriangle) {
  const MeasureState m = Rectangle(true);
  const auto path = PlanStepPath(m.MeasuredDistances, 4);
  ASSERT_TRUE(path);
  // Both vertices are reached from side 0-1: first 3, then 2. Each needs its distances to 0 and 1,
  // which is where the diagonals 1_3 and 0_2 come in.
  EXPECT_EQ(*path, (std::vector<StepRecord>{{0, 1, 3, 0}, {0, 1, 2, 0}}));

  StepReplay replay(m.MeasuredDistances, 4, *path);
  replay.Start();
  // Vertices not yet placed hold the Unplaced marker, so coordinates must be compared with it
  // before they are used.
  EXPECT_EQ(replay.X[2], StepReplay::Unplaced);
  replay.Place(0);
  // Side 0-1 runs up the y axis from (0, 0) to (0, 400). Vertex 3 is 300 from the first end and
  // 500 from the second, which puts it at (300, 0).
  EXPECT_NEAR(replay.X[3], 300, 1e-9);
  EXPECT_NEAR(replay.Y[3], 0, 1e-9);

  struct Case {
    std::vector<bool> other;
    const char* text;
  } cases[] = {
      {{false, false}, "0.0000;0.0000;0.0000;400.0000;300.0000;400.0000;300.0000;0.0000;"},
      // The mirror of vertex 3 alone: every x moves by 300.
      {{true, false}, "300.0000;0.0000;300.0000;400.0000;600.0000;400.0000;0.0000;0.0000;"},
      // Both mirrored: counter-clockwise, turned back about vertex 0.
      {{true, true}, "0.0000;0.0000;0.0000;400.0000;300.0000;400.0000;300.0000;0.0000;"},
  };
  for (const Case& c : cases) EXPECT_EQ(Replayed(m, *path, c.other).toStdString(), c.text);
}

TEST(StepConstruction, NoPlanWithoutUsableTriangles) {
  EXPECT_FALSE(PlanStepPath(Rectangle(false).MeasuredDistances, 4)) << "sides only";
  // Lengths 1, 1 and 5 cannot close, since 1 + 1 < 5. Having all three lengths of a triangle is
  // not enough for a plan.
  EXPECT_FALSE(PlanStepPath(Room(3, {{0, 1, 1}, {1, 2, 1}, {0, 2, 5}}).MeasuredDistances, 3)) << "no triangle";
  EXPECT_FALSE(PlanStepPath(Room(2, {{0, 1, 1}}).MeasuredDistances, 2));
  // A room whose last vertex is reached by no triangle at all.
  MeasureState open = Rectangle(true);
  // Vertex 4 is measured only to vertex 3, and one length leaves it free to swing round that
  // vertex. A single unreachable vertex is enough to refuse the whole plan.
  open.VertexCount = 5;
  open.MeasuredDistances =
      Room(5, {{0, 1, 400}, {1, 2, 300}, {2, 3, 400}, {0, 3, 300}, {0, 2, 500}, {1, 3, 500}, {3, 4, 100}})
          .MeasuredDistances;
  EXPECT_FALSE(PlanStepPath(open.MeasuredDistances, 5));
}

// Vertex 3 is braced only to 2 and 4, vertex 4 to 0 and 2: neither chain pass
// gets past vertex 3, and the deviation-guided pass places the room.
TEST(StepConstruction, GuidedPassPlacesWhatTheChainsCannot) {
  const int n = 8;
  // Lengths are taken from real coordinates, so they agree with each other. The negative angle
  // runs the vertices clockwise, and moving odd vertices by 20 makes the outline irregular.
  std::vector<double> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    const double a = -2 * std::numbers::pi * i / n;
    x[size_t(i)] = 300 * std::cos(a) + (i % 2) * 20;
    y[size_t(i)] = 200 * std::sin(a);
  }
  auto d = [&](int i, int j) { return std::hypot(x[size_t(i)] - x[size_t(j)], y[size_t(i)] - y[size_t(j)]); };
  std::vector<std::tuple<int, int, double>> lengths;
  for (int i = 0; i < n; ++i) lengths.push_back({i, (i + 1) % n, d(i, (i + 1) % n)});
  // With the 8 sides these 6 diagonals give 14 lengths, one more than the 2·8 - 3 = 13 that fix an
  // octagon.
  for (const auto& [i, j] : std::vector<std::pair<int, int>>{{0, 2}, {0, 4}, {2, 4}, {3, 5}, {4, 6}, {5, 7}})
    lengths.push_back({i, j, d(i, j)});
  const MeasureState m = Room(n, lengths);

  const auto path = PlanStepPath(m.MeasuredDistances, n);
  ASSERT_TRUE(path);
  StepReplay replay(m.MeasuredDistances, n, *path);
  replay.Start();
  for (int k = 0; k < int(path->size()); ++k) replay.Place(k);
  // Lengths are compared instead of coordinates, because the replay lays the room out in its own
  // frame. No other position is taken, so the plan's own choices must reproduce all 14 lengths.
  for (const auto& [i, j, length] : lengths)
    EXPECT_NEAR(std::hypot(replay.X[size_t(i)] - replay.X[size_t(j)], replay.Y[size_t(i)] - replay.Y[size_t(j)]),
                length, 1e-6)
        << i << "-" << j;
}

// C is unplaced, so sides BC and CD are left out along with its label. The closing side from D
// back to A must still be drawn.
TEST(StepConstruction, PictureShowsPlacedVerticesAndTheSidesBetweenThem) {
  const std::vector<double> x{0, 0, StepReplay::Unplaced, 300}, y{0, 400, StepReplay::Unplaced, 0};
  vls::RecordingCanvas canvas;
  PaintSteps(canvas, x, y, 500, 500, [](int i) { return QString(QChar(u'A' + i)); });
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::Line).size(), 2);  // AB and DA
  QStringList labels;
  for (const auto& op : canvas.opsOf(vls::CanvasOp::Text)) labels << op.text;
  EXPECT_FALSE(labels.contains("C"));
  EXPECT_TRUE(labels.contains("D"));
}

// ---------------------------------------------------------------- the write

namespace {

class GeneratorDbTest : public vls::editor::test::EditorTablesTest {
 protected:
  void SetUp() override { SetUpTables({"zakaz"}); }
};

}  // namespace

TEST_P(GeneratorDbTest, GeneratedOutlineWritesItsColumnsInOneStatement) {
  const QString measured = "Last=4;0_1=350;1_2=420;2_3=350;0_3=420;0_2=546;";
  // Each column that a generator may clear or replace starts with a value, so a cleared column can
  // be told from an untouched one. The steps value 95 is 64 + 31, and storing the rectangle must
  // drop the 64.
  const qint64 id = db().insertReturningKey(
      "insert into zakaz (bform, steps, dkoord, fpoint, dang, prim, canupdate, status) "
      "values (?, 95, '0;0;0;350;420;350;420;0;', 'parts', 12, 'my note', 0, 0)",
      {measured}, QStringLiteral("id_zakaz"));

  StoreGeneratedOutline(db(), id, *RectangleOutline(400, 300));
  EXPECT_EQ(Column(id, "bform").toString(), "Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500.0000;");
  EXPECT_EQ(Column(id, "steps").toInt(), 31);
  EXPECT_EQ(Column(id, "canupdate").toInt(), 1);
  EXPECT_TRUE(Column(id, "dkoord").isNull());
  EXPECT_TRUE(Column(id, "fpoint").isNull());
  EXPECT_EQ(Column(id, "dang").toInt(), 12);  // the rectangle leaves the cut figures
  EXPECT_EQ(Column(id, "prim").toString(), "my note");

  // A note with an apostrophe goes in as it is.
  const GeneratorResult cone = ConeOutline(0, 100, 100, measured, "base's note");
  // The cone carries a note and clears the cut figures, so the same row now loses the prim and
  // dang values that the rectangle had left in place.
  StoreGeneratedOutline(db(), id, *cone.outline);
  EXPECT_EQ(Column(id, "prim").toString(), "base's note R1=0, R2=100");
  EXPECT_TRUE(Column(id, "dang").isNull());
  EXPECT_EQ(Column(id, "steps").toInt(), 4127);
}

// A TEST_P body runs only once its suite is instantiated, so the database test above depends on
// this line.
VLS_INSTANTIATE_BACKEND_TEST(GeneratorDbTest);
