#include "app/shell/exitbackup.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vls::shell::ExitBackup;

namespace {

// A small live database with one order row.
class ExitBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
        vacuum = [this](const QString &target, QString *error) {
            QSqlQuery q(QSqlDatabase::database(connection));
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(target);
            if (q.exec())
                return true;
            *error = q.lastError().text();
            return false;
        };
    }

    void TearDown() override { QSqlDatabase::removeDatabase(connection); }

    void makeOldBackup(const QString &name, int minutesAgo)
    {
        const QString path = QDir(ExitBackup::folder(dir.path())).filePath(name);
        QDir().mkpath(ExitBackup::folder(dir.path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.flush(); // before the time is set: a later write would move it
        file.setFileTime(now.addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
    }

    QStringList backups() const
    {
        return QDir(ExitBackup::folder(dir.path())).entryList(QDir::Files, QDir::Name);
    }

    static int orderCount(const QString &path)
    {
        const QString name = QStringLiteral("check");
        int count = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(QStringLiteral("select count(*) from zakaz"), db);
            if (q.next())
                count = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(name);
        return count;
    }

    QTemporaryDir dir;
    QString live;
    const QString connection = QStringLiteral("live");
    const QDateTime now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    ExitBackup::VacuumInto vacuum;
};

TEST_F(ExitBackupTest, WritesADatedCompactedCopyIntoTheBackupsFolder)
{
    EXPECT_EQ(ExitBackup::fileName(now), QStringLiteral("vqrm_2024_03_05_14_07_09.db"));
    const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, vacuum);
    ASSERT_TRUE(result.made) << result.error.toStdString();
    EXPECT_EQ(result.backupPath, QDir(ExitBackup::folder(dir.path())).filePath(ExitBackup::fileName(now)));
    EXPECT_EQ(orderCount(result.backupPath), 1);
    EXPECT_EQ(orderCount(live), 1);
    EXPECT_EQ(backups(), QStringList{ExitBackup::fileName(now)});
}

TEST_F(ExitBackupTest, KeepsFourOlderBackupsAndDeletesTheOneWrittenLongestAgo)
{
    // Names do not follow the times: the time decides, not the name or listing order.
    const struct
    {
        int existing;
        const char *deleted; // nullptr: nothing deleted
    } cases[] = {
        {3, nullptr},
        {4, nullptr},
        {5, "c.db"},
        {6, "c.db"}, // one per end: the count stays above five
    };
    const struct
    {
        const char *name;
        int minutesAgo;
    } olds[] = {{"a.db", 10}, {"b.db", 20}, {"c.db", 90}, {"d.db", 30}, {"e.db", 40}, {"f.db", 50}};
    for (const auto &c : cases) {
        QDir(ExitBackup::folder(dir.path())).removeRecursively();
        for (int i = 0; i < c.existing; ++i)
            makeOldBackup(QString::fromUtf8(olds[i].name), olds[i].minutesAgo);
        const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, vacuum);
        ASSERT_TRUE(result.made) << c.existing;
        if (c.deleted) {
            EXPECT_TRUE(result.removedPath.endsWith(QLatin1String(c.deleted))) << c.existing;
            EXPECT_EQ(backups().size(), c.existing) << c.existing;
        } else {
            EXPECT_TRUE(result.removedPath.isEmpty()) << c.existing;
            EXPECT_EQ(backups().size(), c.existing + 1) << c.existing;
        }
        EXPECT_TRUE(backups().contains(ExitBackup::fileName(now)));
    }
}

TEST_F(ExitBackupTest, FailedCopyLeavesEveryOldBackupAndNoPartialFile)
{
    for (int i = 0; i < 5; ++i)
        makeOldBackup(QStringLiteral("old%1.db").arg(i), 10 * (i + 1));
    auto failing = [](const QString &target, QString *error) {
        QFile partial(target);
        partial.open(QIODevice::WriteOnly);
        partial.write("half");
        *error = QStringLiteral("disk full");
        return false;
    };
    const ExitBackup::Result result = ExitBackup::run(dir.path(), live, now, failing);
    EXPECT_FALSE(result.made);
    EXPECT_EQ(result.error, QStringLiteral("disk full"));
    EXPECT_EQ(backups().size(), 5);
    EXPECT_FALSE(backups().join(QLatin1Char(' ')).contains(QStringLiteral(".part")));
}

TEST_F(ExitBackupTest, NeverOverwritesAnExistingFileOrTheLiveDatabase)
{
    // A backup of the same second exists already: it stays as it is.
    makeOldBackup(ExitBackup::fileName(now), 0);
    const ExitBackup::Result same = ExitBackup::run(dir.path(), live, now, vacuum);
    EXPECT_FALSE(same.made);
    QFile existing(QDir(ExitBackup::folder(dir.path())).filePath(ExitBackup::fileName(now)));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));

    // A live database that lies where the backup would go is refused, not replaced.
    const QDateTime later = now.addSecs(1);
    const QString trap = QDir(ExitBackup::folder(dir.path())).filePath(ExitBackup::fileName(later) + QStringLiteral(".part"));
    ASSERT_TRUE(QFile::copy(live, trap));
    const ExitBackup::Result refused = ExitBackup::run(dir.path(), trap, later, vacuum);
    EXPECT_FALSE(refused.made);
    EXPECT_EQ(orderCount(trap), 1);
    EXPECT_EQ(orderCount(live), 1);
}

} // namespace
