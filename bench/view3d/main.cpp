// Speed of the 3D view in the software renderer: one frame of a 60-corner
// room with 20 lights shown (target under 100 ms) at the window's usual size,
// and the print picture, rendered at 2000 x 2000 in a context of its own and
// read back (target under 2 s). Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "view3d/offscreen3d.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <numbers>

using namespace vls::view3d;

namespace {

SceneInput Room() {
  SceneInput in;
  std::vector<double> x, y;
  for (int i = 0; i < 60; ++i) {
    const double t = 2 * std::numbers::pi * i / 60;
    x.push_back(300 + 300 * std::cos(t) + (i % 2) * 15);
    y.push_back(200 + 200 * std::sin(t));
  }
  in.contourX = {x};
  in.contourY = {y};
  in.extent = 630;
  in.bform = QStringLiteral("Last=60;");
  for (int i = 0; i < 4; ++i)
    in.bform += QStringLiteral("Form%1(20,0,1,0,%2,200,8,5,300,0,0);").arg(i + 1).arg(100 + i * 20);
  in.ceiling = QImage(1000, 1000, QImage::Format_RGB32);
  in.ceiling.fill(QColor(240, 240, 250));
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const SceneContent content = LoadSceneContent(Room());
  ViewState view;
  view.ShowMounting = true;
  view.FloorPicture = 5;
  view.WallPicture = 3;
  std::printf("lights: %zu\n", content.lights.size());

  double frameMs = -1;
  const bool made = WithOffscreenContext(800, [&] {
    GlScene scene;
    scene.Create(content, view.FloorPicture, view.WallPicture, GlScene::Filters::Window, 800, 800);
    scene.DrawFrame(view);
    glFinish();
    const int frames = 10;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < frames; ++i) {
      view.ViewAngle += 0.08;
      scene.DrawFrame(view);
      glFinish();
    }
    frameMs = double(t.nsecsElapsed()) / 1e6 / frames;
    scene.Release();
  });
  if (!made) {
    std::printf("no OpenGL context can be made here: nothing measured\n");
    return 0;
  }
  vls::bench::PrintFigure("frame of a 60-corner room with 20 lights, 800 x 800", frameMs, "ms");

  QElapsedTimer t;
  t.start();
  const QImage picture = RenderOffscreen(content, view, PrintPictureSide, GlScene::Filters::Print);
  vls::bench::PrintFigure("print picture 2000 x 2000 (render and read-back)", double(t.nsecsElapsed()) / 1e6, "ms");
  return picture.isNull() ? 1 : 0;
}
