#pragma once
// The floor and wall pictures of the 3D view: 18 floor pictures (wood,
// parquet, stone, tiles) and 15 wall pictures (wallpaper and tiles), each
// 128 x 128 pixels of 24-bit colour, picture 0 of each list plain white. They
// are drawn from the short descriptions in pictures3d.cpp, the same pixels on
// every run, so no binary picture is kept in the sources.
//
// Also the conversion of a picture into texture bytes: red, green, blue per
// pixel, rows from the bottom row upwards, without gaps.

#include <QByteArray>
#include <QImage>

namespace vls::view3d {

inline constexpr int PictureSide = 128;
inline constexpr int FloorPictureCount = 18;
inline constexpr int WallPictureCount = 15;
// Side of the ceiling picture: the scheme picture painted at 1000/E pixels per cm.
inline constexpr int CeilingPictureSide = 1000;

// Picture `index` of the list; out of range gives picture 0.
QImage FloorPicture(int index);
QImage WallPicture(int index);

// A texture picture: width x height x 3 bytes, bottom row first.
struct TexImage {
  int width = 0;
  int height = 0;
  QByteArray pixels;
};
TexImage ToTexImage(const QImage& picture);

}  // namespace vls::view3d
