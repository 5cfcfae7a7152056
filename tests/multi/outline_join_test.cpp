// The join of two outlines, the combined ceiling's reading of stored orders
// and the drawing text of the joined outline.

#include "editor/multi/combinedceiling.h"
#include "editor/multi/outlinejoin.h"
#include "editor/views/handoffs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vls::editor::multi;

namespace {

using Points = std::vector<std::pair<double, double>>;

Outline OutlineOf(const Points& points) {
  Outline o;
  for (const auto& [x, y] : points) {
    o.x.push_back(x);
    o.y.push_back(y);
  }
  return o;
}

Points PointsOf(const Outline& o) {
  Points p;
  for (int k = 0; k < o.size(); ++k) p.push_back({std::round(o.x[k] * 1000) / 1000, std::round(o.y[k] * 1000) / 1000});
  return p;
}

const Outline Contour1 = OutlineOf({{0, 0}, {400, 0}, {400, 300}, {0, 300}});
const Outline Contour2 = OutlineOf({{0, 0}, {300, 0}, {300, 200}, {0, 200}});

JoinControls Controls(int side1, int side2, JoinType type, double shift = 0) {
  JoinControls c;
  c.side1 = side1;
  c.side2 = side2;
  c.type = type;
  c.shift = shift;
  return c;
}

}  // namespace

TEST(OutlineJoin, TheThreeTypes) {
  struct Case {
    const char* name;
    JoinControls controls;
    Points joined;
    Outline second = {};  // contour 2 when not the 300 x 200 block
  };
  const Case cases[] = {
      {"minus AB/AB",
       Controls(0, 0, JoinType::Minus),
       {{400, 0}, {400, 300}, {0, 300}, {0, 200}, {300, 200}, {300, 0}}},
      {"minus AB/AB shift 50",
       Controls(0, 0, JoinType::Minus, 50),
       {{400, 0}, {400, 300}, {0, 300}, {0, 0}, {50, 0}, {50, 200}, {350, 200}, {350, 0}}},
      // The walls run on straight through the joints: no corner is left there.
      {"plus BC/AB", Controls(1, 0, JoinType::Plus), {{0, 300}, {0, 0}, {600, 0}, {600, 300}}},
      {"mirror AB/AB",
       Controls(0, 0, JoinType::Mirror),
       {{400, 200}, {400, 500}, {0, 500}, {0, 0}, {300, 0}, {300, 200}}},
      // A shorter block against BC: six corners, the one at B gone.
      {"plus BC/AB of a shorter block",
       Controls(1, 0, JoinType::Plus),
       {{400, 300}, {0, 300}, {0, 0}, {500, 0}, {500, 200}, {400, 200}},
       OutlineOf({{0, 0}, {200, 0}, {200, 100}, {0, 100}})},
  };
  for (const Case& c : cases) {
    const JoinResult r = JoinContours(Contour1, c.second.size() ? c.second : Contour2, c.controls);
    ASSERT_TRUE(r.joined) << c.name;
    EXPECT_EQ(PointsOf(r.result), c.joined) << c.name;
  }
  // The common run of "Минус" ends on B (only y agrees) and D (only x agrees).
  const JoinResult minus = JoinContours(Contour1, Contour2, Controls(0, 0, JoinType::Minus));
  EXPECT_EQ(std::make_tuple(minus.begin1, minus.end1, minus.begin2, minus.end2), std::make_tuple(1, 3, 1, 3));
  EXPECT_EQ(minus.sideEnd1, 1);
}

TEST(OutlineJoin, ManualJointsAndMissingContours) {
  // Begin equal to end on contour 1 takes the vertex before the begin (D before A).
  JoinControls manual = Controls(0, 0, JoinType::Minus);
  manual.manual = true;
  manual.begin1 = 0;
  manual.end1 = 0;
  manual.begin2 = 1;
  manual.end2 = 2;
  const JoinResult r = JoinContours(Contour1, Contour2, manual);
  EXPECT_EQ(r.begin1, 0);
  EXPECT_EQ(r.end1, 3);
  EXPECT_EQ(PointsOf(r.result), (Points{{0, 0}, {400, 0}, {400, 300}, {0, 300}, {300, 200}, {300, 0}}));
  manual.begin1 = 2;
  manual.end1 = -1;
  EXPECT_EQ(JoinContours(Contour1, Contour2, manual).end1, 1);

  EXPECT_FALSE(JoinContours(Contour1, Outline{}, Controls(0, 0, JoinType::Plus)).joined);
  EXPECT_FALSE(JoinContours(Contour1, Contour2, Controls(4, 0, JoinType::Plus)).joined);
}

TEST(CombinedCeiling, TheJoinedOutlinesTextRebuildsIt) {
  const Outline five = OutlineOf({{0, 0}, {0, 300}, {250.004, 300}, {400, 150}, {400, 0}});
  QStringList keys;
  for (const QString& record : vls::editor::CombinedCeilingText(five.x, five.y).split(u';', Qt::SkipEmptyParts))
    keys << record.section(u'=', 0, 0);
  EXPECT_EQ(keys, (QStringList{"Last", "0_1", "0_2", "0_3", "0_4", "1_3", "1_4", "1_2", "2_3", "3_4", "4_0"}));
  const Outline wide = OutlineOf({{0, 0}, {250.004, 0}, {250.126, 100}});
  EXPECT_TRUE(vls::editor::CombinedCeilingText(wide.x, wide.y).startsWith(QStringLiteral("Last=3;0_1=250;1_2=100;")));
  EXPECT_TRUE(vls::editor::CombinedCeilingText({0, 250.126, 0}, {0, 0, 0}).contains(QStringLiteral("0_1=250.13;")));

  // The L-shaped room of "Минус" builds back from its lengths.
  const JoinResult minus = JoinContours(Contour1, Contour2, Controls(0, 0, JoinType::Minus));
  const QString text = vls::editor::CombinedCeilingText(minus.result.x, minus.result.y);
  EXPECT_TRUE(TextBuildsOutline(text, minus.result)) << qPrintable(text);
  // Lengths of another room do not.
  const Outline other = OutlineOf({{0, 0}, {0, 300}, {400, 300}, {400, 100}, {300, 100}, {300, 0}});
  EXPECT_FALSE(TextBuildsOutline(text, other));
}

TEST(CombinedCeiling, ReadsStoredOrdersWithAnEngineOfItsOwn) {
  CombinedCeiling model;
  const QString rectangle = QStringLiteral("Last=4;0_1=300;1_2=200;2_3=300;3_0=200;0_2=360.56;");
  // No stored coordinates: the contour is cleared, never kept from the order before.
  ASSERT_TRUE(model.Read(1, QStringLiteral("0;0;"), rectangle));
  EXPECT_EQ(model.Contour(1).outline.size(), 4);
  EXPECT_FALSE(model.Read(1, QString(), rectangle));
  EXPECT_FALSE(model.Contour(1).read);
  EXPECT_FALSE(model.CanJoin());
  EXPECT_FALSE(model.Join(Controls(0, 0, JoinType::Plus)).joined);
  // A drawing that does not build clears it too.
  ASSERT_TRUE(model.Read(2, QStringLiteral("0;0;"), rectangle));
  EXPECT_FALSE(model.Read(2, QStringLiteral("0;0;"), QStringLiteral("Last=4;0_1=1;")));
  EXPECT_FALSE(model.Contour(2).read);

  // Contour 2 starts at (0,0).
  ASSERT_TRUE(model.Read(2, QStringLiteral("0;0;"), rectangle));
  const Outline& second = model.Contour(2).outline;
  EXPECT_DOUBLE_EQ(*std::min_element(second.x.begin(), second.x.end()), 0);
  EXPECT_DOUBLE_EQ(*std::min_element(second.y.begin(), second.y.end()), 0);

  // The switch of kind-11 figures is back as it was on every way out.
  CVLSConstruct engine;
  engine.SkipKind11 = false;
  {
    const SkipKind11Scope skip(engine, true);
    EXPECT_TRUE(engine.SkipKind11);
  }
  EXPECT_FALSE(engine.SkipKind11);
  try {
    const SkipKind11Scope skip(engine, true);
    throw 1;
  } catch (int) {
  }
  EXPECT_FALSE(engine.SkipKind11);
}

TEST(CombinedCeiling, SideAndVertexItems) {
  EXPECT_EQ(SideItems(4), (QStringList{"AB", "BC", "CD", "DA"}));
  EXPECT_EQ(VertexItems(3), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(SideItems(28).mid(25), (QStringList{"ZA1", "A1B1", "B1A"}));
  EXPECT_TRUE(SideItems(0).isEmpty());
}

namespace {

// The room that the construction builds from a drawing text, as the
// construction tab shows it.
Outline BuiltRoom(const QString& bform) {
  CVLSConstruct engine;
  if (!engine.BuildDrawing(bform, QString(), QString(), 31, true) || engine.ContourX.empty()) return {};
  return Outline{engine.ContourX[0], engine.ContourY[0]};
}

// The corners moved so that the outline's box starts at (0, 0), rounded to
// whole cm and in ascending order: the room as it stands, whatever corner it
// begins at.
Points StandingCorners(const Outline& o) {
  if (o.size() == 0) return {};
  const double minX = *std::min_element(o.x.begin(), o.x.end());
  const double minY = *std::min_element(o.y.begin(), o.y.end());
  Points p;
  for (int k = 0; k < o.size(); ++k) p.push_back({std::round(o.x[k] - minX), std::round(o.y[k] - minY)});
  std::sort(p.begin(), p.end());
  return p;
}

}  // namespace

// What is written for a joined outline builds the room turned as the window
// showed it, the outlines read from stored rooms as the construction stands
// them (side AB up, clockwise).
TEST(CombinedCeiling, TheStoredRoomKeepsTheTurnOfThePreview) {
  CombinedCeiling model;
  const QString room = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;");
  const QString block = QStringLiteral("Last=4;0_1=300;1_2=200;2_3=300;3_0=200;0_2=360.56;");
  const QString triangle = QStringLiteral("Last=3;0_1=300;1_2=250;2_0=250;");
  struct Case {
    const char* name;
    QString second;
    JoinControls controls;
  };
  const Case cases[] = {
      {"plus AB/AB", room, Controls(0, 0, JoinType::Plus)},
      {"plus AB/AB of the block", block, Controls(0, 0, JoinType::Plus)},
      {"plus BC/AB of the block", block, Controls(1, 0, JoinType::Plus)},
      {"plus CD/BC of the block", block, Controls(2, 1, JoinType::Plus)},
      {"minus AB/AB of the block", block, Controls(0, 0, JoinType::Minus)},
      {"mirror AB/AB of the block", block, Controls(0, 0, JoinType::Mirror)},
      {"mirror BC/BC of the block", block, Controls(1, 1, JoinType::Mirror)},
      {"plus CD/AB of a triangle", triangle, Controls(2, 0, JoinType::Plus)},
  };
  ASSERT_TRUE(model.Read(1, QStringLiteral("0;0;"), room));
  for (const Case& c : cases) {
    ASSERT_TRUE(model.Read(2, QStringLiteral("0;0;"), c.second)) << c.name;
    const JoinResult joined = model.Join(c.controls);
    ASSERT_TRUE(joined.joined) << c.name;
    const Outline stored = UprightForStoring(joined.result);
    const QString text = vls::editor::CombinedCeilingText(stored.x, stored.y);
    EXPECT_TRUE(TextBuildsOutline(text, stored)) << c.name << ' ' << qPrintable(text);
    EXPECT_EQ(StandingCorners(BuiltRoom(text)), StandingCorners(joined.result)) << c.name << ' ' << qPrintable(text);
  }
}

TEST(CombinedCeiling, AStoredOutlineBeginsAtItsUprightSideAndRunsClockwise) {
  // Already beginning upright: written as it is.
  const Outline upright = OutlineOf({{0, 0}, {0, 300}, {400, 300}, {400, 0}});
  EXPECT_EQ(PointsOf(UprightForStoring(upright)), PointsOf(upright));
  // The side from the third corner runs up.
  EXPECT_EQ(PointsOf(UprightForStoring(OutlineOf({{400, 300}, {400, 0}, {0, 0}, {0, 300}}))), PointsOf(upright));
  // Counter-clockwise: walked the other way round.
  EXPECT_EQ(PointsOf(UprightForStoring(OutlineOf({{0, 0}, {400, 0}, {400, 300}, {0, 300}}))), PointsOf(upright));
  // No side runs straight up: the one nearest to it begins.
  EXPECT_EQ(PointsOf(UprightForStoring(OutlineOf({{100, 0}, {0, 100}, {100, 300}, {200, 100}}))),
            (Points{{0, 100}, {100, 300}, {200, 100}, {100, 0}}));
  // A doubled corner is no side.
  EXPECT_EQ(PointsOf(UprightForStoring(OutlineOf({{400, 0}, {0, 0}, {0, 0}, {0, 300}, {400, 300}}))),
            (Points{{0, 0}, {0, 300}, {400, 300}, {400, 0}, {0, 0}}));
}
