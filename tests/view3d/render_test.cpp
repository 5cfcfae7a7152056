// The scene rendered off screen with the software renderer: a frame is not
// blank and its corners are white, the picture stands upright, and the print
// path's picture (linear filters, lists and textures made again in a context
// of its own) matches the window path's render of the same state. Skipped,
// saying so, where no GL context can be made.

#include "room3d.h"
#include "tests/support/testapp.h"
#include "view3d/offscreen3d.h"

#include <EGL/egl.h>

#include <gtest/gtest.h>

using namespace vls::view3d;

namespace {

bool Reddish(QRgb p) { return qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120; }

}  // namespace

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    if (!OffscreenRenderingAvailable()) GTEST_SKIP() << "no OpenGL context can be made here";
  }
};

TEST_F(OffscreenRender, FrameIsDrawnUprightWithWhiteCorners) {
  const SceneContent content = LoadSceneContent(test::Room());
  ViewState view;
  view.ShowMounting = true;
  const QImage picture = RenderOffscreen(content, view, 300, GlScene::Filters::Print);
  ASSERT_FALSE(picture.isNull());
  for (const QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 299), QPoint(299, 299)})
    EXPECT_EQ(picture.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
  long red = 0, redY = 0, yellow = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) {
      const QRgb p = picture.pixel(x, y);
      if (Reddish(p)) {
        ++red;
        redY += y;
      }
      if (qRed(p) > 150 && qGreen(p) > 100 && qBlue(p) < 60) ++yellow;
    }
  ASSERT_GT(red, 1000) << "the ceiling is drawn";
  // The ceiling stands above the point the camera looks at: upright, it is in the upper half.
  EXPECT_LT(redY / red, 150);
  EXPECT_GT(yellow, 0) << "the light spheres are drawn";
  // Without the check box no sphere.
  view.ShowMounting = false;
  const QImage plain = RenderOffscreen(content, view, 300, GlScene::Filters::Print);
  EXPECT_NE(plain, picture);
}

TEST_F(OffscreenRender, PrintPathMatchesWindowPath) {
  const SceneContent content = LoadSceneContent(test::Room());
  ViewState view;
  view.FloorPicture = 3;
  view.WallPicture = 2;
  view.ShowMounting = true;
  const QImage print = RenderOffscreen(content, view, PrintPictureSide, GlScene::Filters::Print);
  const QImage window = RenderOffscreen(content, view, PrintPictureSide, GlScene::Filters::Window);
  ASSERT_EQ(print.size(), QSize(PrintPictureSide, PrintPictureSide));
  ASSERT_EQ(window.size(), print.size());
  long differ = 0;
  for (int y = 0; y < print.height(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(print.constScanLine(y));
    const QRgb* b = reinterpret_cast<const QRgb*>(window.constScanLine(y));
    for (int x = 0; x < print.width(); ++x)
      if (std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x])) +
              std::abs(qBlue(a[x]) - qBlue(b[x])) >
          48)
        ++differ;
  }
  EXPECT_LT(double(differ) / (double(PrintPictureSide) * PrintPictureSide), 0.01);
  // The same state renders the same picture again.
  EXPECT_EQ(RenderOffscreen(content, view, 200, GlScene::Filters::Print),
            RenderOffscreen(content, view, 200, GlScene::Filters::Print));
}

TEST_F(OffscreenRender, TurnedOrTiltedRoomStaysInTheMiddle) {
  // The room turns and tilts about its own middle: whatever the drag did,
  // the painted room keeps off the picture's edges and its middle stays
  // near the picture's middle, on the screen as on the printed page.
  const SceneContent content = LoadSceneContent(test::Room());
  constexpr int Side = 240;
  const struct { double turn, tilt; } views[] = {{0, 0}, {0, -0.9}, {0, 0.9}, {1.0, -0.6}, {2.5, 0.6}, {-1.2, -1.2}};
  for (const auto& v : views) {
    ViewState view;
    view.ViewAngle = v.turn;
    view.Tilt = v.tilt;
    view.Distance = 3.0;
    const QImage picture = RenderOffscreen(content, view, Side, GlScene::Filters::Print);
    ASSERT_FALSE(picture.isNull());
    QRect box;
    for (int y = 0; y < Side; ++y)
      for (int x = 0; x < Side; ++x)
        if (picture.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    ASSERT_FALSE(box.isEmpty()) << v.turn << " / " << v.tilt;
    EXPECT_GT(box.left(), 0) << v.turn << " / " << v.tilt;
    EXPECT_GT(box.top(), 0) << v.turn << " / " << v.tilt;
    EXPECT_LT(box.right(), Side - 1) << v.turn << " / " << v.tilt;
    EXPECT_LT(box.bottom(), Side - 1) << v.turn << " / " << v.tilt;
    EXPECT_NEAR(box.center().x(), Side / 2, Side / 16) << v.turn << " / " << v.tilt;
    EXPECT_NEAR(box.center().y(), Side / 2, Side / 16) << v.turn << " / " << v.tilt;
  }
}

TEST_F(OffscreenRender, EmptySceneIsWhite) {
  SceneInput in = test::Room();
  in.extent = 0;
  const QImage picture = RenderOffscreen(LoadSceneContent(in), ViewState{}, 64, GlScene::Filters::Print);
  ASSERT_FALSE(picture.isNull());
  for (int y = 0; y < 64; y += 7)
    for (int x = 0; x < 64; x += 7) EXPECT_EQ(picture.pixel(x, y), qRgb(255, 255, 255));
}

TEST_F(OffscreenRender, CallersContextIsCurrentAgain) {
  // The print renders while the window's context is current; afterwards that
  // context is current again, also when no picture could be read.
  const SceneContent content = LoadSceneContent(test::Room());
  bool checked = false;
  ASSERT_TRUE(WithOffscreenContext(32, [&] {
    const EGLContext before = eglGetCurrentContext();
    const QImage picture = RenderOffscreen(content, ViewState{}, 64, GlScene::Filters::Print);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(eglGetCurrentContext(), before);
    checked = true;
  }));
  EXPECT_TRUE(checked);
}
