#include "geometry/labelplacer.h"

#include <gtest/gtest.h>

TEST(LabelPlacer, LabelsKeepClearOfEachOtherTheCaptionsAndTheMarks) {
  struct Wanted {
    QPoint at;
    QRect mark;  // the element's own filled mark, taken before the numbers
  };
  struct Case {
    const char* what;
    std::vector<QRect> captions;
    std::vector<Wanted> numbers;
  };
  const QRect area(0, 0, 400, 300);
  const QSize cell(14, 13);
  // Five overlapping discs of 20 pixels, as lights set 10 cm apart are drawn.
  std::vector<Wanted> lights;
  for (const QPoint c : {QPoint(100, 100), QPoint(112, 104), QPoint(106, 114), QPoint(118, 118), QPoint(94, 120)})
    lights.push_back({c, QRect(c - QPoint(10, 10), QSize(20, 20))});
  const Case cases[] = {
      {"six numbers asked for at one point", {}, std::vector<Wanted>(6, Wanted{QPoint(200, 150), {}})},
      {"a cluster of lights", {}, lights},
      {"numbers asked for on a vertex label and a dimension length",
       {QRect(195, 145, 10, 13), QRect(205, 160, 35, 12)},
       {{QPoint(196, 146), {}}, {QPoint(210, 161), {}}, {QPoint(200, 150), QRect(195, 140, 20, 20)}}},
      {"numbers at the corner of the picture", {}, std::vector<Wanted>(4, Wanted{QPoint(392, 292), {}})},
  };
  for (const Case& c : cases) {
    vls::geo::LabelPlacer places;
    places.SetArea(area);
    for (const QRect& r : c.captions) places.Take(r);
    for (const Wanted& n : c.numbers) places.Take(n.mark);
    std::vector<QRect> boxes;
    for (const Wanted& n : c.numbers) {
      const vls::geo::PlacedLabel place = places.Place(n.at, cell, n.mark);
      EXPECT_EQ(place.box.size(), cell) << c.what;
      EXPECT_TRUE(area.contains(place.box)) << c.what;
      for (const QRect& r : c.captions) EXPECT_FALSE(place.box.intersects(r)) << c.what;
      for (const Wanted& other : c.numbers)
        if (other.mark.isValid()) {
          EXPECT_FALSE(place.box.intersects(other.mark)) << c.what;
        }
      for (const QRect& before : boxes) EXPECT_FALSE(place.box.intersects(before)) << c.what;
      // A number that stands off its element is joined to it: the leader runs
      // from the mark (or the point) to the number's cell.
      if (place.leader) {
        const QRect from = n.mark.isValid() ? n.mark : QRect(n.at, QSize(1, 1));
        EXPECT_TRUE(from.contains(place.from)) << c.what;
        EXPECT_TRUE(place.box.contains(place.to)) << c.what;
      }
      boxes.push_back(place.box);
    }
  }
}

TEST(LabelPlacer, AFreePlaceIsKeptAndAFullPictureFallsBackToIt) {
  vls::geo::LabelPlacer places;
  places.SetArea(QRect(0, 0, 100, 100));
  const vls::geo::PlacedLabel free = places.Place(QPoint(10, 10), QSize(14, 13));
  EXPECT_EQ(free.box, QRect(10, 10, 14, 13));
  EXPECT_FALSE(free.moved);
  EXPECT_FALSE(free.leader);
  // Beside its own mark the number stands next to it, with no leader.
  const vls::geo::PlacedLabel beside = places.Place(QPoint(55, 55), QSize(14, 13), QRect(50, 50, 10, 10));
  EXPECT_TRUE(beside.moved);
  EXPECT_FALSE(beside.leader);
  EXPECT_FALSE(beside.box.intersects(QRect(50, 50, 10, 10)));
  EXPECT_LE(beside.box.left() - 60, 2);
  // Nowhere free: the number is written where it was asked for.
  vls::geo::LabelPlacer full;
  full.SetArea(QRect(0, 0, 100, 100));
  full.Take(QRect(0, 0, 100, 100));
  EXPECT_EQ(full.Place(QPoint(40, 40), QSize(14, 13)).box, QRect(40, 40, 14, 13));
}

TEST(LabelPlacer, ACrowdedLabelLeftOutAndAFixedPlaceTakenOnlyWhenFree) {
  vls::geo::LabelPlacer places;
  places.SetArea(QRect(0, 0, 100, 100));
  places.Take(QRect(0, 0, 100, 100));
  // Nowhere free: a label that would rather be left out takes nothing.
  const vls::geo::PlacedLabel out = places.Place(QPoint(40, 40), QSize(14, 13), {}, vls::geo::WhenCrowded::LeftOut);
  EXPECT_FALSE(out.shown);
  EXPECT_EQ(places.Taken().size(), 1u);

  // A grid distance keeps its place or is not written.
  vls::geo::LabelPlacer grid;
  EXPECT_TRUE(grid.TakeIfFree(QRect(0, 0, 21, 13)));
  EXPECT_FALSE(grid.TakeIfFree(QRect(20, 0, 21, 13))) << "one pixel on the number before it";
  EXPECT_TRUE(grid.TakeIfFree(QRect(21, 0, 21, 13)));
  EXPECT_EQ(grid.Taken().size(), 2u);
}
