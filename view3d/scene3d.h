#pragma once
// The 3D view's scene as plain data: the wall corners of the outline, the
// mapping of drawing points into the scene, and the six display lists of
// floor, walls and ceiling as primitives. A GL back end (glscene.h) compiles
// the lists into any context, so the window and the printed picture draw the
// same data and tests read it without a context.
//
// A drawing point (x, y) in centimetres lands at (0.5 - x/E, h, y/E - 0.5),
// E being the larger of the outline's width and height: the outline fills the
// unit square around the vertical axis, its x axis mirrored; h is 0 on the
// floor and 1 on the ceiling.

#include <array>
#include <vector>

namespace vls::view3d {

using Rows = std::vector<std::vector<double>>;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
struct Vec2 {
  double s = 0, t = 0;
};

// The scene point of a drawing point at height h.
Vec3 ScenePoint(double x, double y, double h, double extent);

// Vertex indices into contour 0: A-B is the first wall, B-C the second.
struct WallCorners {
  int A = 0, B = 1, C = 2;
};

// A is the start of the longest side, length |dx| + |dy|, the first of equal
// ones; the closing side from the last vertex to vertex 0 never counts. B and
// C follow, wrapping to vertex 0. With fewer than two vertices no side is
// compared and `previous` stays.
WallCorners FindWallCorners(const std::vector<double>& x, const std::vector<double>& y, WallCorners previous = {});

enum class PrimitiveKind { Lines, Quads, Polygon };

// One glBegin/glEnd group with the colour and the lighting it is drawn in.
struct Primitive {
  PrimitiveKind kind = PrimitiveKind::Lines;
  float red = 0, green = 0, blue = 0;
  bool lighting = false;
  std::vector<Vec3> vertices;
  std::vector<Vec2> texCoords;  // empty, or one per vertex
};

struct DisplayList {
  int number = 0;  // the GL list number, 1 to 6
  std::vector<Primitive> primitives;
  bool lightingAfter = true;  // lighting is on after the list
};

// The lists: 1 floor with picture and outline, 2 floor outline, 3 ceiling
// with picture and the edges of every contour, 4 the three vertical wall
// edges, 5 the two walls with picture and the edges, 6 empty. Index i holds
// list i + 1. An extent of 0 or fewer than three outline vertices gives empty
// lists: there is no room to show.
std::array<DisplayList, 6> BuildDisplayLists(const Rows& contourX, const Rows& contourY, double extent,
                                             WallCorners corners);

// The floor and wall lists a frame calls for the up-down positions: a
// picture above 0 is laid on, picture 0 shows the bare outline or edges.
inline int FloorList(int floorPosition) { return floorPosition > 0 ? 1 : 2; }
inline int WallList(int wallPosition) { return wallPosition > 0 ? 5 : 4; }
inline constexpr int CeilingList = 3;

// Whether the scene can be shown at all.
bool SceneDrawable(const Rows& contourX, const Rows& contourY, double extent);

}  // namespace vls::view3d
