#pragma once
// Pictures as the bytes of their files, the way the database, the cloud and
// the files a user picks hold them.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace vls::test {

// `image` saved as `format` ("PNG", "JPG"); empty when it cannot be saved.
inline QByteArray ImageBytes(const QImage& image, const char* format = "PNG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) return {};
  return bytes;
}

// A `width` x `height` picture of one `colour`, saved as `format`.
inline QByteArray SolidImageBytes(int width, int height, QColor colour, const char* format = "PNG") {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return ImageBytes(image, format);
}

}  // namespace vls::test
