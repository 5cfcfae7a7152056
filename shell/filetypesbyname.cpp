/*
 * Picks a dialog entry's icon and type text from its folder flag or file name, falling back to
 * Qt's plain file icon where the theme has none.
 */
#include "shell/filetypesbyname.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeType>

namespace vls::shell {

QIcon FileTypesByName::icon(const QFileInfo& info) const {
  if (info.isDir()) return QFileIconProvider::icon(QAbstractFileIconProvider::Folder);
  // MatchExtension keeps the lookup to the name; the default mode may read the file's content.
  const QMimeType type = m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
  return themed.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : themed;
}

QString FileTypesByName::type(const QFileInfo& info) const {
  if (info.isDir()) return m_folderType.isEmpty() ? QFileIconProvider::type(info) : m_folderType;
  return m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}

}  // namespace vls::shell
