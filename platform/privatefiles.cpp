#include "platform/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vls {

namespace {

constexpr QFileDevice::Permissions OwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions GroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;

}  // namespace

bool MakePrivateFolder(const QString& folder) {
  const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  QStringList missing;
  QString at = path;
  while (!QFileInfo(at).exists()) {
    missing.prepend(at);
    const QString parent = QFileInfo(at).absolutePath();
    if (parent == at) break;
    at = parent;
  }
  for (const QString& made : missing)
    if (!QDir().mkdir(made, OwnerFolder) && !QFileInfo(made).isDir()) return false;
  if (!QFileInfo(path).isDir()) return false;
  // A folder that was there already (made by an older version or by hand)
  // is made private too; its parents are not the program's to change.
  RestrictToOwner(path);
  return true;
}

void RestrictToOwner(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isSymLink()) return;
  if (info.permissions() & GroupOrOther) QFile::setPermissions(path, info.permissions() & ~GroupOrOther);
}

}  // namespace vls
