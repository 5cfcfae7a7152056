/*
 * Hashes the bytes as given, so the same picture encoded differently gets another digest.
 */
#include "images/picturedigest.h"

#include <QCryptographicHash>

namespace vls::images {

QString PictureDigest(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toUpper());
}

}  // namespace vls::images
