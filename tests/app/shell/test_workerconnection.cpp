// The further connection the long work opens off the main thread (the
// catalogue import, the cloud download, the accounting export): it goes
// where the program's own link goes, with that link's password, so a
// password typed at the login and never stored, or one stored before it was
// changed, does not matter; a refusal and a lost link tell why without the
// password; what the worker writes reaches the lists that follow the main
// connection.
#include "platform/database.h"
#include "platform/secrets.h"
#include "shell/failuretext.h"
#include "shell/shell.h"
#include "tests/support/dbtest.h"
#include "tests/support/passwordpgserver.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <optional>

namespace {

using vls::shell::Shell;

// The program's shell connected to the server as the clerk, with a
// protected store of its own.
class WorkerConnectionOnAServerWithPasswords : public vls::test::PasswordPgServerTest {
 protected:
  void SetUp() override {
    PasswordPgServerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    vls::FillLanguageTable(shell.State.TextTable, vls::BuiltInTexts::Embedded(), {});
    shell.State.TextTable.setSlot(1);
    shell.State.Settings.server = QStringLiteral("%1:%2").arg(clerk.host).arg(clerk.port);
    shell.State.Settings.database = clerk.database;
    shell.State.Settings.db_sslmode = clerk.sslMode;
    shell.State.DbUser = clerk.user;
    shell.Secrets = std::make_unique<vls::FileSecretStore>(folder.filePath(QStringLiteral("secrets.json")));
    shell.ADOConnection = std::make_unique<vls::Database>(vls::test::uniqueConnectionName(QStringLiteral("orders")));
    ASSERT_TRUE(shell.ADOConnection->openPostgres(clerk)) << shell.ADOConnection->errorText().toStdString();
  }

  QString storeKey() const {
    return vls::shell::ServerPasswordKey(vls::shell::ServerTargetOf(shell.State.Settings, shell.State.DbUser));
  }

  // Opens with `open` on a thread of its own, as the work does, and runs
  // `use` there; the reason when it did not open.
  static QString OpenOnAWorker(const Shell::ConnectionOpener& open,
                               const std::function<void(vls::Database&)>& use = {}) {
    QString why;
    QThread* worker = QThread::create([&] {
      std::unique_ptr<vls::Database> db = open(&why);
      if (db && use) use(*db);
    });
    worker->start();
    worker->wait();
    delete worker;
    return why;
  }

  QTemporaryDir folder;
  Shell shell;
};

TEST_F(WorkerConnectionOnAServerWithPasswords, OpensWithTheProgramsLinkWhateverIsStored) {
  const struct {
    const char* what;
    std::optional<QString> stored;
  } cases[] = {
      {"typed at the login, nothing stored", std::nullopt},
      {"an old password stored", QStringLiteral("stored-but-wrong")},
  };
  const int mainPid = shell.ADOConnection->scalar(QStringLiteral("select pg_backend_pid()")).toInt();
  for (const auto& c : cases) {
    if (c.stored)
      ASSERT_TRUE(shell.Secrets->write(storeKey(), *c.stored)) << c.what;
    else
      ASSERT_TRUE(shell.Secrets->remove(storeKey())) << c.what;
    for (const char* name : {"catalogue-import", "cloud-download"}) {
      const Shell::ConnectionOpener open = shell.WorkerConnection(QString::fromLatin1(name));
      QString user;
      int pid = 0;
      const QString why = OpenOnAWorker(open, [&](vls::Database& db) {
        user = db.scalar(QStringLiteral("select current_user")).toString();
        pid = db.scalar(QStringLiteral("select pg_backend_pid()")).toInt();
        db.exec(QStringLiteral("create temporary table worker_note (n int)"));
        db.exec(QStringLiteral("insert into worker_note values (1)"));
      });
      EXPECT_TRUE(why.isEmpty()) << c.what << ", " << name << ": " << why.toStdString();
      EXPECT_EQ(user, QStringLiteral("vls_clerk")) << c.what << ", " << name;
      EXPECT_NE(pid, mainPid) << c.what << ", " << name << ": not a connection of its own";
    }
    // The worker's writes are counted with the main connection's.
    EXPECT_GT(shell.ADOConnection->changes().Generation(QStringLiteral("worker_note")), 0u) << c.what;
  }
}

// The password changed on the server since the program connected, and the
// link lost: the worker's connection does not open, and the reason (the
// server's words, or the interface's text of the lost link) tells no password.
TEST_F(WorkerConnectionOnAServerWithPasswords, ARefusalOrALostLinkTellsWhyWithoutThePassword) {
  ASSERT_TRUE(shell.Secrets->write(storeKey(), QString::fromLatin1(kPassword)));
  vls::test::CaughtLog log;
  admin.exec(QStringLiteral("alter role vls_clerk password 'Changed-since-9915'"));
  const QString refused = OpenOnAWorker(shell.WorkerConnection(QStringLiteral("catalogue-import")));
  EXPECT_TRUE(refused.contains(QStringLiteral("vls_clerk"))) << refused.toStdString();

  admin.exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where usename = 'vls_clerk'"));
  EXPECT_THROW(shell.ADOConnection->scalar(QStringLiteral("select 1")), vls::LinkLost);
  ASSERT_TRUE(shell.ADOConnection->linkLost());
  const QString lost = OpenOnAWorker(shell.WorkerConnection(QStringLiteral("cloud-download")));
  EXPECT_EQ(lost, shell.text(vls::shell::TextLinkLostNothingStored));
  EXPECT_FALSE(lost.isEmpty());

  const QStringList told = log.lines() << refused << lost;
  for (const QString& line : told) {
    EXPECT_FALSE(line.contains(QString::fromLatin1(kPassword))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("Changed-since-9915"))) << line.toStdString();
  }
}

// The windows and commands that need the order database ask the shell whether
// it is open: neither a connection not made yet, nor one made but not open,
// nor one closed again counts.
TEST(ShellDatabaseOpen, OnlyAnOpenConnectionCounts) {
  QTemporaryDir folder;
  Shell shell;
  EXPECT_FALSE(shell.DatabaseOpen()) << "no connection";
  shell.ADOConnection = std::make_unique<vls::Database>(vls::test::uniqueConnectionName(QStringLiteral("orders")));
  EXPECT_FALSE(shell.DatabaseOpen()) << "made, not opened";
  ASSERT_TRUE(shell.ADOConnection->openSqlite(folder.filePath(QStringLiteral("orders.db"))));
  EXPECT_TRUE(shell.DatabaseOpen());
  shell.ADOConnection->close();
  EXPECT_FALSE(shell.DatabaseOpen()) << "closed again";
}

}  // namespace
