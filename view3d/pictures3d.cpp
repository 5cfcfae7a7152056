#include "view3d/pictures3d.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vls::view3d {

namespace {

enum class Pattern {
  White,     // plain white
  Planks,    // boards across the picture with grain; size: board height
  Parquet,   // square blocks of boards turned in turn; size: block side
  Stone,     // smooth blotches of two tones; size: blotch size
  Tiles,     // square tiles with grout; size: tile side; checker alternates the two colours
  Stripes,   // upright stripes of two colours; size: stripe width
  Dots,      // dots of the second colour on the first; size: spacing
  Diamonds,  // diamonds of the two colours; size: diamond width
};

struct Description {
  Pattern pattern;
  QRgb first;
  QRgb second;
  int size;
  bool checker;
};

// The floor pictures: wood, parquet, stone, tiles.
constexpr Description Floors[FloorPictureCount] = {
    {Pattern::White, 0xffffff, 0xffffff, 0, false},    {Pattern::Planks, 0xc89b62, 0xa87a45, 16, false},  // light oak
    {Pattern::Planks, 0x6b4226, 0x4e2e19, 21, false},                                                     // walnut
    {Pattern::Planks, 0x9c4f2e, 0x7d3b20, 16, false},                                                     // cherry
    {Pattern::Planks, 0xb5b0a6, 0x8f8a80, 32, false},                                                     // grey ash
    {Pattern::Parquet, 0xc08a50, 0x9a6a38, 32, false},                                                    // oak parquet
    {Pattern::Parquet, 0x7a4a2a, 0x5c3520, 32, false},  // dark parquet
    {Pattern::Parquet, 0xd9b77f, 0xb8945e, 64, false},  // maple parquet
    {Pattern::Stone, 0xbdb6a8, 0x8c8475, 12, false},    // sandstone
    {Pattern::Stone, 0x7d7f84, 0x55575c, 9, false},     // slate
    {Pattern::Stone, 0xe8e4dc, 0xb9b2a6, 16, false},    // marble
    {Pattern::Tiles, 0xf2efe8, 0xc9c3b8, 32, false},    // cream tiles
    {Pattern::Tiles, 0x303030, 0xf0f0f0, 32, true},     // chessboard
    {Pattern::Tiles, 0x8a3b2a, 0x6e2e20, 64, false},    // terracotta
    {Pattern::Tiles, 0x5a7fa3, 0xe4ecf2, 16, true},     // blue mosaic
    {Pattern::Stone, 0x9a8b6f, 0x6f6450, 6, false},     // pebbles
    {Pattern::Tiles, 0xd8d8d8, 0xa0a0a0, 43, false},    // grey stoneware
    {Pattern::Planks, 0xe0c9a0, 0xc4aa7c, 11, false},   // bleached pine
};

// The wall pictures: wallpaper and tiles.
constexpr Description Walls[WallPictureCount] = {
    {Pattern::White, 0xffffff, 0xffffff, 0, false},
    {Pattern::Stripes, 0xf1e6cf, 0xe2d2b0, 16, false},   // cream stripes
    {Pattern::Stripes, 0xdfe8f1, 0xbfd0e2, 8, false},    // pale blue pinstripe
    {Pattern::Stripes, 0x7b2d2d, 0x652222, 32, false},   // burgundy
    {Pattern::Dots, 0xf4efe6, 0xc7b48a, 16, false},      // gold dots
    {Pattern::Dots, 0xe6f0e3, 0x8fb08a, 32, false},      // green dots
    {Pattern::Diamonds, 0xeadfcf, 0xd6c5ab, 32, false},  // beige diamonds
    {Pattern::Diamonds, 0xd9e2e9, 0xb7c6d3, 64, false},  // grey-blue diamonds
    {Pattern::Stone, 0xf0ebe0, 0xd8d0c0, 20, false},     // plaster
    {Pattern::Stone, 0xb46a4a, 0x8c4e36, 8, false},      // brick-red plaster
    {Pattern::Tiles, 0xffffff, 0xbcbcbc, 32, false},     // white tiles
    {Pattern::Tiles, 0x6fa8a0, 0xdfeeee, 16, true},      // turquoise mosaic
    {Pattern::Tiles, 0xece3cf, 0xb8ab8f, 64, false},     // large beige tiles
    {Pattern::Tiles, 0x2f4f6f, 0xc0c8d0, 32, false},     // navy tiles
    {Pattern::Stripes, 0xf6f6f6, 0xdcdcdc, 4, false},    // fine grey lines
};

// A repeatable value in [0, 1) for a lattice point.
double Hash(int x, int y, int seed) {
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return double(h & 0xffffff) / double(0x1000000);
}

// Smooth noise that repeats every 128 pixels, so the picture tiles without seams.
double Noise(double x, double y, int cell, int seed) {
  const int cells = std::max(1, PictureSide / std::max(1, cell));
  const double fx = x / PictureSide * cells, fy = y / PictureSide * cells;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * smooth(tx);
  const double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * smooth(tx);
  return a + (b - a) * smooth(ty);
}

QRgb Mix(QRgb a, QRgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [&](int ca, int cb) { return int(std::lround(ca + (cb - ca) * t)); };
  return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

QRgb Pixel(const Description& d, int x, int y, int seed) {
  const int s = std::max(1, d.size);
  switch (d.pattern) {
    case Pattern::White:
      return qRgb(255, 255, 255);
    case Pattern::Planks: {
      const int board = y / s;
      const bool seam = y % s == 0 || (x + board * 37) % PictureSide == 0;
      const double grain = 0.5 + 0.5 * std::sin((y + 6 * Noise(x, y, 32, seed + board)) * 1.3);
      return seam ? Mix(d.second, qRgb(0, 0, 0), 0.4)
                  : Mix(d.first, d.second, 0.25 * grain + 0.5 * Hash(board, 0, seed));
    }
    case Pattern::Parquet: {
      const int bx = x / s, by = y / s;
      const bool across = (bx + by) % 2 == 0;
      const int along = across ? y % s : x % s;
      const int strip = s / 4 > 0 ? along / (s / 4) : 0;
      const bool seam = x % s == 0 || y % s == 0 || (s / 4 > 0 && along % (s / 4) == 0);
      const double tone = Hash(bx * 4 + strip, by, seed);
      return seam ? Mix(d.second, qRgb(0, 0, 0), 0.35) : Mix(d.first, d.second, tone * 0.8);
    }
    case Pattern::Stone:
      return Mix(d.first, d.second, 0.65 * Noise(x, y, s * 2, seed) + 0.35 * Noise(x, y, s / 2 + 1, seed + 7));
    case Pattern::Tiles: {
      const bool grout = x % s < 2 || y % s < 2;
      if (grout) return d.checker ? qRgb(200, 200, 200) : Mix(d.second, qRgb(80, 80, 80), 0.3);
      const bool other = d.checker && ((x / s + y / s) % 2 == 1);
      return Mix(other ? d.second : d.first, other ? d.first : d.second, 0.12 * Noise(x, y, 16, seed));
    }
    case Pattern::Stripes:
      return (x / s) % 2 == 0 ? d.first : d.second;
    case Pattern::Dots: {
      const double cx = (x % s) - s / 2.0 + 0.5, cy = (y % s) - s / 2.0 + 0.5;
      return cx * cx + cy * cy < s * s / 16.0 ? d.second : d.first;
    }
    case Pattern::Diamonds: {
      const double u = std::fabs((x % s) - s / 2.0) / (s / 2.0), v = std::fabs((y % s) - s / 2.0) / (s / 2.0);
      return u + v < 1.0 ? d.second : d.first;
    }
  }
  return qRgb(255, 255, 255);
}

QImage Draw(const Description& d, int seed) {
  QImage image(PictureSide, PictureSide, QImage::Format_RGB888);
  for (int y = 0; y < PictureSide; ++y)
    for (int x = 0; x < PictureSide; ++x) image.setPixel(x, y, Pixel(d, x, y, seed));
  return image;
}

}  // namespace

QImage FloorPicture(int index) {
  if (index < 0 || index >= FloorPictureCount) index = 0;
  return Draw(Floors[index], 100 + index);
}

QImage WallPicture(int index) {
  if (index < 0 || index >= WallPictureCount) index = 0;
  return Draw(Walls[index], 200 + index);
}

TexImage ToTexImage(const QImage& picture) {
  TexImage t;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  t.width = rgb.width();
  t.height = rgb.height();
  t.pixels.resize(qsizetype(t.width) * t.height * 3);
  char* out = t.pixels.data();
  for (int row = t.height - 1; row >= 0; --row) {
    std::copy_n(reinterpret_cast<const char*>(rgb.constScanLine(row)), t.width * 3, out);
    out += t.width * 3;
  }
  return t;
}

}  // namespace vls::view3d
