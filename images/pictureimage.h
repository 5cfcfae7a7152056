#pragma once
// Picture decoding and the pixel rules of the picture databases: pictures are
// decoded by their content with an allocation limit (a header that claims a
// giant picture is refused before anything is allocated), reduced to a pixel
// budget keeping their proportions, previewed in the grids' boxes, and
// scanned for their painted and dark pixels on 32-bit bitmaps.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace vls::images {

// The largest picture that is decoded at all (width x height), and the
// decoder's memory limit in megabytes.
inline constexpr qint64 MaxDecodedPixels = 100'000'000;
inline constexpr int DecodeAllocationLimitMb = 512;

// Pixel budgets: stored art prints and logos, and Apply pictures as drawn.
inline constexpr qint64 ImportPixelBudget = 500'000;
inline constexpr qint64 ApplyDrawPixelBudget = 250'000;

// The size a picture of `size` takes under `budget` pixels: unchanged below
// the budget, otherwise both sides divided by sqrt(w*h/budget) and truncated.
QSize ReducedSize(QSize size, qint64 budget);

// Decodes picture bytes or a file by content as a 32-bit picture, reduced to
// `budget` pixels when budget > 0 (JPEGs decoded directly at the reduced
// size). A null image when the bytes are no picture or exceed the limits.
QImage DecodePicture(const QByteArray& bytes, qint64 budget = 0);
QImage DecodePictureFile(const QString& path, qint64 budget = 0);

QByteArray EncodeJpeg(const QImage& image);
QByteArray EncodePng(const QImage& image);

// The file-dialog filter (program form "caption|*.png;*.jpg...") of what the decoder reads.
QString PictureFileFilter(const QString& caption);

// Display name of an imported art print or logo: the file name with its
// extension, its last 50 characters.
QString ImportedPictureName(const QString& path);
// Article name of an Apply picture: the file name without its extension
// ("photo.jpeg" gives "photo", "abcd" stays).
QString ApplyArticleName(const QString& path);
// A number typed in an edit: its longest leading numeric part, "." or ","
// as decimal separator; 0 when there is none.
double LeadingNumber(const QString& text);

// Where a picture of w x h pixels is previewed in a grid cell at (left, top):
// 80 pixels high, or 240 wide for a picture more than three times wider.
QRect PreviewRect(int left, int top, int width, int height);

// Weighted brightness (3R + G + 4B) >> 3 of a 32-bit pixel.
inline int PixelBrightness(quint32 pixel) {
  return (3 * int((pixel >> 16) & 0xff) + int((pixel >> 8) & 0xff) + 4 * int(pixel & 0xff)) >> 3;
}
inline constexpr int PaintedBelow = 248;

// The number of pixels of a 32-bit bitmap darker than `threshold`.
double CountDarkPixels(const QImage& image, int threshold);

// Source positions (pixels relative to a picture centre, y upwards) of the
// ten frame entries: 0..3 leftmost, rightmost, lowest and highest painted
// pixel; 6..9 the picture's corners; 4 and 5 unused.
struct FramePoint {
  double sx = 0, sy = 0;  // source position, pixels
  double x = 0, y = 0;    // drawing position, cm
};
using FramePoints = std::array<FramePoint, 10>;

// Finds the outermost painted pixels of `image`. Centred: relative to the
// picture's centre, and the corner entries are set too; otherwise relative to
// (cx, cy) and the corners are left as they are. An empty image changes nothing.
void FindPictureBounds(const QImage& image, bool centred, int cx, int cy, FramePoints& points);

// The picture drawn for an element whose picture is missing.
const QImage& PlaceholderPicture();

}  // namespace vls::images
