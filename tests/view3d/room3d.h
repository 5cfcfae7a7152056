#pragma once
// A small room for the 3D tests: a 400 x 300 outline with a cut-out, a red
// ceiling picture and a row of three lights.

#include "view3d/sceneload.h"

#include <QColor>

namespace vls::view3d::test {

inline SceneInput Room() {
  SceneInput in;
  in.contourX = {{0, 400, 400, 0}, {100, 150, 150, 100}};
  in.contourY = {{0, 0, 300, 300}, {50, 50, 100, 100}};
  in.extent = 400;
  in.bform = QStringLiteral("Last=4;0_1=400;Form2(20,0,1,0,100,150,10,3,200,0,0);");
  in.ceiling = QImage(1000, 1000, QImage::Format_RGB32);
  in.ceiling.fill(QColor(220, 30, 30));
  return in;
}

}  // namespace vls::view3d::test
