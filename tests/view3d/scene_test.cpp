// The 3D scene as data: the wall corners of the outline, the mapping into the
// scene and the six display lists the GL back end compiles.

#include "view3d/sceneload.h"

#include <gtest/gtest.h>

using namespace vls::view3d;

namespace {

struct CornersCase {
  const char* name;
  std::vector<double> x, y;
  int a, b, c;
};

}  // namespace

TEST(WallCorners, LongestSideByDxPlusDy) {
  const CornersCase cases[] = {
      // The diagonal side of 100 + 100 beats the straight one of 150.
      {"diagonal", {0, 100, 250, 250}, {0, 100, 100, 0}, 0, 1, 2},
      // The longest side ends at the last vertex: C wraps to vertex 0.
      {"last side", {0, 100, 100, 400}, {0, 0, 50, 50}, 2, 3, 0},
      // Equal longest sides: the first.
      {"equal", {0, 100, 100, 0}, {0, 0, 100, 100}, 0, 1, 2},
      // The closing side (400 long here) never counts.
      {"closing side", {0, 10, 10, 400}, {0, 0, 10, 10}, 2, 3, 0},
  };
  for (const CornersCase& c : cases) {
    const WallCorners w = FindWallCorners(c.x, c.y);
    EXPECT_EQ(w.A, c.a) << c.name;
    EXPECT_EQ(w.B, c.b) << c.name;
    EXPECT_EQ(w.C, c.c) << c.name;
  }
  // Fewer than two vertices compare no side: the corners stay.
  const WallCorners kept = FindWallCorners({5}, {5}, WallCorners{3, 4, 5});
  EXPECT_EQ(kept.A, 3);
}

TEST(SceneMapping, MirroredUnitSquareAroundTheAxis) {
  const Vec3 p = ScenePoint(100, 50, 1, 200);
  EXPECT_DOUBLE_EQ(p.x, 0.0);
  EXPECT_DOUBLE_EQ(p.y, 1.0);
  EXPECT_DOUBLE_EQ(p.z, -0.25);
  const Vec3 origin = ScenePoint(0, 0, 0, 200);
  EXPECT_DOUBLE_EQ(origin.x, 0.5);
  EXPECT_DOUBLE_EQ(origin.z, -0.5);
}

TEST(DisplayLists, TextureCoordinatesAndContents) {
  // A 400 x 200 room with a square cut-out.
  const Rows x = {{0, 400, 400, 0}, {100, 150, 150, 100}};
  const Rows y = {{0, 0, 200, 200}, {50, 50, 100, 100}};
  const double e = 400;
  const WallCorners w = FindWallCorners(x[0], y[0]);
  const auto lists = BuildDisplayLists(x, y, e, w);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lists[i].number, i + 1);

  // 1: the floor with its picture six times across, then the outline; lighting off after.
  const Primitive& floor = lists[0].primitives.at(0);
  EXPECT_EQ(floor.kind, PrimitiveKind::Polygon);
  ASSERT_EQ(floor.texCoords.size(), 4u);
  EXPECT_DOUBLE_EQ(floor.texCoords[1].s, 6.0 * 400 / e);
  EXPECT_DOUBLE_EQ(floor.texCoords[2].t, 6.0 * 200 / e);
  EXPECT_DOUBLE_EQ(floor.vertices[1].y, 0.0);
  EXPECT_EQ(lists[0].primitives.at(1).kind, PrimitiveKind::Lines);
  EXPECT_EQ(lists[0].primitives.at(1).vertices.size(), 8u);
  EXPECT_FALSE(lists[0].lightingAfter);

  // 2: the floor outline alone, black.
  ASSERT_EQ(lists[1].primitives.size(), 1u);
  EXPECT_EQ(lists[1].primitives[0].red, 0.f);

  // 3: the ceiling once across at height 1, then the edges of both contours.
  const Primitive& ceiling = lists[2].primitives.at(0);
  ASSERT_EQ(ceiling.texCoords.size(), 4u);
  EXPECT_DOUBLE_EQ(ceiling.texCoords[1].s, 1.0);
  EXPECT_DOUBLE_EQ(ceiling.texCoords[2].t, 0.5);
  EXPECT_DOUBLE_EQ(ceiling.vertices[0].y, 1.0);
  EXPECT_FALSE(ceiling.lighting);
  EXPECT_EQ(lists[2].primitives.size(), 3u);

  // 4: the vertical edges at A, B and C; 5: the walls with their picture four times, then the edges.
  ASSERT_EQ(lists[3].primitives.size(), 2u);
  EXPECT_EQ(lists[3].primitives[0].vertices.size(), 4u);
  ASSERT_EQ(lists[4].primitives.size(), 4u);
  const Primitive& wall = lists[4].primitives[0];
  EXPECT_EQ(wall.kind, PrimitiveKind::Quads);
  ASSERT_EQ(wall.texCoords.size(), 4u);
  const double expected[4][2] = {{0, 4}, {0, 0}, {4, 0}, {4, 4}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(wall.texCoords[i].s, expected[i][0]);
    EXPECT_DOUBLE_EQ(wall.texCoords[i].t, expected[i][1]);
  }
  // The first wall stands on A-B: the top of A, its foot, the foot of B, the top of B.
  const Vec3 a1 = ScenePoint(x[0][w.A], y[0][w.A], 1, e);
  EXPECT_DOUBLE_EQ(wall.vertices[0].x, a1.x);
  EXPECT_DOUBLE_EQ(wall.vertices[0].y, 1.0);
  EXPECT_DOUBLE_EQ(wall.vertices[1].y, 0.0);
  // 6 is empty.
  EXPECT_TRUE(lists[5].primitives.empty());
}

TEST(DisplayLists, FramePicksListsByPicturePosition) {
  EXPECT_EQ(FloorList(0), 2);
  EXPECT_EQ(FloorList(3), 1);
  EXPECT_EQ(WallList(0), 4);
  EXPECT_EQ(WallList(14), 5);
}

TEST(DisplayLists, NoRoomNoScene) {
  // An extent of 0 and an outline of two points draw nothing.
  for (const auto& [x, y, e] :
       {std::tuple{Rows{{0, 100, 100}}, Rows{{0, 0, 100}}, 0.0}, std::tuple{Rows{{0, 100}}, Rows{{0, 0}}, 100.0}}) {
    const SceneContent c =
        LoadSceneContent({x, y, e, QStringLiteral("Last=3;Form1(20,0,1,0,10,10,4,1000000000,5,0,0);"), {}});
    for (const DisplayList& l : c.lists) EXPECT_TRUE(l.primitives.empty());
    EXPECT_TRUE(c.lights.empty());
  }
}
