#pragma once
// Loading the 3D scene of the current drawing: what the window reads of the
// main window when it is shown (the contours, the extent, the drawing text
// and the ceiling picture) turned into the content the GL back end compiles.

#include "view3d/lights3d.h"
#include "view3d/scene3d.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vls::view3d {

struct SceneInput {
  Rows contourX, contourY;  // row 0 the outline, then the cut-outs
  double extent = 0;        // the larger of the outline's width and height, cm
  QString bform;            // the order's drawing text
  QImage ceiling;           // the scheme picture at 1000/E pixels per cm, y up
};

struct SceneContent {
  std::array<DisplayList, 6> lists;
  WallCorners corners;
  QStringList records;  // the drawing text cut into records
  QImage ceiling;
  std::vector<LightSphere> lights;  // parsed once here, drawn in every frame
  int mountCount = 0;               // mounting elements of the drawing text
  double extent = 0;
  // The middle of the room's box in scene units: the point the view turns
  // and tilts about, so that the room stays in the middle of the picture.
  Vec3 centre{0, 0.5, 0};
};

SceneContent LoadSceneContent(const SceneInput& input);

}  // namespace vls::view3d
