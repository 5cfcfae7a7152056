// A PostgreSQL server that goes away and comes back under an open
// connection: the loss is found before the next statement, told once, the
// link comes back by itself, and a statement is run again only where that
// is safe. On a server of the test's own, which it stops and starts.
#include "platform/answerwatch.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "tests/support/dbtest.h"
#include "tests/support/heardmessages.h"
#include "tests/support/privatepgserver.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QList>

#include <functional>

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

// The statements kept on a link go with it when it is lost: Qt's driver
// warned once for each ("Unable to free statement"), some thirty-five lines
// on the console and in the log for one outage, while the loss is told once.
// A statement a caller kept prepared meanwhile says the link is gone instead
// of running on a connection that is no more.
TEST_F(DatabaseLink, KeptStatementsGoWithALostLinkWithoutAWord) {
  for (int i = 0; i < 12; ++i) db.exec(QStringLiteral("update t set note=? where id=%1").arg(i), {QStringLiteral("n")});
  vls::PreparedQuery kept = db.prepare(QStringLiteral("select note from t where id=?"));
  EXPECT_EQ(kept.query({1}).recordCount(), 1);
  vls::test::HeardMessages heard;

  for (int outage = 0; outage < 2; ++outage) {
    SCOPED_TRACE(outage);
    ASSERT_TRUE(server.stop());
    EXPECT_THROW(db.exec(QStringLiteral("update t set note=? where id=1"), {QStringLiteral("x")}), LinkLost);
    EXPECT_THROW(count(), LinkLost);
    EXPECT_FALSE(db.restoreLink());
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(db.restoreLink());
    db.exec(QStringLiteral("update t set note=? where id=1"), {QStringLiteral("y")});
    EXPECT_EQ(count(), 1);
  }
  try {
    kept.query({1});
    FAIL() << "a statement of the lost link ran";
  } catch (const LinkLost& e) {
    EXPECT_EQ(e.outcome(), LinkLost::Outcome::NothingStored);
  }
  EXPECT_EQ(told, (QList<bool>{false, true, false, true})) << "each loss and return told once";
  EXPECT_TRUE(heard.containing(QStringLiteral("free statement")).isEmpty())
      << heard.containing(QStringLiteral("free statement")).join(u'\n').toStdString();
  // The program's own notes of the outage: the loss once each time, the
  // attempts that found the server still down once for their reason.
  EXPECT_EQ(heard.containing(QStringLiteral("the link to the server is lost")).size(), 2);
  EXPECT_LE(heard.containing(QStringLiteral("the link to the server is not back")).size(), 2);
}

// An idle connection is looked at without a statement: a stopped server's
// farewell is found and told at once, as a statement would tell it, and
// nothing is looked at inside a transaction, whose statements find it.
TEST_F(DatabaseLink, AnIdleLinkIsFoundLostWithoutAStatement) {
  EXPECT_TRUE(db.checkLink());
  EXPECT_TRUE(told.isEmpty());
  {
    vls::Transaction tx(db);
    db.exec(QStringLiteral("insert into t values (5, 'e')"));
    endSessionOfDb();
    EXPECT_TRUE(db.checkLink()) << "a transaction's link is its statements' business";
  }
  told.clear();
  EXPECT_EQ(count(), 1) << "the statement after the transaction runs on a new link";
  told.clear();

  ASSERT_TRUE(server.stop());
  // The server's farewell reaches the socket a moment after it is gone.
  bool lost = false;
  for (int i = 0; i < 100 && !(lost = !db.checkLink()); ++i) ::usleep(20000);
  EXPECT_TRUE(lost);
  EXPECT_TRUE(db.linkLost());
  EXPECT_EQ(told, QList<bool>{false});
  EXPECT_FALSE(db.checkLink());
  EXPECT_EQ(told, QList<bool>{false}) << "told once";
  ASSERT_TRUE(server.start());
  EXPECT_TRUE(db.restoreLink());
  EXPECT_TRUE(db.checkLink());
  EXPECT_EQ(told, (QList<bool>{false, true}));
}

// A server whose processes stop where they stand (a hung or overloaded
// machine): the connection stays open and nothing answers. Whatever runs, a
// read, a write of its own, a write in a transaction, a statement kept
// prepared, the next rows of a stream, is given up within the wait for an
// answer and the server's question, and ends as a lost link that is told
// once; the next statement meanwhile fails at once, and the link comes back
// once the server goes on. An idle connection finds it too, asking the
// server after a quiet spell.
TEST_F(DatabaseLink, AServerThatStopsAnsweringIsGivenUpWithinSeconds) {
  // What a statement may wait at most, with room for a busy test machine.
  constexpr qint64 kGivenUpWithinMs = vls::detail::AnswerWaitMs + vls::detail::AskServerSeconds * 1000 + 2500;
  for (int i = 0; i < 300; ++i) db.exec(QStringLiteral("insert into t values (?, 'r')"), {100 + i});
  vls::PreparedQuery kept = db.prepare(QStringLiteral("select note from t where id=?"));
  const struct {
    const char* what;
    std::function<void()> run;
    LinkLost::Outcome outcome;
  } cases[] = {
      {"a read", [&] { count(); }, LinkLost::Outcome::NothingStored},
      {"a write of its own", [&] { db.exec(QStringLiteral("update t set note='w' where id=1")); },
       LinkLost::Outcome::MayBeStored},
      {"a write in a transaction",
       [&] {
         vls::Transaction tx(db);
         db.exec(QStringLiteral("update t set note='t' where id=1"));
         tx.commit();
       },
       LinkLost::Outcome::NothingStored},
      {"a statement kept prepared", [&] { kept.query({1}); }, LinkLost::Outcome::NothingStored},
      {"the next rows of a stream",
       [&] {
         // More rows than the network holds on their way.
         vls::RowReader rows = db.stream(QStringLiteral("select g from generate_series(1, 3000000) g"));
         ASSERT_TRUE(rows.next());
         ASSERT_TRUE(server.freeze());
         while (rows.next()) {
         }
       },
       LinkLost::Outcome::NothingStored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    told.clear();
    kept = db.prepare(QStringLiteral("select note from t where id=?"));
    const bool stream = QByteArray(c.what).contains("stream");
    if (!stream) {
      ASSERT_TRUE(server.freeze());
    }
    QElapsedTimer waited;
    waited.start();
    try {
      c.run();
      ADD_FAILURE() << "a statement on a stopped server succeeded";
    } catch (const LinkLost& e) {
      EXPECT_EQ(e.outcome(), c.outcome) << e.message().toStdString();
    }
    EXPECT_LE(waited.elapsed(), kGivenUpWithinMs);
    EXPECT_TRUE(db.linkLost());
    EXPECT_TRUE(db.linkLossReason().contains(QStringLiteral("no answer"))) << db.linkLossReason().toStdString();
    EXPECT_EQ(told, QList<bool>{false});
    // Meanwhile every statement fails at once.
    waited.restart();
    EXPECT_THROW(count(), LinkLost);
    EXPECT_LE(waited.elapsed(), 1000);
    ASSERT_TRUE(server.thaw());
    EXPECT_TRUE(db.restoreLink());
    EXPECT_EQ(told, (QList<bool>{false, true}));
    EXPECT_EQ(db.scalar(QStringLiteral("select note from t where id=100")).toString(), QStringLiteral("r"));
  }
}

// An idle connection looked at after a quiet spell asks the server; the
// question left unanswered is a lost link, told once.
TEST_F(DatabaseLink, AnIdleLinkToAServerThatStopsAnsweringIsFoundLost) {
  constexpr qint64 kFoundWithinMs = 1500 + vls::detail::AnswerWaitMs + 1500;
  ASSERT_TRUE(server.freeze());
  QElapsedTimer waited;
  waited.start();
  bool lost = false;
  while (!(lost = !db.checkLink()) && waited.elapsed() < 3 * kFoundWithinMs) ::usleep(100000);
  EXPECT_TRUE(lost);
  EXPECT_LE(waited.elapsed(), kFoundWithinMs);
  EXPECT_TRUE(db.linkLost());
  EXPECT_EQ(told, QList<bool>{false});
  ASSERT_TRUE(server.thaw());
  EXPECT_TRUE(db.restoreLink());
  EXPECT_EQ(count(), 1);
}

// A statement that only takes long, on a server that answers, is not given
// up: the server is asked and answers, and the statement goes on.
TEST_F(DatabaseLink, ALongStatementOfAServerThatAnswersGoesOn) {
  QElapsedTimer waited;
  waited.start();
  EXPECT_NO_THROW(db.exec(QStringLiteral("select pg_sleep(?)"), {double(vls::detail::AnswerWaitMs) / 1000 + 2.5}));
  EXPECT_GE(waited.elapsed(), vls::detail::AnswerWaitMs + 2000);
  EXPECT_FALSE(db.linkLost());
  EXPECT_TRUE(told.isEmpty());
}

}  // namespace
