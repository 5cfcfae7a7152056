#pragma once
// The digest that identifies a stored picture by its content across
// databases: SHA-1 of the stored bytes as 40 upper-case hexadecimal digits
// (kept in the column `md5` under its historical name).

#include <QByteArray>
#include <QString>

namespace vls::images {

QString PictureDigest(const QByteArray& bytes);

}  // namespace vls::images
