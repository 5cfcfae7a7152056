// Regression guard: the save dialog of an order file opened in the data
// folder read the database, its journal and its shared memory to find their
// types, and closing those reads dropped every POSIX lock the program held
// on them; another SQLite client could then check the journal in and delete
// it while the program kept writing into it. The dialog's entries are typed
// by name, and the program keeps its locks.

#include "platform/database.h"
#include "shell/filetypesbyname.h"
#include "tests/support/testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether this process holds a POSIX lock on the file (as /proc/locks lists it).
bool HoldsLockOn(const QString& path) {
  struct stat st {};
  if (stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  QFile locks(QStringLiteral("/proc/locks"));
  if (!locks.open(QIODevice::ReadOnly)) return false;
  const QByteArray inode = ':' + QByteArray::number(quint64(st.st_ino)) + ' ';
  const QByteArray pid = ' ' + QByteArray::number(qint64(getpid())) + ' ';
  for (const QByteArray& line : locks.readAll().split('\n'))
    if (line.contains("POSIX") && line.contains(pid) && line.contains(inode)) return true;
  return false;
}

TEST(FileDialogTypes, ShowingTheDataFolderKeepsTheDatabasesLocks) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("vqrm.db"));
  vls::Database db(QStringLiteral("file-dialog-locks"));
  ASSERT_TRUE(db.openSqlite(file));
  db.exec(QStringLiteral("create table t (a int)"));
  db.exec(QStringLiteral("insert into t values (1)"));
  const QString shm = file + QStringLiteral("-shm");
  ASSERT_TRUE(HoldsLockOn(shm)) << "the open database holds its shared memory";

  // Every entry typed and given its icon, as the dialog's list does.
  vls::shell::FileTypesByName types;
  for (const QFileInfo& entry : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    types.type(entry);
    types.icon(entry);
  }
  EXPECT_EQ(types.type(QFileInfo(QDir(dir.path()).filePath(QStringLiteral("order.vlq")))).isNull(), false);
  EXPECT_TRUE(HoldsLockOn(shm)) << "typing the folder's files took the database's locks away";
}

}  // namespace
