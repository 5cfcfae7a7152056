// The camera's mouse: one step per move event, zoom with the left button,
// turn and tilt with the right; the picture up-downs wrap; the floor and
// wall pictures are 128 x 128 with a plain white picture 0.

#include "view3d/pictures3d.h"
#include "view3d/viewcontrols.h"

#include <gtest/gtest.h>

using namespace vls::view3d;

TEST(ViewControls, DragsChangeOneStepPerEvent) {
  ViewState v;
  ViewControls c(v);
  EXPECT_FALSE(c.Move(10, 10)) << "no drag without a button";
  c.Press(MouseButton::Left, 10, 10);
  EXPECT_TRUE(c.Move(10, 60));  // down, however far: one step away
  EXPECT_DOUBLE_EQ(v.Distance, 3.02);
  c.Move(10, 61);
  EXPECT_DOUBLE_EQ(v.Distance, 3.04);
  c.Move(10, 30);
  EXPECT_DOUBLE_EQ(v.Distance, 3.02);
  c.Release();
  EXPECT_EQ(c.DragMode(), 0);

  c.Press(MouseButton::Right, 0, 0);
  const double angle = v.ViewAngle, tilt = v.Tilt;
  c.Move(5, 5);  // a diagonal: both turn and tilt
  EXPECT_DOUBLE_EQ(v.ViewAngle, angle + 0.08);
  EXPECT_DOUBLE_EQ(v.Tilt, tilt + 0.08);
  c.Move(1, 5);
  EXPECT_DOUBLE_EQ(v.ViewAngle, angle);
  EXPECT_DOUBLE_EQ(v.Tilt, tilt + 0.08);
  EXPECT_DOUBLE_EQ(v.Distance, 3.02) << "the right drag leaves the distance";
  c.Release();
  c.Press(MouseButton::Other, 0, 0);
  EXPECT_EQ(c.DragMode(), 0);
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
