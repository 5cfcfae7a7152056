// The camera's mouse: a drag of either button turns and tilts in proportion
// to the distance dragged, the wheel zooms by a ratio per notch; the picture
// up-downs wrap; the floor and wall pictures are 128 x 128 with a plain white
// picture 0.

#include "view3d/pictures3d.h"
#include "view3d/viewcontrols.h"

#include <gtest/gtest.h>

using namespace vls::view3d;

TEST(ViewControls, DragsTurnAndTiltWheelZooms) {
  ViewState v;
  ViewControls c(v);
  EXPECT_FALSE(c.Move(10, 10)) << "no drag without a button";
  const double angle = v.ViewAngle, tilt = v.Tilt, distance = v.Distance;
  const struct {
    MouseButton button;
    int dx, dy;
  } drags[] = {{MouseButton::Left, 50, 0}, {MouseButton::Left, 0, -30}, {MouseButton::Right, -20, 10}};
  double wantAngle = angle, wantTilt = tilt;
  for (const auto& d : drags) {
    c.Press(d.button, 100, 100);
    // Two moves: the travel adds up however the events fall.
    c.Move(100 + d.dx / 2, 100 + d.dy / 2);
    EXPECT_EQ(c.Move(100 + d.dx, 100 + d.dy), d.dx - d.dx / 2 != 0 || d.dy - d.dy / 2 != 0);
    c.Release();
    wantAngle += d.dx * ViewControls::RadiansPerPixel;
    wantTilt += d.dy * ViewControls::RadiansPerPixel;
    EXPECT_NEAR(v.ViewAngle, wantAngle, 1e-12);
    EXPECT_NEAR(v.Tilt, wantTilt, 1e-12);
  }
  EXPECT_FALSE(c.Dragging());
  EXPECT_DOUBLE_EQ(v.Distance, distance) << "drags leave the distance";
  c.Press(MouseButton::Other, 0, 0);
  EXPECT_FALSE(c.Dragging());

  EXPECT_TRUE(c.Wheel(120));
  EXPECT_NEAR(v.Distance, distance * 0.9, 1e-12);
  EXPECT_TRUE(c.Wheel(-240));
  EXPECT_NEAR(v.Distance, distance / 0.9, 1e-12);
  EXPECT_FALSE(c.Wheel(0));
  // However far it is turned the camera stays in front of the ceiling.
  for (int i = 0; i < 200; ++i) c.Wheel(120);
  EXPECT_GT(v.Distance, 0);
}

TEST(Pictures, WrapAndFormat) {
  EXPECT_EQ(WrapPosition(17, 1, FloorPictureCount), 0);
  EXPECT_EQ(WrapPosition(0, -1, FloorPictureCount), 17);
  EXPECT_EQ(WrapPosition(14, 1, WallPictureCount), 0);
  EXPECT_EQ(WrapPosition(0, -1, WallPictureCount), 14);
  for (int i = 0; i < FloorPictureCount; ++i) EXPECT_EQ(FloorPicture(i).size(), QSize(128, 128));
  for (int i = 0; i < WallPictureCount; ++i) EXPECT_EQ(WallPicture(i).size(), QSize(128, 128));
  for (const QImage& white : {FloorPicture(0), WallPicture(0)})
    for (int y = 0; y < 128; y += 17)
      for (int x = 0; x < 128; x += 13) EXPECT_EQ(white.pixel(x, y), qRgb(255, 255, 255));
  // The pictures differ from one another and stay the same on every call.
  EXPECT_NE(FloorPicture(1), FloorPicture(2));
  EXPECT_EQ(WallPicture(5), WallPicture(5));
}

TEST(Pictures, TextureBytesBottomRowFirst) {
  QImage p(2, 2, QImage::Format_RGB32);
  p.setPixel(0, 0, qRgb(1, 2, 3));  // top left
  p.setPixel(1, 0, qRgb(4, 5, 6));
  p.setPixel(0, 1, qRgb(7, 8, 9));  // bottom left
  p.setPixel(1, 1, qRgb(10, 11, 12));
  const TexImage t = ToTexImage(p);
  EXPECT_EQ(t.width, 2);
  EXPECT_EQ(t.pixels, QByteArray("\x07\x08\x09\x0a\x0b\x0c\x01\x02\x03\x04\x05\x06", 12));
}
