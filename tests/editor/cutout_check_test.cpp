// A figure of the figure dialog comes out on the drawing as given or is
// refused: a round cut-out keeps its points more than 1 cm apart (the drawing
// drops shorter sides, so a circle of too many points would vanish), and a
// cut-out lies inside the ceiling, clear of its walls and of the other
// cut-outs (an overlap would count area and cut length twice).

#include "construct/figures.h"
#include "editor/shapes/cutoutcheck.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::shapes;

namespace {

// A contour row: the rectangle of corners (x0, y0) and (x1, y1).
void AddBox(DoubleRows& x, DoubleRows& y, double x0, double y0, double x1, double y1) {
  x.push_back({x0, x0, x1, x1});
  y.push_back({y0, y1, y1, y0});
}

// A contour row: the circle of radius r about (cx, cy) in 40 points.
void AddRing(DoubleRows& x, DoubleRows& y, double cx, double cy, double r) {
  x.emplace_back();
  y.emplace_back();
  for (int i = 0; i < 40; ++i) {
    x.back().push_back(cx + r * std::cos(2 * M_PI * i / 40));
    y.back().push_back(cy + r * std::sin(2 * M_PI * i / 40));
  }
}

}  // namespace

TEST(CutOutCheck, RoundCutOutsKeepTheirPointsApart) {
  // The largest count whose sides stay longer than 1 cm: 2 R sin(pi / N) > 1.
  struct Case {
    double radius;
    int limit;
  };
  const Case circles[] = {{30, 188}, {1, 5}, {0.5, 2}, {200, 1000}};
  for (const Case& c : circles) EXPECT_EQ(CirclePointLimit(c.radius), c.limit) << c.radius;
  EXPECT_EQ(CirclePointLimit(0), 0);
  // The limit is what the drawing keeps: at it every side is longer than
  // 1 cm, one more and they are not.
  const auto frame = vls::construct::MakeSideFrame({0, 0}, {100, 0}, {0, -100});
  const auto shortest = [&](int n) {
    const auto ring = vls::construct::CircleOutline(frame, {0, 0}, 30, n, vls::construct::Anchor::Edge);
    double least = 1e9;
    for (size_t i = 0; i < ring.size(); ++i)
      least = std::min(
          least, std::hypot(ring[(i + 1) % ring.size()].x - ring[i].x, ring[(i + 1) % ring.size()].y - ring[i].y));
    return least;
  };
  EXPECT_GT(shortest(188), 1.0);
  EXPECT_LE(shortest(189), 1.0);
  // An ellipse is as fine as its tightest bend; without a second radius it is a circle.
  EXPECT_EQ(EllipsePointLimit(30, 0), 188);
  EXPECT_LT(EllipsePointLimit(40, 10), EllipsePointLimit(40, 40));
  EXPECT_GE(EllipsePointLimit(40, 10), 3);
  // An empty count box builds the drawing's ten points.
  EXPECT_EQ(RoundCutOutPoints(0), 10);
  EXPECT_EQ(RoundCutOutPoints(-3), 10);
  EXPECT_EQ(RoundCutOutPoints(816), 816);
}

// The arc of a segment or of a rounded corner keeps its points apart: at its
// limit every side between two of its points is longer than 1 cm, one point
// more and one of them is not (the drawing would drop the arc and its corner).
TEST(CutOutCheck, ArcsOnASideKeepTheirPointsApart) {
  using vls::construct::Insertion;
  using vls::construct::Point;
  const auto shortest = [](const std::vector<Point>& arc) {
    double least = 1e9;
    for (size_t i = 0; i + 1 < arc.size(); ++i)
      least = std::min(least, std::hypot(arc[i + 1].x - arc[i].x, arc[i + 1].y - arc[i].y));
    return least;
  };
  // The room 400 x 300: its corner A, the side AB up the left wall.
  DoubleRows x, y;
  AddBox(x, y, 0, 0, 400, 300);
  const auto side = FrameAtCorner(x, y, 0);
  ASSERT_TRUE(side.has_value());
  EXPECT_DOUBLE_EQ(side->g, 300);
  EXPECT_FALSE(FrameAtCorner(x, y, 4).has_value());
  const struct {
    const char* name;
    double h, chord, offset, arc;
  } segments[] = {
      {"over the whole side, 20 high", 20, 300, 0, 0},
      {"a short chord from 100, 5 high", 5, 40, 100, 0},
      {"by its arc length", 0, 100, 50, 150},
  };
  for (const auto& c : segments) {
    const int limit = SegmentPointLimit(*side, c.h, c.chord, c.offset, c.arc);
    ASSERT_GE(limit, 3) << c.name;
    ASSERT_LT(limit, 1000) << c.name;
    EXPECT_GT(shortest(vls::construct::ArcSegment(*side, c.h, c.chord, c.offset, limit, c.arc, false).points), 1.0)
        << c.name;
    EXPECT_LE(shortest(vls::construct::ArcSegment(*side, c.h, c.chord, c.offset, limit + 1, c.arc, false).points), 1.0)
        << c.name;
  }
  // A rounding of 20 cm: a quarter round of 31.4 cm, 33 points apart.
  const int rounding = RoundingPointLimit(*side, 20, 20);
  const auto arc = [&](int n) {
    const Insertion ins = vls::construct::RoundedCorner(*side, 20, 20, n, true);
    std::vector<Point> points{ins.corner};
    points.insert(points.end(), ins.points.begin(), ins.points.end());
    return points;
  };
  EXPECT_GT(shortest(arc(rounding)), 1.0);
  EXPECT_LE(shortest(arc(rounding + 1)), 1.0);
  EXPECT_LT(RoundingPointLimit(*side, 0.5, 0.5), 2);
  EXPECT_EQ(RoundingPointLimit(*side, 0, 20), 0);
}

TEST(CutOutCheck, CutOutsThatOverlapOrTouchAreTold) {
  using Kind = CutOutPlace::Kind;
  struct Case {
    const char* name;
    double x0, y0, x1, y1;  // the new cut-out, a box
    Kind kind;
    int other;
  };
  // The room 400 x 300 with a round hole about (300, 150) of radius 40 and a
  // box hole (50, 50)..(100, 100).
  const Case cases[] = {
      {"clear of everything", 150, 100, 200, 200, Kind::Fits, -1},
      {"across the right wall", 380, 100, 420, 120, Kind::OutsideOutline, -1},
      {"on the bottom wall", 150, 0, 200, 50, Kind::OutsideOutline, -1},
      {"a hair from the wall", 150, 0.005, 200, 50, Kind::OutsideOutline, -1},
      {"outside the room", 500, 100, 550, 150, Kind::OutsideOutline, -1},
      {"over the round hole", 250, 140, 280, 160, Kind::OverlapsCutOut, 1},
      {"inside the round hole", 295, 145, 305, 155, Kind::OverlapsCutOut, 1},
      {"round the box hole", 40, 40, 110, 110, Kind::OverlapsCutOut, 2},
      {"edge on edge with the box hole", 100, 50, 130, 100, Kind::OverlapsCutOut, 2},
      {"corner on corner with the box hole", 100, 100, 130, 130, Kind::OverlapsCutOut, 2},
      {"just clear of the box hole", 100.5, 50, 130, 100, Kind::Fits, -1},
  };
  for (const Case& c : cases) {
    DoubleRows x, y;
    AddBox(x, y, 0, 0, 400, 300);
    AddRing(x, y, 300, 150, 40);
    AddBox(x, y, 50, 50, 100, 100);
    AddBox(x, y, c.x0, c.y0, c.x1, c.y1);
    const CutOutPlace place = PlaceOfCutOut(x, y, 3);
    EXPECT_EQ(place.kind, c.kind) << c.name;
    EXPECT_EQ(place.other, c.other) << c.name;
  }
  // A row that is no contour, or the outline itself, is passed over.
  DoubleRows x, y;
  AddBox(x, y, 0, 0, 400, 300);
  x.push_back({10, 20});
  y.push_back({10, 20});
  EXPECT_TRUE(PlaceOfCutOut(x, y, 1).fits());
  EXPECT_TRUE(PlaceOfCutOut(x, y, 0).fits());
}

TEST(CutOutCheck, TheDrawingUpToAnElementAndItsCutOuts) {
  const QString text =
      "Last=4;0_1=300;Form1(6,2,2,0,1.0000,2.0000,0.0000,30.0000,2,20);Form2(1,1,0,0,10,20,30,40,50);"
      "Form3(8,2,2,1,1.0000,2.0000,0.0000,30.0000,20.0000,20,0);";
  EXPECT_EQ(TextUpToElement(text, 2, false), "Last=4;0_1=300;Form1(6,2,2,0,1.0000,2.0000,0.0000,30.0000,2,20);");
  EXPECT_EQ(TextUpToElement(text, 2, true),
            "Last=4;0_1=300;Form1(6,2,2,0,1.0000,2.0000,0.0000,30.0000,2,20);Form2(1,1,0,0,10,20,30,40,50);");
  EXPECT_EQ(TextUpToElement(text, 3, true), text);
  const struct {
    const char* record;
    bool cutOut;
  } records[] = {
      {"Form1(6,2,2,0,1,2,0,30,2,20);", true},
      {"Form3(8,2,2,1,1,2,0,30,20,20,0);", true},
      {"Form2(1,1,0,0,10,20,30,40,50);", false},
      {"Form2(1,2,0,0,10,20,30,40,50);", true},
      {"Form4(9,2,4,0,10,20,30,40,50);", true},
      {"Form5(15,2,2,0,3,0,0,10,0,10,10);", true},
      {"Form6(4,0,0,0,10,100,0,10,0);", false},
      {"Form7(5,0,0,1,10,10);", false},
      {"Form8(7,2,4,0,20,30,0,0,1,100,555,555,0);", true},
  };
  for (const auto& r : records) EXPECT_EQ(IsCutOutRecord(r.record), r.cutOut) << r.record;
}
