// Regression guard: the save dialog of an order file opened in the data
// folder read the database, its journal and its shared memory to find their
// types, and closing those reads dropped every POSIX lock the program held
// on them; another SQLite client could then check the journal in and delete
// it while the program kept writing into it. The dialog's entries are typed
// by name, and the program keeps its locks.

#include "platform/database.h"
#include "shell/filetypesbyname.h"
#include "shell/qtprompt.h"
#include "tests/app/shell/orderfilerequest.h"
#include "tests/support/testapp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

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

// Qt's dialog opened narrow, its list's type and date columns and its side
// bar's folder names cut. Every column of the list and the side bar's entries
// are as wide as their widest entry, and the dialog stays on a small screen.
TEST(FileDialogTypes, TheListsColumnsAndTheSideBarShowTheirEntriesWhole) {
  vls::test::EnsureApplication();
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/a-folder-with-a-long-name-XXXXXX"));
  QFile file(QDir(dir.path()).filePath(QStringLiteral("catalogue.xkr")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();

  // A larger font stands for the longer Russian entries ("Неизвестно",
  // "28.12.2026 06:17") that Qt's fixed column widths cut.
  const QFont font = QApplication::font();
  QFont larger = font;
  larger.setPointSizeF(font.pointSizeF() * 1.6);
  QApplication::setFont(larger);
  QStringList cut;
  int width = 0;
  QTimer::singleShot(0, [&] {
    QElapsedTimer waited;
    waited.start();
    QFileDialog* dialog = nullptr;
    QTreeView* list = nullptr;
    // The folder is read on a thread of its own: wait for its entry.
    while (waited.elapsed() < 5000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      list = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
      if (list && list->model() && list->model()->rowCount(list->rootIndex()) > 0) break;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    if (!dialog || !list) return;
    width = dialog->width();
    const QFontMetrics metrics(list->font());
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
      for (int column = 1; column < list->header()->count(); ++column) {
        const QString text = model->index(row, column, list->rootIndex()).data().toString();
        if (list->header()->sectionSize(column) < metrics.horizontalAdvance(text))
          cut << QStringLiteral("column %1: %2").arg(column).arg(text);
      }
    auto* side = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
    if (side && splitter)
      for (int row = 0; row < side->model()->rowCount(); ++row) {
        const QString name = side->model()->index(row, 0).data().toString();
        // The entry's icon stands before its name.
        if (splitter->sizes().value(0) < side->iconSize().width() + metrics.horizontalAdvance(name))
          cut << QStringLiteral("side bar: %1").arg(name);
      }
    dialog->reject();
  });
  vls::shell::QtPrompt prompt;
  vls::FileDialogRequest request;
  request.title = QStringLiteral("Import");
  request.folder = dir.path();
  EXPECT_FALSE(prompt.openFile(request).has_value());
  QApplication::setFont(font);
  EXPECT_GT(width, 0) << "the dialog was not shown";
  EXPECT_LE(width, 1366);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

// A desktop's own file dialog takes no icon provider and types its entries by
// reading them: every file and folder dialog of the program is Qt's own,
// whatever platform theme the desktop offers, with the entries typed by name.
TEST(FileDialogTypes, EveryFileAndFolderDialogIsQtsOwnTypingItsEntriesByName) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  vls::shell::QtPrompt prompt;
  const vls::FileDialogRequest request = vls::test::OrderFileIn(dir.path());
  const struct {
    const char* what;
    std::function<void()> ask;
  } cases[] = {
      {"open", [&] { prompt.openFile(request); }},
      {"save", [&] { prompt.saveFile(request); }},
      {"folder", [&] { prompt.chooseFolder(QString(), dir.path()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool shown = false, own = false, byName = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      shown = true;
      own = dialog->testOption(QFileDialog::DontUseNativeDialog);
      byName = dynamic_cast<const vls::shell::FileTypesByName*>(dialog->iconProvider()) != nullptr;
      dialog->reject();
    });
    c.ask();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(own) << "the desktop's dialog would be used";
    EXPECT_TRUE(byName);
  }
}

}  // namespace
