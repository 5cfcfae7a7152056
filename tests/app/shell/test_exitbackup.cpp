#include "tests/support/filepermissions.h"
#include "app/shell/exitbackup.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vls::shell::ExitBackup;

namespace {

using vls::test::GroupOrOther;

// A small live database with one order row.
class ExitBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    live = dir.filePath(QStringLiteral("vqrm.db"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
      db.setDatabaseName(live);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(QStringLiteral("create table zakaz(id_zakaz integer primary key, nik text)")));
      ASSERT_TRUE(q.exec(QStringLiteral("insert into zakaz(nik) values('Заказчик')")));
    }
    // The program's own copy, while the connection above stays open.
    vacuum = [this](const QString& target, QString* error) { return ExitBackup::copyDatabase(live, target, error); };
  }

  void TearDown() override { QSqlDatabase::removeDatabase(connection); }

  void makeOldBackup(const QString& name, int minutesAgo) {
    const QString path = QDir(ExitBackup::folder(dir.path())).filePath(name);
    QDir().mkpath(ExitBackup::folder(dir.path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.flush();  // before the time is set: a later write would move it
    file.setFileTime(now.addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
  }

  QStringList backups() const { return QDir(ExitBackup::folder(dir.path())).entryList(QDir::Files, QDir::Name); }

  static int orderCount(const QString& path) {
    const QString name = QStringLiteral("check");
    int count = -1;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(path);
      db.open();
      QSqlQuery q(QStringLiteral("select count(*) from zakaz"), db);
      if (q.next()) count = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
  }

  QTemporaryDir dir;
  QString live;
  const QString connection = QStringLiteral("live");
  const QDateTime now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
  ExitBackup::CopyInto vacuum;
};

TEST_F(ExitBackupTest, WritesADatedCopyOnlyItsOwnerCanRead) {
  EXPECT_EQ(ExitBackup::fileName(now), QStringLiteral("vqrm_2024_03_05_14_07_09.db"));
  const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, vacuum);
  ASSERT_TRUE(result.made) << result.error.toStdString();
  EXPECT_EQ(result.backupPath, QDir(ExitBackup::folder(dir.path())).filePath(ExitBackup::fileName(now)));
  EXPECT_EQ(orderCount(result.backupPath), 1);
  EXPECT_EQ(orderCount(live), 1);
  EXPECT_EQ(backups(), QStringList{ExitBackup::fileName(now)});
  EXPECT_EQ(QFileInfo(result.backupPath).permissions() & GroupOrOther, QFileDevice::Permissions());
  EXPECT_EQ(QFileInfo(ExitBackup::folder(dir.path())).permissions() & GroupOrOther, QFileDevice::Permissions());
}

TEST_F(ExitBackupTest, KeepsTheLastExitsAndEachOfTheLastDaysLastBackup) {
  // Backups of the program at these times before `now` (hours); the rotation
  // keeps the five newest and the newest of each day of the last week.
  const struct {
    int hoursAgo;
    bool kept;
  } olds[] = {
      {1, true},    {2, true},    {3, true}, {4, true},  // with the new one: the last five exits
      {5, false},   {6, false},                          // same day as newer ones
      {24, true},   {25, false},                         // yesterday: its last one
      {72, true},   {150, true},                         // three and six days ago
      {170, false}, {400, false},                        // more than a week ago
  };
  for (const auto& old : olds)
    makeOldBackup(ExitBackup::fileName(now.addSecs(-3600 * old.hoursAgo)), old.hoursAgo * 60);
  const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, vacuum);
  ASSERT_TRUE(result.made) << result.error.toStdString();
  for (const auto& old : olds) {
    const QString name = ExitBackup::fileName(now.addSecs(-3600 * old.hoursAgo));
    EXPECT_EQ(backups().contains(name), old.kept) << old.hoursAgo;
  }
  EXPECT_TRUE(backups().contains(ExitBackup::fileName(now)));
  EXPECT_EQ(result.removedPaths.size(), 5);
}

// The rotation once deleted any "*.db" in the folder, a user's own copy among them.
TEST_F(ExitBackupTest, FilesThatAreNotTheProgramsBackupsAreNeverDeleted) {
  const char* foreign[] = {"my_copy.db", "vqrm.db", "vqrm_2020_01_01.db", "VQRM_2020_01_01_10_00_00.db",
                           "vqrm_2020_01_01_10_00_00.db.bak"};
  for (const char* name : foreign) makeOldBackup(QString::fromLatin1(name), 60 * 24 * 400);
  for (int i = 1; i <= 12; ++i) makeOldBackup(ExitBackup::fileName(now.addDays(-30 - i)), 60 * 24 * (30 + i));
  const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, vacuum);
  ASSERT_TRUE(result.made) << result.error.toStdString();
  for (const char* name : foreign) EXPECT_TRUE(backups().contains(QString::fromLatin1(name))) << name;
  EXPECT_EQ(result.removedPaths.size(), 12 - (ExitBackup::KeepLastExits - 1));
}

// An interrupted backup leaves its ".part" file and journal; they are removed
// by the next backup and never count as backups.
TEST_F(ExitBackupTest, StalePartsOfAnInterruptedBackupAreRemoved) {
  const QString stale = ExitBackup::fileName(now.addDays(-1)) + QStringLiteral(".part");
  makeOldBackup(stale, 60 * 24);
  makeOldBackup(stale + QStringLiteral("-journal"), 60 * 24);
  makeOldBackup(QStringLiteral("notes.part"), 60 * 24);  // not the program's
  const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, vacuum);
  ASSERT_TRUE(result.made) << result.error.toStdString();
  EXPECT_EQ(backups(), (QStringList{QStringLiteral("notes.part"), ExitBackup::fileName(now)}));
}

// A file where the backup folder belongs made every backup fail without a word.
TEST_F(ExitBackupTest, FileInTheWayOfTheBackupFolderIsAFailureWithAReason) {
  QFile blocker(ExitBackup::folder(dir.path()));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.write("not a folder");
  blocker.close();
  const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, vacuum);
  EXPECT_FALSE(result.made);
  EXPECT_TRUE(result.error.contains(QStringLiteral("in the way"))) << result.error.toStdString();
}

TEST_F(ExitBackupTest, FailedCopyLeavesEveryOldBackupAndNoPartialFile) {
  for (int i = 0; i < 8; ++i) makeOldBackup(ExitBackup::fileName(now.addDays(-20 - i)), 60 * 24 * (20 + i));
  auto failing = [](const QString& target, QString* error) {
    QFile partial(target);
    partial.open(QIODevice::WriteOnly);
    partial.write("half");
    *error = QStringLiteral("disk full");
    return false;
  };
  const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, failing);
  EXPECT_FALSE(result.made);
  EXPECT_EQ(result.error, QStringLiteral("disk full"));
  EXPECT_EQ(backups().size(), 8);
  EXPECT_FALSE(backups().join(QLatin1Char(' ')).contains(QStringLiteral(".part")));
}

TEST_F(ExitBackupTest, NeverOverwritesAnExistingFileOrTheLiveDatabase) {
  // A backup of the same second exists already: it stays as it is, and the
  // new one takes the next free second.
  makeOldBackup(ExitBackup::fileName(now), 0);
  makeOldBackup(ExitBackup::fileName(now.addSecs(1)), 0);
  const ExitBackup::Result same = ExitBackup::run(dir.path(), live, now, vacuum);
  EXPECT_TRUE(same.made) << same.error.toStdString();
  EXPECT_EQ(QFileInfo(same.backupPath).fileName(), ExitBackup::fileName(now.addSecs(2)));
  EXPECT_EQ(orderCount(same.backupPath), 1);
  for (int s : {0, 1}) {
    QFile existing(QDir(ExitBackup::folder(dir.path())).filePath(ExitBackup::fileName(now.addSecs(s))));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
  }

  // A live database that lies where the backup would go is refused, not replaced.
  const QDateTime later = now.addSecs(3);
  const QString trap =
      QDir(ExitBackup::folder(dir.path())).filePath(ExitBackup::fileName(later) + QStringLiteral(".part"));
  ASSERT_TRUE(QFile::copy(live, trap));
  const ExitBackup::Result refused = ExitBackup::run(dir.path(), trap, later, vacuum);
  EXPECT_FALSE(refused.made);
  EXPECT_EQ(orderCount(trap), 1);
  EXPECT_EQ(orderCount(live), 1);
}

// The program's connection writes in its log and has not put it into the
// file yet: the copy holds every committed row all the same, is a whole
// database, and the progress it told only went forward.
TEST_F(ExitBackupTest, CopyHoldsTheRowsStillInTheLogOfTheOpenConnection) {
  const QString file = dir.filePath(QStringLiteral("wal.db"));
  vls::Database db(QStringLiteral("exit-backup-wal"));
  ASSERT_TRUE(db.openSqlite(file)) << db.errorText().toStdString();
  db.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
  db.exec(QStringLiteral("create table zakaz(id_zakaz integer primary key, bform text)"));
  {
    vls::Transaction tx(db);
    for (int i = 0; i < 3000; ++i)
      db.exec(QStringLiteral("insert into zakaz(bform) values(?)"), {QString(400, QChar(u'А' + i % 32))});
    tx.commit();
  }
  ASSERT_GT(QFileInfo(file + QStringLiteral("-wal")).size(), 0);
  QList<int> shown;
  const ExitBackup::Result result = ExitBackup::run(dir.path(), file, now, [&](const QString& target, QString* error) {
    return ExitBackup::copyDatabase(file, target, error, [&](int percent) { shown << percent; });
  });
  ASSERT_TRUE(result.made) << result.error.toStdString();
  EXPECT_EQ(orderCount(result.backupPath), 3000);
  {
    vls::Database copy(QStringLiteral("exit-backup-check"));
    ASSERT_TRUE(copy.openSqlite(result.backupPath));
    EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  }
  for (qsizetype i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
  for (int percent : shown) EXPECT_TRUE(percent >= 0 && percent <= 99) << percent;
  // The live database is as it was, and goes on taking writes.
  db.exec(QStringLiteral("insert into zakaz(bform) values('после')"));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zakaz")).toInt(), 3001);
}

TEST_F(ExitBackupTest, CopyThatCannotWriteItsTargetFailsWithAReason) {
  QString error;
  EXPECT_FALSE(ExitBackup::copyDatabase(live, dir.filePath(QStringLiteral("missing/folder/copy.db")), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(ExitBackup::copyDatabase(dir.filePath(QStringLiteral("no-such.db")),
                                        dir.filePath(QStringLiteral("copy.db")), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
