/*
 * Reads a picture file into memory, proves that it decodes, and returns either its own bytes or a
 * BMP encoding of the picture.
 */
#include "clients/logofile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace vls::clients {

std::optional<QByteArray> ReadLogoFile(const QString& path, bool asBitmap, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  QImage image;
  if (!image.loadFromData(bytes)) {
    if (error) *error = path;
    return std::nullopt;
  }
  // Decoding comes first, so a file that is no picture is refused in both modes.
  if (asBitmap) return bytes;
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) {
    if (error) *error = path;
    return std::nullopt;
  }
  return bmp;
}

}  // namespace vls::clients
