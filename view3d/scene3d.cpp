#include "view3d/scene3d.h"

#include <cmath>

namespace vls::view3d {

Vec3 ScenePoint(double x, double y, double h, double extent) { return {0.5 - x / extent, h, y / extent - 0.5}; }

WallCorners FindWallCorners(const std::vector<double>& x, const std::vector<double>& y, WallCorners previous) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  if (n < 2) return previous;
  double longest = -100.0;
  int a = previous.A;
  for (int i = 0; i + 1 < n; ++i) {
    const double length = std::fabs(x[i] - x[i + 1]) + std::fabs(y[i] - y[i + 1]);
    if (length > longest) {
      longest = length;
      a = i;
    }
  }
  WallCorners w;
  w.A = a;
  w.B = a + 1 == n ? 0 : a + 1;
  w.C = w.B + 1 == n ? 0 : w.B + 1;
  return w;
}

bool SceneDrawable(const Rows& contourX, const Rows& contourY, double extent) {
  return extent > 0 && std::isfinite(extent) && !contourX.empty() && !contourY.empty() &&
         std::min(contourX[0].size(), contourY[0].size()) >= 3;
}

namespace {

Primitive Make(PrimitiveKind kind, float grey, bool lighting) {
  Primitive p;
  p.kind = kind;
  p.red = p.green = p.blue = grey;
  p.lighting = lighting;
  return p;
}

// The edges of one contour at height h: each vertex with the next, the last with the first.
void AddEdges(Primitive& p, const std::vector<double>& x, const std::vector<double>& y, double h, double e) {
  const size_t n = std::min(x.size(), y.size());
  for (size_t j = 0; j < n; ++j) {
    const size_t k = j + 1 == n ? 0 : j + 1;
    p.vertices.push_back(ScenePoint(x[j], y[j], h, e));
    p.vertices.push_back(ScenePoint(x[k], y[k], h, e));
  }
}

}  // namespace

std::array<DisplayList, 6> BuildDisplayLists(const Rows& cx, const Rows& cy, double e, WallCorners w) {
  std::array<DisplayList, 6> lists;
  for (int i = 0; i < 6; ++i) lists[i].number = i + 1;
  if (!SceneDrawable(cx, cy, e)) return lists;
  const std::vector<double>& x = cx[0];
  const std::vector<double>& y = cy[0];
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  auto P = [&](int i, double h) { return ScenePoint(x[i], y[i], h, e); };
  // Wall corners out of range (an outline that shrank) fall back to the first three.
  if (w.A >= n || w.B >= n || w.C >= n || w.A < 0 || w.B < 0 || w.C < 0) w = {};

  // 2: the floor outline.
  {
    Primitive lines = Make(PrimitiveKind::Lines, 0, false);
    AddEdges(lines, x, y, 0, e);
    lists[1].primitives.push_back(std::move(lines));
    lists[1].lightingAfter = true;
  }
  // The vertical wall edges at A, B and C (the one at B twice), black, unlit.
  auto wallEdges = [&] {
    std::vector<Primitive> edges;
    Primitive first = Make(PrimitiveKind::Lines, 0, false);
    first.vertices = {P(w.A, 1), P(w.A, 0), P(w.B, 0), P(w.B, 1)};
    Primitive second = Make(PrimitiveKind::Lines, 0, false);
    second.vertices = {P(w.B, 1), P(w.B, 0), P(w.C, 0), P(w.C, 1)};
    edges.push_back(std::move(first));
    edges.push_back(std::move(second));
    return edges;
  };
  // 4: the wall edges only.
  lists[3].primitives = wallEdges();
  lists[3].lightingAfter = true;
  // 5: the two walls, the picture four times along and up each, then the edges.
  {
    const std::vector<Vec2> tex = {{0, 4}, {0, 0}, {4, 0}, {4, 4}};
    Primitive first = Make(PrimitiveKind::Quads, 1, true);
    first.vertices = {P(w.A, 1), P(w.A, 0), P(w.B, 0), P(w.B, 1)};
    first.texCoords = tex;
    Primitive second = Make(PrimitiveKind::Quads, 1, true);
    second.vertices = {P(w.B, 1), P(w.B, 0), P(w.C, 0), P(w.C, 1)};
    second.texCoords = tex;
    lists[4].primitives.push_back(std::move(first));
    lists[4].primitives.push_back(std::move(second));
    for (Primitive& edge : wallEdges()) lists[4].primitives.push_back(std::move(edge));
    lists[4].lightingAfter = true;
  }
  // 1: the floor with its picture six times across the extent, then the outline; lighting stays off.
  {
    Primitive floor = Make(PrimitiveKind::Polygon, 1, true);
    for (int i = 0; i < n; ++i) {
      floor.vertices.push_back(P(i, 0));
      floor.texCoords.push_back({6.0 * x[i] / e, 6.0 * y[i] / e});
    }
    Primitive lines = Make(PrimitiveKind::Lines, 0, false);
    AddEdges(lines, x, y, 0, e);
    lists[0].primitives.push_back(std::move(floor));
    lists[0].primitives.push_back(std::move(lines));
    lists[0].lightingAfter = false;
  }
  // 3: the ceiling with its picture once across the extent, unlit, then the
  // edges of every contour in the same (white) colour.
  {
    Primitive ceiling = Make(PrimitiveKind::Polygon, 1, false);
    for (int i = 0; i < n; ++i) {
      ceiling.vertices.push_back(P(i, 1));
      ceiling.texCoords.push_back({x[i] / e, y[i] / e});
    }
    lists[2].primitives.push_back(std::move(ceiling));
    for (size_t c = 0; c < cx.size() && c < cy.size(); ++c) {
      if (cx[c].empty()) continue;
      Primitive lines = Make(PrimitiveKind::Lines, 1, false);
      AddEdges(lines, cx[c], cy[c], 1, e);
      lists[2].primitives.push_back(std::move(lines));
    }
    lists[2].lightingAfter = false;
  }
  // 6 stays empty.
  return lists;
}

}  // namespace vls::view3d
