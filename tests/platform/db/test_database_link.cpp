// A PostgreSQL server that goes away and comes back under an open
// connection: the loss is found before the next statement, told once, the
// link comes back by itself, and a statement is run again only where that
// is safe. On a server of the test's own, which it stops and starts.
#include "platform/database.h"
#include "platform/transaction.h"
#include "tests/support/dbtest.h"
#include "tests/support/privatepgserver.h"

#include <gtest/gtest.h>

#include <QList>

#include <future>
#include <thread>

#include <unistd.h>

namespace {

using vls::Database;
using vls::LinkLost;
using vls::test::PrivatePgServer;

class DatabaseLink : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.isRunning()) {
      if (vls::test::pgServerRequired()) FAIL() << "no private PostgreSQL server: " << server.errorText().toStdString();
      GTEST_SKIP() << "no private PostgreSQL server: " << server.errorText().toStdString();
    }
    ASSERT_TRUE(db.openPostgres(server.params())) << db.errorText().toStdString();
    db.setLinkObserver([this](bool up) { told.append(up); });
    db.exec(QStringLiteral("create table t (id int, note varchar(20))"));
    db.exec(QStringLiteral("insert into t values (1, 'a')"));
  }
  int count() { return db.scalar(QStringLiteral("select count(*) from t")).toInt(); }
  // Ends the session of `db` from another one, as an administrator (or a
  // server restart) does: the server tells the idle session and drops it.
  void endSessionOfDb() {
    const int pid = db.scalar(QStringLiteral("select pg_backend_pid()")).toInt();
    Database admin(vls::test::uniqueConnectionName(QStringLiteral("admin")));
    ASSERT_TRUE(admin.openPostgres(server.params()));
    admin.exec(QStringLiteral("select pg_terminate_backend(?)"), {pid});
    // The farewell reaches the session before the next statement is sent.
    for (int i = 0;
         i < 50 && admin.scalar(QStringLiteral("select count(*) from pg_stat_activity where pid=?"), {pid}).toInt() > 0;
         ++i)
      ::usleep(20000);
  }

  PrivatePgServer server;
  Database db{vls::test::uniqueConnectionName(QStringLiteral("link"))};
  QList<bool> told;
};

TEST_F(DatabaseLink, AStoppedServerIsToldOnceAndTheLinkComesBackWhenItIsUp) {
  ASSERT_TRUE(server.stop());
  for (int attempt = 0; attempt < 3; ++attempt) {
    try {
      count();
      FAIL() << "a read on a stopped server succeeded";
    } catch (const LinkLost& e) {
      EXPECT_EQ(e.outcome(), LinkLost::Outcome::NothingStored);
    }
  }
  EXPECT_TRUE(db.linkLost());
  EXPECT_TRUE(db.isOpen()) << "the connection stays open with its link lost";
  EXPECT_EQ(told, QList<bool>{false}) << "the loss is told once";
  EXPECT_FALSE(db.restoreLink()) << "the server is still down";
  EXPECT_FALSE(db.serverAnswersAside().get());

  ASSERT_TRUE(server.start());
  EXPECT_TRUE(db.serverAnswersAside().get());
  EXPECT_TRUE(db.restoreLink());
  EXPECT_FALSE(db.linkLost());
  EXPECT_EQ(told, (QList<bool>{false, true}));
  EXPECT_EQ(count(), 1);
}

// A server that restarted while the connection was idle: the next read and
// the next write run on a new link as if nothing had happened, once each.
TEST_F(DatabaseLink, AStatementAfterARestartRunsOnANewLink) {
  ASSERT_TRUE(server.stop());
  ASSERT_TRUE(server.start());
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(told, (QList<bool>{false, true}));

  endSessionOfDb();
  db.exec(QStringLiteral("insert into t values (2, 'b')"));
  EXPECT_EQ(count(), 2) << "the write ran exactly once";
  EXPECT_EQ(told, (QList<bool>{false, true, false, true}));

  endSessionOfDb();
  EXPECT_EQ(db.query(QStringLiteral("select id from t where id=?"), {2}).recordCount(), 1) << "a read with values";
}

// In a transaction nothing is run again: the transaction died with the link,
// and none of it is stored; the statement after its scope has a new link.
TEST_F(DatabaseLink, ATransactionCutByTheLossStoresNothing) {
  try {
    vls::Transaction tx(db);
    db.exec(QStringLiteral("insert into t values (3, 'c')"));
    endSessionOfDb();
    db.exec(QStringLiteral("insert into t values (4, 'd')"));
    tx.commit();
    FAIL() << "the transaction went on without its link";
  } catch (const LinkLost& e) {
    EXPECT_EQ(e.outcome(), LinkLost::Outcome::NothingStored);
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(count(), 1) << "neither insert is stored";
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t where id in (3, 4)")).toInt(), 0);
}

// A server that ended a write it was working on did not store it: the write
// runs again on the new link, once.
TEST_F(DatabaseLink, AWriteTheServerEndedRunsAgainOnce) {
  const int pid = db.scalar(QStringLiteral("select pg_backend_pid()")).toInt();
  // Another session holds a lock the write waits on, ends the writer's
  // session while it waits, and lets go.
  std::promise<void> locked;
  std::thread other([&] {
    Database locker(QStringLiteral("link-locker"));
    if (!locker.openPostgres(server.params())) {
      locked.set_value();
      return;
    }
    locker.exec(QStringLiteral("begin"));
    locker.exec(QStringLiteral("lock table t in exclusive mode"));
    locked.set_value();
    for (int i = 0; i < 500; ++i) {
      if (locker.scalar(QStringLiteral("select count(*) from pg_locks where pid=? and not granted"), {pid}).toInt() > 0)
        break;
      ::usleep(10000);
    }
    locker.exec(QStringLiteral("select pg_terminate_backend(?)"), {pid});
    ::usleep(100000);
    locker.exec(QStringLiteral("commit"));
    locker.close();
  });
  locked.get_future().wait();
  QString failure;
  try {
    db.exec(QStringLiteral("update t set note=note || '+' where id=1"));
  } catch (const vls::DatabaseError& e) {
    failure = e.message();
  }
  other.join();
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
  EXPECT_EQ(db.scalar(QStringLiteral("select note from t where id=1")).toString(), QStringLiteral("a+"))
      << "the write is stored once";
  EXPECT_EQ(told, (QList<bool>{false, true}));
}

}  // namespace
