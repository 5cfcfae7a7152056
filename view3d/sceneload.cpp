/*
 * Gathers the scene's content in one pass: the wall corners go into the display lists, and the
 * records into the mount count and the lights.
 */
#include "view3d/sceneload.h"

#include <algorithm>

namespace vls::view3d {

SceneContent LoadSceneContent(const SceneInput& input) {
  SceneContent c;
  c.extent = input.extent;
  c.ceiling = input.ceiling;
  if (!input.contourX.empty() && !input.contourY.empty())
    c.corners = FindWallCorners(input.contourX[0], input.contourY[0]);
  c.lists = BuildDisplayLists(input.contourX, input.contourY, input.extent, c.corners);
  c.records = SplitRecords(input.bform);
  c.mountCount = CountMountingElements(c.records);
  // Guarantees at least three values in row 0 of both contours, so the iterators below can be
  // dereferenced, and an extent above 0 for the division in ScenePoint.
  if (SceneDrawable(input.contourX, input.contourY, input.extent)) {
    c.lights = SceneLights(c.records, input.contourX, input.contourY);
    const auto& x = input.contourX[0];
    const auto& y = input.contourY[0];
    const auto [minX, maxX] = std::minmax_element(x.begin(), x.end());
    const auto [minY, maxY] = std::minmax_element(y.begin(), y.end());
    // An outline of 400 by 300 from (0, 0) with extent 400 gives (0, 0.5, -0.125).
    c.centre = ScenePoint((*minX + *maxX) / 2, (*minY + *maxY) / 2, 0.5, input.extent);
  }
  return c;
}

}  // namespace vls::view3d
