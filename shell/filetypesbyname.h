#pragma once
// The icons and type names of a file dialog's entries, found by the file's
// name alone. Finding a type by reading a file opens and closes it, and on
// Linux closing any descriptor of a file drops every POSIX lock the process
// holds on that file: shown a folder that holds the program's own database,
// a dialog would take SQLite's locks on the database, its journal and its
// shared memory away while the program keeps writing, so another SQLite
// client could check the journal in and delete it under the program.

#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QString>

#include <utility>

namespace vls::shell {

class FileTypesByName : public QFileIconProvider {
 public:
  // `folderType` names a folder's type in the interface language ("Папка");
  // empty, Qt's own name is shown.
  explicit FileTypesByName(QString folderType = QString()) : m_folderType(std::move(folderType)) {}

  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;

 private:
  QMimeDatabase m_types;
  QString m_folderType;
};

}  // namespace vls::shell
