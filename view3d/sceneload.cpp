#include "view3d/sceneload.h"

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
  if (SceneDrawable(input.contourX, input.contourY, input.extent))
    c.lights = SceneLights(c.records, input.contourX, input.contourY);
  return c;
}

}  // namespace vls::view3d
