// The element records of the drawing text and the light fixtures of the
// light records, as the 3D view draws them on the ceiling.

#include "view3d/lights3d.h"
#include "tests/support/pointsnear.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::view3d;

namespace {

QString Light(int mode, int corner, double x, double y, double r, const QString& more = QString()) {
  return QStringLiteral("Form5(20,0,%1,%2,%3,%4,%5%6);").arg(mode).arg(corner).arg(x).arg(y).arg(r).arg(more);
}

std::vector<QPointF> Positions(const QString& record, const Rows& x = {}, const Rows& y = {}) {
  const auto light = ParseLightRecord(record);
  if (!light) return {};
  return LightPositions(*light, x, y);
}

void ExpectPoints(const std::vector<QPointF>& got, const std::vector<QPointF>& expected, const char* name) {
  vls::test::ExpectPointsNear(got, expected, 1e-3, name, "light");
}

}  // namespace

TEST(SceneRecords, SplitAndCountMountingElements) {
  const QStringList r = SplitRecords(QStringLiteral("Form1(25,1);Last=4; Form2(19,0);Form3(20,0);Form4(35,0)"));
  ASSERT_EQ(r.size(), 5);
  EXPECT_EQ(r[0], QStringLiteral("Form1(25,1);"));
  EXPECT_EQ(r[4], QStringLiteral("Form4(35,0)"));
  // The first record (kind 25) and kind 19 do not count; 20 and 35 do.
  EXPECT_EQ(CountMountingElements(r), 2);
  // A text without ";" is one line: nothing is examined.
  EXPECT_EQ(SplitRecords(QStringLiteral("Form3(20,0)")).size(), 1);
  EXPECT_EQ(CountMountingElements(SplitRecords(QStringLiteral("Form3(20,0)"))), 0);
}

TEST(SceneRecords, TokensAndLeadingNumbers) {
  EXPECT_EQ(RecordTokens(QStringLiteral("Form12(20,0,1);")),
            (QStringList{QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("1")}));
  EXPECT_EQ(LeadingInt(QStringLiteral("  -17abc")), -17);
  EXPECT_EQ(LeadingInt(QStringLiteral("x")), 0);
  EXPECT_DOUBLE_EQ(LeadingDouble(QStringLiteral(" 12.5e1x")), 125.0);
  EXPECT_DOUBLE_EQ(LeadingDouble(QStringLiteral("3.5e")), 3.5);
  EXPECT_DOUBLE_EQ(LeadingDouble(QStringLiteral("abc")), 0.0);
}

TEST(LightPositions, RowsCirclesAndArcs) {
  struct Case {
    const char* name;
    QString record;
    std::vector<QPointF> expected;
  };
  const Case cases[] = {
      {"row", Light(1, 0, 100, 50, 4, ",3,200,0,0"), {{100, 50}, {200, 50}, {300, 50}}},
      {"circle", Light(1, 0, 0, 0, 4, ",4,0,0,10"), {{0, 0}, {-10, 10}, {-20, 0}, {-10, -10}}},
      {"arc C 50", Light(1, 0, 0, 0, 4, ",3,100,0,50"), {{0, 0}, {50, 50}, {100, 0}}},
      {"arc C -50", Light(1, 0, 0, 0, 4, ",3,100,0,-50"), {{0, 0}, {50, -50}, {100, 0}}},
      {"arc C 100", Light(1, 0, 0, 0, 4, ",3,100,0,100"), {{0, 0}, {50, 13.397}, {100, 0}}},
      // An arc radius shorter than half the chord shows the first light only.
      {"arc C 40", Light(1, 0, 0, 0, 4, ",3,100,0,40"), {{0, 0}}},
      {"one light", Light(1, 0, 30, 20, 4, ",1,100,0,0"), {{30, 20}}},
      // Four numbers: the count is not taken.
      {"four numbers", Light(1, 0, 30, 20, 4, ",3"), {{30, 20}}},
      // A count above a thousand draws the first light only instead of hanging the frame.
      {"huge count", Light(1, 0, 30, 20, 4, ",1000000000,100,0,0"), {{30, 20}}},
  };
  for (const Case& c : cases) ExpectPoints(Positions(c.record), c.expected, c.name);
}

TEST(LightPositions, FromACorner) {
  const Rows x = {{0, 400, 400, 0}};
  const Rows y = {{0, 0, 300, 300}};
  // From corner 1 (400, 0) along the side up to (400, 300): X across it, Y along it.
  ExpectPoints(Positions(Light(0, 1, 10, 20, 4), x, y), {{410, 20}}, "corner 1");
  // A corner number with no vertex puts the first light at (0, 0).
  ExpectPoints(Positions(Light(0, 9, 10, 20, 4), x, y), {{0, 0}}, "no such corner");
  // In mode 1 the corner is ignored.
  ExpectPoints(Positions(Light(1, 9, 10, 20, 4), x, y), {{10, 20}}, "absolute");
}

TEST(LightRecords, MalformedRecordsAreSkipped) {
  EXPECT_FALSE(ParseLightRecord(QStringLiteral("Form5(20,0,1,0,10,20);")));       // two numbers
  EXPECT_FALSE(ParseLightRecord(QStringLiteral("Form5(20,0,1);")));               // no numbers
  EXPECT_FALSE(ParseLightRecord(QStringLiteral("Form5(21,0,1,0,10,20,4);")));     // another kind
  EXPECT_FALSE(ParseLightRecord(QStringLiteral("Form5(20,0,1,0,1e999,20,4);")));  // not finite
  EXPECT_TRUE(ParseLightRecord(QStringLiteral("Form5(20,0,1,0,10,20,4);")));
  // The records after the first: spheres of the lights, the first record never drawn.
  const QStringList records = SplitRecords(Light(1, 0, 1, 1, 4) + QStringLiteral("Last=4;") +
                                           Light(1, 0, 100, 50, 8, ",3,200,0,0") + QStringLiteral("Form7(20,0);"));
  const std::vector<LightSphere> spheres = SceneLights(records, {}, {});
  ASSERT_EQ(spheres.size(), 3u);
  EXPECT_DOUBLE_EQ(spheres[2].x, 300);
  EXPECT_DOUBLE_EQ(spheres[2].radius, 8);
}
