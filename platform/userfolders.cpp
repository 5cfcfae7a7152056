/*
 * Tries the documents folder, creating it if need be, then the home folder, and returns the
 * caller's fallback unchecked when neither is a folder.
 */
#include "platform/userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vls {

QString UserDocumentsFolder(const QString& fallback) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && (QFileInfo(documents).isDir() || QDir().mkpath(documents))) return documents;
  const QString home = QDir::homePath();
  return QFileInfo(home).isDir() ? home : fallback;
}

}  // namespace vls
